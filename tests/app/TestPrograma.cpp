// The whole program in a child process, driven as a user would: the first start, the login, every screen of the
// main window opened and closed, and the exit. A crash or a non-zero exit code fails the test.
#include "app/Programa.h"
#include "admin/Unt_Login.h"
#include "app/ScreenCatalog.h"
#include "app/Unt_Principal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

const QString Senha = QStringLiteral("segredo1");

// Opening these would leave the run (backup, restore, Sair) or start another program (calculator).
const QSet<QString> NaoAbrir = {QStringLiteral("Act_Sair"),       QStringLiteral("Act_SairAtalho"),
                                QStringLiteral("Act_Calculadora"), QStringLiteral("Act_CalcAtalho"),
                                QStringLiteral("Act_CopiaSeg"),    QStringLiteral("Act_RestCopiaSegu")};

// The actions the run opens, in the main window's order.
QStringList acoesAbertas()
{
    QStringList nomes;
    for (const ScreenEntry &d : ScreenCatalog::entries())
        if (!d.action.isEmpty() && d.kind != ActionKind::Inert && !NaoAbrir.contains(d.action))
            nomes << d.action;
    return nomes;
}

void relatar(const QString &linha)
{
    std::fputs(qPrintable(linha + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Child side: a user at the keyboard. A timer looks at what is on screen and answers it; the tour of the
// screens runs from a timer of its own, so that the answering one keeps firing inside every modal loop.
class Usuario : public QObject
{
public:
    enum class Saida { Sair, BotaoFechar, CancelarLogin };

    explicit Usuario(Saida saida) : QObject(qApp), m_saida(saida)
    {
        qApp->installEventFilter(this);
        connect(&m_tique, &QTimer::timeout, this, [this] { olhar(); });
        m_tique.start(15);
        // A window that never closes must not hang the suite.
        QTimer::singleShot(240000, this, [] {
            relatar(QStringLiteral("tempo esgotado"));
            ::_exit(3);
        });
    }

protected:
    // What the first start's window draws of its steps, as the user sees them one after the other.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Lbl_Etapa"))
            if (auto *etapa = qobject_cast<QLabel *>(watched); etapa && etapa->text() != m_etapa) {
                m_etapa = etapa->text();
                relatar(QStringLiteral("instalando ") + m_etapa);
            }
        return false;
    }

private:
    void olhar()
    {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Seen once before it is answered: its show and activation handlers have run by then.
            if (modal != m_visto) {
                m_visto = modal;
                return;
            }
            // Answered once; again only if it is still there a while later (a refused close).
            if (modal == m_respondido && ++m_espera < 60)
                return;
            m_respondido = modal;
            m_espera = 0;
            // From a timer of its own: what the answer opens in turn runs its modal loop there, not in this one.
            QTimer::singleShot(0, modal, [this, modal] { responder(modal); });
            return;
        }
        m_visto = nullptr;
        if (!m_logado && Frm_Login && Frm_Login->isVisible()) {
            m_logado = true;
            QTimer::singleShot(0, Frm_Login, [this] {
                if (m_saida == Saida::CancelarLogin) {
                    Frm_Login->Btn_Cancelar->click();
                    return;
                }
                Frm_Login->Edt_Senha->setText(Senha);
                Frm_Login->Btn_OK->click();
            });
            return;
        }
        if (!m_percorrendo && Frm_Principal && Frm_Principal->isVisible()) {
            m_percorrendo = true;
            QTimer::singleShot(0, this, [this] { percorrer(); });
        }
    }

    void responder(QWidget *modal)
    {
        if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
            relatar(QStringLiteral("mensagem ") + caixa->windowTitle() + QStringLiteral(": ") + caixa->text());
            QAbstractButton *b = caixa->defaultButton() ? caixa->defaultButton() : caixa->buttons().value(0);
            if (b)
                b->click();
            return;
        }
        if (modal->windowTitle() == QStringLiteral("Zambrelinora - Primeira Instalação")) {
            modal->findChild<QLineEdit *>(QStringLiteral("Edt_Senha"))->setText(Senha);
            modal->findChild<QLineEdit *>(QStringLiteral("Edt_Confirma"))->setText(Senha);
            modal->findChild<QLineEdit *>(QStringLiteral("Edt_Igreja"))->setText(QStringLiteral("Igreja da Esperança"));
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return;
        }
        // A value prompt is confirmed with what it shows; a screen leaves through its own exit button.
        for (const char *nome : {"bt_1", "Btn_Sair"}) {
            auto *b = modal->findChild<QAbstractButton *>(QString::fromLatin1(nome));
            if (b && b->isVisible() && b->isEnabled() && b->window() == modal) {
                b->click();
                return;
            }
        }
        modal->close();
    }

    void percorrer()
    {
        const QStringList acoes = m_saida == Saida::Sair ? acoesAbertas() : QStringList();
        for (const QString &nome : acoes) {
            if (!Frm_Principal)
                return;
            relatar(QStringLiteral("abre ") + nome);
            Frm_Principal->acao(nome)->trigger();
        }
        if (!Frm_Principal)
            return;
        relatar(QStringLiteral("fim das telas"));
        if (m_saida == Saida::Sair)
            Frm_Principal->acao(QStringLiteral("Act_Sair"))->trigger();
        else
            Frm_Principal->windowHandle()->close(); // as the window's close button does
    }

    Saida m_saida;
    QTimer m_tique;
    QPointer<QWidget> m_visto, m_respondido;
    int m_espera = 0;
    bool m_logado = false;
    bool m_percorrendo = false;
    QString m_etapa;
};

} // namespace

class TestPrograma : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeRunEndsCleanly_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("telas"); // the tour of the screens is expected
        QTest::newRow("every screen, then Sair") << "sair" << true;
        QTest::newRow("login, then the close button") << "fechar" << false;
        QTest::newRow("Cancelar at the login") << "cancelar" << false;
    }
    void wholeRunEndsCleanly()
    {
        QFETCH(QString, saida);
        QFETCH(bool, telas);
        QTemporaryDir casa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMBRELINORA_HOME"), casa.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess filho;
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), saida});
        QVERIFY(filho.waitForStarted());
        QVERIFY(filho.waitForFinished(300000));
        const QString saidaFilho = QString::fromUtf8(filho.readAllStandardOutput());
        const QString contexto = saidaFilho.right(3000);
        QVERIFY2(filho.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crash:\n") + contexto));
        QVERIFY2(filho.exitCode() == 0, qPrintable(QStringLiteral("exit code %1:\n").arg(filho.exitCode()) + contexto));

        QStringList abertas, etapas;
        for (const QString &linha : saidaFilho.split(QLatin1Char('\n'))) {
            if (linha.startsWith(QLatin1String("abre ")))
                abertas << linha.mid(5);
            if (linha.startsWith(QLatin1String("instalando ")))
                etapas << linha.mid(11);
        }
        // Every run is a first start: the databases are made in front of a window that shows each step.
        QCOMPARE(etapas, (QStringList{"Etapa 1 de 4: Criando o banco de dados de configuração",
                                      "Etapa 2 de 4: Gravando a senha do Administrador",
                                      "Etapa 3 de 4: Criando o banco de dados da igreja",
                                      "Etapa 4 de 4: Criando as pastas de fotos, vídeos e documentos da igreja",
                                      "Instalação concluída."}));
        if (!telas) {
            QVERIFY(abertas.isEmpty());
            return;
        }
        QCOMPARE(abertas, acoesAbertas());
        QVERIFY2(saidaFilho.contains(QLatin1String("fim das telas")), qPrintable(contexto));
    }
};

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--filho") == 0) {
        const QByteArray modo = argv[2];
        const auto saida = modo == "sair"     ? Usuario::Saida::Sair
                           : modo == "fechar" ? Usuario::Saida::BotaoFechar
                                              : Usuario::Saida::CancelarLogin;
        return Programa::executar(argc, argv, [saida] { new Usuario(saida); });
    }
    QApplication app(argc, argv);
    TestPrograma t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestPrograma.moc"
