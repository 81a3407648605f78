// A church of real size (30,000 members, 100,000 tithes): the program's backup beside `gbak -b` of the same
// database, and its restore (the restore, every table's rows counted, a full validation, the swap) beside
// `gbak -c` of the same backup followed by `gfix -v -full` and isql-fb counting the same tables; each within 1.5
// times. The sides take turns; the program's side runs as the backup and restore windows run it.
#include "Fixture.h"
#include "support/Bench.h"
#include "admin/Cls_BckRest.h"
#include "core/Cls_Conexao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

namespace {

void fill(Connection &c, int members, int tithes)
{
    Transaction t(c);
    c.executeScriptStatement(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
        "WHILE (I < %1) DO BEGIN INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, RZMEMBRO, DT_CADASTRO, SEXO) VALUES "
        "(LPAD(:I + 1, 6, '0'), 'Membro ' || :I, 'Família ' || MOD(:I, 3000), DATEADD(MOD(:I, 9000) DAY TO DATE "
        "'2000-01-01'), IIF(MOD(:I, 2) = 0, 'Feminino', 'Masculino')); I = I + 1; END "
        "I = 0; WHILE (I < %2) DO BEGIN INSERT INTO DIZIMO (CDDIZIMO, IDENTDIZIMO, DT_ENTRADA, DT_DEPOSITO, DT_CAIXA, "
        "VL_DIZIMO, PES_DIZIMO, TP_PGTO, CDIGREJA) VALUES (LPAD(:I + 1, 6, '0'), 'Dízimo do culto ' || :I, "
        "DATEADD(MOD(:I, 900) DAY TO DATE '2024-01-01'), DATEADD(MOD(:I, 900) + 1 DAY TO DATE '2024-01-01'), "
        "DATEADD(MOD(:I, 900) + 2 DAY TO DATE '2024-01-01'), MOD(:I * 37, 100000) / 100.0 + 0.01, "
        "IIF(MOD(:I, 5) = 0, 'Família ' || :I, NULL), DECODE(MOD(:I, 3), 0, 'Dinheiro', 1, 'Depósito', 'Cheque'), "
        "'001'); I = I + 1; END END")
                                 .arg(members)
                                 .arg(tithes));
    t.commit();
}

QString tool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty()) {
        std::printf("%s is not installed (tools/install-deps installs it)\n", name);
        std::exit(1);
    }
    return path;
}

void run(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("%s failed:\n%s\n", qPrintable(program), p.readAll().constData());
        std::exit(1);
    }
}

void remove(const QString &file)
{
    if (QFile::exists(file) && !QFile::remove(file))
        qFatal("cannot remove %s", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString gbak = tool("gbak"), gfix = tool("gfix"), isql = tool("isql-fb");
    TestInstallation inst;
    fill(*inst.conexao().Conexao, 30000, 100000);
    // The same counts the program's restore makes of the tables it restored.
    QByteArray counts;
    {
        Dataset q(inst.conexao().Conexao);
        q.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND RDB$VIEW_BLR IS NULL AND RDB$EXTERNAL_FILE IS NULL"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            counts += QStringLiteral("SELECT COUNT(*) FROM \"%1\";\n").arg(q.value(0).toString()).toUtf8();
    }
    // The program holds the church open while it backs it up; an external tool cannot open it then.
    inst.conexao().Conexao->close();
    inst.conexao().ConexaoCFG->close();

    const QString church = inst.churchFile();
    const QString backup = TBckRest::arquivoCopia(inst.databaseFolder(), QStringLiteral("001"));
    const QString folder = QFileInfo(church).path();
    const QString toolBackup = folder + QStringLiteral("/gbak.fbk"), toolDatabase = folder + QStringLiteral("/gbak.fdb");
    const QStringList user = {QStringLiteral("-user"), QStringLiteral("SYSDBA")};

    TBckRest bckRest(&inst.conexao());
    constexpr int Runs = 5;
    const auto [programBackup, gbakBackup] = bench::pairedMedianMs(
        Runs, [&] { bckRest.Backup(church, backup); },
        [&] {
            remove(toolBackup);
            run(gbak, QStringList{QStringLiteral("-b")} + user + QStringList{church, toolBackup});
        });
    bench::ratio("backup of 30,000 members and 100,000 tithes against gbak -b", programBackup, gbakBackup, 1.5);

    const auto [programRestore, toolRestore] = bench::pairedMedianMs(
        Runs, [&] { bckRest.Restaurar(church, backup); },
        [&] {
            remove(toolDatabase);
            run(gbak, QStringList{QStringLiteral("-c")} + user + QStringList{backup, toolDatabase});
            run(gfix, QStringList{QStringLiteral("-v"), QStringLiteral("-full")} + user + QStringList{toolDatabase});
            run(isql, QStringList{QStringLiteral("-q")} + user + QStringList{toolDatabase}, counts);
        });
    bench::ratio("restore, checked, against gbak -c, gfix -v -full and isql-fb counts", programRestore, toolRestore, 1.5);
    return bench::finish();
}
