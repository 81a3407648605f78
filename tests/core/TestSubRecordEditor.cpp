// The sub-record editor on its reference, the opportunities of a service (OPORCULTO under CULTOS), and its
// single-row variant, the service's income row (LUCROCULTO): the edit cycle through the real buttons, keys,
// links and defaults, the shared editing flag, status label and navigator, warnings, read-aloud and
// read-only mode.
#include "ScreenTest.h"
#include "core/Cls_BD.h"
#include "core/Cls_Voz.h"
#include "core/RecordScreen.h"
#include "core/SubRecordEditor.h"
#include "platform/Error.h"
#include "platform/os/Clock.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <stdexcept>

namespace {

// The two captions of the MEMBRO combo, each paired with the number at the same position in the
// second list.
const FixedList SimNao{{QStringLiteral("Sim"), QStringLiteral("Não")}, {21, 22}};

// The main dataset holds every service by key. The two sub-record datasets open empty, and the
// tests show they hold the current service's rows once its tab is shown.
class TCulto : public TBd
{
public:
    explicit TCulto(TConexao *c) : TBd(c)
    {
        carrega(Qry_Geral(), QStringLiteral("SELECT * FROM CULTOS ORDER BY CDCULTO"));
        carrega(Qry_Consulta(), QStringLiteral("SELECT * FROM OPORCULTO WHERE 1 = 0"));
        carrega(Qry_Pesquisa(), QStringLiteral("SELECT * FROM LUCROCULTO WHERE 1 = 0"));
    }
};

// rows are SQL statements run before the screen is built; membroDefault is stored as the user's
// MEMBRO default; acesso is copied to the screen, and 1 means read-only in these tests;
// validateOrador adds a save check.
struct Options
{
    QStringList rows;
    QString membroDefault = QStringLiteral("Sim");
    int acesso = 0;
    bool validateOrador = false;
};

class Culto
{
public:
    // The order matters: parameters, test rows and login are in place before TCulto opens its
    // query and FormCreate builds the screen, and both editors are attached only after FormCreate.
    explicit Culto(const Options &o = {}) : images(ImageList::marks(30))
    {
        TConexao &c = inst.conexao();
        church = c.Conexao;
        // Deleting before inserting leaves exactly one parameter row per table for user 00007,
        // with VOZUSAR set to 1.
        church->execute(QStringLiteral("DELETE FROM CADPARAMETRO WHERE CDUSUARIO = '00007'"));
        church->execute(QStringLiteral("DELETE FROM PARAMCULTOS WHERE CDUSUARIO = '00007'"));
        church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR) VALUES ('00007', 1)"));
        church->execute(QStringLiteral("INSERT INTO PARAMCULTOS (CDUSUARIO, MEMBRO) VALUES ('00007', :M)"), {{"M", o.membroDefault}});
        for (const QString &sql : o.rows)
            church->execute(sql);
        // The login names user 00007 and church 001; the single-row editor later copies 001 into
        // CDIGREJA.
        RecordScreen::setLogin({&c, QStringLiteral("00007"), QStringLiteral("001"), {}, {}});

        auto bd = std::make_unique<TCulto>(&c);
        // A raw pointer is kept because ownership of the TCulto passes to the screen in
        // FormCreate.
        culto = bd.get();
        RecordScreenSpec s;
        s.caption = QStringLiteral("Cultos");
        s.table = QStringLiteral("CULTOS");
        s.key = QStringLiteral("CDCULTO");
        s.noun = QStringLiteral("Culto");
        s.main = bd->Qry_Geral();
        // Both sub-record datasets are listed as editable datasets of the screen.
        s.editableDatasets = {bd->Qry_Consulta(), bd->Qry_Pesquisa()};
        s.msgRecordCheck = QStringLiteral("Não há Culto cadastrado para esta operação !!!");
        s.columns = {{QStringLiteral("Culto"), QStringLiteral("IDENTIFICACAO"), ValueType::String, 200}};
        s.editorPages = {RecordEditorPage{QStringLiteral("Culto"), {}, nullptr, 160,
                                          {EditorRow(QStringLiteral("Culto"), QStringLiteral("IDENTIFICACAO"))}}};
        s.defaultsTable = QStringLiteral("PARAMCULTOS");
        // The controls that read-only mode keeps are added for both suffixes; the read-only test
        // shows Btn_OuvOportu and Btn_FchEdcOportu still visible.
        s.keptInReadOnly = SubRecordSpec::keptInReadOnly(QStringLiteral("Oportu")) + SubRecordSpec::keptInReadOnly(QStringLiteral("Lucro"));
        screen = std::make_unique<RecordScreen>();
        screen->FormCreate(std::move(bd), std::move(s));

        SubRecordSpec e;
        // The suffix names the buttons, panel, status label and navigator (Btn_IncOportu,
        // Pnl_EdcOportu, LBL_STSOportu, Nvg_Oportu), and gridName gives GRD_OPORTU.
        e.suffix = QStringLiteral("Oportu");
        e.tabName = QStringLiteral("Tab_Oportu");
        e.tabCaption = QStringLiteral("Oportunidades");
        e.gridName = QStringLiteral("OPORTU");
        e.dataset = culto->Qry_Consulta();
        e.table = QStringLiteral("OPORCULTO");
        e.key = QStringLiteral("CDOPORCULTO");
        e.link = QStringLiteral("CDCULTO");
        e.nounOpen = QStringLiteral("Oportunidade");
        e.msgNoRowToChange = QStringLiteral("Não há Oportunidade selecionada para alteração !!!");
        e.msgNoRowToDelete = QStringLiteral("Não há Oportunidade selecionada para Apagar !!!");
        e.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar essa Oportunidade selecionada ???");
        // With this set, Incluir on a screen with no service shows the screen's msgRecordCheck and
        // opens nothing.
        e.checkBeforeInsert = true;
        // A new row's MEMBRO is copied from the user's PARAMCULTOS row; a blank default of spaces
        // ends up as an empty field.
        e.defaults = {DefaultCopy{QStringLiteral("MEMBRO"), {}, false, nullptr}};
        e.firstRow = QStringLiteral("Edr_ORADOR");
        if (o.validateOrador)
            e.validate = [this] {
                return culto->Qry_Consulta()->fieldByName(QStringLiteral("ORADOR")).asString().isEmpty()
                    ? QStringLiteral("Informe o Orador !!!") : QString();
            };
        // Fields and captions are paired by position; only filled fields are spoken, each as its
        // caption followed by its value.
        e.readAloudFields = {QStringLiteral("ORADOR"), QStringLiteral("MEMBRO"), QStringLiteral("PLVOPOR"), QStringLiteral("TEMPO")};
        e.readAloudCaptions = {QStringLiteral("Orador"), QStringLiteral("Faz Parte dos Membros"), QStringLiteral("Palavra da Oportunidade"),
                               QStringLiteral("Tempo Usado")};
        e.images = &images;
        e.columns = {{QStringLiteral("Orador"), QStringLiteral("ORADOR"), ValueType::String, 200},
                     {QStringLiteral("É Membro"), QStringLiteral("MEMBRO"), ValueType::String, 180, ColumnEditor::ImageCombo, SimNao}};
        RecordEditorPage page;
        page.caption = QStringLiteral("Oportunidade");
        page.name = QStringLiteral("VGR_OPORTUNIDADE");
        page.items = {EditorItem::category(QStringLiteral("Ctr_OPortu"), QStringLiteral("Oportunidade")),
                      EditorRow(QStringLiteral("Orador"), QStringLiteral("ORADOR")),
                      [] {
                          // An immediately invoked lambda lets this one row take a name other than
                          // the Edr_ plus field name the others get.
                          EditorRow r(QStringLiteral("É Membro"), QStringLiteral("MEMBRO"), EditorKind::ImageCombo, SimNao);
                          r.name = QStringLiteral("Edr_MEMBROOPOR");
                          return r;
                      }(),
                      EditorRow(QStringLiteral("Palavra da Oportunidade"), QStringLiteral("PLVOPOR")),
                      EditorRow(QStringLiteral("Tempo da Oportunidade"), QStringLiteral("TEMPO")),
                      EditorRow(QStringLiteral("Obs. Da Oportunidade"), QStringLiteral("OBSOPO"), EditorKind::Memo)};
        e.pages = {page};
        oportu = new SubRecordEditor(screen.get(), e);

        SubRecordSpec l;
        l.suffix = QStringLiteral("Lucro");
        l.tabName = QStringLiteral("Tab_Receita");
        l.tabCaption = QStringLiteral("Receita");
        l.dataset = culto->Qry_Pesquisa();
        l.table = QStringLiteral("LUCROCULTO");
        l.key = QStringLiteral("CDLUCROCULTO");
        l.link = QStringLiteral("CDCULTO");
        l.nounOpen = QStringLiteral("Receita");
        // singleRow removes Incluir and Apagar; Alterar inserts the service's row the first time
        // and edits it afterwards.
        l.singleRow = true;
        // Evaluated at insert time: the login's church and today's date from the fixed clock,
        // 2026-03-14.
        l.fixedValues = {{QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }},
                         {QStringLiteral("DT_ENTRADA"), [] { return QVariant(Clock::today()); }}};
        l.columns = {{QStringLiteral("Total"), QStringLiteral("VL_TOTAL"), ValueType::Currency, 100, ColumnEditor::Currency}};
        l.pages = {RecordEditorPage{QStringLiteral("Receita"), QStringLiteral("VGR_LUCRO"), nullptr, 180,
                                    {EditorRow(QStringLiteral("Dízimos"), QStringLiteral("VL_DIZIMO"), EditorKind::Currency),
                                     EditorRow(QStringLiteral("Obs. Gerais"), QStringLiteral("OBS_GERAIS"), EditorKind::Memo)}}};
        lucro = new SubRecordEditor(screen.get(), l);

        // Access is set after both editors exist and before the screen is shown.
        screen->Acesso = o.acesso;
        showActive(screen.get(), QSize(900, 700));
    }
    ~Culto()
    {
        // The screen goes before every other member, while the connection, recorders and image
        // list it uses still exist.
        screen.reset();
    }

    QPushButton *btn(const QString &name) const { return screen->findChild<QPushButton *>(name); }
    void click(const QString &name) { clickEnabled(btn(name), name); }
    // Showing an editor's tab is what loads the current service's rows into its dataset.
    void showTab(SubRecordEditor *e) { screen->pages()->setCurrentIndex(e->tabIndex()); }
    // The texts of every dialog requested so far, in order.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : dialogs.requests)
            out.append(r.text);
        return out;
    }
    int count(const QString &sql) { return church->scalar(sql).toInt(); }

    // Members are built in declaration order, so the fixed clock, installation, dialog and speech
    // recorders exist before the constructor body builds the screen.
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 30))};
    TestInstallation inst;
    ScriptedDialogs dialogs;
    RecordingSpeechEngine speech;
    ImageList images;
    Connection *church = nullptr;
    TCulto *culto = nullptr;
    SubRecordEditor *oportu = nullptr, *lucro = nullptr;
    QStringList errors;
    // Errors reported during a test are collected into errors, and several tests require it to
    // stay empty.
    ErrorCollector collector{errors};
    std::unique_ptr<RecordScreen> screen;
};

// Services 000001 and 000002; Opor3 belongs to the first service and Opor7 to the second, and
// Opor3 has no MEMBRO.
const QString Culto1 = QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO) VALUES ('000001', 'Culto de Domingo')");
const QString Culto2 = QStringLiteral("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO) VALUES ('000002', 'Culto de Quarta')");
const QString Opor7 = QStringLiteral(
    "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR, MEMBRO, PLVOPOR) VALUES ('000007', '000002', 'Pr. Paulo', 'Sim', 'Salmo 23')");
const QString Opor3 = QStringLiteral(
    "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR, PLVOPOR, TEMPO) VALUES ('000003', '000001', 'Irmã Rute', 'João 3:16', '10 min')");

} // namespace

class TestSubRecordEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buildsItsTabWithTheSuffixedNames()
    {
        // The braces build an Options whose rows list holds only Culto1.
        Culto c({{Culto1}});
        SubRecordEditor &e = *c.oportu;
        QCOMPARE(c.screen->pages()->tabText(e.tabIndex()), QString("Oportunidades"));
        QCOMPARE(e.page()->objectName(), QString("Tab_Oportu"));
        QCOMPARE(e.grid()->objectName(), QString("GRD_OPORTU"));
        QCOMPARE(e.panel()->objectName(), QString("Pnl_EdcOportu"));
        QCOMPARE(e.statusLabel()->objectName(), QString("LBL_STSOportu"));
        QCOMPARE(e.navigator()->objectName(), QString("Nvg_Oportu"));
        QCOMPARE(e.editor()->objectName(), QString("VGR_OPORTUNIDADE"));
        for (const char *n : {"Btn_IncOportu", "Btn_AltOportu", "Btn_ApgOportu", "Btn_GrvOportu", "Btn_CancOportu", "Btn_OuvOportu",
                              "Btn_FchEdcOportu"})
            QVERIFY2(c.btn(QLatin1String(n)), n);
        // Captions start with a space.
        QCOMPARE(c.btn("Btn_IncOportu")->text(), QString(" Incluir"));
        QCOMPARE(c.btn("Btn_OuvOportu")->toolTip(), QString("Ouvir Dados"));
        // The panel and Gravar stay hidden until an edit opens them.
        QVERIFY(e.panel()->isHidden());
        QVERIFY(c.btn("Btn_GrvOportu")->isHidden());
        // The single-row variant has neither Incluir nor Apagar.
        QVERIFY(!c.btn("Btn_IncLucro"));
        QVERIFY(!c.btn("Btn_ApgLucro"));
        QVERIFY(c.btn("Btn_AltLucro"));
    }

    void insertWithoutOwnerWarnsAndOpensNothing()
    {
        // No service rows exist, so the owner check warns, and neither the panel nor the screen's
        // editing state changes.
        Culto c;
        c.showTab(c.oportu);
        c.click("Btn_IncOportu");
        QCOMPARE(c.messages(), QStringList{"Não há Culto cadastrado para esta operação !!!"});
        QVERIFY(c.oportu->panel()->isHidden());
        QVERIFY(c.btn("Btn_IncOportu")->isEnabled());
        QVERIFY(!c.screen->Alterando());
    }

    void insertTakesKeyLinkAndTheUsersDefault_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("membro");
        QTest::newRow("default Sim") << "Sim" << "Sim";
        // A default made only of spaces gives an empty MEMBRO.
        QTest::newRow("blank default") << "   " << "";
    }
    void insertTakesKeyLinkAndTheUsersDefault()
    {
        QFETCH(QString, padrao);
        QFETCH(QString, membro);
        Options o;
        o.rows = {Culto1, Culto2, Opor7};
        o.membroDefault = padrao;
        Culto c(o);
        c.showTab(c.oportu);
        Dataset *ds = c.culto->Qry_Consulta();
        QCOMPARE(ds->recordCount(), 0); // the first service has none; keys count over the whole table
        c.click("Btn_IncOportu");
        QCOMPARE(ds->state(), Dataset::State::Insert);
        // The largest key in the whole table is Opor7's 000007, under service 000002, so the new
        // key is 000008 while the link is the current service, 000001.
        QCOMPARE(ds->fieldByName("CDOPORCULTO").asString(), QString("000008"));
        QCOMPARE(ds->fieldByName("CDCULTO").asString(), QString("000001"));
        QCOMPARE(ds->fieldByName("MEMBRO").asString(), membro);
        QCOMPARE(c.oportu->statusLabel()->text(), QString("Inserindo Oportunidade"));
        QVERIFY(!c.oportu->panel()->isHidden());
        QVERIFY(c.oportu->editor()->isCellWritable("Edr_ORADOR"));

        // Every cycle of the screen shares the editing state.
        QVERIFY(c.screen->Alterando());
        // While one editor edits, the screen's own Incluir is disabled too, along with this
        // editor's read-aloud, close, navigator and grid.
        QVERIFY(!c.btn("Btn_IncOportu")->isEnabled());
        QVERIFY(!c.btn("Btn_Incluir")->isEnabled());
        QVERIFY(!c.btn("Btn_OuvOportu")->isEnabled());
        QVERIFY(!c.btn("Btn_FchEdcOportu")->isEnabled());
        QVERIFY(c.btn("Btn_GrvOportu")->isVisible());
        QVERIFY(!c.oportu->navigator()->isEnabled());
        QVERIFY(!c.oportu->grid()->isEnabled());
        // Changing tab during the edit is refused, and so is closing the screen.
        c.screen->pages()->setCurrentIndex(0);
        QCOMPARE(c.screen->pages()->currentIndex(), c.oportu->tabIndex());
        c.screen->close();
        QVERIFY(c.screen->isVisible());

        c.oportu->editor()->setCellText("Edr_ORADOR", "Pr. Marcos");
        c.click("Btn_GrvOportu");
        // The save writes key, link and the typed speaker in a single row.
        QCOMPARE(c.count("SELECT COUNT(*) FROM OPORCULTO WHERE CDOPORCULTO = '000008' AND CDCULTO = '000001' AND ORADOR = 'Pr. Marcos'"), 1);
        QCOMPARE(c.oportu->statusLabel()->text(), QString("Consultando Oportunidade"));
        QVERIFY(!c.oportu->panel()->isHidden()); // the panel stays open, read-only, on the stored row
        QVERIFY(!c.oportu->editor()->isCellWritable("Edr_ORADOR"));
        QVERIFY(!c.screen->Alterando());
        QVERIFY(c.btn("Btn_Incluir")->isEnabled());
        QVERIFY(c.btn("Btn_GrvOportu")->isHidden());
        QVERIFY(c.oportu->navigator()->isEnabled());
        // After the save, focus returns to the editor's Incluir button.
        QVERIFY(c.btn("Btn_IncOportu")->hasFocus());
        QVERIFY(c.errors.isEmpty());
    }

    void cancelDropsTheNewRow()
    {
        Culto c({{Culto1}});
        c.showTab(c.oportu);
        c.click("Btn_IncOportu");
        c.oportu->editor()->setCellText("Edr_ORADOR", "Ninguém");
        // Cancel removes the unsaved row from the dataset and writes nothing to the table.
        c.click("Btn_CancOportu");
        QCOMPARE(c.culto->Qry_Consulta()->recordCount(), 0);
        QCOMPARE(c.count("SELECT COUNT(*) FROM OPORCULTO"), 0);
        QVERIFY(!c.screen->Alterando());
        QVERIFY(c.btn("Btn_IncOportu")->isEnabled());
    }

    void emptyListWarnsOnChangeAndDelete()
    {
        Culto c({{Culto1}});
        c.showTab(c.oportu);
        c.click("Btn_AltOportu");
        c.click("Btn_ApgOportu");
        // With no rows, Alterar and Apagar each warn once with their own message under the caption
        // " Atenção", and the panel stays shut.
        QCOMPARE(c.messages(), (QStringList{"Não há Oportunidade selecionada para alteração !!!",
                                            "Não há Oportunidade selecionada para Apagar !!!"}));
        for (const auto &r : c.dialogs.requests)
            QCOMPARE(r.caption, QString(" Atenção"));
        QVERIFY(c.oportu->panel()->isHidden());
    }

    void changeEditsTheCurrentRow()
    {
        Culto c({{Culto1, Opor3}});
        c.showTab(c.oportu);
        c.click("Btn_AltOportu");
        // Alterar puts the current row into edit, and the save writes only to that key.
        QCOMPARE(c.culto->Qry_Consulta()->state(), Dataset::State::Edit);
        QCOMPARE(c.oportu->statusLabel()->text(), QString("Editando Oportunidade"));
        c.oportu->editor()->setCellText("Edr_TEMPO", "15 min");
        c.click("Btn_GrvOportu");
        QCOMPARE(c.church->scalar("SELECT TEMPO FROM OPORCULTO WHERE CDOPORCULTO = '000003'").toString(), QString("15 min"));
    }

    void refusedSaveStaysInEditing()
    {
        Options o;
        o.rows = {Culto1};
        o.validateOrador = true;
        Culto c(o);
        c.showTab(c.oportu);
        c.click("Btn_IncOportu");
        // The check refuses the empty speaker: the row stays in insert, the screen keeps editing,
        // and nothing reaches the table until the field is filled.
        c.click("Btn_GrvOportu");
        QCOMPARE(c.messages(), QStringList{"Informe o Orador !!!"});
        QCOMPARE(c.culto->Qry_Consulta()->state(), Dataset::State::Insert);
        QVERIFY(c.screen->Alterando());
        QVERIFY(c.btn("Btn_GrvOportu")->isVisible());
        c.oportu->editor()->setCellText("Edr_ORADOR", "Pr. Marcos");
        c.click("Btn_GrvOportu");
        QCOMPARE(c.count("SELECT COUNT(*) FROM OPORCULTO"), 1);
    }

    void deleteAsksAndRemovesOnlyThatRow()
    {
        Culto c({{Culto1, Culto2, Opor3, Opor7}});
        c.showTab(c.oportu);
        // Scripted answers: No keeps both rows; Yes removes only the current row, service 000001's
        // Opor3, leaving 000007 and both services.
        c.dialogs.answers = {DialogLayer::No};
        c.click("Btn_ApgOportu");
        QCOMPARE(c.count("SELECT COUNT(*) FROM OPORCULTO"), 2);
        QCOMPARE(c.dialogs.requests.last().text, QString("Deseja realmente apagar essa Oportunidade selecionada ???"));
        // The question offers exactly the Yes and No buttons.
        QCOMPARE(c.dialogs.requests.last().buttons, int(DialogLayer::Yes | DialogLayer::No));
        c.dialogs.answers = {DialogLayer::Yes};
        c.click("Btn_ApgOportu");
        QCOMPARE(c.count("SELECT COUNT(*) FROM OPORCULTO"), 1);
        QCOMPARE(c.count("SELECT COUNT(*) FROM OPORCULTO WHERE CDOPORCULTO = '000007'"), 1);
        QCOMPARE(c.count("SELECT COUNT(*) FROM CULTOS"), 2);
    }

    void tabShowsTheCurrentOwnersRows()
    {
        Culto c({{Culto1, Culto2, Opor3, Opor7}});
        c.showTab(c.oportu);
        // Only service 000001's single opportunity is shown, not the other service's.
        QCOMPARE(c.culto->Qry_Consulta()->recordCount(), 1);
        QCOMPARE(c.culto->Qry_Consulta()->fieldByName("ORADOR").asString(), QString("Irmã Rute"));
        c.screen->pages()->setCurrentIndex(0);
        // Moving the main dataset on the first tab and coming back reloads the rows for service
        // 000002.
        c.screen->mainDataset()->next();
        c.showTab(c.oportu);
        QCOMPARE(c.culto->Qry_Consulta()->fieldByName("ORADOR").asString(), QString("Pr. Paulo"));
    }

    void doubleClickOpensThePanelForReading()
    {
        Culto c({{Culto1, Opor3}});
        c.showTab(c.oportu);
        // A double-click opens the panel read-only at the height EditPanel::openHeight gives for
        // the screen's height.
        c.oportu->GRVDblClick();
        QVERIFY(!c.oportu->panel()->isHidden());
        QCOMPARE(c.oportu->panel()->height(), EditPanel::openHeight(c.screen->height()));
        QCOMPARE(c.oportu->statusLabel()->text(), QString("Consultando Oportunidade"));
        QVERIFY(!c.oportu->editor()->isCellWritable("Edr_ORADOR"));
        QCOMPARE(c.oportu->editor()->cellText("Edr_ORADOR"), QString("Irmã Rute"));
        c.click("Btn_FchEdcOportu");
        QVERIFY(c.oportu->panel()->isHidden());
    }

    void readAloudSpeaksTheFilledFields()
    {
        Culto c({{Culto1, Opor3}});
        c.showTab(c.oportu);
        c.oportu->GRVDblClick();
        c.click("Btn_OuvOportu");
        // Opor3 has no MEMBRO, so its caption is skipped; each filled field is spoken as its
        // caption and then its value.
        QCOMPARE(c.speech.texts(), (QStringList{"Orador", "Irmã Rute", "Palavra da Oportunidade", "João 3:16", "Tempo Usado", "10 min"}));
    }

    void singleRowVariantInsertsOnceThenEdits()
    {
        Culto c({{Culto1}});
        c.showTab(c.lucro);
        Dataset *ds = c.culto->Qry_Pesquisa();
        // With no income row for the service, Alterar inserts: key 000001, since the table is
        // empty, plus the link and the two fixed values.
        c.click("Btn_AltLucro");
        QCOMPARE(ds->state(), Dataset::State::Insert);
        QCOMPARE(ds->fieldByName("CDLUCROCULTO").asString(), QString("000001"));
        QCOMPARE(ds->fieldByName("CDCULTO").asString(), QString("000001"));
        QCOMPARE(ds->fieldByName("CDIGREJA").asString(), QString("001"));
        QCOMPARE(ds->fieldByName("DT_ENTRADA").asDate(), QDate(2026, 3, 14));
        // Amounts are typed with a decimal comma; the stored value reads back as 175.5000.
        c.lucro->editor()->setCellText("Edr_VL_DIZIMO", "150,00");
        c.click("Btn_GrvLucro");
        QVERIFY(c.btn("Btn_AltLucro")->hasFocus());
        c.click("Btn_AltLucro");
        QCOMPARE(ds->state(), Dataset::State::Edit);
        c.lucro->editor()->setCellText("Edr_VL_DIZIMO", "175,50");
        c.click("Btn_GrvLucro");
        // Only one row exists after both saves, because the second Alterar edited the stored row.
        QCOMPARE(c.count("SELECT COUNT(*) FROM LUCROCULTO"), 1);
        QCOMPARE(c.church->scalar("SELECT CAST(VL_DIZIMO AS VARCHAR(20)) FROM LUCROCULTO").toString(), QString("175.5000"));
    }

    // The edit panel's slide lets events through; a window activation arriving then (the screen coming back
    // to the front, or shown moments before) must leave the buttons of the edit that is starting.
    void activationDuringTheSlideKeepsTheEditingButtons_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("save");
        QTest::newRow("register insert") << QString() << QString("Btn_Incluir") << QString("Btn_Gravar");
        QTest::newRow("register change") << QString() << QString("Btn_Alterar") << QString("Btn_Gravar");
        QTest::newRow("sub-record insert") << QString("Oportu") << QString("Btn_IncOportu") << QString("Btn_GrvOportu");
        QTest::newRow("single row") << QString("Lucro") << QString("Btn_AltLucro") << QString("Btn_GrvLucro");
    }

    void activationDuringTheSlideKeepsTheEditingButtons()
    {
        QFETCH(QString, tab);
        QFETCH(QString, start);
        QFETCH(QString, save);
        Culto c({{Culto1}});
        if (tab == QLatin1String("Oportu"))
            c.showTab(c.oportu);
        else if (tab == QLatin1String("Lucro"))
            c.showTab(c.lucro);
        // The activation is posted, not sent, so it arrives while the click's panel slide is
        // processing events; the buttons must still show the edit that is starting.
        QCoreApplication::postEvent(c.screen.get(), new QEvent(QEvent::WindowActivate));
        c.click(start);
        QVERIFY(c.screen->Alterando());
        QVERIFY(!c.btn(start)->isEnabled());
        QVERIFY(c.btn(save)->isEnabled());
        c.click(save);
        QVERIFY(!c.screen->Alterando());
        QVERIFY(c.btn(start)->isEnabled());
        QVERIFY(c.errors.isEmpty());
    }

    void readOnlyModeLeavesOnlyReadingAndClosing()
    {
        Options o;
        o.rows = {Culto1, Opor3};
        // Access 1 is read-only: every button that starts or saves an edit is hidden, the
        // single-row editor's Alterar included.
        o.acesso = 1;
        Culto c(o);
        c.showTab(c.oportu);
        for (const char *hidden : {"Btn_IncOportu", "Btn_AltOportu", "Btn_ApgOportu", "Btn_GrvOportu", "Btn_CancOportu", "Btn_AltLucro"})
            QVERIFY2(c.btn(QLatin1String(hidden))->isHidden(), hidden);
        c.oportu->GRVDblClick();
        QVERIFY(c.btn("Btn_OuvOportu")->isVisible());
        QVERIFY(c.btn("Btn_FchEdcOportu")->isVisible());
        // Calling the slots directly also leaves the dataset browsing and shows no dialog.
        c.oportu->Btn_IncClick();
        c.oportu->Btn_AltClick();
        c.oportu->Btn_ApgClick();
        QCOMPARE(c.culto->Qry_Consulta()->state(), Dataset::State::Browse);
        QVERIFY(c.dialogs.requests.isEmpty());
        c.click("Btn_OuvOportu");
        // Reading aloud still works in read-only mode.
        QVERIFY(!c.speech.texts().isEmpty());
    }
};

// A full application object is needed for the widgets the screen builds.
QTEST_MAIN(TestSubRecordEditor)
#include "TestSubRecordEditor.moc"
