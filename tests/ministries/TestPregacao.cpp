// The sermon and testimony browsers: each tab over its own table, the detail of the chosen row, reading aloud, the
// "Ir a" buttons through the user's rights, read-only mode and the grid keys.
#include "ScreenTest.h"
#include "core/Funcoes.h"
#include "core/AbreTela.h"
#include "ministries/Unt_Pregacao.h"
#include "ministries/Unt_Testemunho.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {
// User code installed for every test and written as CDUSUARIO in each USUARIOACESS row, so the
// rights the browsers look up are this user's.
const QString Usuario = QStringLiteral("00007");
// Preg, Test and Donos run in parallel by tab index: index i gives tab i's sermon table, testimony
// table and owner column, in the order of the captions checked in eachTabReadsItsOwnTable. For
// example, index 5 gives PREGRETI, TESTRETI, CDRETIRO and "Retiros".
const QStringList Preg = {"PREGCULTO", "PREGCAMP", "PREGJOVEM", "PREGCASAL", "PREGEVANG", "PREGRETI", "PREGACAMP", "PREGVIGI", "PREGVISITA"};
const QStringList Test = {"TESTCULTO", "TESTCAMP", "TESTJOVEM", "TESTCASAL", "TESTEVANG", "TESTRETI", "TESTACAMP", "TESTVIGI", "TESTVISITA"};
const QStringList Donos = {"CDCULTO", "CDCAMPANHA", "CDENCJOVEM", "CDENCCASAL", "CDENCEVANG", "CDRETIRO", "CDACAMP", "CDVIGILIA", "CDVISITA"};
} // namespace

class TestPregacao : public ScreenTest
{
    Q_OBJECT
    std::unique_ptr<ScriptedDialogs> dialogos;
    // Collects every text handed to speech. It is rebuilt in init and dropped in cleanup, so each
    // test sees only its own texts.
    std::unique_ptr<RecordingSpeechEngine> voz;
    // One entry for each time the installed AbreTela hook accepted a screen code. It records the
    // code, the access level passed in, and the navigation id at that moment.
    struct Aberta
    {
        QString codigo;
        int acesso;
        // Copied from IdCulto, IdCampanha or IdRetiro while the hook runs. This lets tests check
        // that the browser set the owner's id before opening, even though the id is empty again
        // afterwards.
        QString id;
    };
    QList<Aberta> abertas;

    // A row of `tabela` (PREG... or TEST...), owned by event `dono`, from service `culto`.
    void linha(const QString &tabela, int aba, const QString &codigo, const QString &dono, const QString &titulo,
               const QVariantMap &extra = {})
    {
        // Base columns: the table's own key "CD" + table name, the tab's owner column, and the
        // title.
        QStringList cols{"CD" + tabela, Donos[aba], "IDENTIFICACAO"};
        QVariantMap v{{"CD" + tabela, codigo}, {Donos[aba], dono}, {"IDENTIFICACAO", titulo}};
        // Tab 0's owner column is already CDCULTO (Donos[0]). Only the other tabs add CDCULTO,
        // fixed to "000001".
        if (aba != 0) {
            cols << "CDCULTO";
            v.insert("CDCULTO", "000001");
        }
        // Extra columns are appended after the base ones, and each value is bound under its column
        // name.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            cols << it.key();
            v.insert(it.key(), it.value());
        }
        // Each column becomes a named placeholder of the same name. For example, cols {CDPREGCAMP,
        // CDCAMPANHA, IDENTIFICACAO, CDCULTO} gives "VALUES (:CDPREGCAMP, :CDCAMPANHA,
        // :IDENTIFICACAO, :CDCULTO)", and the values bind from v.
        QStringList marcas;
        for (const QString &c : cols)
            marcas << ":" + c;
        church->execute("INSERT INTO " + tabela + " (" + cols.join(", ") + ") VALUES (" + marcas.join(", ") + ")", v);
    }
    // FormCreate runs first, then Acesso is set and the screen is shown. Acesso 0 is full access
    // and 1 is read-only, as readOnlyHidesEveryGoButton checks.
    template <class Tela> std::unique_ptr<Tela> navegador(int acesso = 0)
    {
        auto t = std::make_unique<Tela>();
        t->FormCreate();
        t->Acesso = acesso;
        showActive(t.get(), QSize(929, 664));
        return t;
    }
    // Returns either browser through the common RecordBrowser type, so one test body covers both
    // sermons and testimonies.
    std::unique_ptr<RecordBrowser> qualquer(bool testemunho, int acesso = 0)
    {
        if (testemunho)
            return navegador<TFrm_Testemunho>(acesso);
        return navegador<TFrm_Pregacao>(acesso);
    }
    // Fetches all rows before counting, then takes column 0 of each row. The list is sorted so
    // comparisons do not depend on the order the query returns.
    static QStringList titulos(RecordBrowser &b, int aba)
    {
        QStringList l;
        ListGrid *g = b.grid(aba);
        g->fetchAll();
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->displayText(r, 0);
        l.sort();
        return l;
    }

private Q_SLOTS:
    // Installs the user once with a fixed date and time for the whole test case.
    void initTestCase() { install(Usuario, QDateTime(QDate(2025, 3, 10), QTime(9, 0))); }
    void cleanupTestCase() { uninstall(); }
    // Empties all eighteen sermon and testimony tables, the rights table and the service and
    // campaign ids, so each test starts with no rows and no rights.
    void init()
    {
        abertas.clear();
        IdCulto.clear();
        IdCampanha.clear();
        for (const QString &t : Preg + Test)
            church->execute("DELETE FROM " + t);
        // Rights live on the configuration connection. After this, a user without an inserted row
        // has no row for any screen.
        inst->conexao().ConexaoCFG->execute(QStringLiteral("DELETE FROM USUARIOACESS"));
        dialogos = std::make_unique<ScriptedDialogs>();
        voz = std::make_unique<RecordingSpeechEngine>();
        // Services, campaigns and retreats have their screens; the other kinds not yet.
        AbreTela::instalar([this](QWidget *owner, const QString &c, int acesso) -> QDialog * {
                // Any other code gets nullptr. screenWithoutItsRegisterAnswersClearly expects the
                // browser to report that as a screen not yet available.
                if (c != "202" && c != "203" && c != "209")
                    return nullptr;
                // The id is picked by code: 202 takes IdCulto, 203 takes IdCampanha, and 209 takes
                // IdRetiro.
                abertas.append({c, acesso, c == "202" ? IdCulto : c == "203" ? IdCampanha : IdRetiro});
                // Changed while the opened screen is up: the browser shows it only when opened again.
                linha("PREGCULTO", 0, "000099", "000009", "Nova");
                return new QDialog(owner);
            });
        // Every dialog run through the scripted layer is answered as accepted.
        dialogos->onExec = [](QDialog *) { return int(QDialog::Accepted); };
    }
    void cleanup()
    {
        // Removes the hook so it cannot record opens after this test.
        AbreTela::instalar(nullptr);
        voz.reset();
        dialogos.reset();
        // Errors gathered during the test fail it here, joined one per line.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // One row per origin; a service sermon copied into a retreat and a vigil is listed once on each of the three tabs.
    void eachTabReadsItsOwnTable_data()
    {
        QTest::addColumn<bool>("testemunho");
        QTest::newRow("sermons") << false;
        QTest::newRow("testimonies") << true;
    }
    void eachTabReadsItsOwnTable()
    {
        QFETCH(bool, testemunho);
        const QStringList &tabelas = testemunho ? Test : Preg;
        for (int i = 0; i < tabelas.size(); ++i)
            linha(tabelas[i], i, "00000" + QString::number(i + 1), "000001", i == 0 || i == 5 || i == 7 ? "Copiada" : tabelas[i]);
        auto b = qualquer(testemunho);
        // All nine tabs exist whatever rows are present.
        QCOMPARE(b->Pgc_Geral()->count(), 9);
        const QStringList abas{"Cultos", "Campanhas", "Enc. de Jovem", "Enc. de Casal", "Evangelismo", "Retiros",
                               "Acampamentos", "Vigilias", "Visitas"};
        for (int i = 0; i < tabelas.size(); ++i) {
            QCOMPARE(b->Pgc_Geral()->tabText(i), abas[i]);
            // Each tab lists exactly one title, the one inserted into its own table. No tab shows
            // rows from another tab.
            QCOMPARE(titulos(*b, i), QStringList{i == 0 || i == 5 || i == 7 ? "Copiada" : tabelas[i]});
        }
        // The browser opens on the services tab.
        QCOMPARE(b->Pgc_Geral()->currentIndex(), 0);
    }

    // The detail follows the chosen row: "Sim" ticks a box, "Não" or nothing leaves it clear.
    void detailFollowsTheRow_data()
    {
        QTest::addColumn<bool>("testemunho");
        // valor fills both MEMBRO and the kind's second flag column of "Primeira", while "Segunda"
        // always holds "Sim".
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("marcado");
        for (bool t : {false, true}) {
            const char *n = t ? "testimony" : "sermon";
            QTest::addRow("%s Sim", n) << t << QVariant("Sim") << true;
            QTest::addRow("%s Não", n) << t << QVariant("Não") << false;
            QTest::addRow("%s empty", n) << t << QVariant() << false;
        }
    }
    void detailFollowsTheRow()
    {
        QFETCH(bool, testemunho);
        QFETCH(QVariant, valor);
        QFETCH(bool, marcado);
        const QString tabela = testemunho ? "TESTCAMP" : "PREGCAMP";
        const QString texto = testemunho ? "DESC_TESTEMUNHO" : "PLV_PREGADAS";
        // The second flag column is PRIMVEZ for testimonies and CONVIDADO for sermons.
        const QString outro = testemunho ? "PRIMVEZ" : "CONVIDADO";
        linha(tabela, 1, "000001", "000003", "Primeira", {{"MEMBRO", valor}, {outro, valor}, {texto, "Texto\nem duas linhas"}, {"TEMPO", "40 min"}});
        linha(tabela, 1, "000002", "000003", "Segunda", {{"MEMBRO", "Sim"}, {outro, "Sim"}, {"TEMPO", "5 min"}});
        auto b = qualquer(testemunho);
        // Tab 1 is campaigns. Moving its dataset's current row is what makes the detail change.
        Dataset *q = b->query(1);
        QVERIFY(q->locate("IDENTIFICACAO", "Primeira"));
        QCOMPARE(b->check(1, 0)->isChecked(), marcado);
        // The second flag box is at index 2 in the testimony detail and at index 1 in the sermon
        // detail.
        QCOMPARE(b->check(1, testemunho ? 2 : 1)->isChecked(), marcado);
        QCOMPARE(b->durationText(1)->text(), QStringLiteral("40 min"));
        QCOMPARE(b->memo(1, 1)->toPlainText(), QStringLiteral("Texto\nem duas linhas"));
        QVERIFY(q->locate("IDENTIFICACAO", "Segunda"));
        QVERIFY(b->check(1, 0)->isChecked());
        // "Segunda" has no text column, so the memo empties instead of keeping the text of
        // "Primeira".
        QCOMPARE(b->memo(1, 1)->toPlainText(), QString());
        QCOMPARE(b->durationText(1)->text(), QStringLiteral("5 min"));
        // Nothing in the detail takes a change.
        QVERIFY(b->memo(1, 0)->isReadOnly());
        QVERIFY(b->durationText(1)->isReadOnly());
        // A click does not untick the box.
        QTest::mouseClick(b->check(1, 0), Qt::LeftButton);
        QVERIFY(b->check(1, 0)->isChecked());
    }

    void readingAloudSpeaksOnlyTheListedFields()
    {
        // TEMPO and MEMBRO are stored on the sermon, but the expected speech below leaves them
        // out.
        linha("PREGVISITA", 8, "000001", "000002", "Sermão", {{"PREGADORES", "Pr. João"}, {"PLV_PREGADAS", "Jo 3:16"},
                                                              {"OBSPLVRA", "Amor"}, {"OBS_PREGACAO", "Bem recebida"},
                                                              {"TEMPO", "30 min"}, {"MEMBRO", "Sim"}});
        linha("TESTVISITA", 8, "000001", "000002", "Cura", {{"TESTEMUNHANTES", "Irmã Ana"}, {"DESC_TESTEMUNHO", "Foi curada"},
                                                           {"OBS_TESTEMUNHO", "Não lida"}, {"TEMPO", "5 min"}});
        {
            auto b = qualquer(false);
            b->Pgc_Geral()->setCurrentIndex(8);
            clickEnabled(b->readButton(8), "Btn_OuVisit");
            // Speech order: the kind heading, the title, then label and value pairs for preachers,
            // preached words, word observation and sermon observation.
            QCOMPARE(voz->texts(), (QStringList{"Pregação", "Sermão", "Pregador", "Pr. João", "Palavras Pregadas", "Jo 3:16",
                                                 "Observação da Palavra", "Amor", "Observação da Pregação", "Bem recebida"}));
        }
        // Clears the texts so the second browser's speech is compared alone.
        voz->clear();
        {
            // Read-only keeps reading aloud; an empty tab is silent.
            auto b = qualquer(true, 1);
            b->Pgc_Geral()->setCurrentIndex(8);
            clickEnabled(b->readButton(8), "Btn_OuVisit");
            // OBS_TESTEMUNHO and TEMPO hold values but are not spoken.
            QCOMPARE(voz->texts(), (QStringList{"Testemunho", "Cura", "Testemunhantes", "Irmã Ana", "Descrição do Testemunho", "Foi curada"}));
            voz->clear();
            b->Pgc_Geral()->setCurrentIndex(7);
            clickEnabled(b->readButton(7), "Btn_OuVigi");
            // Tab 7 (vigils) has no testimony row, so reading it speaks nothing.
            QVERIFY(voz->texts().isEmpty());
        }
    }

    void goToOnAnEmptyListSays_data()
    {
        QTest::addColumn<bool>("testemunho");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // Both captions begin with a space. The texts name the kind and the tab's event.
        QTest::newRow("sermon, services") << false << 0 << "Não há Pregação/Culto para Acessar a Tela !!!" << " Atenção Sem Pregação/Culto";
        QTest::newRow("testimony, services") << true << 0 << "Não há Testemunho/Culto para Acessar a Tela !!!" << " Atenção Sem Testemunho/Culto";
        QTest::newRow("testimony, campaigns") << true << 1 << "Não há Testemunho/Campanha para Acessar a Tela !!!" << " Atenção Sem Testemunho/Campanha";
    }
    void goToOnAnEmptyListSays()
    {
        QFETCH(bool, testemunho);
        QFETCH(int, aba);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        auto b = qualquer(testemunho);
        b->Pgc_Geral()->setCurrentIndex(aba);
        // No rows were inserted, so the current tab is empty when its go button is clicked.
        clickEnabled(b->goButton(aba), "Ir a");
        QCOMPARE(dialogos->requests.size(), 1);
        QCOMPARE(dialogos->requests[0].text, texto);
        QCOMPARE(dialogos->requests[0].caption, titulo);
        QCOMPARE(dialogos->requests[0].icon, DialogLayer::Icon::Information);
        // The empty-list message replaces the open; no screen reaches the hook.
        QVERIFY(abertas.isEmpty());
    }

    // "Ir a" opens the owner's screen on that record with no more than the user's level there, then clears the id;
    // the lists stay as they were at opening.
    void goToOpensTheOwnerWithTheUsersRights_data()
    {
        QTest::addColumn<bool>("testemunho");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<int>("acesso"); // -1: refused
        // nivel is written as the ACESSO value for the tab's screen code, and an empty nivel
        // writes no row. Level 2 and no row are both refused, shown as -1.
        QTest::newRow("sermon service, full") << false << 0 << "202" << "0" << 0;
        QTest::newRow("sermon service, read-only") << false << 0 << "202" << "1" << 1;
        QTest::newRow("sermon service, none") << false << 0 << "202" << "2" << -1;
        QTest::newRow("sermon retreat") << false << 5 << "209" << "0" << 0;
        QTest::newRow("testimony campaign, read-only") << true << 1 << "203" << "1" << 1;
        QTest::newRow("testimony campaign, no row") << true << 1 << "203" << "" << -1;
    }
    void goToOpensTheOwnerWithTheUsersRights()
    {
        QFETCH(bool, testemunho);
        QFETCH(int, aba);
        QFETCH(QString, codigo);
        QFETCH(QString, nivel);
        QFETCH(int, acesso);
        // An empty nivel leaves the user without a row for that screen.
        if (!nivel.isEmpty())
            inst->conexao().ConexaoCFG->execute(QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES (:U, :C, :A)"),
                                                {{"U", Usuario}, {"C", codigo}, {"A", nivel}});
        const QString tabela = (testemunho ? Test : Preg)[aba];
        // The rows have owners 000031 and 000032, so the id passed to the hook shows which row was
        // chosen.
        linha(tabela, aba, "000001", "000031", "Um");
        linha(tabela, aba, "000002", "000032", "Dois");
        auto b = qualquer(testemunho);
        // Services titles taken before the click, for the comparison at the end.
        const QStringList antes = titulos(*b, 0);
        b->Pgc_Geral()->setCurrentIndex(aba);
        // Selecting "Dois" makes its owner 000032 the expected id.
        QVERIFY(b->query(aba)->locate("IDENTIFICACAO", "Dois"));
        clickEnabled(b->goButton(aba), "Ir a");
        // The ids are empty again after the click, both when the screen opened and when it was
        // refused.
        QVERIFY(IdCulto.isEmpty() && IdCampanha.isEmpty() && IdRetiro.isEmpty());
        if (acesso < 0) {
            QVERIFY(abertas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].text, QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador"));
            return;
        }
        QVERIFY(dialogos->requests.isEmpty());
        QCOMPARE(abertas.size(), 1);
        QCOMPARE(abertas[0].codigo, codigo);
        // The hook saw the owner code of the current row, not the row's own code 000002.
        QCOMPARE(abertas[0].id, QStringLiteral("000032"));
        // The level given to the opened screen equals the user's level there: 0 stays 0 and 1
        // stays 1.
        QCOMPARE(abertas[0].acesso, acesso);
        // The "Nova" row added by the hook does not appear until the browser is opened again.
        QCOMPARE(titulos(*b, 0), antes);
    }

    void screenWithoutItsRegisterAnswersClearly()
    {
        // Full rights on 208 rule out refusal, so the message can only come from the hook
        // returning nullptr.
        inst->conexao().ConexaoCFG->execute(QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES (:U, '208', '0')"),
                                            {{"U", Usuario}});
        linha("PREGVIGI", 7, "000001", "000004", "Vigília");
        auto b = qualquer(false);
        b->Pgc_Geral()->setCurrentIndex(7);
        clickEnabled(b->goButton(7), "Btn_IrVigi");
        QCOMPARE(dialogos->requests.size(), 1);
        QCOMPARE(dialogos->requests[0].text, QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        // The vigil id does not stay set after an open that failed.
        QVERIFY(IdVigilia.isEmpty());
    }

    void readOnlyHidesEveryGoButton_data()
    {
        QTest::addColumn<bool>("testemunho");
        QTest::newRow("sermons") << false;
        QTest::newRow("testimonies") << true;
    }
    void readOnlyHidesEveryGoButton()
    {
        QFETCH(bool, testemunho);
        // Each kind of browser is built once with full access (0) and once read-only (1).
        for (int acesso : {0, 1}) {
            auto b = qualquer(testemunho, acesso);
            for (int i = 0; i < 9; ++i) {
                b->Pgc_Geral()->setCurrentIndex(i);
                // Go buttons show only with full access; read buttons show at both levels.
                QCOMPARE(b->goButton(i)->isVisible(), acesso == 0);
                QVERIFY(b->readButton(i)->isVisible());
            }
        }
    }

    // Delete, Insert and Escape never reach a grid, with or without Ctrl; Tab passes in the sermon browser only.
    void gridKeys_data()
    {
        QTest::addColumn<bool>("testemunho");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        // engolida is true when the grid's key filter is expected to swallow the key.
        QTest::addColumn<bool>("engolida");
        for (bool t : {false, true}) {
            const char *n = t ? "testimony" : "sermon";
            QTest::addRow("%s Delete", n) << t << int(Qt::Key_Delete) << 0 << true;
            QTest::addRow("%s Ctrl+Delete", n) << t << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true;
            QTest::addRow("%s Insert", n) << t << int(Qt::Key_Insert) << 0 << true;
            QTest::addRow("%s Escape", n) << t << int(Qt::Key_Escape) << 0 << true;
            // Tab is swallowed only when t is true, that is, in the testimony browser.
            QTest::addRow("%s Tab", n) << t << int(Qt::Key_Tab) << 0 << t;
            QTest::addRow("%s Down", n) << t << int(Qt::Key_Down) << 0 << false;
        }
    }
    void gridKeys()
    {
        QFETCH(bool, testemunho);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(bool, engolida);
        auto b = qualquer(testemunho);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(KeyFilter::swallows(b->grid(i)->keyFilter()->variant(), tecla, Qt::KeyboardModifiers(mods)), engolida);
        // Escape reaching the window would close it.
        if (tecla == Qt::Key_Escape) {
            // Sends a real Escape to grid 0, in addition to asking the filter, and checks that the
            // browser stays visible.
            b->grid(0)->view()->setFocus();
            QTest::keyClick(b->grid(0)->view(), Qt::Key_Escape);
            QVERIFY(b->isVisible());
        }
    }

    void closingClearsTheIds()
    {
        auto b = qualquer(true);
        // Sets the ids by hand so that clearing them can only come from closing.
        IdCulto = QStringLiteral("000001");
        IdCampanha = QStringLiteral("000002");
        b->close();
        QVERIFY(IdCulto.isEmpty());
        QVERIFY(IdCampanha.isEmpty());
    }
};

// Builds one test executable that runs every private slot in order, with init and cleanup around
// each.
QTEST_MAIN(TestPregacao)
#include "TestPregacao.moc"
