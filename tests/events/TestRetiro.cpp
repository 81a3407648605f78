// The retreat register driven through its real screen: codes and companions of a new retreat, the save
// order, the user's defaults, the refusals and their messages, read-only mode, the participants selection,
// the place's postal-code lookup, export, print and the main window's report, and the delete of a retreat
// with what it owns.
#include "CepServer.h"
#include "ScreenTest.h"
#include "core/Funcoes.h"
#include "core/PostalCodeLookup.h"
#include "core/Unt_Exporta.h"
#include "core/Unt_Relatorios.h"
#include "events/DescricaoRetiro.h"
#include "events/Unt_DtmRetiro.h"
#include "events/Unt_Retiro.h"
#include "members/Unt_SelecaoMembros.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/speech/Voice.h"
#include "platform/os/Paths.h"
#include "platform/ui/Callout.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"
#include "core/Cls_Voz.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Child mode: logs in on the databases given, deletes retreat 000001 on its screen as a user does, says so,
// then leaves the screen and the program; strace kills it at a chosen page write.
int apagarMain(const QString &config, const QString &igreja)
{
    // The child process does its own setup: it prepares the engine's lock folder before either
    // connection opens, then opens the configuration database and the church database it was
    // handed on the command line.
    Paths::prepareEngineLockFolder();
    TConexao conexao;
    conexao.ConexaoCFG->setDatabase(config);
    conexao.ConexaoCFG->open();
    conexao.Conexao->setDatabase(igreja);
    conexao.Conexao->open();
    // Logs in as user 00000, the same user code the tests' CADPARAMETRO and PARARETIROS rows
    // carry, with the connection just opened.
    RecordScreen::setLogin({&conexao, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
    // The scripted answer Yes accepts the delete confirmation that Btn_Apagar raises, so no person
    // is needed in the traced run.
    ScriptedDialogs dialogs;
    dialogs.answers = {DialogLayer::Yes};
    {
        // The screen lives in its own scope so it is destroyed before the lists below are read.
        auto t = std::make_unique<TFrm_Retiro>();
        showActive(t.get());
        // Each way out has its own exit code: 2 when retreat 000001 is not there to start with, 3
        // when it is still there after the click, and 0 when the delete went through.
        if (!t->mainDataset()->locate("CDRETIRO", "000001"))
            return 2;
        QTest::mouseClick(t->button("Btn_Apagar"), Qt::LeftButton);
        if (t->mainDataset()->locate("CDRETIRO", "000001"))
            return 3;
        // The line is flushed at once so it is already out if the process is killed at a later
        // page write.
        std::fputs("apagado\n", stdout);
        std::fflush(stdout);
        t->close();
    }
    // Lists opened next read past what the delete left, and the engine clears it as they go.
    for (const char *tabela : {"RETIRO", "INFORETI", "LOCRETIRO", "CLTRETI", "DESPRETIRO", "FOTOSRETI"})
        conexao.Conexao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela));
    // The counting run in killedAroundADeleteLeavesASoundFile requires exit code 0.
    return 0;
}

// Tables that init empties before each test: the retreat and the tables it owns, the user's
// parameter rows, members, services and their links, tithes and payables.
const char *Retiros[] = {"RETIRO", "INFORETI", "LOCRETIRO", "CLTRETI", "CLTVIGI", "OPORRETI", "PREGRETI", "TESTRETI",
                         "FOTOSRETI", "VIDEOSRETI", "LUCRORETIRO", "DESPRETIRO", "PARARETIROS", "CADPARAMETRO",
                         "CADMEMBRO", "CULTOMOV", "CULTOS", "DIZIMO", "CTSPAG"};

// Builds a query with no WHERE clause, so tests pair it with texto only where the table holds one
// row; um("RETIRO", "IDENTIFICACAO") gives "SELECT IDENTIFICACAO FROM RETIRO".
QString um(const char *table, const char *columns)
{
    return QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columns), QLatin1String(table));
}

} // namespace

// Drives TFrm_Retiro through its buttons, tabs, dialogs and the church database, with scripted
// dialogs and a recording speech engine standing in for the user and the voice.
class TestRetiro : public ScreenTest
{
    Q_OBJECT

    RecordingSpeechEngine speech;

    // Inserts a bare retreat row: :F is bound to both DATA_INI and DATA_FIM, so the start date is
    // the given end date, and QTD_DIAS is always 2, which readingAloud hears back as "2".
    void retiro(const char *codigo, const char *nome, const char *fim = "2025-01-01", const char *obs = "")
    {
        church->execute(QStringLiteral("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, DATA_INI, DATA_FIM, OBSERVACAO, QTD_DIAS) "
                                       "VALUES (:C, :N, :F, :F, :O, 2)"),
                        {{"C", codigo}, {"N", QString::fromUtf8(nome)}, {"F", fim}, {"O", QString::fromUtf8(obs)}});
    }
    // Gives user 00000 a parameter row with VOZUSAR '0' and a retreat-defaults row; sets is a SET
    // clause applied with no WHERE, which reaches only that row because init emptied PARARETIROS.
    void parametros(const QString &sets)
    {
        church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR) VALUES ('00000', '0')"));
        church->execute(QStringLiteral("INSERT INTO PARARETIROS (CDUSUARIO) VALUES ('00000')"));
        if (!sets.isEmpty())
            church->execute(QStringLiteral("UPDATE PARARETIROS SET ") + sets);
    }
    // The texts of every message the screen asked the dialog layer to show, in the order they were
    // raised.
    static QStringList pedidos(const ScriptedDialogs &d)
    {
        QStringList out;
        for (const auto &r : d.requests)
            out << r.text;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { install(); }
    void cleanupTestCase() { uninstall(); }
    // Each test starts with empty tables, no retreat filter, no recorded errors and no recorded
    // speech; IdRetiro must be cleared here because the screen leaves it set (see
    // openedOnOneRetreat).
    void init()
    {
        for (const char *t : Retiros)
            church->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        IdRetiro.clear();
        errors.clear();
        speech.clear();
    }
    // Any error a test does not expect fails it here, so tests that provoke an error check its
    // count and then clear the list.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    // A new retreat gets code 000001 and its information and place companions get code 000001 too,
    // linked to it; while inserting, the screen refuses tab changes and closing.
    void newRetreatGetsThreeCodesAndSavesCompanionsFirst()
    {
        // The order in which the rows reach the database, as the engine sees it.
        church->executeScriptStatement("CREATE TABLE ORDEM_GRAVACAO (N INTEGER, TABELA VARCHAR(20))");
        church->executeScriptStatement("CREATE SEQUENCE SEQ_ORDEM");
        for (const char *t : {"RETIRO", "INFORETI", "LOCRETIRO"})
            church->executeScriptStatement(QStringLiteral("CREATE TRIGGER ORDEM_%1 FOR %1 AFTER INSERT AS BEGIN "
                                                          "INSERT INTO ORDEM_GRAVACAO VALUES (NEXT VALUE FOR SEQ_ORDEM, '%1'); END")
                                               .arg(QLatin1String(t)));
        ScriptedDialogs dialogs;
        {
            // The screen is closed before the order is read, so nothing it holds is still pending.
            auto t = abrir<TFrm_Retiro>();
            QCOMPARE(t->windowTitle(), QStringLiteral("Retiros"));
            QStringList abas;
            for (int i = 0; i < t->pages()->count(); ++i)
                abas << t->pages()->tabText(i);
            QCOMPARE(abas, (QStringList{"Retiros", "Cultos", "Participantes", "Fotos", "Videos", "Lucro / Ofertas / Dizimos", "Despesa"}));
            clickEnabled(t->button("Btn_Incluir"), "Btn_Incluir");
            QCOMPARE(t->statusLabel()->text(), QStringLiteral("Inserindo Retiro"));
            TRetiro *r = t->Retiro();
            QCOMPARE(r->Evento()->value("CDRETIRO").toString(), QStringLiteral("000001"));
            QCOMPARE(r->Informacao()->value("CDINFORETI").toString(), QStringLiteral("000001"));
            QCOMPARE(r->Local()->value("CDLOCRETIRO").toString(), QStringLiteral("000001"));
            QCOMPARE(r->Informacao()->value("CDRETIRO").toString(), QStringLiteral("000001"));
            QCOMPARE(r->Local()->value("CDRETIRO").toString(), QStringLiteral("000001"));
            // No tab can be left and the screen not closed while the retreat is being inserted.
            t->pages()->setCurrentIndex(2);
            QCOMPARE(t->pages()->currentIndex(), 0);
            t->close();
            QVERIFY(t->isVisible());
            r->Evento()->setValue("IDENTIFICACAO", QStringLiteral("Retiro de Carnaval"));
            clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
            QVERIFY(!t->Alterando());
        }
        // Expected order: the two companions first, then the retreat row:
        // INFORETI,LOCRETIRO,RETIRO.
        QCOMPARE(church->scalar("SELECT LIST(TABELA, ',') FROM (SELECT TABELA FROM ORDEM_GRAVACAO ORDER BY N)").toString(),
                 QStringLiteral("INFORETI,LOCRETIRO,RETIRO"));
        for (const char *t : {"RETIRO", "INFORETI", "LOCRETIRO"})
            church->executeScriptStatement(QStringLiteral("DROP TRIGGER ORDEM_%1").arg(QLatin1String(t)));
        church->executeScriptStatement("DROP TABLE ORDEM_GRAVACAO");
        church->executeScriptStatement("DROP SEQUENCE SEQ_ORDEM");
        QVERIFY(dialogs.requests.isEmpty());
    }

    // A retreat row with no companions of its own, as the service link leaves it, gains them on
    // save; the foreign companions pointing at 000009 are left alone.
    void editGivesALinkedRetreatItsCompanions()
    {
        // As the service link leaves it: the retreat row alone, beside another retreat's companions.
        retiro("000004", "Vindo do culto");
        church->execute("INSERT INTO INFORETI (CDINFORETI, CDRETIRO) VALUES ('000007', '000009')");
        church->execute("INSERT INTO LOCRETIRO (CDLOCRETIRO, CDRETIRO) VALUES ('000002', '000009')");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        QCOMPARE(t->statusLabel()->text(), QStringLiteral("Editando Retiro"));
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        // Each gains one new code of its own table, linked to the retreat.
        for (const char *table : {"INFORETI", "LOCRETIRO"}) {
            const QString t2 = QLatin1String(table);
            const QString key = t2 == QLatin1String("INFORETI") ? QStringLiteral("CDINFORETI") : QStringLiteral("CDLOCRETIRO");
            QCOMPARE(texto(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDRETIRO = '000004'").arg(t2)), QStringLiteral("1"));
            const QString novo = texto(QStringLiteral("SELECT %1 FROM %2 WHERE CDRETIRO = '000004'").arg(key, t2));
            QCOMPARE(novo.size(), 6);
            // Counting rows with the new code shows it is unique, so the 000007 and 000002 codes
            // held by retreat 000009 were not taken.
            QCOMPARE(texto(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(t2, key, novo)), QStringLiteral("1"));
            QCOMPARE(contar(table), 2);
        }
    }

    // Each expected value is a column list joined by '|', with '-' for NULL. In the first row,
    // INFORETI.BRIN_PREM receives BRINDES 'Não' and LOCRETIRO.INFRA_ESTR receives INFRA_ESTRA
    // 'Regular', not the setting of the same name, and the two counts come across as 3 and 5.
    void defaultsOfANewRetreat_data()
    {
        QTest::addColumn<bool>("linha");
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QString>("retiro");
        QTest::addColumn<QString>("informa");
        QTest::addColumn<QString>("local");
        QTest::newRow("settings values, two under other names")
            << true
            << "LOC_REALIZADO = 'Sitio', AGENDADO = 'Sim', HBAT_AGUA = 'Não', QTD_DIAS = 3, QTD_CULTOS = 5, "
               "BRINDES = 'Não', BRIN_PREM = 'Sim', DECORADO = 'Sim', TRADUTOR = 'Não', "
               "INFRA_ESTRA = 'Regular', INFRA_ESTR = 'Boa', ESTADO = 'MG', RAMP_DEFIC = 'Sim'"
            << "Sitio|Sim|-|Não|-|3|5" << "-|-|Sim|Não|-|Não" << "Regular|-|Sim|-|-|MG";
        // Blank texts are not copied, and counts left NULL in the defaults row are saved as 0;
        // with no defaults row at all, the counts stay NULL as well.
        QTest::newRow("blanks are not copied, counts become 0")
            << true << "LOC_REALIZADO = '   ', ESTADO = ' ', DECORADO = ''"
            << "-|-|-|-|-|0|0" << "-|-|-|-|-|-" << "-|-|-|-|-|-";
        QTest::newRow("no defaults row") << false << QString() << "-|-|-|-|-|-|-" << "-|-|-|-|-|-" << "-|-|-|-|-|-";
    }
    void defaultsOfANewRetreat()
    {
        QFETCH(bool, linha);
        QFETCH(QString, sets);
        QFETCH(QString, retiro);
        QFETCH(QString, informa);
        QFETCH(QString, local);
        if (linha)
            parametros(sets);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        // With VOZUSAR '0', or with no CADPARAMETRO row at all, the screen uses voice 0 at rate 0.
        QCOMPARE(t->voiceNumber(), 0);
        QCOMPARE(t->Voz()->SpVoice->rate(), 0); // VELOCVOZ empty, or no row at all
        clickEnabled(t->button("Btn_Incluir"), "Btn_Incluir");
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        // Builds one text per table from the given space-separated columns: for "A B" it selects
        // COALESCE(CAST(A AS VARCHAR(40)), '-') || '|' || COALESCE(CAST(B AS VARCHAR(40)), '-'),
        // read from the single row the save wrote.
        const auto linhaDe = [this](const char *table, const char *cols) {
            QStringList parts;
            for (const QString &c : QString::fromLatin1(cols).split(' '))
                parts << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(40)), '-')").arg(c);
            return texto(um(table, qPrintable(parts.join(QStringLiteral(" || '|' || ")))));
        };
        QCOMPARE(linhaDe("RETIRO", "LOC_REALIZADO AGENDADO ANUNCIADO HBAT_AGUA HBAT_ESPRITO QTD_DIAS QTD_CULTOS"), retiro);
        QCOMPARE(linhaDe("INFORETI", "BENIFICIENTE COMEMORATIVO DECORADO TRADUTOR COMES_BEBES BRIN_PREM"), informa);
        QCOMPARE(linhaDe("LOCRETIRO", "INFRA_ESTR LOC_ACESSI RAMP_DEFIC RAMP_CADEI SANI_ADPTO ESTADO"), local);
    }

    // The user's VOZUSAR and VELOCVOZ texts become the voice number 1 and the speech rate 4.
    void speechTakesTheUsersRate()
    {
        parametros({});
        church->execute("UPDATE CADPARAMETRO SET VOZUSAR = '1', VELOCVOZ = '4'");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        QCOMPARE(t->voiceNumber(), 1);
        QCOMPARE(t->Voz()->SpVoice->rate(), 4);
    }

    // With no retreats, each action is refused with its own message, in click order; Imprimir
    // raises none and opens no dialog, and nothing is spoken.
    void refusalsOnAnEmptyList()
    {
        ScriptedDialogs dialogs;
        QStringList previews;
        // Records the class name of any dialog that is opened and rejects it; the test expects
        // this list to stay empty.
        dialogs.onExec = [&](QDialog *d) {
            previews << d->metaObject()->className();
            return int(QDialog::Rejected);
        };
        auto t = abrir<TFrm_Retiro>();
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        t->Btn_OuvirClick();
        t->OuvirParticipantes(0);
        clickEnabled(t->button("Btn_Exportar"), "Btn_Exportar");
        clickEnabled(t->button("Btn_Imprimir"), "Btn_Imprimir"); // silent
        QCOMPARE(pedidos(dialogs), (QStringList{"Não há Retiro selecionada para alteração !!!",
                                                "Não há Retiro cadastrado para esta operação !!!",
                                                "Não há Retiro cadastrado para esta operação !!!",
                                                "Não há Registros para esta operação !!!"}));
        QVERIFY(previews.isEmpty());
        QVERIFY(speech.texts().isEmpty());
        // Every tab reloads with the empty code and shows nothing.
        for (int i = 1; i < t->pages()->count(); ++i)
            t->pages()->setCurrentIndex(i);
        for (EventTab tab : {EventTab::Services, EventTab::Photos, EventTab::Videos, EventTab::Income, EventTab::Expense})
            QVERIFY(t->tabDataset(tab)->isActive() && t->tabDataset(tab)->isEmpty());
    }

    // A value too long for its column makes the save fail with exactly one error: nothing is
    // written to any of the three tables, and the screen stays in edit mode with Gravar and
    // Cancelar still usable, so the user can correct the value and save again.
    void refusedSaveStaysEditable()
    {
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        clickEnabled(t->button("Btn_Incluir"), "Btn_Incluir");
        t->Retiro()->Evento()->setValue("IDENTIFICACAO", QStringLiteral("Retiro dos Jovens"));
        t->Retiro()->Informacao()->setValue("OBS_DEC", QStringLiteral("Balões"));
        t->Retiro()->Local()->setValue("ESTADO", QStringLiteral("SPX")); // the column holds two
        t->Btn_GravarClick();
        QCOMPARE(errors.size(), 1);
        errors.clear();
        QVERIFY(t->Alterando());
        QVERIFY(t->Retiro()->Evento()->isEditing());
        for (const char *b : {"Btn_Gravar", "Btn_Cancelar"})
            QVERIFY2(t->button(b)->isVisible() && t->button(b)->isEnabled(), b);
        for (const char *table : {"RETIRO", "INFORETI", "LOCRETIRO"})
            QCOMPARE(contar(QLatin1String(table)), 0);
        t->Retiro()->Local()->setValue("ESTADO", QStringLiteral("SP"));
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        QCOMPARE(texto(um("RETIRO", "IDENTIFICACAO")) + texto(um("INFORETI", "OBS_DEC")) + texto(um("LOCRETIRO", "ESTADO")),
                 QStringLiteral("Retiro dos JovensBalõesSP"));
    }

    // Opened with 1, the screen shows only the buttons that are both on its read-only list and
    // actually present on it; double-clicking the grid does not make the editor writable, and tab
    // changes are allowed.
    void readOnlyModeKeepsOnlyTheReadingButtons()
    {
        retiro("000001", "Retiro de Páscoa");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>(1);
        const QStringList kept = DescricaoRetiro().keptInReadOnly;
        // The list names 18 buttons; only those found as QPushButton children on this screen are
        // compared with what is visible.
        QCOMPARE(kept.size(), 18);
        QStringList shown;
        for (const QString &b : kept)
            if (t->findChild<QPushButton *>(b))
                shown << b;
        shown.sort();
        QCOMPARE(botoesVisiveis(*t), shown);
        QVERIFY(shown.contains("Btn_OuvMemParti") && shown.contains("Btn_Ouvir") && shown.contains("Btn_Sair"));
        t->GRVDblClick();
        QVERIFY(!t->editor(0)->isCellWritable(QStringLiteral("Edr_IDENTIFICACAO")));
        t->pages()->setCurrentIndex(2);
        QCOMPARE(t->pages()->currentIndex(), 2);
    }

    // Delete, Ctrl+Delete, Insert and Escape (tested with Shift held) are swallowed by the
    // filters, while Tab passes through.
    void listKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("swallowed");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << true;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    }
    void listKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, swallowed);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        // The grid's filter and the filters of editors 0 and 2 are each called with the grid's
        // view as the target and a fresh press event.
        for (KeyFilter *f : {t->grid()->keyFilter(), t->editor(0)->keyFilter(), t->editor(2)->keyFilter()}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods));
            // Calling through QObject reaches each filter's override by virtual dispatch; the
            // returned bool says whether the key was swallowed.
            QCOMPARE(static_cast<QObject *>(f)->eventFilter(t->grid()->view(), &press), swallowed);
        }
    }

    // Picked members are appended to MEMBROS_PART as unsaved text. When no member exists, the
    // picker is not opened and a message is shown instead; cancelling it leaves the text
    // unchanged.
    void participantsComeFromThePicker()
    {
        retiro("000001", "Retiro de Casais");
        church->execute("UPDATE RETIRO SET MEMBROS_PART = 'Pastor João'");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        QVERIFY(t->Btn_SelMembros->isVisible());
        t->Btn_SelMembros->click(); // no member yet: the picker does not open
        QCOMPARE(pedidos(dialogs), QStringList{"Atenção Ainda não existem Membros Cadastrados !"});

        // The members are inserted out of code order; the test checks which lines appear, not
        // their order.
        church->execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000002', 'Bruno Lima', 'Ativo')");
        church->execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000001', 'Ana Souza', 'Ativo')");
        bool aceita = false;
        // Whenever the picker opens, it marks every member; aceita then decides whether the choice
        // is accepted.
        dialogs.onExec = [&aceita](QDialog *d) {
            auto *p = qobject_cast<TFrm_SelecaoMembros *>(d);
            if (!p)
                return int(QDialog::Rejected);
            p->MarcarTodos(true);
            return int(aceita ? QDialog::Accepted : QDialog::Rejected);
        };
        t->Btn_SelMembros->click(); // cancelled
        QCOMPARE(t->mainDataset()->value("MEMBROS_PART").toString(), QStringLiteral("Pastor João"));
        aceita = true;
        t->Btn_SelMembros->click();
        // The participants tab shows the unsaved text already.
        QVERIFY(t->participantMemos().value(0)->toPlainText().startsWith(QStringLiteral("Pastor João000")));
        // Picking again appends the same two members once more; lines already in the text are not
        // skipped.
        t->Btn_SelMembros->click(); // a member already listed comes again
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        QString gravado = texto(um("RETIRO", "MEMBROS_PART"));
        // Line breaks are made uniform before splitting. For example, "Pastor João000001 Ana
        // Souza\n000002 Bruno Lima\n000001 Ana Souza\n000002 Bruno Lima\n" splits into 5 parts,
        // the last of them empty.
        gravado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList linhas = gravado.split('\n');
        QCOMPARE(linhas.size(), 5);
        QVERIFY(linhas[0].startsWith(QStringLiteral("Pastor João")));
        const QString primeira = linhas[0].mid(QStringLiteral("Pastor João").size());
        // The second pick repeats the first pick's two lines in the same order.
        QCOMPARE((QStringList{primeira, linhas[1]}), (QStringList{linhas[2], linhas[3]}));
        QVERIFY(QStringList({primeira, linhas[1]}).contains(QStringLiteral("000001 Ana Souza")));
        QVERIFY(QStringList({primeira, linhas[1]}).contains(QStringLiteral("000002 Bruno Lima")));
        QCOMPARE(linhas[4], QString());
    }

    // Btn_Ouvir speaks label and value pairs, with the start date in day/month/year form and
    // QTD_DIAS as set by retiro. OuvirParticipantes(1) reads OUTROS_PART, and a second call is
    // queued behind the first; index 0 has no text here, so it stays silent.
    void readingAloud()
    {
        retiro("000001", "Retiro de Inverno", "2025-07-10");
        church->execute("UPDATE RETIRO SET TEMA_RET = 'Fé', OUTROS_PART = 'Banda Louvor'");
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        t->Btn_OuvirClick();
        QCOMPARE(speech.texts(), (QStringList{"Retiro", "Retiro de Inverno", "Tema", "Fé", "Data de Início", "10/07/2025",
                                              "Quantidade de Dias", "2"}));
        speech.clear();
        t->OuvirParticipantes(1);
        t->OuvirParticipantes(1); // queued after the first
        t->OuvirParticipantes(0); // empty: silent
        QCOMPARE(speech.queuedTexts(), (QStringList{"Banda Louvor", "Banda Louvor"}));
    }

    // typed is the place row as stored before the lookup; every case except a successful lookup
    // must leave it as it was, with CEP still NULL.
    void postalCodeFillsThePendingPlace_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("local");
        const QString typed = QStringLiteral("Rua Digitada|Vila|Jundiaí|MG|-");
        // With the hyphen, the text has 9 characters, so the count check rejects it before the
        // lookup; a letter among 8 characters is rejected by the digits check.
        QTest::newRow("hyphen counts") << "13010-001" << int(LocalCepServer::Mode::Found) << "O Cep informado Não contem 8 números" << typed;
        QTest::newRow("a letter") << "1301000A" << int(LocalCepServer::Mode::Found) << "Por favor informe somente os 8 números" << typed;
        QTest::newRow("found") << "13010001" << int(LocalCepServer::Mode::Found) << QString()
                               << "Rua Barão de Jaguara|Centro|Campinas|SP|13010001";
        QTest::newRow("unknown") << "99999999" << int(LocalCepServer::Mode::NotFound) << "Cep não encontrado." << typed;
        // With a server that never answers, no message is shown, but the error handler records
        // exactly one error.
        QTest::newRow("timeout") << "13010001" << int(LocalCepServer::Mode::Silent) << QString() << typed;
    }
    void postalCodeFillsThePendingPlace()
    {
        QFETCH(QString, cep);
        QFETCH(int, mode);
        QFETCH(QString, mensagem);
        QFETCH(QString, local);
        retiro("000001", "Retiro no Sítio");
        church->execute("INSERT INTO LOCRETIRO (CDLOCRETIRO, CDRETIRO, ENDERECO, BAIRRO, CIDADE, ESTADO) "
                        "VALUES ('000001', '000001', 'Rua Digitada', 'Vila', 'Jundiaí', 'MG')");
        // The local server answers, or stays silent, according to the mode of this data row.
        LocalCepServer server{LocalCepServer::Mode(mode)};
        ScriptedDialogs dialogs;
        // Types this row's postal code into the input dialog and accepts it; any other dialog is
        // rejected.
        dialogs.onExec = [cep](QDialog *d) {
            auto *in = qobject_cast<QInputDialog *>(d);
            if (!in)
                return int(QDialog::Rejected);
            in->setTextValue(cep);
            return int(QDialog::Accepted);
        };
        auto t = abrir<TFrm_Retiro>();
        // The postal-code button is shown only while editing.
        QVERIFY(t->Btn_Cep->isHidden()); // only while editing
        clickEnabled(t->button("Btn_Alterar"), "Btn_Alterar");
        QCOMPARE(t->editPages()->tabText(2), QStringLiteral("Local"));
        t->Cep->PmnBNet->trigger();
        if (mensagem.isEmpty())
            QVERIFY2(dialogs.requests.isEmpty(), qPrintable(pedidos(dialogs).join('|')));
        else
            QCOMPARE(pedidos(dialogs), QStringList{mensagem});
        if (LocalCepServer::Mode(mode) == LocalCepServer::Mode::Silent) {
            QCOMPARE(errors.size(), 1); // the error handler says so
            errors.clear();
        }
        // The code typed by the user is kept on the lookup object in every case, even when it was
        // refused.
        QCOMPARE(t->Cep->NumeroCep, cep);
        clickEnabled(t->button("Btn_Gravar"), "Btn_Gravar");
        // The lookup fills the place fields while the retreat is being edited; they reach the
        // database only with this save, and the retreat row itself is untouched.
        QCOMPARE(texto(um("LOCRETIRO", "ENDERECO || '|' || BAIRRO || '|' || CIDADE || '|' || ESTADO || '|' || COALESCE(CEP, '-')")), local);
        QCOMPARE(texto(um("RETIRO", "IDENTIFICACAO")), QStringLiteral("Retiro no Sítio"));
    }

    // The export frame starts in the folder named by the user's PHATEXPREL and carries the grid's
    // title, file name and PDF caption.
    void exportStartsInTheUsersFolder()
    {
        retiro("000001", "Retiro de Verão");
        QTemporaryDir pasta;
        church->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, PHATEXPREL) VALUES ('00000', :P)", {{"P", pasta.path()}});
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        clickEnabled(t->button("Btn_Exportar"), "Btn_Exportar");
        auto *frame = qobject_cast<TFrma_Exporta *>(t->exportCallout()->content());
        QVERIFY(frame);
        QCOMPARE(frame->ExpTituloDlg, QStringLiteral("Exportar Grade de Retiros"));
        // The expected default name ends with a space.
        QCOMPARE(frame->ExpFileNameDlg, QStringLiteral("GradeRetiro "));
        // The paths are compared in canonical form, because the temporary folder's path may pass
        // through a symbolic link.
        QCOMPARE(QDir(frame->ExpDiretorioDlg).canonicalPath(), QDir(pasta.path()).canonicalPath());
        QCOMPARE(frame->LinkPDF.documentCaption, QStringLiteral("Grade de Retiros"));
        // A second export replaces the first frame.
        QPointer<QWidget> primeiro = frame;
        clickEnabled(t->button("Btn_Exportar"), "Btn_Exportar");
        QVERIFY(!primeiro);
    }

    // The grid print lists only the rows the grid's filter leaves, in the grid's order, while the
    // summary report lists every retreat, newest first. DATA_INI equals the end date given to
    // retiro, so the order is Novo (2025), then Filtrado (2024), then Antigo (2023).
    void printListsWhatTheListHolds()
    {
        retiro("000001", "Retiro Antigo", "2023-05-01");
        retiro("000002", "Retiro Novo", "2025-05-01",
               "Uma observação longa que não cabe numa linha só. Uma observação longa que não cabe numa linha só. "
               "Uma observação longa que não cabe numa linha só. Uma observação longa que não cabe numa linha só. "
               "Uma observação longa que não cabe numa linha só. Fim da observação.");
        retiro("000003", "Retiro Filtrado", "2024-05-01");
        ScriptedDialogs dialogs;
        QList<ReportDocument> docs;
        // Keeps the document of each report dialog that opens, then rejects the dialog so the test
        // does not block.
        dialogs.onExec = [&](QDialog *d) {
            if (auto *r = qobject_cast<TFrm_Relatorios *>(d))
                docs << r->Visao->document();
            return int(QDialog::Rejected);
        };
        auto t = abrir<TFrm_Retiro>();
        // The grid's filter leaves two of the three, in the list's order.
        Dataset *lista = t->mainDataset();
        // The filter hides any row whose IDENTIFICACAO contains "Filtrado"; it is applied to the
        // grid's dataset itself.
        lista->setFilter([](const Dataset &ds, int row) {
            return !ds.bufferValue(row, ds.fieldIndex("IDENTIFICACAO")).toString().contains("Filtrado");
        });
        clickEnabled(t->button("Btn_Imprimir"), "Btn_Imprimir");
        // The summary report is printed through the main window's entry point, without using the
        // screen's button.
        ImprimirRelRetiros(t.get());
        QCOMPARE(docs.size(), 2);
        const auto nomes = [](const ReportDocument &doc) {
            QStringList out;
            for (const QString &s : allTexts(doc))
                if (s.startsWith(QStringLiteral("Retiro ")))
                    out << s;
            return out;
        };
        QStringList daTela;
        // Walking the filtered dataset gives the names the grid shows, in its order.
        for (lista->first(); !lista->eof(); lista->next())
            daTela << lista->value("IDENTIFICACAO").toString();
        QCOMPARE(nomes(docs[0]), daTela);
        QCOMPARE(daTela.size(), 2);
        QCOMPARE(nomes(docs[1]), (QStringList{"Retiro Novo", "Retiro Filtrado", "Retiro Antigo"}));
        const QStringList textos = allTexts(docs[1]);
        QCOMPARE(textos.value(0), QStringLiteral("Relatório de Retiros Sintético"));
        for (const char *s : {"Código:", "Data de Início:", "Tema do Retiro:", "Local Realizado:", "Responsável:",
                              "Qtd. de Dias:", "Qtd. de Cultos:", "Observação:", "01/05/2025"})
            QVERIFY2(textos.contains(QString::fromUtf8(s)), s);
        // The long observation makes its band taller than the others: the page shows ink below where a
        // one-line band would have ended.
        const QImage pagina = docs[1].pageImage(0, 50);
        if (const QByteArray keep = qgetenv("ZAMBRE_KEEP_REPORTS"); !keep.isEmpty())
            pagina.save(QString::fromLocal8Bit(keep) + QStringLiteral("retiros.png"));
        const ReportDocumentPage &p = docs[1].pages.at(0);
        // The starting values make the check fail when the observation's text is not found on the
        // page.
        double fimObs = 0, topoSegundo = 1e9;
        for (const auto &item : p.items) {
            if (item.text.startsWith(QStringLiteral("Uma observação")))
                fimObs = item.rect.bottom();
            if (item.text == QStringLiteral("Retiro Filtrado"))
                topoSegundo = item.rect.top();
        }
        QVERIFY(fimObs > 0);
        QVERIFY2(topoSegundo > fimObs, "the next retreat starts below the whole observation");
        QVERIFY(!pagina.isNull());
    }

    // The delete frees the retreat's services and removes only its own link rows; a service that another
    // event still lists keeps its mark and that event's row.
    void deleteTakesWhatTheRetreatOwns()
    {
        retiro("000001", "Retiro com cultos");
        retiro("000002", "Outro retiro");
        for (const char *sql : {"INSERT INTO INFORETI (CDINFORETI, CDRETIRO) VALUES ('000001', '000001')",
                                "INSERT INTO LOCRETIRO (CDLOCRETIRO, CDRETIRO) VALUES ('000001', '000001')",
                                "INSERT INTO LOCRETIRO (CDLOCRETIRO, CDRETIRO) VALUES ('000002', '000002')",
                                "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000010', 'Culto A', 'S')",
                                "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000011', 'Culto B', 'S')",
                                "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000012', 'Culto C', 'S')",
                                "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000010', '000001', 'Retiro de código')",
                                "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000011', '000001', 'Retiro de código')",
                                "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000012', '000001', 'Retiro de código')",
                                // The same code in another kind is another event.
                                "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000012', '000001', 'Vigilia de código')",
                                "INSERT INTO CLTVIGI (CDCLTVIGI, CDVIGILIA, CDCULTO) VALUES ('000001', '000001', '000012')",
                                "INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO) VALUES ('000001', '000001', '000010')",
                                "INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO) VALUES ('000002', '000001', '000011')",
                                "INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO) VALUES ('000003', '000001', '000012')",
                                "INSERT INTO DESPRETIRO (CDDESPRETIRO, CDRETIRO) VALUES ('000001', '000001')",
                                // The tithes register and the payable title are the treasurer's: they stay.
                                "INSERT INTO DIZIMO (CDDIZIMO, CDRETIRO) VALUES ('000001', '000001')",
                                "INSERT INTO CTSPAG (CDCONTA, CDRETIRO) VALUES ('000001', '000001')"})
            church->execute(QString::fromUtf8(sql));
        // A real photo file is created on disk; the delete removes its FOTOSRETI row, but the file
        // must stay.
        QTemporaryDir pasta;
        QFile arquivo(pasta.filePath("FtRetiro1.jpg"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("jpg") == 3);
        arquivo.close();
        church->execute("INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, CAMINHO, IDENTIFICA, EXTENSAO) VALUES ('000001', '000001', :P, 'FtRetiro1', '.jpg')",
                        {{"P", pasta.path() + '/'}});
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Retiro>();
        QVERIFY(t->mainDataset()->locate("CDRETIRO", "000001"));
        // Answering No to the confirmation leaves both retreats in place.
        dialogs.answers = {DialogLayer::No};
        clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
        QCOMPARE(contar("RETIRO"), 2);
        dialogs.answers = {DialogLayer::Yes};
        clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
        QCOMPARE(pedidos(dialogs).last(), QStringLiteral("Deseja realmente apagar o Retiro selecionado ???"));
        QCOMPARE(texto(um("RETIRO", "LIST(CDRETIRO)")), QStringLiteral("000002"));
        QCOMPARE(texto(um("LOCRETIRO", "LIST(CDRETIRO)")), QStringLiteral("000002"));
        for (const char *table : {"INFORETI", "CLTRETI", "FOTOSRETI", "DESPRETIRO"})
            QCOMPARE(contar(QLatin1String(table)), 0);
        QCOMPARE(texto("SELECT LIST(CDCULTO || ':' || OUTROMOVIMENTO) FROM (SELECT * FROM CULTOS ORDER BY CDCULTO)"),
                 QStringLiteral("000010:N,000011:N,000012:S"));
        QCOMPARE(texto("SELECT LIST(CDCULTO || ' ' || MOVIMENTO) FROM CULTOMOV"), QStringLiteral("000012 Vigilia de código"));
        QCOMPARE(contar("CLTVIGI"), 1);
        // contar takes a table expression, so a WHERE clause can be appended to the table name.
        QCOMPARE(contar("DIZIMO WHERE CDRETIRO = '000001'"), 1);
        QCOMPARE(contar("CTSPAG WHERE CDRETIRO = '000001'"), 1);
        QVERIFY(QFile::exists(arquivo.fileName()));
    }

    // A trigger that refuses the photo delete makes the whole delete fail with one error message;
    // the companions and service links removed before the refusal are back afterwards, so the
    // delete runs as a single unit.
    void failedDeleteKeepsEverything()
    {
        retiro("000001", "Retiro protegido");
        church->execute("INSERT INTO INFORETI (CDINFORETI, CDRETIRO) VALUES ('000001', '000001')");
        church->execute("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, OUTROMOVIMENTO) VALUES ('000010', 'Culto A', 'S')");
        church->execute("INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('000010', '000001', 'Retiro de código')");
        church->execute("INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO) VALUES ('000001', '000001', '000010')");
        church->executeScriptStatement("CREATE EXCEPTION RECUSA_FOTO 'recusado'");
        church->executeScriptStatement("CREATE TRIGGER RECUSA_FOTOS FOR FOTOSRETI BEFORE DELETE AS BEGIN EXCEPTION RECUSA_FOTO; END");
        church->execute("INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO) VALUES ('000001', '000001')");
        ScriptedDialogs dialogs;
        {
            // The screen is closed before the trigger and the exception are dropped.
            auto t = abrir<TFrm_Retiro>();
            dialogs.answers = {DialogLayer::Yes};
            clickEnabled(t->button("Btn_Apagar"), "Btn_Apagar");
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].startsWith(QStringLiteral("Erro ao Apagar Retiro:\r")), qPrintable(errors[0]));
            errors.clear();
        }
        // They are dropped so that init in later tests can empty FOTOSRETI.
        church->executeScriptStatement("DROP TRIGGER RECUSA_FOTOS");
        church->executeScriptStatement("DROP EXCEPTION RECUSA_FOTO");
        // All or nothing: the companions deleted before the refusal are back.
        QCOMPARE(contar("RETIRO"), 1);
        QCOMPARE(contar("INFORETI"), 1);
        QCOMPARE(contar("FOTOSRETI"), 1);
        // The service freed before the refusal is linked again.
        QCOMPARE(texto("SELECT OUTROMOVIMENTO FROM CULTOS"), QStringLiteral("S"));
        QCOMPARE(contar("CULTOMOV"), 1);
        QCOMPARE(contar("CLTRETI"), 1);
    }

    // A program killed at any page write of the delete of a retreat with its rows, its commit, the lists
    // read after it (where the engine clears the deleted rows) and its leaving: the retreat is gone with its
    // rows or whole, and once the program has opened the database again a full validation finds it sound.
    void killedAroundADeleteLeavesASoundFile()
    {
        // Needed for the full validation after each killed run; without it the test stops the
        // whole run.
        const QString gfix = QStandardPaths::findExecutable("gfix");
        if (gfix.isEmpty())
            qFatal("gfix is not installed (tools/install-deps installs it)");
        // 400 retreats, each with 4 rows in each of five tables, keyed I*4+J; for example I=1 uses
        // 000004 to 000007 and I=2 uses 000008 onward, so the keys never collide. The padded texts
        // fill many pages, so retreat 000001 counts as 1/4/4/4/4/4.
        church->executeScriptStatement(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE C VARCHAR(6); DECLARE K VARCHAR(6); BEGIN "
            "WHILE (I <= 400) DO BEGIN C = LPAD(I, 6, '0'); "
            "INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, DATA_INI, DATA_FIM, OBSERVACAO) "
            "VALUES (:C, 'Retiro ' || :I, '2026-01-01', '2026-01-03', LPAD('', 300, 'o')); J = 0; "
            "WHILE (J < 4) DO BEGIN K = LPAD(:I * 4 + :J, 6, '0'); "
            "INSERT INTO INFORETI (CDINFORETI, CDRETIRO, ATIV_LAZER) VALUES (:K, :C, LPAD('', 200, 'x')); "
            "INSERT INTO LOCRETIRO (CDLOCRETIRO, CDRETIRO) VALUES (:K, :C); "
            "INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO) VALUES (:K, :C); "
            "INSERT INTO DESPRETIRO (CDDESPRETIRO, CDRETIRO) VALUES (:K, :C); "
            "INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, FOTO) VALUES (:K, :C, LPAD('', 3000, 'f')); "
            "J = J + 1; END I = I + 1; END END");
        const QString config = inst->configFile(), igreja = inst->churchFile();
        // Both of the test's connections are closed, so the file is quiet for the copy and for the
        // child processes.
        inst->conexao().ConexaoCFG->close();
        church->close();
        QTemporaryDir dir;
        const QString base = dir.path() + "/base.fdb", log = dir.path() + "/escritas";
        QVERIFY(QFile::copy(igreja, base));
        // Each run starts from the same copy of the file, made owner read/write so the engine can
        // write to it.
        const auto repor = [&] {
            QFile::remove(igreja);
            if (!QFile::copy(base, igreja))
                qFatal("copy failed");
            QFile::setPermissions(igreja, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        };
        const QString app = QCoreApplication::applicationFilePath();
        QProcess conta;
        // A first traced run of this program in --apagar mode counts its pwrite64 calls, following
        // child processes, so the kill points can be chosen from within that total.
        startTraced(conta, {"-f", "-qq", "-o", log, "-e", "trace=pwrite64", app, "--apagar", config, igreja});
        QVERIFY(conta.waitForFinished(300000));
        QCOMPARE(conta.exitCode(), 0);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const int total = int(f.readAll().count("pwrite64("));
        QVERIFY(total > 10);

        QStringList falhas;
        for (const int n : killSweepPoints(total, 16)) {
            repor();
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            // strace sends SIGKILL at the n-th pwrite64 call, so the process dies exactly at that
            // page write.
            startTraced(p, {"-f", "-qq", "-o", "/dev/null", "-e", "trace=pwrite64", "-e",
                            QString("inject=pwrite64:signal=KILL:when=%1").arg(n), app, "--apagar", config, igreja});
            QVERIFY(p.waitForFinished(300000));
            const QString ponto = QString("killed at page write %1 of %2").arg(n).arg(total);
            // Runs that were not killed ended before write n and are skipped.
            if (p.exitStatus() != QProcess::CrashExit)
                continue; // this run wrote less and ended first
            {
                // The next start.
                Connection c;
                c.setDatabase(igreja);
                c.open();
                const QString resto =
                    c.scalar("SELECT (SELECT COUNT(*) FROM RETIRO WHERE CDRETIRO = '000001') || '/' || "
                             "(SELECT COUNT(*) FROM INFORETI WHERE CDRETIRO = '000001') || '/' || "
                             "(SELECT COUNT(*) FROM LOCRETIRO WHERE CDRETIRO = '000001') || '/' || "
                             "(SELECT COUNT(*) FROM CLTRETI WHERE CDRETIRO = '000001') || '/' || "
                             "(SELECT COUNT(*) FROM DESPRETIRO WHERE CDRETIRO = '000001') || '/' || "
                             "(SELECT COUNT(*) FROM FOTOSRETI WHERE CDRETIRO = '000001') FROM RDB$DATABASE")
                        .toString();
                // Only the whole retreat with all its rows, or none of it, is accepted.
                if (resto != QLatin1String("0/0/0/0/0/0") && resto != QLatin1String("1/4/4/4/4/4"))
                    falhas << ponto + ": the retreat was left in part, " + resto;
                // The bool from startsWith adds 1 when retreat 000001 survived, so the other 399
                // retreats must always remain.
                QCOMPARE(c.scalar("SELECT COUNT(*) FROM RETIRO").toInt(), 399 + resto.startsWith('1'));
            }
            QProcess check;
            // A full validation of the file; a report line of the form "Number of … errors" counts
            // as a failure.
            check.start(gfix, {"-v", "-full", "-user", "SYSDBA", igreja});
            QVERIFY(check.waitForFinished(120000));
            const QString report = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
            if (report.contains(QRegularExpression("Number of [^\\n:]*errors")))
                falhas << ponto + ":\n" + report;
        }
        // The connections are reopened before the verdict, so a failing sweep does not leave later
        // tests without them.
        church->open();
        inst->conexao().ConexaoCFG->open();
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    // With IdRetiro set, the screen lists only that retreat and makes it current; it clears
    // IdCulto but leaves IdRetiro for the opener to clear. A code that matches no retreat gives an
    // empty list.
    void openedOnOneRetreat()
    {
        retiro("000001", "Primeiro");
        retiro("000002", "Segundo");
        IdRetiro = QStringLiteral("000002");
        IdCulto = QStringLiteral("000005");
        ScriptedDialogs dialogs;
        {
            auto t = abrir<TFrm_Retiro>(1);
            QCOMPARE(t->mainDataset()->recordCount(), 1);
            QCOMPARE(t->currentKey(), QStringLiteral("000002"));
            t->close();
        }
        QCOMPARE(IdRetiro, QStringLiteral("000002")); // the opener's to clear
        QVERIFY(IdCulto.isEmpty());
        IdRetiro = QStringLiteral("999999");
        auto t = abrir<TFrm_Retiro>();
        QVERIFY(t->mainDataset()->isEmpty());
        IdRetiro.clear();
    }
};

// A QApplication is created in both modes; with exactly "--apagar config church", the process runs
// the child delete instead of the tests.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--apagar") == 0)
        return apagarMain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestRetiro t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "TestRetiro.moc"
