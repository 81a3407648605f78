// The first start's installation (both databases from the schema scripts, the administrator's password, the
// first church and its folders) beside the engine's own tool making the same two databases from the same
// scripts in one isql-fb run; the installation must come within 1.5 times. Each run of either side goes into a
// folder of its own; the sides take turns.
#include "support/Bench.h"
#include "core/Instalacao.h"
#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void gravar(const QString &arquivo, const QString &texto)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(arquivo));
}

QString sqlText(const QString &s) { return '\'' + QString(s).replace('\'', QStringLiteral("''")) + '\''; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Paths::prepareEngineLockFolder();
    QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        isql = QStandardPaths::findExecutable(QStringLiteral("isql"));
    if (isql.isEmpty()) {
        std::printf("isql-fb is not installed (tools/install-deps installs it)\n");
        return 1;
    }
    QTemporaryDir scripts;
    const QString cfgSql = scripts.path() + QStringLiteral("/config.sql"), igrejaSql = scripts.path() + QStringLiteral("/church.sql");
    gravar(cfgSql, Instalacao::scriptConfiguracao());
    gravar(igrejaSql, Instalacao::scriptIgreja());

    std::vector<std::unique_ptr<QTemporaryDir>> pastas; // removed at the end, outside the timings
    const auto novaPasta = [&] {
        pastas.push_back(std::make_unique<QTemporaryDir>());
        return pastas.back()->path();
    };
    const auto instalar = [&] {
        qputenv("ZAMBRELINORA_HOME", novaPasta().toLocal8Bit());
        Instalacao::criarInstalacao(Instalacao::caminhoBD(), {QStringLiteral("segredo1"), QStringLiteral("Igreja da Paz")});
    };
    const auto motor = [&] {
        const QString pasta = novaPasta();
        const QString cfg = pasta + QStringLiteral("/ZAMBRE_CFG.FDB"), igreja = pasta + QStringLiteral("/ZAMBRELINORA.FDB");
        const QString criar = QStringLiteral("CREATE DATABASE %1 USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n");
        gravar(pasta + QStringLiteral("/base.sql"),
               QStringLiteral("SET SQL DIALECT 3;\n") + criar.arg(sqlText(cfg)) + QStringLiteral("INPUT %1;\nCOMMIT;\n").arg(sqlText(cfgSql)) +
                   criar.arg(sqlText(igreja)) + QStringLiteral("INPUT %1;\nCOMMIT;\n").arg(sqlText(igrejaSql)));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), pasta + QStringLiteral("/base.sql")});
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
            !QFileInfo::exists(cfg) || !QFileInfo::exists(igreja)) {
            std::printf("isql-fb failed:\n%s\n", p.readAll().constData());
            std::exit(1);
        }
    };

    constexpr int Runs = 5;
    const auto [instalacao, isqlFb] = bench::pairedMedianMs(Runs, instalar, motor);
    bench::ratio("first installation against isql-fb making both databases", instalacao, isqlFb, 1.5);
    return bench::finish();
}
