// A logout or a shutdown signals the running program: it must end as Sair does, whatever is in front, with the
// edit in progress dropped, every database closed and sound, and exit code 0. The whole program runs in a child
// process, driven to the window of each case, and is signalled there.
#include "app/Programa.h"
#include "admin/Unt_Login.h"
#include "admin/Unt_MsgInicio.h"
#include "app/Unt_Principal.h"
#include "core/Instalacao.h"
#include "members/Unt_Membros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/os/Paths.h"
#include "platform/os/ShellOpen.h"
#include "platform/ui/RecordEditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const QString Senha = QStringLiteral("segredo1");

void relatar(const QString &linha)
{
    std::fputs(qPrintable(linha + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Child side: a user who goes as far as the case asks and stays there, saying "pronto". Each click runs from a
// timer of its own, so that the modal loop it opens runs there and this one keeps looking.
class Usuario : public QObject
{
public:
    explicit Usuario(QString estado) : QObject(qApp), m_estado(std::move(estado))
    {
        connect(&m_tique, &QTimer::timeout, this, [this] { olhar(); });
        m_tique.start(15);
        QTimer::singleShot(240000, this, [] {
            relatar(QStringLiteral("tempo esgotado"));
            ::_exit(3);
        });
    }

private:
    enum class Passo { Login, Principal, Aberta, Membros, Feito };

    void depois(std::function<void()> f) { QTimer::singleShot(0, this, std::move(f)); }

    void pronto()
    {
        m_passo = Passo::Feito;
        relatar(QStringLiteral("pronto"));
    }

    void olhar()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
            // The only box of these cases is the delete question; any other is a fault of the case itself.
            if (m_esperaPergunta) {
                m_esperaPergunta = false;
                pronto();
            } else if (m_passo != Passo::Feito) {
                relatar(QStringLiteral("mensagem inesperada: ") + caixa->text());
                ::_exit(4);
            }
            return;
        }
        switch (m_passo) {
        case Passo::Login:
            if (!Frm_Login || !Frm_Login->isVisible() || Frm_Login->Cbx_Usuario->count() == 0)
                return;
            if (m_estado == QLatin1String("login"))
                return pronto();
            m_passo = Passo::Principal;
            depois([] {
                Frm_Login->Edt_Senha->setText(Senha);
                Frm_Login->Btn_OK->click();
            });
            return;
        case Passo::Principal:
            // The verse of the day opens over the main window first; the user reads it and closes it.
            if (auto *inicio = qobject_cast<TFrm_MsgInicio *>(modal)) {
                if (m_estado == QLatin1String("inicio"))
                    return pronto();
                m_passo = Passo::Aberta;
                depois([inicio] { inicio->Btn_Fechar->click(); });
                return;
            }
            if (!Frm_Principal || !Frm_Principal->isVisible() || modal)
                return;
            if (m_estado == QLatin1String("principal"))
                return pronto();
            if (m_estado == QLatin1String("programa")) {
                ShellOpen::startProgram(qEnvironmentVariable("ZAMBRE_TESTE_PROGRAMA"));
                return pronto();
            }
            m_passo = Passo::Membros;
            depois([] { Frm_Principal->acao(QStringLiteral("Act_Membros"))->trigger(); });
            return;
        case Passo::Aberta:
            if (!modal)
                m_passo = Passo::Principal;
            return;
        case Passo::Membros:
            if (auto *membros = qobject_cast<TFrm_Membros *>(modal); membros && membros->isVisible()) {
                m_passo = Passo::Feito;
                depois([this, membros] { editar(membros); });
            }
            return;
        case Passo::Feito:
            return;
        }
    }

    // One member saved, then the case's own step left where it stands.
    void editar(TFrm_Membros *tela)
    {
        clicar(tela, "Btn_Incluir");
        digitar(tela, QStringLiteral("Carla Dias"));
        clicar(tela, "Btn_Gravar");
        if (m_estado == QLatin1String("incluindo")) {
            clicar(tela, "Btn_Incluir");
            digitar(tela, QStringLiteral("Davi Rocha"));
        } else if (m_estado == QLatin1String("alterando")) {
            clicar(tela, "Btn_Alterar");
            digitar(tela, QStringLiteral("Carla Mudada"));
        } else if (m_estado == QLatin1String("pergunta")) {
            m_esperaPergunta = true;
            clicar(tela, "Btn_Apagar"); // the question's loop runs here until the signal
            return;
        }
        relatar(QStringLiteral("pronto"));
    }

    static void clicar(QWidget *tela, const char *botao)
    {
        auto *b = tela->findChild<QPushButton *>(QString::fromLatin1(botao));
        if (!b || !b->isEnabled()) {
            relatar(QStringLiteral("botão indisponível: ") + QString::fromLatin1(botao));
            ::_exit(5);
        }
        b->click();
    }

    static void digitar(QWidget *tela, const QString &nome)
    {
        for (RecordEditor *e : tela->findChildren<RecordEditor *>())
            if (e->objectName() == QLatin1String("VGR_MEMBRO"))
                e->setCellText(QStringLiteral("Edr_FSMEMBRO"), nome);
    }

    QString m_estado;
    QTimer m_tique;
    Passo m_passo = Passo::Login;
    bool m_esperaPergunta = false;
};

QStringList marcasDeUso(const QString &pasta)
{
    QStringList marcas;
    QDirIterator it(pasta, {QStringLiteral("*.em-uso")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        marcas << it.next();
    return marcas;
}

QStringList nomesDosMembros(const QString &arquivo)
{
    Connection c;
    c.setDatabase(arquivo);
    Dataset q(&c);
    q.setSql(QStringLiteral("SELECT FSMEMBRO FROM CADMEMBRO ORDER BY CDMEMBRO"));
    QStringList nomes;
    for (q.open(); !q.eof(); q.next())
        nomes << q.fieldByName(QStringLiteral("FSMEMBRO")).asString();
    return nomes;
}

// A full validation of the file, as gfix reports it; empty when it is sound.
QString validacao(const QString &arquivo)
{
    QProcess gfix;
    gfix.start(QStandardPaths::findExecutable(QStringLiteral("gfix")), {"-v", "-full", "-user", "SYSDBA", arquivo});
    if (!gfix.waitForFinished(120000))
        return QStringLiteral("gfix did not end");
    const QByteArray saida = gfix.readAllStandardOutput() + gfix.readAllStandardError();
    return gfix.exitCode() == 0 && saida.trimmed().isEmpty() ? QString() : QString::fromLocal8Bit(saida);
}

QStringList linhasSig(const QString &status)
{
    static const QRegularExpression sig(QStringLiteral("^(SigBlk|SigIgn):.*$"), QRegularExpression::MultilineOption);
    QStringList linhas;
    for (auto it = sig.globalMatch(status); it.hasNext();)
        linhas << it.next().captured(0);
    return linhas;
}

} // namespace

class TestStopSignals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gfix")).isEmpty())
            QSKIP("gfix is not installed (tools/install-deps installs it)");
        Paths::prepareEngineLockFolder();
        Instalacao::criarInstalacao(m_modelo.path() + QStringLiteral("/dados/"), {Senha, QStringLiteral("Igreja da Esperança")});
    }

    void endsAsSairDoes_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QStringList>("membros"); // the members stored once the program has ended
        QTest::newRow("login window, SIGTERM") << "login" << SIGTERM << QStringList();
        QTest::newRow("main window, SIGTERM") << "principal" << SIGTERM << QStringList();
        QTest::newRow("main window, SIGINT") << "principal" << SIGINT << QStringList();
        QTest::newRow("main window, SIGHUP") << "principal" << SIGHUP << QStringList();
        QTest::newRow("the verse of the day in front, SIGTERM") << "inicio" << SIGTERM << QStringList();
        QTest::newRow("a program started from it, SIGTERM") << "programa" << SIGTERM << QStringList();
        QTest::newRow("a member being added, SIGTERM") << "incluindo" << SIGTERM << QStringList{"Carla Dias"};
        QTest::newRow("a member being changed, SIGTERM") << "alterando" << SIGTERM << QStringList{"Carla Dias"};
        QTest::newRow("a member being changed, SIGHUP") << "alterando" << SIGHUP << QStringList{"Carla Dias"};
        QTest::newRow("the delete question in front, SIGTERM") << "pergunta" << SIGTERM << QStringList{"Carla Dias"};
    }
    void endsAsSairDoes()
    {
        QFETCH(QString, estado);
        QFETCH(int, sinal);
        QFETCH(QStringList, membros);
        QTemporaryDir casa;
        const QString dados = casa.path() + QStringLiteral("/dados/");
        QVERIFY(QProcess::execute(QStringLiteral("cp"), {"-a", m_modelo.path() + QStringLiteral("/dados"), casa.path()}) == 0);
        const QString registro = casa.path() + QStringLiteral("/estado-do-programa");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZAMBRELINORA_HOME"), casa.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (estado == QLatin1String("programa")) {
            // Writes what a program started from ours was given: its signal state and its open descriptors.
            const QString script = casa.path() + QStringLiteral("/programa.sh");
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Its own status is read with builtins only: while a shell waits for a command it blocks signals.
            f.write(QStringLiteral("#!/bin/sh\nwhile IFS= read -r l; do echo \"$l\"; done < /proc/$$/status > '%1.parcial'\n"
                                   "ls -l /proc/$$/fd/ >> '%1.parcial'\nmv '%1.parcial' '%1'\n")
                        .arg(registro)
                        .toLocal8Bit());
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QStringLiteral("ZAMBRE_TESTE_PROGRAMA"), script);
        }
        QProcess filho;
        filho.setProcessEnvironment(env);
        // As a desktop starts it: a test run from a script may have been given SIGINT ignored, which the
        // program leaves ignored.
        filho.setChildProcessModifier([] {
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGHUP, SIG_DFL);
        });
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), estado});
        QVERIFY(filho.waitForStarted());
        QByteArray saida;
        const QDeadlineTimer prazo(200000); // within the test function's own limit, so that what it said is seen
        while (!saida.contains("pronto\n") && filho.state() == QProcess::Running && !prazo.hasExpired()) {
            filho.waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime())));
            saida += filho.readAllStandardOutput();
        }
        QVERIFY2(saida.contains("pronto\n"), saida.constData());

        QElapsedTimer fim;
        fim.start();
        ::kill(pid_t(filho.processId()), sinal);
        const bool terminou = filho.waitForFinished(5000);
        const qint64 ms = fim.elapsed();
        if (!terminou) {
            filho.kill();
            filho.waitForFinished();
        }
        saida += filho.readAllStandardOutput();
        QVERIFY2(terminou, qPrintable(QStringLiteral("still running 5 s after the signal\n") + QString::fromUtf8(saida)));
        QVERIFY2(filho.exitStatus() == QProcess::NormalExit, saida.constData());
        QVERIFY2(filho.exitCode() == 0, qPrintable(QStringLiteral("exit code %1\n").arg(filho.exitCode()) + QString::fromUtf8(saida)));
        qInfo("ended %lld ms after the signal", ms);

        QCOMPARE(marcasDeUso(casa.path()), QStringList());
        QCOMPARE(nomesDosMembros(Instalacao::arquivoIgreja(dados, QStringLiteral("001"))), membros);
        QCOMPARE(validacao(Instalacao::arquivoConfiguracao(dados)), QString());
        QCOMPARE(validacao(Instalacao::arquivoIgreja(dados, QStringLiteral("001"))), QString());

        if (estado == QLatin1String("programa")) {
            // The program it started runs on; it was given the handlers and mask this test has, none of ours.
            QFileSystemWatcher pasta({casa.path()});
            QSignalSpy mudou(&pasta, &QFileSystemWatcher::directoryChanged);
            while (!QFile::exists(registro))
                QVERIFY2(mudou.wait(30000), "the program started from it wrote nothing");
            QFile f(registro);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString visto = QString::fromLocal8Bit(f.readAll());
            QFile proprio(QStringLiteral("/proc/self/status"));
            QVERIFY(proprio.open(QIODevice::ReadOnly));
            QCOMPARE(linhasSig(visto), linhasSig(QString::fromLocal8Bit(proprio.readAll())));
            QVERIFY2(!visto.contains(QLatin1String("eventfd")), qPrintable(visto));
        }
    }

private:
    QTemporaryDir m_modelo;
};

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--filho") == 0) {
        const QString estado = QString::fromLocal8Bit(argv[2]);
        return Programa::executar(argc, argv, [estado] { new Usuario(estado); });
    }
    QApplication app(argc, argv);
    TestStopSignals t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestStopSignals.moc"
