// The web postal-code lookup against a real HTTP server on 127.0.0.1 that answers the service's saved XML
// replies: the prompt's checks, a known and an unknown code, a reply too slow or unreadable, and the
// handler writing only a whole answer into the row being edited.
#include "Fixture.h"
#include "core/ApeErro.h"
#include "core/Cls_Cep.h"
#include "core/PostalCodeLookup.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/web/HttpGet.h"

#include <QFile>
#include <QTemporaryDir>

#include <QInputDialog>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWidget>

namespace {

// This is the default reply body. Its cep has a hyphen, while the row the handler writes ends with
// "13010001", the typed digits.
const char *Encontrado = R"(<?xml version="1.0" encoding="UTF-8"?>
<xmlcep>
  <cep>13010-001</cep>
  <logradouro>Rua Barão de Jaguara</logradouro>
  <complemento>até 998/999</complemento>
  <bairro>Centro</bairro>
  <localidade>Campinas</localidade>
  <uf>SP</uf>
  <ibge>3509502</ibge>
</xmlcep>
)";
// A reply carrying only erro=true, which the lookup shows as "Cep não encontrado." with a Warning
// icon.
const char *NaoEncontrado = R"(<?xml version="1.0" encoding="UTF-8"?>
<xmlcep>
  <erro>true</erro>
</xmlcep>
)";

// A small HTTP server: records each request's path and answers as told.
class CepServer : public QObject
{
public:
    // In Reply mode the server answers. In Silent mode it records the request path but never
    // answers, so the client reaches its time limit.
    enum class Mode { Reply, Silent };
    CepServer()
    {
        // Port 0 lets the system pick a free port, which serverPort then reports for the URL set
        // below.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Data is gathered per socket until the blank line that ends the headers. The
                    // request line is split on spaces and element 1 is the path, e.g. "GET
                    // /ws/13010001/xml/ HTTP/1.1" gives "/ws/13010001/xml/".
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    paths.append(QString::fromLatin1(buffer[s].split(' ').value(1)));
                    if (mode == Mode::Silent)
                        return;
                    // A status of 200 gets "OK" and any other status gets "Erro". Content-Length
                    // is the body's size, and the socket is closed after writing.
                    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Erro")
                                        + "\r\nContent-Type: application/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                                        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
                    s->write(answer);
                    s->disconnectFromHost();
                });
            }
        });
        // Both variables last as long as this object and are removed in the destructor, so every
        // test that builds a CepServer points the lookup at its own port.
        qputenv("ZAMBRELINORA_CEP_URL", QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()).toUtf8());
        qputenv("ZAMBRELINORA_CEP_TEMPO", "400");
    }
    ~CepServer() override
    {
        qunsetenv("ZAMBRELINORA_CEP_URL");
        qunsetenv("ZAMBRELINORA_CEP_TEMPO");
    }
    QTcpServer server;
    QMap<QTcpSocket *, QByteArray> buffer;
    // There is one entry per complete request header; an empty list shows that no request was ever
    // sent.
    QStringList paths;
    Mode mode = Mode::Reply;
    int status = 200;
    QByteArray body = Encontrado;
};

// A place row being edited, as the event screens and the member screen have it.
struct Lugar
{
    // A temporary database holds one typed row. The dataset is opened and put into edit, as a
    // screen would have it before the lookup runs.
    Lugar()
        : db(QStringLiteral("CREATE TABLE LOCAL (CDLOCAL VARCHAR(6) NOT NULL PRIMARY KEY, ENDERECO VARCHAR(150), BAIRRO VARCHAR(100), "
                            "CIDADE VARCHAR(100), ESTADO VARCHAR(2), CEP VARCHAR(9));\n"
                            "INSERT INTO LOCAL VALUES ('000001', 'Rua Digitada', 'Bairro Digitado', 'Cidade Digitada', 'MG', '30000000');\n")),
          ds(&db.connection())
    {
        ds.setSql(QStringLiteral("SELECT * FROM LOCAL"));
        ds.open();
        ds.edit();
        // The target returns &ds each time it is asked. lookup is declared last, so it is
        // destroyed before the dataset and widget it refers to.
        lookup = std::make_unique<PostalCodeLookup>(&screen, PostalCodeTarget{[this] { return &ds; }});
    }
    // The five columns come back in the same order as Digitado.
    QStringList row()
    {
        QStringList out;
        for (const char *c : {"ENDERECO", "BAIRRO", "CIDADE", "ESTADO", "CEP"})
            out << ds.fieldByName(QLatin1String(c)).asString();
        return out;
    }
    TempDatabase db;
    Dataset ds;
    QWidget screen;
    std::unique_ptr<PostalCodeLookup> lookup;
};

// The row exactly as inserted. Comparing against it shows that nothing was written.
const QStringList Digitado{"Rua Digitada", "Bairro Digitado", "Cidade Digitada", "MG", "30000000"};

} // namespace

class TestCep : public QObject
{
    Q_OBJECT

    ScriptedDialogs dialogs;
    QStringList prompts; // what the input box offered each time
    QStringList typed;   // what the user types next, "" cancels

    // Any dialog that is not an input box is rejected. Each prompt records title|label|prefilled
    // text, then takes the next typed value; an empty or missing value rejects, which counts as a
    // cancel.
    void answerPrompts()
    {
        dialogs.onExec = [this](QDialog *dlg) {
            auto *box = qobject_cast<QInputDialog *>(dlg);
            if (!box)
                return int(QDialog::Rejected);
            prompts << box->windowTitle() + '|' + box->labelText() + '|' + box->textValue();
            const QString t = typed.isEmpty() ? QString() : typed.takeFirst();
            if (t.isEmpty())
                return int(QDialog::Rejected);
            box->setTextValue(t);
            return int(QDialog::Accepted);
        };
    }
    // Each message becomes caption|text so a whole sequence can be compared in one QCOMPARE.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : dialogs.requests)
            out << r.caption + '|' + r.text;
        return out;
    }

    // The temporary directory lives as long as the test object, so the path placed in
    // ZAMBRELINORA_HOME exists for every test.
    QTemporaryDir home;

private Q_SLOTS:
    void initTestCase() { qputenv("ZAMBRELINORA_HOME", home.path().toUtf8()); }

    // This runs before each test. requests, prompts and typed would otherwise carry over, and the
    // prompt handler is installed again over the cleared state.
    void init()
    {
        dialogs.requests.clear();
        prompts.clear();
        typed.clear();
        answerPrompts();
    }

    // Input whose length is not 8 gets the "8 números" count message, with the hyphen kept, not
    // stripped. Eight characters with a blank, a letter or a hyphen get the "somente os 8 números"
    // message.
    void promptRefusesBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("with its hyphen") << "13010-001" << "O Cep informado Não contem 8 números";
        QTest::newRow("seven digits") << "1301000" << "O Cep informado Não contem 8 números";
        QTest::newRow("a blank counts") << "1301000 " << "Por favor informe somente os 8 números";
        QTest::newRow("a letter") << "1301A001" << "Por favor informe somente os 8 números";
        QTest::newRow("a hyphen inside eight") << "1301-001" << "Por favor informe somente os 8 números";
    }
    void promptRefusesBeforeAnyRequest()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        CepServer server;
        Lugar l;
        typed = {texto};
        l.lookup->PmnBNetClick();
        QCOMPARE(messages(), QStringList{"Atenção|" + mensagem});
        QCOMPARE(dialogs.requests.first().icon, DialogLayer::Icon::Information);
        // The check happens before any request, so the server sees no path.
        QVERIFY(server.paths.isEmpty());
        QCOMPARE(l.row(), Digitado);
    }

    void knownCodeFillsTheFiveColumns()
    {
        CepServer server;
        Lugar l;
        typed = {"13010001"};
        l.lookup->PmnBNetClick();
        // The path is built as /ws/<eight digits>/xml/.
        QCOMPARE(server.paths, QStringList{"/ws/13010001/xml/"});
        QVERIFY(messages().isEmpty());
        QCOMPARE(l.row(), (QStringList{"Rua Barão de Jaguara", "Centro", "Campinas", "SP", "13010001"}));
        QVERIFY(l.ds.isEditing()); // joins the pending edit; the screen's Gravar stores it
        // The first prompt of a fresh lookup offers an empty text.
        QCOMPARE(prompts, QStringList{"Busca de endereço|Informe o Cep:|"});
    }

    void unknownCodeKeepsWhatWasTyped()
    {
        CepServer server;
        server.body = NaoEncontrado;
        Lugar l;
        typed = {"99999999"};
        l.lookup->PmnBNetClick();
        QCOMPARE(messages(), QStringList{"Atenção|Cep não encontrado."});
        QCOMPARE(dialogs.requests.first().icon, DialogLayer::Icon::Warning);
        QCOMPARE(l.row(), Digitado);
    }

    // Each failure must raise Error after exactly one request, without a message box, and leave
    // the typed row as it was.
    void failedLookupRaisesAndWritesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::newRow("no answer in time") << 200 << QByteArray() << true;
        QTest::newRow("not XML") << 200 << QByteArray("<html><body>Manutenção") << false;
        QTest::newRow("empty document") << 200 << QByteArray() << false;
        // This is a well-formed document that declares an internal entity; it still counts as a
        // failure.
        QTest::newRow("entity declared") << 200
                                         << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"Rua\">]><xmlcep>"
                                                       "<cep>1</cep><logradouro>&a;</logradouro></xmlcep>")
                                         << false;
        // A 500 with a valid found body still fails, so the status is checked and not only the
        // body.
        QTest::newRow("server error") << 500 << QByteArray(Encontrado) << false;
    }
    void failedLookupRaisesAndWritesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        CepServer server;
        server.status = status;
        server.body = body;
        server.mode = silent ? CepServer::Mode::Silent : CepServer::Mode::Reply;
        Lugar l;
        typed = {"13010001"};
        bool raised = false;
        // try/catch is used instead of QVERIFY_THROWS_EXCEPTION so the error's text can also be
        // checked.
        try {
            l.lookup->PmnBNetClick();
        } catch (const Error &e) {
            raised = true;
            QVERIFY2(!e.text().isEmpty(), "a Portuguese text");
        }
        QVERIFY(raised);
        QCOMPARE(server.paths.size(), 1);
        QCOMPARE(l.row(), Digitado);
        QVERIFY(messages().isEmpty());
    }

    // The seven-digit first entry is refused before any request, but it is kept in NumeroCep. The
    // second prompt offers it back and is cancelled.
    void cancelledPromptChangesNothingAndTheNextOffersTheLastCode()
    {
        CepServer server;
        Lugar l;
        typed = {"1301000", ""};
        l.lookup->PmnBNetClick();
        l.lookup->PmnBNetClick();
        QCOMPARE(prompts, (QStringList{"Busca de endereço|Informe o Cep:|", "Busca de endereço|Informe o Cep:|1301000"}));
        QCOMPARE(l.lookup->NumeroCep, QString("1301000"));
        QCOMPARE(l.row(), Digitado);
        QVERIFY(server.paths.isEmpty());
    }

    // The constructor drops hyphens before checking: "--" counts as empty, "1301-00" leaves six
    // digits, and "../../x1" has eight characters but not all digits. Each case shows a message
    // and then throws SilentAbort.
    void lookupObjectChecksItsOwnCode_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty") << "" << "Informe o número do cep.";
        QTest::newRow("hyphens only") << "--" << "Informe o número do cep.";
        QTest::newRow("short") << "1301-00" << "O número do CEP deve ser composto somente por 8 números.";
        QTest::newRow("path characters") << "../../x1" << "O número do CEP deve ser composto somente por 8 números.";
    }
    void lookupObjectChecksItsOwnCode()
    {
        QFETCH(QString, cep);
        QFETCH(QString, mensagem);
        CepServer server;
        QVERIFY_THROWS_EXCEPTION(SilentAbort, TEndereco{cep});
        QCOMPARE(messages(), QStringList{"Atenção|" + mensagem});
        QVERIFY(server.paths.isEmpty());
    }

    void lookupObjectReadsTheReply()
    {
        CepServer server;
        // The constructor makes the request itself; the hyphen is removed for the path but kept in
        // Cep() as the reply gave it.
        const TEndereco e(QStringLiteral("13010-001"));
        QCOMPARE(server.paths, QStringList{"/ws/13010001/xml/"});
        QCOMPARE(e.Cep(), QString("13010-001"));
        QCOMPARE(e.Logradouro(), QString("Rua Barão de Jaguara"));
        QCOMPARE(e.Bairro(), QString("Centro"));
        QCOMPARE(e.Cidade(), QString("Campinas"));
        QCOMPARE(e.UF(), QString("SP"));
    }

    void onlySafeAddressesAreAsked_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https anywhere") << "https://viacep.com.br/ws/13010001/xml/" << true;
        QTest::newRow("http elsewhere") << "http://viacep.com.br/ws/13010001/xml/" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/ws/13010001/xml/" << true;
        QTest::newRow("http localhost") << "http://localhost/ws/13010001/xml/" << true;
        QTest::newRow("http IPv6 loopback") << "http://[::1]:8080/ws/" << true;
        QTest::newRow("http IPv4 in IPv6") << "http://[::ffff:127.0.0.1]/ws/" << true;
        QTest::newRow("http other IPv6") << "http://[2001:db8::1]/ws/" << false;
        QTest::newRow("http private network") << "http://192.168.0.10/ws/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }
    void onlySafeAddressesAreAsked()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        // No CepServer is built here. A refused URL must make get throw Error without reaching the
        // network.
        QCOMPARE(HttpGet::allowed(QUrl(url)), allowed);
        if (!allowed)
            QVERIFY_THROWS_EXCEPTION(Error, HttpGet::get(QUrl(url)));
    }

    // Order of precedence: the built-in https address applies when neither the environment nor the
    // settings give one, a settings value replaces it, and the environment variable overrides the
    // settings. "/ws/<code>/xml/" is appended to the base path without doubling its slash.
    void serviceAddressComesFromTheSettings()
    {
        qunsetenv("ZAMBRELINORA_CEP_URL");
        QCOMPARE(TEndereco::urlConsulta("13010001").toString(), QString("https://viacep.com.br/ws/13010001/xml/"));
        IniFile(Paths::settingsFile()).writeString(QStringLiteral("CEP"), QStringLiteral("Servico"), QStringLiteral("https://cep.igreja.org"));
        QCOMPARE(TEndereco::urlConsulta("13010001").toString(), QString("https://cep.igreja.org/ws/13010001/xml/"));
        qputenv("ZAMBRELINORA_CEP_URL", "https://cep.exemplo.org/base/");
        QCOMPARE(TEndereco::urlConsulta("13010001").toString(), QString("https://cep.exemplo.org/base/ws/13010001/xml/"));
        qunsetenv("ZAMBRELINORA_CEP_URL");
        // The settings file is removed so no later test reads this Servico value.
        QFile::remove(Paths::settingsFile());
    }
};

QTEST_MAIN(TestCep)
#include "TestCep.moc"
