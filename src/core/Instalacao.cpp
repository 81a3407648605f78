#include "core/Instalacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "platform/db/Services.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"
#include "platform/os/FileSwap.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "core/Cls_Conexao.h"

#include "platform/os/PasswordHash.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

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

QString pastaLocalIgreja(const QString &pasta, const QString &cdIgreja)
{
    return pastaIgreja(isServerLocation(pasta) ? Paths::defaultDatabaseFolder() : pasta, cdIgreja);
}

QString pastaLocalDoBanco(const QString &arquivoBanco)
{
    if (!isServerLocation(arquivoBanco)) {
        const QString pasta = QFileInfo(arquivoBanco).absolutePath();
        return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
    }
    // Only the name of the church's folder on the server is taken ("Igreja001"), never its path.
    QString caminho = arquivoBanco.mid(arquivoBanco.indexOf(QLatin1Char(':')) + 1);
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString nome = QDir::cleanPath(QFileInfo(caminho).path()).section(QLatin1Char('/'), -1);
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return Paths::defaultDatabaseFolder();
    return Paths::defaultDatabaseFolder() + nome + QLatin1Char('/');
}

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

namespace {

void rodarRoteiro(Connection &c, const QString &script, const std::function<void(int, int)> &progresso)
{
    Script roteiro(&c);
    roteiro.setProgress(progresso);
    roteiro.run(script);
}

// A database is built under this name beside its own, and takes its own name only when complete.
QString emConstrucao(const QString &arquivo) { return arquivo + QStringLiteral(".criando"); }

// A first start's configuration database waits under this name once every file of the installation is
// complete: from then on the installation is finished, at the next start if it was cut.
QString prontaParaInstalar(const QString &cfg) { return cfg + QStringLiteral(".instalar"); }

void removerConstrucao(const QString &arquivo)
{
    QFile::remove(emConstrucao(arquivo));
    QFile::remove(inUseMarkOf(emConstrucao(arquivo)));
}

// Builds the database `arquivo` from a script under its building name and returns that name. Nothing opens
// the building file but this, and a cut leaves only it, so the engine's forced writes stay off while it is
// built: each of the script's commits would otherwise wait for the disk (nearly all of a first start's time).
// `completar` writes into the database before it is closed; then forced writes are turned on for good and
// the file reaches the disk whole, owner-only.
QString construir(const QString &arquivo, const QString &script, const std::function<void(int, int)> &progresso,
                  const std::function<void(Connection &)> &completar = {})
{
    const QString rascunho = emConstrucao(arquivo);
    const DatabaseAccount conta = databaseAccountFromSettings();
    removerConstrucao(arquivo);
    try {
        {
            Connection c(QStringLiteral("Instalacao"));
            c.setAccount(conta);
            c.createDatabase(rascunho, 8192, false);
            rodarRoteiro(c, script, progresso);
            if (completar)
                completar(c);
            c.close();
        }
        setForcedWrites(rascunho, conta, true);
        FileSwap::makeOwnerOnly(rascunho);
        FileSwap::syncFile(rascunho);
    } catch (...) {
        removerConstrucao(arquivo);
        throw;
    }
    return rascunho;
}

} // namespace

void criarBanco(const QString &arquivo, const QString &script, const std::function<void(int, int)> &progresso)
{
    if (isServerLocation(arquivo)) {
        // The server offers no rename and its folders are not this computer's: the database is made in its
        // place (the server refuses to create over one) and dropped again when its script fails.
        Connection c(QStringLiteral("Instalacao"));
        c.setAccount(databaseAccountFromSettings());
        c.createDatabase(arquivo);
        try {
            rodarRoteiro(c, script, progresso);
            c.close();
        } catch (...) {
            try {
                c.dropDatabase();
            } catch (...) {
            }
            throw;
        }
        return;
    }
    if (QFileInfo::exists(arquivo))
        throw Error(QStringLiteral("O banco de dados %1 já existe").arg(arquivo));
    Paths::makePrivateFolder(QFileInfo(arquivo).absolutePath());
    const QString rascunho = construir(arquivo, script, progresso);
    try {
        FileSwap::publish(rascunho, arquivo);
    } catch (...) {
        removerConstrucao(arquivo);
        throw;
    }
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

QStringList etapasInstalacao(const PrimeiroInicio &r)
{
    QStringList etapas = {QStringLiteral("Criando o banco de dados de configuração"),
                          QStringLiteral("Gravando a senha do Administrador")};
    if (!r.nomeIgreja.trimmed().isEmpty())
        etapas << QStringLiteral("Criando o banco de dados da igreja")
               << QStringLiteral("Criando as pastas de fotos, vídeos e documentos da igreja");
    return etapas;
}

namespace {

const QString PrimeiraIgreja = QStringLiteral("001");
const char *const PastasDaIgreja[] = {"Fotos", "Videos", "DocsTit"};

// The last moves of a first start whose files are all complete: the church database, then the configuration
// database, which makes it an installation. A church database already in place is never replaced.
void colocarNoLugar(const QString &pasta)
{
    const QString igreja = arquivoIgreja(pasta, PrimeiraIgreja);
    if (QFileInfo::exists(emConstrucao(igreja))) {
        if (QFileInfo::exists(igreja))
            removerConstrucao(igreja);
        else
            FileSwap::publish(emConstrucao(igreja), igreja);
    }
    FileSwap::publish(prontaParaInstalar(arquivoConfiguracao(pasta)), arquivoConfiguracao(pasta));
}

// What a first start cut before its files were complete left: its building files, and the first church's
// folders while they are still empty.
void removerInstalacaoCortada(const QString &pasta)
{
    removerConstrucao(arquivoConfiguracao(pasta));
    removerConstrucao(arquivoIgreja(pasta, PrimeiraIgreja));
    QDir dir(pastaIgreja(pasta, PrimeiraIgreja));
    if (!dir.exists())
        return;
    for (const char *sub : PastasDaIgreja)
        dir.rmdir(QLatin1String(sub)); // only when empty
    QDir().rmdir(dir.absolutePath());
}

} // namespace

bool instalacaoPronta(const QString &pasta)
{
    const QString cfg = arquivoConfiguracao(pasta);
    if (QFileInfo::exists(cfg))
        return true;
    if (QFileInfo::exists(prontaParaInstalar(cfg))) {
        colocarNoLugar(pasta);
        return true;
    }
    removerInstalacaoCortada(pasta);
    return false;
}

void criarInstalacao(const QString &pasta, const PrimeiroInicio &r, const Progresso &progresso)
{
    const QString cfg = arquivoConfiguracao(pasta);
    const QString cdIgreja = PrimeiraIgreja;
    const QString igreja = arquivoIgreja(pasta, cdIgreja);
    if (instalacaoPronta(pasta))
        throw Error(QStringLiteral("O banco de dados %1 já existe").arg(cfg));
    const bool pastaIgrejaExistia = QFileInfo(pastaIgreja(pasta, cdIgreja)).isDir();
    const bool comIgreja = !r.nomeIgreja.trimmed().isEmpty();
    // The first church's database may be all that is left of an earlier installation: it is never replaced.
    if (comIgreja && QFileInfo::exists(igreja))
        throw Error(QStringLiteral("A pasta %1 já contém um banco de dados de igreja, que não será substituído. "
                                   "Mova ou renomeie essa pasta e instale novamente.")
                        .arg(QDir::toNativeSeparators(pastaIgreja(pasta, cdIgreja))));
    const QString roteiroCfg = scriptConfiguracao();
    const QString roteiroIgreja = comIgreja ? scriptIgreja() : QString();
    const int comandosCfg = int(Script::split(roteiroCfg).size());
    const int total = comandosCfg + 1 + (comIgreja ? int(Script::split(roteiroIgreja).size()) + 1 : 0);
    const auto avisar = [&](int etapa, int feito) {
        if (progresso)
            progresso(etapa, feito, total);
    };
    avisar(0, 0);
    Paths::makePrivateFolder(pasta);
    try {
        // Every file is built under its building name; none is in place until all are complete.
        const QString hash = PasswordHash::hash(r.senhaAdministrador);
        const QString rascunhoCfg = construir(cfg, roteiroCfg, [&](int feito, int) { avisar(0, feito); }, [&](Connection &c) {
            avisar(1, comandosCfg);
            // The administrator and the church-registry user start with the installer's password.
            Transaction t(c);
            c.execute(QStringLiteral("UPDATE CADUSUARIO SET SENHA = :S WHERE CDUSUARIO = '00000'"), {{QStringLiteral("S"), hash}});
            c.execute(QStringLiteral("UPDATE ACIGREJA SET SENHA = :S"), {{QStringLiteral("S"), hash}});
            if (comIgreja)
                c.execute(QStringLiteral("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES (:CD, :NOME)"),
                          {{QStringLiteral("CD"), cdIgreja}, {QStringLiteral("NOME"), r.nomeIgreja.trimmed()}});
            t.commit();
        });
        if (comIgreja) {
            avisar(2, comandosCfg + 1);
            Paths::makePrivateFolder(pastaIgreja(pasta, cdIgreja));
            construir(igreja, roteiroIgreja, [&](int feito, int) { avisar(2, comandosCfg + 1 + feito); });
            avisar(3, total - 1);
            for (const char *sub : PastasDaIgreja)
                Paths::makePrivateFolder(pastaIgreja(pasta, cdIgreja) + QLatin1String(sub));
        }
        FileSwap::publish(rascunhoCfg, prontaParaInstalar(cfg));
    } catch (...) {
        removerConstrucao(cfg);
        removerConstrucao(igreja);
        if (!pastaIgrejaExistia)
            QDir(pastaIgreja(pasta, cdIgreja)).removeRecursively();
        throw;
    }
    // Past this point a failure or a cut is finished at the next start.
    colocarNoLugar(pasta);
    avisar(int(etapasInstalacao(r).size()) - 1, total);
}

namespace {

// In front while the databases are made: each step with its state, and a bar over the whole. It cannot be
// closed, since an installation stopped midway would only be undone.
class JanelaInstalacao : public QDialog
{
public:
    explicit JanelaInstalacao(const QStringList &etapas) : m_etapas(etapas)
    {
        setObjectName(QStringLiteral("Frm_Instalando"));
        setWindowTitle(QStringLiteral("Zambrelinora - Instalando"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        auto *layout = new QVBoxLayout(this);
        auto *titulo = new QLabel(QStringLiteral("Preparando o Zambrelinora para o primeiro uso. Isto leva alguns "
                                                 "instantes; aguarde até o fim."));
        titulo->setWordWrap(true);
        layout->addWidget(titulo);
        for (int i = 0; i < etapas.size(); ++i) {
            auto *l = new QLabel;
            l->setObjectName(QStringLiteral("Lbl_Etapa%1").arg(i + 1));
            layout->addWidget(l);
            m_linhas << l;
        }
        m_agora = new QLabel;
        m_agora->setObjectName(QStringLiteral("Lbl_Etapa"));
        layout->addWidget(m_agora);
        m_barra = new QProgressBar;
        m_barra->setObjectName(QStringLiteral("Pgb_Instalacao"));
        layout->addWidget(m_barra);
        setMinimumWidth(520);
        mostrar(0, 0, 1);
    }

    void mostrar(int etapa, int feito, int total)
    {
        for (int i = 0; i < m_linhas.size(); ++i) {
            const bool feita = i < etapa || feito >= total;
            QFont f = m_linhas[i]->font();
            f.setBold(i == etapa && !feita);
            m_linhas[i]->setFont(f);
            m_linhas[i]->setEnabled(i <= etapa);
            m_linhas[i]->setText(QStringLiteral("%1. %2%3").arg(i + 1).arg(m_etapas[i],
                feita ? QStringLiteral(": concluído") : i == etapa ? QStringLiteral("…") : QString()));
        }
        const QString agora = feito >= total ? QStringLiteral("Instalação concluída.")
                                             : QStringLiteral("Etapa %1 de %2: %3").arg(etapa + 1).arg(m_etapas.size()).arg(m_etapas[etapa]);
        m_barra->setRange(0, total);
        m_barra->setValue(feito);
        if (m_agora->text() != agora) {
            m_agora->setText(agora);
            // A short step is drawn too, before the next begins.
            if (isVisible())
                repaint();
        }
    }

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
    void reject() override {}

private:
    QStringList m_etapas;
    QList<QLabel *> m_linhas;
    QLabel *m_agora = nullptr;
    QProgressBar *m_barra = nullptr;
};

} // namespace

bool garantirInstalacao()
{
    const QString pasta = caminhoBD();
    // A folder on a Firebird server holds an installation made elsewhere: this computer only connects to it, and
    // the login says so when the server does not answer or does not have it.
    if (isServerLocation(pasta) || instalacaoPronta(pasta))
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
    const PrimeiroInicio respostas{senha->text(), nome->text()};
    JanelaInstalacao janela(etapasInstalacao(respostas));
    janela.show();
    // Each statement ends with the window drawn again; keys and clicks wait until the installation is made.
    criarInstalacao(pasta, respostas, [&janela](int etapa, int feito, int total) {
        janela.mostrar(etapa, feito, total);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    return true;
}

} // namespace Instalacao
