#include "core/Instalacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "platform/Error.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "core/Cls_Conexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Instalacao {

QString caminhoBD()
{
    IniFile ini(Paths::settingsFile());
    QString pasta = ini.readString(QStringLiteral("CONEXAO"), QStringLiteral("Caminho do BD")).trimmed();
    if (pasta.isEmpty()) {
        pasta = Paths::defaultDatabaseFolder();
        ini.writeString(QStringLiteral("CONEXAO"), QStringLiteral("Caminho do BD"), pasta);
        if (ini.readString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede")).isEmpty())
            ini.writeString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede"), QStringLiteral("Salmos"));
    }
    return pasta;
}

QString arquivoConfiguracao(const QString &pasta) { return pasta + QStringLiteral("ZAMBRE_CFG.FDB"); }
QString pastaIgreja(const QString &pasta, const QString &cdIgreja) { return pasta + QStringLiteral("Igreja") + cdIgreja + '/'; }
QString arquivoIgreja(const QString &pasta, const QString &cdIgreja) { return pastaIgreja(pasta, cdIgreja) + QStringLiteral("ZAMBRELINORA.FDB"); }

namespace {
QString resource(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("O Sistema não Encontrou um Arquivo: ") + name);
    return QString::fromUtf8(f.readAll());
}
} // namespace

QString scriptConfiguracao() { return resource(QStringLiteral(":/schema/config.sql")); }
QString scriptIgreja() { return resource(QStringLiteral(":/schema/church.sql")); }

void criarBanco(const QString &arquivo, const QString &script)
{
    if (QFileInfo::exists(arquivo))
        throw Error(QStringLiteral("O banco de dados %1 já existe").arg(arquivo));
    Paths::makePrivateFolder(QFileInfo(arquivo).absolutePath());
    try {
        Connection c(QStringLiteral("Instalacao"));
        c.setAccount(databaseAccountFromSettings());
        c.createDatabase(arquivo);
        Script(&c).run(script);
        c.close();
    } catch (...) {
        QFile::remove(arquivo);
        throw;
    }
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace Instalacao
