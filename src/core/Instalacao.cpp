#include "core/Instalacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "platform/db/Services.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "core/Cls_Conexao.h"

#include "platform/os/PasswordHash.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    if (!pasta.endsWith('/') && !pasta.endsWith('\\'))
        pasta += '/';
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

QString validarPrimeiroInicio(const PrimeiroInicio &r, const QString &confirmacao)
{
    if (r.senhaAdministrador.size() < 6)
        return QStringLiteral("A senha do Administrador deve ter pelo menos 6 caracteres.");
    if (r.senhaAdministrador != confirmacao)
        return QStringLiteral("A confirmação não confere com a senha informada.");
    if (r.nomeIgreja.trimmed().size() > 100)
        return QStringLiteral("O nome da igreja deve ter no máximo 100 caracteres.");
    return {};
}

void criarInstalacao(const QString &pasta, const PrimeiroInicio &r)
{
    const QString cfg = arquivoConfiguracao(pasta);
    const QString cdIgreja = QStringLiteral("001");
    const QString igreja = arquivoIgreja(pasta, cdIgreja);
    const bool pastaIgrejaExistia = QFileInfo(pastaIgreja(pasta, cdIgreja)).isDir();
    criarBanco(cfg, scriptConfiguracao());
    try {
        Connection c(QStringLiteral("ConexaoCFG"));
        c.setAccount(databaseAccountFromSettings());
        c.setDatabase(cfg);
        const QString hash = PasswordHash::hash(r.senhaAdministrador);
        {
            // The administrator and the church-registry user start with the installer's password.
            Transaction t(c);
            c.execute(QStringLiteral("UPDATE CADUSUARIO SET SENHA = :S WHERE CDUSUARIO = '00000'"), {{QStringLiteral("S"), hash}});
            c.execute(QStringLiteral("UPDATE ACIGREJA SET SENHA = :S"), {{QStringLiteral("S"), hash}});
            if (!r.nomeIgreja.trimmed().isEmpty())
                c.execute(QStringLiteral("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES (:CD, :NOME)"),
                          {{QStringLiteral("CD"), cdIgreja}, {QStringLiteral("NOME"), r.nomeIgreja.trimmed()}});
            t.commit();
        }
        c.close();
        if (!r.nomeIgreja.trimmed().isEmpty()) {
            criarBanco(igreja, scriptIgreja());
            for (const char *sub : {"Fotos", "Videos", "DocsTit"})
                Paths::makePrivateFolder(pastaIgreja(pasta, cdIgreja) + QLatin1String(sub));
        }
    } catch (...) {
        QFile::remove(cfg);
        QFile::remove(igreja);
        if (!pastaIgrejaExistia)
            QDir(pastaIgreja(pasta, cdIgreja)).removeRecursively();
        throw;
    }
}

bool garantirInstalacao()
{
    const QString pasta = caminhoBD();
    // A folder on a Firebird server holds an installation made elsewhere: this computer only connects to it, and
    // the login says so when the server does not answer or does not have it.
    if (isServerLocation(pasta) || QFileInfo::exists(arquivoConfiguracao(pasta)))
        return true;
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("Zambrelinora - Primeira Instalação"));
    auto *form = new QFormLayout(&dlg);
    form->addRow(new QLabel(QStringLiteral("Bem-vindo! Defina a senha do usuário Administrador e, se quiser, "
                                           "cadastre já a primeira igreja.")));
    auto *senha = new QLineEdit;
    senha->setObjectName(QStringLiteral("Edt_Senha"));
    senha->setEchoMode(QLineEdit::Password);
    auto *confirma = new QLineEdit;
    confirma->setObjectName(QStringLiteral("Edt_Confirma"));
    confirma->setEchoMode(QLineEdit::Password);
    auto *nome = new QLineEdit;
    nome->setObjectName(QStringLiteral("Edt_Igreja"));
    nome->setMaxLength(100);
    form->addRow(QStringLiteral("Senha do Administrador:"), senha);
    form->addRow(QStringLiteral("Confirme a senha:"), confirma);
    form->addRow(QStringLiteral("Nome da primeira igreja:"), nome);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Instalar"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    form->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, [&] {
        const QString erro = validarPrimeiroInicio({senha->text(), nome->text()}, confirma->text());
        if (!erro.isEmpty()) {
            Dialogs::warning(QStringLiteral(" Atenção"), erro);
            return;
        }
        dlg.accept();
    });
    if (DialogLayer::instance().exec(&dlg) != QDialog::Accepted)
        return false;
    criarInstalacao(pasta, {senha->text(), nome->text()});
    return true;
}

} // namespace Instalacao
