// Three PCs saving through a Firebird server at one instant, each a process of its own driving the real
// screens: the incomes of different retreats, the income of one retreat, and services linked to retreats.
// Every save of a different record lands, the same new row is stored once and refused clearly on the
// others (whose screens then show the stored row), and no code is handed out twice.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/SubRecordEditor.h"
#include "core/Unt_BuscaTabela.h"
#include "events/Unt_Retiro.h"
#include "events/VinculoServico.h"
#include "finance/MoneyTabs.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/ui/ListGrid.h"
#include "services/Unt_Cultos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the same executable as three child processes, one per PC, each connected through a Firebird
// server and driving real screens on orders it reads from its input. A round writes one order to
// each PC, waits until all answer "pronto", then opens a named pipe so that every PC's blocked
// open returns at once and they save together. Each PC answers with one tab-separated line that
// the test checks against the database. For a refused duplicate, the answer's reason must contain
// the Recusa text. At the end, the test checks that each issued-code counter is at least the
// highest code stored in its table.
const QString Recusa = QStringLiteral("já foi gravado em outro computador");

// ---- one PC: a child process that reads what to save on its input and answers on its output -------------

void answer(const QStringList &fields)
{
    QStringList clean;
    for (QString f : fields)
        clean << f.replace('\t', ' ').replace('\r', ' ').replace('\n', ' ');
    // Tabs and line breaks are turned into spaces, so one answer is always one line with
    // tab-separated fields. std::endl flushes the line, so the test can read it while the PC
    // waits.
    std::cout << clean.join('\t').toStdString() << std::endl;
}

// Every PC waits here until the test opens the round's pipe, so all start their save at the same instant.
void barrier(const QString &fifo)
{
    answer({QStringLiteral("pronto")});
    // Opening a pipe for reading blocks until a writer opens it, and the test opens it only after
    // every PC has said "pronto".
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
    if (fd >= 0)
        ::close(fd);
}

// A missing, hidden or disabled button is not clicked, and false lets the caller report that the
// step failed.
bool click(QPushButton *b)
{
    if (!b || !b->isVisible() || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

QString stateName(const Dataset *ds)
{
    switch (ds->state()) {
    case Dataset::State::Insert: return QStringLiteral("inserindo");
    case Dataset::State::Edit: return QStringLiteral("editando");
    case Dataset::State::Browse: return QStringLiteral("vendo");
    default: return QStringLiteral("inativo");
    }
}

// "lucro <retreat> <tithe> <pipe>": the retreat's income typed and saved; a refused save is cancelled, and
// what the screen shows then and what Alterar does on it are told back.
QStringList saveIncome(const QStringList &cmd, QStringList &errors)
{
    TFrm_Retiro t;
    t.Acesso = 0;
    showActive(&t, QSize(1366, 740));
    if (!t.mainDataset()->locate(QStringLiteral("CDRETIRO"), cmd[1]))
        return {QStringLiteral("falha"), QStringLiteral("retiro não listado")};
    SubRecordEditor *lucro = t.Dinheiro()->income();
    t.pages()->setCurrentIndex(lucro->tabIndex());
    Dataset *ds = lucro->dataset();
    // With no income saved yet, Alterar must put the dataset in Insert. A false click or any other
    // state is reported as "falha" before the barrier.
    if (!click(lucro->button(QStringLiteral("Btn_Alt"))) || ds->state() != Dataset::State::Insert)
        return {QStringLiteral("falha"), QStringLiteral("Alterar não incluiu o lucro: ") + stateName(ds)};
    ds->setValue(QStringLiteral("VL_DIZIMO"), QVariant::fromValue(*Decimal::parse(cmd[2])));
    barrier(cmd[3]);
    // The save that runs at the same instant on all three PCs. Success means no error was
    // collected and the dataset is back in Browse.
    click(lucro->button(QStringLiteral("Btn_Grv")));
    if (errors.isEmpty() && ds->state() == Dataset::State::Browse)
        return {QStringLiteral("ok")};
    // The refusal's text is kept and the list emptied, so the last field reports only errors
    // raised by the cancel, Alterar and cancel below.
    const QString erro = errors.join(' ');
    errors.clear();
    click(lucro->button(QStringLiteral("Btn_Canc")));
    // Reads the code the screen shows after the cancel. The test expects it to be the stored row's
    // code.
    const QString mostrado = ds->value(QStringLiteral("CDLUCRORETIRO")).toString();
    click(lucro->button(QStringLiteral("Btn_Alt")));
    const QString aoAlterar = stateName(ds);
    const QString valor = ds->value(QStringLiteral("VL_DIZIMO")).value<Decimal>().toString();
    click(lucro->button(QStringLiteral("Btn_Canc")));
    // Fields in order: "recusa", the refusal, the shown code, the state Alterar leaves, the tithe
    // shown, and any later errors; incomeOfOneRetreat reads them by these indices.
    return {QStringLiteral("recusa"), erro, mostrado, aoAlterar, valor, errors.join(' ')};
}

// "culto <service> <retreat> <pipe>": the service linked to the retreat through its menu and lookup grid.
QStringList linkService(const QStringList &cmd, QStringList &errors, ScriptedDialogs &dialogs)
{
    TFrm_Cultos t;
    t.FormCreate();
    t.Acesso = 0;
    showActive(&t, QSize(1366, 740));
    if (!t.mainDataset()->locate(QStringLiteral("CDCULTO"), cmd[1]))
        return {QStringLiteral("falha"), QStringLiteral("culto não listado")};
    const ServiceLink &v = VinculoServico(ServiceLinkKind::Retreat);
    bool escolhido = false;
    // Runs when the lookup dialog executes. It finds the retreat by the query's first field, waits
    // at the barrier so all PCs confirm together, answers Yes to the next question and presses OK.
    // Any other dialog, or a retreat not found, is rejected.
    dialogs.onExec = [&](QDialog *d) {
        auto *busca = qobject_cast<TFrm_BuscaTabela *>(d);
        if (!busca)
            return int(QDialog::Rejected);
        Dataset *q = busca->BuscaTabela->Qry_Geral();
        if (!q->locate(q->field(0).name(), cmd[2]))
            return int(QDialog::Rejected);
        busca->GRD_MASTER->setFocusedColumn(0);
        escolhido = true;
        barrier(cmd[3]);
        dialogs.answers = {DialogLayer::Yes};
        busca->Btn_OkClick();
        return busca->result();
    };
    // Triggers the menu entry whose text matches the retreat link. If none matches, the lookup
    // never opens and `escolhido` stays false.
    for (QAction *a : t.Pmn_IncCulto->actions())
        if (a->text() == v.entry)
            a->trigger();
    // Cleared so the handler, which captures this call's locals by reference, is not run by a
    // later dialog.
    dialogs.onExec = nullptr;
    if (!escolhido)
        return {QStringLiteral("falha"), QStringLiteral("retiro não escolhido")};
    if (!errors.isEmpty()) {
        const QString erro = errors.join(' ');
        errors.clear();
        return {QStringLiteral("recusa"), erro};
    }
    return {QStringLiteral("ok")};
}

int pcMain()
{
    QStringList errors;
    ErrorCollector collector(errors);
    ScriptedDialogs dialogs;
    TConexao conexao;
    // The database paths come from the environment the test gives each child.
    conexao.Conexao->setDatabase(qEnvironmentVariable("ZAMBRE_PC_IGREJA"));
    conexao.Conexao->open();
    conexao.ConexaoCFG->setDatabase(qEnvironmentVariable("ZAMBRE_PC_CONFIG"));
    conexao.ConexaoCFG->open();
    RecordScreen::setLogin({&conexao, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
    // Sent once after connecting; the test waits for it from every PC before any round.
    answer({QStringLiteral("conectado")});
    // Serves orders until the test closes this process's input, which ends the loop and the
    // process. Any first word other than "lucro" is taken as a service link.
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList cmd = QString::fromStdString(line).split(' ');
        errors.clear();
        dialogs.requests.clear();
        try {
            answer(cmd[0] == QLatin1String("lucro") ? saveIncome(cmd, errors) : linkService(cmd, errors, dialogs));
        } catch (const std::exception &e) {
            answer({QStringLiteral("falha"), QString::fromUtf8(e.what())});
        }
    }
    return 0;
}

} // namespace

// ---- the test: the installation on the server, three PCs, the rounds ------------------------------------

class TestVariosPcs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> inst;
    // Connects through the server with the same path string as the PCs.
    std::unique_ptr<Connection> church; // through the server, as the PCs see it
    QProcess pcs[3];
    // Rounds per test, 10 unless ZAMBRE_PCS_RODADAS gives a positive number.
    int rodadas = 10;
    // Incremented by each round, so every pipe gets a new name such as rodada1, then rodada2.
    int rodada = 0; // names each round's pipe

    // Each wait lasts up to 120 s. A stopped process or a timeout becomes a "falha" line, so the
    // checks fail instead of hanging. chop removes the newline.
    static QByteArray line(QProcess &p)
    {
        while (!p.canReadLine()) {
            if (p.state() != QProcess::Running || !p.waitForReadyRead(120000))
                return QByteArrayLiteral("falha\tprocesso terminou");
        }
        QByteArray l = p.readLine();
        l.chop(1);
        return l;
    }
    int count(const QString &sql, const QVariantMap &p = {}) { return church->scalar(sql, p).toInt(); }

    // One round: every PC gets its order, all wait at the pipe, the pipe opens, the answers come back.
    QList<QStringList> round(const QStringList &orders)
    {
        // An empty result when the pipe cannot be created makes the caller's size check fail.
        const QString fifo = inst->folder() + QStringLiteral("rodada%1").arg(++rodada);
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            return {};
        for (int i = 0; i < 3; ++i)
            pcs[i].write((orders[i] + ' ' + fifo + '\n').toUtf8());
        QList<QStringList> out;
        bool prontos = true;
        for (QProcess &p : pcs)
            if (line(p) != "pronto")
                prontos = false;
        // Opening for writing releases every PC blocked on the pipe. If any PC answered something
        // other than "pronto", the pipe is not opened.
        const int fd = prontos ? ::open(QFile::encodeName(fifo).constData(), O_WRONLY) : -1;
        for (QProcess &p : pcs)
            out << QString::fromUtf8(line(p)).split('\t');
        // The write end stays open until all answers are read, so a PC that reaches its open after
        // the test has opened the pipe still gets through.
        if (fd >= 0)
            ::close(fd);
        QFile::remove(fifo);
        return out;
    }

    // Zero-pads to six digits, for example 1007 becomes "001007".
    static QString code(int n) { return QStringLiteral("%1").arg(n, 6, 10, QChar('0')); }
    void retreat(const QString &c)
    {
        church->execute(QStringLiteral("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, DATA_INI, DATA_FIM) VALUES (:C, :N, '2026-02-14', '2026-02-17')"),
                        {{"C", c}, {"N", QStringLiteral("Retiro ") + c}});
    }
    void service(const QString &c)
    {
        church->execute(QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, OUTROMOVIMENTO) VALUES (:C, :N, '2026-03-08', 'N')"),
                        {{"C", c}, {"N", QStringLiteral("Culto ") + c}});
        // Each service gets a speaker and a sermon with the service's code. Linking must copy them
        // into OPORRETI and PREGRETI.
        church->execute(QStringLiteral("INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES (:C, :C, 'Ana')"), {{"C", c}});
        church->execute(QStringLiteral("INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO) VALUES (:C, :C, 'Pregação')"), {{"C", c}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString senha = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
        if (senha.isEmpty())
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        rodadas = qEnvironmentVariableIntValue("ZAMBRE_PCS_RODADAS") > 0 ? qEnvironmentVariableIntValue("ZAMBRE_PCS_RODADAS") : 10;
        inst = std::make_unique<TestInstallation>();
        // The server runs as its own user: it must reach the installation's folder and write its databases.
        for (const QString &d : {inst->folder(), inst->databaseFolder()})
            QFile::setPermissions(d, QFileDevice::Permissions(0x7777));
        for (const QString &f : {inst->configFile(), inst->churchFile()})
            QFile::setPermissions(f, QFileDevice::Permissions(0x6666));
        // Firebird's remote form host/port:path, so the file path is appended after the colon.
        const QString host = qEnvironmentVariable("ZAMBRE_FB_HOST", "127.0.0.1/3050") + ':';
        DatabaseAccount conta;
        conta.password = senha;
        church = std::make_unique<Connection>();
        church->setAccount(conta);
        church->setDatabase(host + inst->churchFile());
        church->open();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZAMBRE_PC_IGREJA", host + inst->churchFile());
        env.insert("ZAMBRE_PC_CONFIG", host + inst->configFile());
        env.insert("ZAMBRELINORA_DB_PASSWORD", senha);
        for (QProcess &p : pcs) {
            p.setProcessEnvironment(env);
            // The children's stderr passes through to the test's own, while their stdout stays
            // reserved for answers.
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The same executable started with --pc runs pcMain instead of the tests.
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pc")});
            QVERIFY(p.waitForStarted());
        }
        for (QProcess &p : pcs)
            QCOMPARE(line(p), QByteArray("conectado"));
    }
    void cleanupTestCase()
    {
        for (QProcess &p : pcs) {
            // Closing the input ends each PC's read loop so it can exit.
            p.closeWriteChannel();
            p.waitForFinished();
        }
        // Nothing more to check when initTestCase skipped before connecting.
        if (!church)
            return;
        // No counter behind a code stored in its table: the next code of every key is a new one.
        Dataset q(church.get());
        q.setSql(QStringLiteral("SELECT TABELA, CAMPO, ULTIMO FROM CODIGOS_EMITIDOS"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString tabela = q.value("TABELA").toString().trimmed(), campo = q.value("CAMPO").toString().trimmed();
            // Codes are zero-padded text, so they are cast to numbers before taking the maximum.
            // The counter must not lag behind it.
            const qint64 maior = church->scalar(QStringLiteral("SELECT MAX(CAST(%1 AS BIGINT)) FROM %2").arg(campo, tabela)).toLongLong();
            QVERIFY2(q.value("ULTIMO").toLongLong() >= maior, qPrintable(tabela + '.' + campo));
        }
        q.close();
        church->close();
    }

    void incomesOfDifferentRetreats()
    {
        for (int r = 0; r < rodadas; ++r) {
            QStringList orders;
            for (int i = 0; i < 3; ++i) {
                // Three new retreats per round; round 2, PC 1 gets 1000 + 6 + 1 = 1007, "001007".
                // Each PC's tithe is 10 plus its index.
                const QString c = code(1000 + 3 * r + i);
                retreat(c);
                orders << QStringLiteral("lucro %1 %2").arg(c).arg(10 + i);
            }
            const QList<QStringList> out = round(orders);
            QCOMPARE(out.size(), 3);
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(out[i].value(0) == QLatin1String("ok"), qPrintable(QStringLiteral("rodada %1, PC %2: ").arg(r).arg(i) + out[i].join(" | ")));
                const QVariantMap p{{"C", code(1000 + 3 * r + i)}};
                QCOMPARE(count("SELECT COUNT(*) FROM LUCRORETIRO WHERE CDRETIRO = :C", p), 1);
                // One income save must leave exactly one row in each of the four tables below for
                // the retreat.
                for (const char *t : {"DIZIMO", "OFERTA", "ARRECADACAO", "DOACAO"})
                    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDRETIRO = :C").arg(QLatin1String(t)), p), 1);
                QCOMPARE(church->scalar("SELECT VL_DIZIMO FROM DIZIMO WHERE CDRETIRO = :C", p).value<Decimal>().toString(),
                         QString::number(10 + i));
            }
        }
    }

    void incomeOfOneRetreat()
    {
        for (int r = 0; r < rodadas; ++r) {
            const QString c = code(2000 + r);
            retreat(c);
            // All three PCs race to create the same retreat's income with tithes 10, 11 and 12.
            // Exactly one may succeed.
            const QList<QStringList> out = round({"lucro " + c + " 10", "lucro " + c + " 11", "lucro " + c + " 12"});
            QCOMPARE(out.size(), 3);
            const QVariantMap p{{"C", c}};
            QCOMPARE(count("SELECT COUNT(*) FROM LUCRORETIRO WHERE CDRETIRO = :C", p), 1);
            for (const char *t : {"DIZIMO", "OFERTA", "ARRECADACAO", "DOACAO"})
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDRETIRO = :C").arg(QLatin1String(t)), p), 1);
            // The stored code and tithe are what every refused PC must show after cancelling.
            const QString guardado = church->scalar("SELECT CDLUCRORETIRO FROM LUCRORETIRO WHERE CDRETIRO = :C", p).toString();
            const QString dizimo = church->scalar("SELECT VL_DIZIMO FROM LUCRORETIRO WHERE CDRETIRO = :C", p).value<Decimal>().toString();
            int gravados = 0;
            for (const QStringList &o : out) {
                const QString onde = QStringLiteral("rodada %1: ").arg(r) + o.join(" | ");
                if (o.value(0) == QLatin1String("ok")) {
                    ++gravados;
                    continue;
                }
                // Refused with the reason that holds; after Cancelar the screen shows the stored row, and
                // Alterar edits it.
                QVERIFY2(o.value(0) == QLatin1String("recusa") && o.value(1).contains(Recusa), qPrintable(onde));
                QVERIFY2(o.value(2) == guardado, qPrintable(onde));
                QVERIFY2(o.value(3) == QLatin1String("editando") && o.value(4) == dizimo, qPrintable(onde));
                QVERIFY2(o.value(5).isEmpty(), qPrintable(onde));
            }
            QCOMPARE(gravados, 1);
        }
    }

    void servicesLinkedToRetreats_data()
    {
        QTest::addColumn<bool>("mesmoRetiro");
        QTest::newRow("different retreats") << false;
        QTest::newRow("one retreat") << true;
    }
    void servicesLinkedToRetreats()
    {
        QFETCH(bool, mesmoRetiro);
        // The two data rows use separate code bases, so their services and retreats do not
        // collide.
        const int base = mesmoRetiro ? 5000 : 3000;
        for (int r = 0; r < rodadas; ++r) {
            QStringList orders, retiros;
            for (int i = 0; i < 3; ++i) {
                const QString culto = code(base + 3 * r + i);
                // With one retreat, every PC links to the round's first code; round 1 links
                // services 005003, 005004 and 005005 to 005003.
                const QString retiro = code(base + 3 * r + (mesmoRetiro ? 0 : i));
                service(culto);
                // The retreat is created only once per round, but `retiros` keeps one entry per
                // PC. The counts below rely on those repeats.
                if (!retiros.contains(retiro))
                    retreat(retiro);
                retiros << retiro;
                orders << QStringLiteral("culto %1 %2").arg(culto, retiro);
            }
            const QList<QStringList> out = round(orders);
            QCOMPARE(out.size(), 3);
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(out[i].value(0) == QLatin1String("ok"), qPrintable(QStringLiteral("rodada %1, PC %2: ").arg(r).arg(i) + out[i].join(" | ")));
                const QVariantMap p{{"C", code(base + 3 * r + i)}, {"R", retiros[i]}};
                QCOMPARE(count("SELECT COUNT(*) FROM CLTRETI WHERE CDCULTO = :C AND CDRETIRO = :R", p), 1);
                QCOMPARE(count("SELECT COUNT(*) FROM OPORRETI WHERE CDCULTO = :C AND CDRETIRO = :R", p), 1);
                QCOMPARE(count("SELECT COUNT(*) FROM PREGRETI WHERE CDCULTO = :C AND CDRETIRO = :R", p), 1);
                QCOMPARE(count("SELECT COUNT(*) FROM CULTOMOV WHERE CDCULTO = :C AND CDMOVIMENTO = :R", p), 1);
            }
            for (const QString &retiro : retiros)
                QCOMPARE(count("SELECT QTD_CULTOS FROM RETIRO WHERE CDRETIRO = :R", {{"R", retiro}}), retiros.count(retiro));
        }
    }
};

int main(int argc, char **argv)
{
    // The application is created before the dispatch, so PC processes also have widgets.
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--pc") == 0)
        return pcMain();
    TestVariosPcs t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestVariosPcs.moc"
