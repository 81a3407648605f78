// Support e-mail through a real SMTP server with implicit TLS on 127.0.0.1 (certificate made for the test),
// and the about box's version.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "admin/Unt_Suporte.h"
#include "platform/db/Connection.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QThread>

namespace {

// A small SMTP server speaking TLS from the first byte (as on port 465), AUTH PLAIN only.
class SmtpsServer : public QTcpServer
{
public:
    // Certificate and key are set on each accepted socket before the handshake. The user and
    // password are the only credentials that AUTH PLAIN accepts.
    QSslCertificate certificate;
    QSslKey key;
    QString user, password;

    // The state of one session: the envelope sender and recipient as sent, with angle brackets;
    // the body after dot-unstuffing, each line ending in CRLF; and whether AUTH succeeded.
    struct Received
    {
        QByteArray from, to, data;
        bool authenticated = false;
    };
    // Guards mails and authAttempts. The server thread appends to them while the test thread reads
    // and clears them.
    QMutex lock;
    QList<Received> mails;
    // Each decoded AUTH PLAIN blob is recorded whether it passes or fails, so a test can show that
    // no credentials were sent at all.
    QList<QByteArray> authAttempts;

protected:
    // Each accepted descriptor becomes a QSslSocket parented to the server. The per-connection
    // state lives in shared_ptrs captured by the readyRead lambda, so it lasts as long as that
    // connection. The greeting is written only after the encrypted signal, so the client never
    // sees plain text.
    void incomingConnection(qintptr descriptor) override
    {
        auto *s = new QSslSocket(this);
        // If the descriptor cannot be adopted, the socket is dropped and nothing further is set up
        // for that connection.
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        s->setLocalCertificate(certificate);
        s->setPrivateKey(key);
        auto state = std::make_shared<Received>();
        auto buffer = std::make_shared<QByteArray>();
        auto inData = std::make_shared<bool>(false);
        auto waitingAuth = std::make_shared<bool>(false);
        connect(s, &QSslSocket::encrypted, s, [s] { s->write("220 localhost ESMTP teste\r\n"); });
        // The socket deletes itself once the client disconnects, which frees the captured
        // per-connection state.
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        // Bytes are added to buffer and only complete CRLF-terminated lines are handled. For
        // example, "EHLO x\r\nMAIL" handles "EHLO x" now and keeps "MAIL" until the rest of that
        // line arrives.
        connect(s, &QSslSocket::readyRead, s, [=, this] {
            *buffer += s->readAll();
            qsizetype end;
            while ((end = buffer->indexOf("\r\n")) >= 0) {
                const QByteArray line = buffer->left(end);
                buffer->remove(0, end + 2);
                // In DATA mode, a line with a single "." ends the message. Any other line goes
                // into the body with one leading dot removed when it starts with "..", and with
                // its CRLF put back.
                if (*inData) {
                    if (line == ".") {
                        *inData = false;
                        QMutexLocker g(&lock);
                        // A copy of the session state is stored, taken under the lock because the
                        // test thread reads mails.
                        mails << *state;
                        s->write("250 2.0.0 Ok: queued\r\n");
                    } else {
                        state->data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                    }
                    continue;
                }
                const QByteArray up = line.toUpper();
                auto checkAuth = [&](const QByteArray &b64) {
                    const QList<QByteArray> parts = QByteArray::fromBase64(b64).split('\0');
                    {
                        QMutexLocker g(&lock);
                        authAttempts << QByteArray::fromBase64(b64);
                    }
                    if (parts.size() == 3 && parts[1] == user.toUtf8() && parts[2] == password.toUtf8()) {
                        state->authenticated = true;
                        s->write("235 2.7.0 Authentication successful\r\n");
                    } else {
                        s->write("535 5.7.8 Authentication credentials invalid\r\n");
                    }
                };
                // After a bare "AUTH PLAIN" and the "334" prompt, the next line is the base64
                // credential and nothing else.
                if (*waitingAuth) {
                    *waitingAuth = false;
                    checkAuth(line);
                } else if (up.startsWith("EHLO")) {
                    // Multi-line EHLO reply: the "250-" lines continue it and "250 " ends it. Only
                    // AUTH PLAIN and 8BITMIME are offered.
                    s->write("250-localhost\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
                } else if (up.startsWith("AUTH PLAIN")) {
                    // mid(10) drops the ten characters of "AUTH PLAIN". A credential on the same
                    // line is checked at once; without one, "334 " asks for it on the next line.
                    const QByteArray rest = line.mid(10).trimmed();
                    if (rest.isEmpty()) {
                        *waitingAuth = true;
                        s->write("334 \r\n");
                    } else {
                        checkAuth(rest);
                    }
                } else if (up.startsWith("MAIL FROM:")) {
                    // MAIL FROM is refused with 530 until AUTH has succeeded on this connection.
                    // The continue skips storing the sender.
                    if (!state->authenticated) {
                        s->write("530 5.7.0 Authentication required\r\n");
                        continue;
                    }
                    state->from = line.mid(10).trimmed();
                    s->write("250 2.1.0 Ok\r\n");
                } else if (up.startsWith("RCPT TO:")) {
                    // mid(8) drops "RCPT TO:". A later RCPT replaces the earlier one, so only one
                    // recipient is kept.
                    state->to = line.mid(8).trimmed();
                    s->write("250 2.1.5 Ok\r\n");
                } else if (up == "DATA") {
                    *inData = true;
                    s->write("354 End data with <CR><LF>.<CR><LF>\r\n");
                } else if (up == "QUIT") {
                    s->write("221 2.0.0 Bye\r\n");
                    s->disconnectFromHost();
                } else {
                    // Any other command, such as RSET or NOOP, is simply acknowledged.
                    s->write("250 Ok\r\n");
                }
            }
        });
        // The handshake starts as soon as the connection is accepted, without STARTTLS, as on port
        // 465.
        s->startServerEncryption();
    }
};

// Removes soft line breaks "=\r\n" first, then turns each "=XX" into the byte with hex value XX.
// For example "Jos=E9" gives "Jos" followed by byte 0xE9. An '=' with fewer than two characters
// after it is copied as it is.
QByteArray decodeQuotedPrintable(QByteArray qp)
{
    qp.replace("=\r\n", "");
    QByteArray out;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        if (qp[i] == '=' && i + 2 < qp.size()) {
            out += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += qp[i];
        }
    }
    return out;
}

} // namespace

// The SMTP server and its thread are shared by every test in the class; init only clears what it
// received.
class TestSuporte : public QObject
{
    Q_OBJECT
    QTemporaryDir certDir;
    // Runs the server's event loop, so the send, which blocks the test thread, still gets its
    // answers.
    QThread serverThread;
    SmtpsServer *server = nullptr;
    // Chosen by the system when listen() binds to any free port, and copied into every
    // configuration.
    quint16 port = 0;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // The settings point at the local server. caFile names the test certificate so that
    // verification can pass. The default password matches the server's, so passing any other value
    // makes AUTH fail with 535.
    ConfiguracaoSuporte configuracao(const QString &senha = "segredo-de-teste")
    {
        ConfiguracaoSuporte c;
        c.email.host = "127.0.0.1";
        c.email.port = port;
        c.email.user = "suporte@igreja.test";
        c.email.password = senha;
        c.email.from = "sistema@igreja.test";
        c.email.to = "atendimento@fabricante.test";
        c.email.caFile = certDir.filePath("cert.pem");
        c.email.timeoutSeconds = 20;
        c.Site = "https://fabricante.test/inicio";
        return c;
    }

    // Returns a copy taken under the lock, so the caller never reads the list while the server
    // thread appends to it.
    QList<SmtpsServer::Received> recebidos()
    {
        QMutexLocker g(&server->lock);
        return server->mails;
    }

private slots:
    void initTestCase()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("Qt has no TLS backend here");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                                  "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                                  certDir.filePath("key.pem"), "-out", certDir.filePath("cert.pem")});
        // Waits up to 60 seconds; on failure the message shows openssl's standard error.
        QVERIFY2(openssl.waitForFinished(60000) && openssl.exitCode() == 0, openssl.readAllStandardError().constData());
        QFile c(certDir.filePath("cert.pem")), k(certDir.filePath("key.pem"));
        QVERIFY(c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly));
        const QByteArray cert = c.readAll(), key = k.readAll();
        // The server lives in its own thread: the send blocks the test's thread until the server answers.
        serverThread.start();
        // The context object is moved to the server thread, so invokeMethod runs the lambda there
        // and the server is created with that thread's affinity. BlockingQueuedConnection waits
        // until the lambda returns, so ouvindo and port are set when the next line reads them.
        QObject contexto;
        contexto.moveToThread(&serverThread);
        bool ouvindo = false;
        QMetaObject::invokeMethod(&contexto, [&] {
            server = new SmtpsServer;
            server->certificate = QSslCertificate(cert);
            server->key = QSslKey(key, QSsl::Rsa);
            server->user = "suporte@igreja.test";
            server->password = "segredo-de-teste";
            ouvindo = server->listen(QHostAddress::LocalHost);
            port = server->serverPort();
        }, Qt::BlockingQueuedConnection);
        QVERIFY(ouvindo);
    }
    void cleanupTestCase()
    {
        // The server is deleted on its own thread, and the test waits for that before stopping the
        // thread, so no socket outlives its event loop.
        if (server)
            QMetaObject::invokeMethod(server, [this] { delete server; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    }
    void init()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        // The server lives across tests, so its received mails and auth attempts are cleared under
        // the lock before each one.
        QMutexLocker g(&server->lock);
        server->mails.clear();
        server->authAttempts.clear();
    }
    void cleanup() { dialogs.reset(); }

    // The untouched fields are joined with "\r", while the fixed notice lines end in "\r\n".
    void corpoComSeparadores()
    {
        TFrm_Suporte tela(configuracao());
        // Untouched fields go as they are.
        QCOMPARE(tela.corpo(), QString("Escreva seu Nome\rSeu Telefone\rSeu E-mail\r"
                                       "Ao escrever e enviar um E-mail por esse formulário, \r\n"
                                       "pode demorar até 1 minuto para acontecer o envio.\r\n"
                                       "Isso depende da Velocidade da Internet\r\n"));
    }

    void enviaPeloServidorComTls()
    {
        TFrm_Suporte tela(configuracao());
        tela.Edt_Nome->setText("José Conceição");
        tela.Edt_Telefone->setText("(11) 5555-0000");
        tela.Edt_Email->setText("jose@exemplo.test");
        tela.MmoEmail->setPlainText("O relatório não abre.\nObrigado.");
        // The click sends synchronously, so by the time it returns the server has already stored
        // the message.
        QTest::mouseClick(tela.Btn_Email, Qt::LeftButton);

        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString("Mensagem enviada"));
        QCOMPARE(dialogs->requests[0].text, QString("Mensagem enviada com sucesso!"));
        const auto mails = recebidos();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].from, QByteArray("<sistema@igreja.test>"));
        QCOMPARE(mails[0].to, QByteArray("<atendimento@fabricante.test>"));
        const QByteArray data = mails[0].data;
        // The headers end at the first blank line; the body begins four bytes later, after
        // "\r\n\r\n".
        const qsizetype fim = data.indexOf("\r\n\r\n");
        const QByteArray cabecalho = data.left(fim);
        QVERIFY(cabecalho.contains("\r\nFrom: Zambrelinora <sistema@igreja.test>"));
        QVERIFY(cabecalho.contains("\r\nReply-To: <sistema@igreja.test>"));
        QVERIFY(cabecalho.contains("\r\nSubject: Contato do Sistema Suporte"));
        // The body is sent as Latin-1, so after quoted-printable decoding it is read with
        // fromLatin1.
        QVERIFY(cabecalho.contains("Content-Type: text/plain; charset=iso-8859-1"));
        const QString corpo = QString::fromLatin1(decodeQuotedPrintable(data.mid(fim + 4)));
        // The received body is the form's corpo() with one more CRLF at the end.
        QCOMPARE(corpo, tela.corpo() + "\r\n");
        QVERIFY(corpo.startsWith("José Conceição\r(11) 5555-0000\rjose@exemplo.test\rO relatório não abre.\r\n"));
        // The form stays as it was for another message.
        QCOMPARE(tela.Edt_Nome->text(), QString("José Conceição"));
    }

    void senhaErradaNaoEnvia()
    {
        // The wrong password makes the server answer 535, and that code must appear in the warning
        // shown to the user.
        TFrm_Suporte tela(configuracao("errada"));
        tela.EnviarEmail();
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString("Contate o Suporte"));
        QCOMPARE(dialogs->requests[0].icon, DialogLayer::Icon::Warning);
        QVERIFY2(dialogs->requests[0].text.startsWith("Erro na conexão ou autenticação:\r"), qPrintable(dialogs->requests[0].text));
        QVERIFY2(dialogs->requests[0].text.contains("535"), qPrintable(dialogs->requests[0].text));
        QVERIFY(recebidos().isEmpty());
    }

    void certificadoNaoConfiavelRecusado()
    {
        auto c = configuracao();
        c.email.caFile.clear(); // the system's store does not know the test's certificate
        TFrm_Suporte tela(c);
        // Certificate verification fails before any SMTP command is sent, so nothing reaches AUTH.
        tela.EnviarEmail();
        QCOMPARE(dialogs->requests.size(), 1);
        QVERIFY(dialogs->requests[0].text.startsWith("Erro na conexão ou autenticação:\r"));
        QMutexLocker g(&server->lock);
        QVERIFY(server->authAttempts.isEmpty()); // the password never left
    }

    void conexaoRecusada()
    {
        // A free port is taken and released at once, so connecting to it is refused.
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        auto c = configuracao();
        c.email.port = livre.serverPort();
        livre.close();
        TFrm_Suporte tela(c);
        tela.EnviarEmail();
        QCOMPARE(dialogs->requests.size(), 1);
        QVERIFY(dialogs->requests[0].text.startsWith("Erro na conexão ou autenticação:\r"));
        // Besides the fixed prefix, the message carries the connection error's own text.
        QVERIFY(dialogs->requests[0].text.size() > QString("Erro na conexão ou autenticação:\r").size());
    }

    void semConfiguracaoAvisa()
    {
        // A default-built configuration, with no host or account, must give the warning instead of
        // an attempt to send.
        ConfiguracaoSuporte vazia;
        TFrm_Suporte tela(vazia);
        tela.EnviarEmail();
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].caption, QString("Contate o Suporte"));
    }

    // The label shows VERSAO from the CADIGREJA row of the church code given. A row whose VERSAO
    // was never set leaves the label empty.
    void sobreMostraVersaoDaIgreja()
    {
        TestInstallation inst;
        inst.conexao().ConexaoCFG->execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA, VERSAO) VALUES ('901', 'A', '1.2.3.4')");
        inst.conexao().ConexaoCFG->execute("INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES ('902', 'B')");
        TFrm_Sobre a(&inst.conexao(), "901");
        QCOMPARE(a.Lbl_Versao->text(), QString("1.2.3.4"));
        TFrm_Sobre b(&inst.conexao(), "902");
        QCOMPARE(b.Lbl_Versao->text(), QString());
    }
};

QTEST_MAIN(TestSuporte)
#include "TestSuporte.moc"
