// The shared routines: codes, access levels, button state tags, tax numbers, amounts in words, ages.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/os/PasswordHash.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>

// Qt Test fixture whose private slots run as test cases; each case works on its own
// TestInstallation, created in init and destroyed in cleanup, so rows inserted by one case never
// reach the next.
class TestFuncoes : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;

    // The church database connection of the installation; the default target of codigo.
    Connection &igreja() { return *inst->conexao().Conexao; }
    // The configuration database connection, where users, groups and access rows live.
    Connection &cfg() { return *inst->conexao().ConexaoCFG; }

    // Builds a Dataset on the given connection, or on the church one when c is null, and returns
    // the next code fCodDefault issues for column chave of tabela.
    QString codigo(const QString &chave, const QString &tabela, Connection *c = nullptr)
    {
        Dataset q(c ? c : &igreja());
        return fCodDefault(&q, chave, tabela);
    }

private Q_SLOTS:
    // A fresh installation per case keeps the code counters and tables empty at the start of every
    // test.
    void init() { inst = std::make_unique<TestInstallation>(); }
    void cleanup() { inst.reset(); }

    // ---- fZerosLeft

    void zerosLeft_data()
    {
        // Data table for fZerosLeft: input text, target width and expected result.
        QTest::addColumn<QString>("str");
        QTest::addColumn<int>("tam");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << "7" << 5 << "00007";
        // A text longer than the width keeps its rightmost characters: "123456" at width 5 drops
        // the leading "1" and gives "23456".
        QTest::newRow("too long keeps the right") << "123456" << 5 << "23456";
        QTest::newRow("width zero") << "7" << 0 << "";
        // Blanks are trimmed before padding: "  42 " becomes "42", then two zeros give "0042".
        QTest::newRow("blanks trimmed") << "  42 " << 4 << "0042";
        QTest::newRow("empty") << "" << 3 << "000";
    }
    void zerosLeft()
    {
        QFETCH(QString, str);
        QFETCH(int, tam);
        QFETCH(QString, expected);
        // The width is passed as quint16, the type fZerosLeft takes.
        QCOMPARE(fZerosLeft(str, quint16(tam)), expected);
    }

    // ---- fCodDefault

    void codeOfEmptyTableIsOnePaddedToTheDeclaredWidth()
    {
        // The result is padded to the key column's declared width: CDMEMBRO gives six characters,
        // "000001".
        QCOMPARE(codigo("CDMEMBRO", "CADMEMBRO"), QString("000001"));
        // five characters in a UTF8 column: the width counts characters, not bytes
        QCOMPARE(codigo("CDUSUARIO", "CADUSUARIO", &cfg()), QString("00001"));
        QCOMPARE(codigo("CDGRUPO", "GRUPOS", &cfg()), QString("02"));
    }

    // The next code is the greatest stored code plus one, padded: '000009' plus one gives
    // "000010".
    void codeFollowsTheGreatestCode()
    {
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000009', 'A')");
        QCOMPARE(codigo("CDMEMBRO", "CADMEMBRO"), QString("000010"));
        QCOMPARE(codigo("CDMEMBRO", "CADMEMBRO"), QString("000011")); // issued, even though not yet stored
    }

    void codeOfNumericKeyHasNoZeros()
    {
        // Integer key plus a CODIGOS_EMITIDOS table with TABELA, CAMPO and ULTIMO, where issued
        // codes are counted; a numeric key comes back unpadded, "1" then "2".
        TempDatabase db("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);\n"
                        "CREATE TABLE CODIGOS_EMITIDOS (TABELA VARCHAR(63) NOT NULL, CAMPO VARCHAR(63) NOT NULL,"
                        " ULTIMO BIGINT NOT NULL, PRIMARY KEY (TABELA, CAMPO));");
        QCOMPARE(codigo("ID", "T", &db.connection()), QString("1"));
        db.connection().execute("INSERT INTO T (ID) VALUES (1)");
        QCOMPARE(codigo("ID", "T", &db.connection()), QString("2"));
    }

    // Issues 000001 and 000002, stores both, then deletes 000002; the next code is 000003, because
    // the counter remembers the last code issued, not the greatest one stored.
    void codeOfDeletedNewestRowIsNotHandedOutAgain()
    {
        const QString primeiro = codigo("CDMEMBRO", "CADMEMBRO");
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES (:C, 'A')", {{"C", primeiro}});
        const QString segundo = codigo("CDMEMBRO", "CADMEMBRO");
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES (:C, 'B')", {{"C", segundo}});
        igreja().execute("DELETE FROM CADMEMBRO WHERE CDMEMBRO = :C", {{"C", segundo}});
        QCOMPARE(codigo("CDMEMBRO", "CADMEMBRO"), QString("000003"));
    }

    // Runs the same case once with the save committed and once with it rolled back.
    void codeInsideASaveIsCommittedAtOnce_data()
    {
        QTest::addColumn<bool>("gravado");
        QTest::newRow("save committed") << true;
        QTest::newRow("save rolled back") << false;
    }
    void codeInsideASaveIsCommittedAtOnce()
    {
        QFETCH(bool, gravado);
        // A second attachment to the same church file, standing in for another computer.
        Connection outroPc;
        outroPc.setDatabase(inst->churchFile());
        outroPc.open();
        // Reads the counter row for CADMEMBRO.CDMEMBRO through the other attachment.
        auto ultimo = [&] {
            return outroPc.scalar("SELECT ULTIMO FROM CODIGOS_EMITIDOS WHERE TABELA = 'CADMEMBRO' AND CAMPO = 'CDMEMBRO'");
        };
        {
            // The transaction commits only when gravado is set; leaving the scope without commit
            // rolls the insert back, as the counts below confirm.
            Transaction tra(igreja());
            const QString c = codigo("CDMEMBRO", "CADMEMBRO");
            QCOMPARE(c, QString("000001"));
            // Another PC sees the counter moved while this save is still open: it neither waits for the save
            // nor can be handed the same code.
            QCOMPARE(ultimo().toInt(), 1);
            // The save goes on in its own transaction.
            QCOMPARE(igreja().activeTransaction(), &tra);
            igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES (:C, 'A')", {{"C", c}});
            // The other attachment sees no member yet, although it already sees the counter at 1,
            // so the counter is committed apart from the save.
            QCOMPARE(outroPc.scalar("SELECT COUNT(*) FROM CADMEMBRO").toInt(), 0);
            if (gravado)
                tra.commit();
        }
        // Once the scope ends, no transaction is left active on the church connection.
        QVERIFY(!igreja().activeTransaction());
        // One member after a commit, none after a rollback.
        QCOMPARE(igreja().scalar("SELECT COUNT(*) FROM CADMEMBRO").toInt(), gravado ? 1 : 0);
        // The code of a save that failed is not given again, as a deleted row's.
        QCOMPARE(codigo("CDMEMBRO", "CADMEMBRO"), QString("000002"));
        outroPc.close();
    }

    // '99' fills a two-character key, so the next code, 100, would not fit; fCodDefault must raise
    // an Error with that text instead of returning a shortened code.
    void exhaustedWidthIsAnErrorNotAWrappedCode()
    {
        cfg().execute("INSERT INTO GRUPOS (CDGRUPO, NOME) VALUES ('99', 'ULTIMO')");
        Dataset q(&cfg());
        try {
            fCodDefault(&q, "CDGRUPO", "GRUPOS");
            QFAIL("no error for an exhausted width");
        } catch (const Error &e) {
            QVERIFY2(e.text().contains("Não há mais códigos"), qPrintable(e.text()));
        }
        // the counter did not move either
        QCOMPARE(cfg().scalar("SELECT COUNT(*) FROM CODIGOS_EMITIDOS WHERE TABELA = 'GRUPOS'").toInt(), 0);
    }

    void unsafeNamesAreRefused()
    {
        Dataset q(&igreja());
        // Names with SQL punctuation, in either the table or the column argument, raise Error
        // before any query runs against them.
        QVERIFY_THROWS_EXCEPTION(Error, fCodDefault(&q, "CDMEMBRO", "CADMEMBRO; DROP TABLE CADMEMBRO"));
        QVERIFY_THROWS_EXCEPTION(Error, fCodDefault(&q, "CDMEMBRO) FROM RDB$DATABASE --", "CADMEMBRO"));
    }

    void twoPCsNeverGetTheSameCode()
    {
        // Two attachments taking codes at the same time, as two PCs on one server would.
        const QString db = inst->churchFile();
        // Two threads of 15 codes each: 30 distinct codes are expected, from "000001" to "000030".
        constexpr int perThread = 15;
        QStringList codes[2];
        // Both threads may increment the failure count, so it is atomic.
        std::atomic<int> failures{0};
        auto work = [&](int t) {
            try {
                // Each thread opens its own named connection to the same file, so the two act as
                // separate attachments.
                Connection c(QStringLiteral("pc%1").arg(t));
                c.setDatabase(db);
                c.open();
                Dataset q(&c);
                for (int i = 0; i < perThread; ++i)
                    codes[t] << fCodDefault(&q, "CDCULTO", "CULTOS");
                c.close();
            } catch (const std::exception &e) {
                qWarning("%s", e.what());
                ++failures;
            }
        };
        std::unique_ptr<QThread> a(QThread::create(work, 0)), b(QThread::create(work, 1));
        a->start();
        b->start();
        // Waits at most 120000 ms for each thread.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QCOMPARE(failures.load(), 0);
        const QStringList all = codes[0] + codes[1];
        // A set of 30 entries means no code was handed out twice.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 2 * perThread);
        QVERIFY(all.contains("000001"));
        // arg(30, 6, 10, '0') pads 30 to six digits, giving "000030".
        QVERIFY(all.contains(QString("%1").arg(2 * perThread, 6, 10, QChar('0'))));
    }

    // ---- AcessarForm

    void accessLevels()
    {
        // User '00000' gets a row with level 2, which the check at 199 ignores; user '00001' gets
        // levels 1 and ' 0 '.
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00000', '200', '2')");
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00001', '200', '1')");
        // The blanks around ' 0 ' are ignored, so the level reads as 0.
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00001', '201', ' 0 ')");
        Dataset q(&cfg());
        QCOMPARE(AcessarForm(&q, "00000", "200"), 0); // the administrator, whatever the row says
        QCOMPARE(AcessarForm(&q, "00001", "200"), 1);
        QCOMPARE(AcessarForm(&q, "00001", "201"), 0);
        // With no row for the user and screen, the level returned is 2.
        QCOMPARE(AcessarForm(&q, "00001", "202"), 2); // no row
        QCOMPARE(AcessarForm(&q, "00002", "200"), 2);
    }

    void nonNumericAccessLevelIsAClearError()
    {
        // A level that is not a number raises an Error naming both the access level and the stored
        // text 'Total'.
        cfg().execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00001', '200', 'Total')");
        Dataset q(&cfg());
        try {
            AcessarForm(&q, "00001", "200");
            QFAIL("no error");
        } catch (const Error &e) {
            QVERIFY2(e.text().contains("nível de acesso") && e.text().contains("Total"), qPrintable(e.text()));
        }
    }

    // ---- Button state tags

    void buttonTags_data()
    {
        // Each row runs the button checks once in browsing mode and once in editing mode.
        QTest::addColumn<bool>("browsing");
        QTest::newRow("browsing") << true;
        QTest::newRow("editing") << false;
    }
    void buttonTags()
    {
        QFETCH(bool, browsing);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *tabs = new QTabWidget;
        layout->addWidget(tabs);
        auto *page1 = new QWidget, *page2 = new QWidget;
        tabs->addTab(page1, "Um");
        tabs->addTab(page2, "Dois");
        // Tags a new button only when tag is nonzero, so tag 0 makes an untagged button.
        auto make = [](QWidget *parent, int tag) {
            auto *b = new QPushButton(parent);
            if (tag)
                ButtonTag::set(b, tag);
            return b;
        };
        // Per the checks below, tag 10 is enabled and tag 40 shown when browsing; tag 30 is
        // enabled and tag 20 shown when editing. The buttons sit on both tab pages, including the
        // page not on screen.
        QPushButton *b10 = make(page1, 10), *b20 = make(page1, 20), *b30 = make(page2, 30), *b40 = make(page2, 40);
        QPushButton *b0 = make(page1, 0);
        auto *tool = new QToolButton(page1); // untagged part of some composite widget
        // An action tagged 30 follows the same rule as a tagged button.
        auto *act = new QAction(&form);
        ButtonTag::set(act, 30);
        // The dialog is a child window of the form, and its tagged button must stay as it was.
        QDialog child(&form); // a child window's tagged button belongs to that window
        QPushButton *inDialog = make(&child, 10);
        // The form is shown so that visibility is measured against a live widget tree.
        form.show();

        fControlButtons(&form, browsing);
        QCOMPARE(b10->isEnabled(), browsing);
        // isVisibleTo against the page, because the second page is not the current tab and is
        // never actually visible.
        QCOMPARE(b20->isVisibleTo(page1), !browsing);
        QCOMPARE(b30->isEnabled(), !browsing);
        QCOMPARE(b40->isVisibleTo(page2), browsing);
        QCOMPARE(act->isEnabled(), !browsing);
        QVERIFY(b0->isEnabled() && b0->isVisibleTo(page1));
        QVERIFY(tool->isEnabled() && tool->isVisibleTo(page1));
        QVERIFY(inDialog->isEnabled());
        // The tab bar's own buttons have no tag and must stay enabled.
        const auto tabButtons = tabs->tabBar()->findChildren<QAbstractButton *>();
        for (QAbstractButton *t : tabButtons)
            QVERIFY(t->isEnabled());
    }

    // The overload without a form acts on the active window, so the test waits until the form is
    // active before calling it.
    void buttonTagsActOnTheActiveWindow()
    {
        QWidget form;
        auto *b = new QPushButton(&form);
        ButtonTag::set(b, 10);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        fControlButtons(false);
        QVERIFY(!b->isEnabled());
        fControlButtons(true);
        QVERIFY(b->isEnabled());
    }

    // A frame name limits the change to the children of the object with that name; a tagged button
    // outside it keeps its state.
    void frameNameLimitsToThatChildAndSkipsTag40()
    {
        QWidget form;
        auto *frame = new QWidget(&form);
        frame->setObjectName("Frm_Parte");
        auto *inside10 = new QPushButton(frame), *inside40 = new QPushButton(frame), *outside = new QPushButton(&form);
        ButtonTag::set(inside10, 10);
        ButtonTag::set(inside40, 40);
        ButtonTag::set(outside, 10);
        form.show();
        // Hidden by hand, so a tag 40 rule applied inside the frame would show up at 294.
        inside40->hide();
        fControlButtons(&form, false, "Frm_Parte");
        QVERIFY(!inside10->isEnabled());
        QVERIFY(outside->isEnabled());
        fControlButtons(&form, true, "Frm_Parte");
        QVERIFY(inside40->isHidden()); // tag 40 is not applied inside a frame
    }

    // fInvisivelButtons hides the push buttons but not the check box or the tool button;
    // fVisivelButtons then shows each listed button by the matching flag.
    void readOnlyModeHidesTheScreenButtonsOnly()
    {
        QWidget form;
        auto *sair = new QPushButton(&form), *gravar = new QPushButton(&form);
        auto *check = new QCheckBox(&form);
        auto *tool = new QToolButton(&form);
        form.show();
        fInvisivelButtons(&form);
        QVERIFY(sair->isHidden() && gravar->isHidden());
        QVERIFY(!check->isHidden() && !tool->isHidden());
        fVisivelButtons({sair}, {true});
        QVERIFY(!sair->isHidden() && gravar->isHidden());
    }

    // Each call flips read-only on both the dataset's field 1 and the line edit: the first call
    // sets it, the second clears it.
    void readOnlySwitchToggles()
    {
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'A')");
        Dataset q(&igreja());
        q.setSql("SELECT CDMEMBRO, FSMEMBRO FROM CADMEMBRO");
        q.open();
        QLineEdit edit;
        SetCamposSetEstComp({&q}, {&edit});
        QVERIFY(q.isFieldReadOnly(1));
        QVERIFY(edit.isReadOnly());
        SetCamposSetEstComp({&q}, {&edit});
        QVERIFY(!q.isFieldReadOnly(1));
        QVERIFY(!edit.isReadOnly());
    }

    // ---- Tax numbers

    void taxNumbers_data()
    {
        // Data for the CPF/CNPJ check and for the text FormataCGCCPF gives back.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("valid"); // 1 true, 0 false, -1 raises
        QTest::addColumn<QString>("formatted");
        QTest::newRow("empty") << "" << 1 << "";
        QTest::newRow("letters only") << "abc" << 0 << "";
        // Eleven digits are formatted as a CPF, 529.982.247-25; fourteen as a CNPJ,
        // 11.222.333/0001-81. Dots, slash and dash in the input are ignored.
        QTest::newRow("cpf") << "52998224725" << 1 << "529.982.247-25";
        QTest::newRow("cpf dotted") << "529.982.247-25" << 1 << "529.982.247-25";
        // A wrong check digit raises an Error, yet the number is still formatted.
        QTest::newRow("cpf wrong digit") << "52998224726" << -1 << "529.982.247-26";
        QTest::newRow("cnpj") << "11222333000181" << 1 << "11.222.333/0001-81";
        QTest::newRow("cnpj dotted") << "11.222.333/0001-81" << 1 << "11.222.333/0001-81";
        QTest::newRow("cnpj wrong digit") << "11222333000182" << -1 << "11.222.333/0001-82";
        // Three digits raise an Error and format to empty text.
        QTest::newRow("three digits") << "123" << -1 << "";
        // a CPF typed without its leading zeros passes, and is stored with them
        QTest::newRow("short cpf") << "191" << 1 << "000.000.001-91";
        // a CPF with one digit too many is not checked on its first eleven
        QTest::newRow("cpf plus a digit") << "529982247250" << -1 << "";
        // Fifteen digits fit neither kind, so the check raises and the formatting is empty.
        QTest::newRow("too long") << "112223330001810" << -1 << "";
    }
    void taxNumbers()
    {
        QFETCH(QString, numero);
        QFETCH(int, valid);
        QFETCH(QString, formatted);
        if (valid < 0) {
            try {
                fValidCNPF(numero);
                QFAIL("no error");
            } catch (const Error &e) {
                // Every rejected number raises this exact message.
                QCOMPARE(e.text(), QString("Este CPF/CGC não é válido"));
            }
        } else {
            QCOMPARE(fValidCNPF(numero), valid == 1);
        }
        QCOMPARE(FormataCGCCPF(numero), formatted);
        if (valid == 1 && !numero.isEmpty())
            QVERIFY(!FormataCGCCPF(numero).isEmpty());
    }

    // fValidCNPJ alone accepts empty input, rejects "--", and raises an Error on an eleven-digit
    // CPF.
    void cnpjCheckAlone()
    {
        QVERIFY(fValidCNPJ("11.222.333/0001-81"));
        QVERIFY(fValidCNPJ(""));
        QVERIFY(!fValidCNPJ("--"));
        QVERIFY_THROWS_EXCEPTION(Error, fValidCNPJ("52998224725")); // a CPF is not a CNPJ
        QCOMPARE(FormataCGCCPF("123456789012"), QString()); // twelve digits that are nothing
    }

    void strIndex()
    {
        // Matching ignores case and the index starts at 1: "CURRENCY" finds "currency" at position
        // 2; a missing entry gives -1.
        QCOMPARE(StrIndex("CURRENCY", {"string", "currency", "date"}), 2);
        QCOMPARE(StrIndex("string", {"string", "currency"}), 1);
        QCOMPARE(StrIndex("memo", {"string", "currency"}), -1);
    }

    // ---- Amounts in words

    void extenso_data()
    {
        // Data for fExtenso: a decimal amount as text and the expected wording in reais and
        // centavos.
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1") << "1" << "Um Real.";
        QTest::newRow("2") << "2" << "Dois Reais.";
        QTest::newRow("0.01") << "0.01" << "Um Centavo.";
        QTest::newRow("1.50") << "1.50" << "Um Real e Cinqüenta Centavos.";
        // A thousand reads "Um Mil"; a whole million takes "de Reais", while 1000001 joins with "e
        // Um Reais".
        QTest::newRow("1000") << "1000" << "Um Mil Reais.";
        QTest::newRow("1001") << "1001" << "Um Mil e Um Reais.";
        QTest::newRow("2005") << "2005" << "Dois Mil e Cinco Reais.";
        QTest::newRow("2000.10") << "2000.10" << "Dois Mil Reais e Dez Centavos.";
        QTest::newRow("1000000") << "1000000" << "Um Milhão de Reais.";
        QTest::newRow("1000001") << "1000001" << "Um Milhão e Um Reais.";
        QTest::newRow("0.25") << "0.25" << "Vinte e Cinco Centavos.";
        QTest::newRow("999") << "999" << "Novecentos e Noventa e Nove Reais.";
        QTest::newRow("100") << "100" << "Cem Reais.";
        QTest::newRow("101.01") << "101.01" << "Cento e Um Reais e Um Centavo.";
        // 0.005 rounds up to one centavo.
        QTest::newRow("rounded") << "0.005" << "Um Centavo.";
        // amounts that used to lose the currency
        QTest::newRow("1000000.50") << "1000000.50" << "Um Milhão de Reais e Cinqüenta Centavos.";
        QTest::newRow("1500000") << "1500000" << "Um Milhão e Quinhentos Mil Reais.";
        QTest::newRow("1002000000") << "1002000000" << "Um Bilhão e Dois Milhões de Reais.";
        QTest::newRow("1000005") << "1000005" << "Um Milhão e Cinco Reais.";
        // A gap in the groups puts a comma after the billions: 1000001005 reads "Um Bilhão, Um Mil
        // e Cinco Reais".
        QTest::newRow("comma sticks") << "1000001005" << "Um Bilhão, Um Mil e Cinco Reais.";
        QTest::newRow("zero") << "0" << "Zero Reais.";
        QTest::newRow("negative") << "-10.50" << "Menos Dez Reais e Cinqüenta Centavos.";
        QTest::newRow("largest") << "922337203685477.58"
                                 << "Novecentos e Vinte e Dois Trilhões e Trezentos e Trinta e Sete Bilhões e "
                                    "Duzentos e Três Milhões e Seiscentos e Oitenta e Cinco Mil e Quatrocentos e "
                                    "Setenta e Sete Reais e Cinqüenta e Oito Centavos.";
    }
    void extenso()
    {
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        // Parsing must succeed before the optional result is dereferenced.
        const auto d = Decimal::parse(valor);
        QVERIFY(d);
        QCOMPARE(fExtenso(*d), texto);
    }

    void extInt999()
    {
        // fExtInt999 words 0 to 999: 100 is "Cem", yet 101 starts with "Cento"; 0 gives empty
        // text.
        QCOMPARE(fExtInt999(21), QString("Vinte e Um"));
        QCOMPARE(fExtInt999(101), QString("Cento e Um"));
        QCOMPARE(fExtInt999(999), QString("Novecentos e Noventa e Nove"));
        QCOMPARE(fExtInt999(100), QString("Cem"));
        QCOMPARE(fExtInt999(0), QString());
    }

    // ---- Elapsed time

    void idade_data()
    {
        // CalculaIdade reports years, months and days, singular or plural, and returns empty text
        // for the same day.
        QTest::addColumn<QDate>("ini");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QString>("texto");
        QTest::newRow("same day") << QDate(2024, 3, 10) << QDate(2024, 3, 10) << "";
        QTest::newRow("15 days") << QDate(2024, 1, 1) << QDate(2024, 1, 16) << "15 dias";
        QTest::newRow("one day") << QDate(2024, 1, 1) << QDate(2024, 1, 2) << "1 dia";
        // 1 January to 31 January 2023 does not reach 1 February, so it counts as 30 days, not a
        // month.
        QTest::newRow("thirty days, not a month") << QDate(2023, 1, 1) << QDate(2023, 1, 31) << "30 dias";
        QTest::newRow("one month") << QDate(2024, 1, 1) << QDate(2024, 2, 1) << "1 mês";
        // 31 January 2023 plus one month lands on 28 February, and one day more reaches 1 March,
        // giving "1 mês 1 dia".
        QTest::newRow("end of month") << QDate(2023, 1, 31) << QDate(2023, 3, 1) << "1 mês 1 dia";
        // 29 February 2020 plus a year lands on 28 February 2021, and one more day gives "1 ano 1
        // dia".
        QTest::newRow("one year") << QDate(2020, 2, 29) << QDate(2021, 3, 1) << "1 ano 1 dia";
        QTest::newRow("mixed") << QDate(2010, 5, 20) << QDate(2024, 8, 25) << "14 anos 3 meses 5 dias";
        QTest::newRow("plural months") << QDate(2024, 1, 10) << QDate(2024, 4, 10) << "3 meses";
    }
    void idade()
    {
        QFETCH(QDate, ini);
        QFETCH(QDate, fim);
        QFETCH(QString, texto);
        // Both dates are turned into the start of their day, since CalculaIdade takes date-times.
        QCOMPARE(CalculaIdade(ini.startOfDay(), fim.startOfDay()), texto);
    }

    // ---- Encodings and passwords

    void converterRoundTrips()
    {
        // The encoded text keeps its length but differs; decoding restores it; a true second
        // argument encodes the text in upper case, so "abc" decodes as "ABC".
        const QString s = "Senha Forte 123!~ é";
        const QString enc = fConverter(s, false);
        QCOMPARE(enc.size(), s.size());
        QVERIFY(enc != s);
        QCOMPARE(fDesConverter(enc), s);
        QCOMPARE(fDesConverter(fConverter("abc", true)), QString("ABC"));
    }

    void passwordsAreSaltedHashes()
    {
        // Hashing the same password twice gives different texts, and each still verifies.
        const QString a = fSenhaHash("Segredo"), b = fSenhaHash("Segredo");
        QVERIFY(a != b); // salted
        QVERIFY(a.startsWith("pbkdf2-sha256$"));
        QVERIFY(!a.contains("segredo", Qt::CaseInsensitive));
        QVERIFY(fSenhaConfere("Segredo", a));
        QVERIFY(fSenhaConfere("Segredo", b));
        QVERIFY(PasswordHash::verify("Segredo", a)); // the same hash the installer writes
        QVERIFY(!fSenhaConfere("SEGREDO", a));
        QVERIFY(!fSenhaConfere("Segredo2", a));
        // Empty stored text never matches, and neither does a stored plain password.
        QVERIFY(!fSenhaConfere("", QString()));
        QVERIFY(!fSenhaConfere("segredo", "segredo")); // a plain text is never a match
    }

    void damagedHashesNeverMatch_data()
    {
        QTest::addColumn<QString>("stored");
        // A valid hash split on '$' has four parts: scheme, iteration count, then two encoded
        // fields; each row damages one part.
        const QString good = PasswordHash::hash("x", 1000);
        const QStringList parts = good.split('$');
        QTest::newRow("empty") << "";
        QTest::newRow("other scheme") << QString(good).replace("sha256", "sha1");
        // Both 2000000000 and 1 iterations are refused, so the count must fall within limits at
        // both ends.
        QTest::newRow("huge iterations") << QStringList{parts[0], "2000000000", parts[2], parts[3]}.join('$');
        QTest::newRow("few iterations") << QStringList{parts[0], "1", parts[2], parts[3]}.join('$');
        QTest::newRow("bad base64") << QStringList{parts[0], parts[1], "!!", parts[3]}.join('$');
        QTest::newRow("short hash") << QStringList{parts[0], parts[1], parts[2], "AAAA"}.join('$');
        QTest::newRow("extra part") << good + "$x";
    }
    void damagedHashesNeverMatch()
    {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::verify("x", stored));
        // A damaged text is not taken for a hash at all, not just refused as a match.
        QVERIFY(!PasswordHash::isHash(stored));
    }

    void hashVerifiesWithItsOwnIterations()
    {
        // The iteration count is written into the hash text, here 1500, and verify reads it from
        // there.
        const QString h = PasswordHash::hash("abc", 1500);
        QVERIFY(h.startsWith("pbkdf2-sha256$1500$"));
        QVERIFY(PasswordHash::verify("abc", h));
        QVERIFY(!PasswordHash::verify("abd", h));
    }

    void existeMembro()
    {
        Dataset q(&igreja());
        QVERIFY(ExisteMembro(&q)); // true: no member yet
        igreja().execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'A')");
        QVERIFY(!ExisteMembro(&q));
    }

    void navigationIdsStartEmpty()
    {
        // The listed global strings hold nothing at the start of the run.
        for (const QString *id : {&SqlTexto, &IdMembro, &IdCulto, &IdAcampamento, &IdTitulo, &IdCampanha, &IdEncJovem,
                                  &IdEnCasal, &IdEvangelismo, &IdRetiro, &IdAcampa, &IdVigilia, &IdVisita, &IdEvento,
                                  &IdMisSocial, &IdCampo})
            QVERIFY(id->isEmpty());
    }
};

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestFuncoes)
#include "TestFuncoes.moc"
