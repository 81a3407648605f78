// A small demonstration register (DEMO with its companion DEMOINFO and its child rows DEMOITEM) on the
// record screen, driven through its real buttons: the edit cycle with its keys, defaults and messages,
// read-only mode, the refused tab change and close, the delete cascade, the copy menu, read-aloud, export
// and print hooks.
#include "ScreenTest.h"
#include "core/Cls_BD.h"
#include "core/Cls_Voz.h"
#include "core/RecordScreen.h"
#include "core/Prj_Skin.h"
#include "core/Unt_Exporta.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "platform/os/Clock.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/speech/Voice.h"
#include "platform/ui/Callout.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PageGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <stdexcept>

namespace {

// The tables every Demo creates. DEMO's key is five characters wide and DEMOINFO's four, so the
// first new keys come out as "00001" and "0001". RESPONSAVEL being NOT NULL and CDIGREJA being
// VARCHAR(3) give the tests two ways to make the database refuse a save. DEMOTRAVA's foreign key
// makes a DEMOITEM row that it references impossible to delete, which is how
// aFailedCascadeDeletesNothing breaks the cascade halfway. PARADEMO holds one row of defaults per
// user, keyed by CDUSUARIO.
const char *DemoSchema = R"(
CREATE TABLE DEMO (CDDEMO VARCHAR(5) NOT NULL, IDENTIFICACAO VARCHAR(60), RESPONSAVEL VARCHAR(40) NOT NULL,
  DATA_INI DATE, VALOR NUMERIC(15,2), LOC_REALIZADO VARCHAR(20), QTD_DIAS INTEGER, OBSERVACAO BLOB SUB_TYPE TEXT,
  CDIGREJA VARCHAR(3), CONSTRAINT PK_DEMO PRIMARY KEY (CDDEMO));
CREATE TABLE DEMOINFO (CDDEMOINFO VARCHAR(4) NOT NULL, CDDEMO VARCHAR(5), DECORADO VARCHAR(3), OBS_DEC VARCHAR(100),
  CONSTRAINT PK_DEMOINFO PRIMARY KEY (CDDEMOINFO));
CREATE TABLE DEMOITEM (CDITEM VARCHAR(5) NOT NULL, CDDEMO VARCHAR(5), NOME VARCHAR(30),
  CONSTRAINT PK_DEMOITEM PRIMARY KEY (CDITEM));
CREATE TABLE DEMOTRAVA (CDTRAVA VARCHAR(5) NOT NULL, CDITEM VARCHAR(5),
  CONSTRAINT PK_DEMOTRAVA PRIMARY KEY (CDTRAVA), CONSTRAINT FK_DEMOTRAVA FOREIGN KEY (CDITEM) REFERENCES DEMOITEM (CDITEM));
CREATE TABLE PARADEMO (CDUSUARIO VARCHAR(5) NOT NULL, LOC_REALIZADO VARCHAR(20), QTD_DIAS INTEGER, DECORADO VARCHAR(3),
  CONSTRAINT PK_PARADEMO PRIMARY KEY (CDUSUARIO));
)";

// The stored value is the caption text itself: PARADEMO and TwoRows1 hold 'Templo', and the editor
// shows "Templo". The second list pairs a number with each caption by position.
const FixedList LocRealiz{{QStringLiteral("Igreja"), QStringLiteral("Templo"), QStringLiteral("Casa")}, {0, 1, 2}};
// DEMOINFO.DECORADO stores these captions as text ("Sim" in Info1, "Não" after a save). Its
// numbers 3 and 4 continue after LocRealiz's 0 to 2, so the two lists use five numbers between
// them, the same count as ImageList::marks(5) in Demo.
const FixedList LogicoSN{{QStringLiteral("Sim"), QStringLiteral("Não")}, {3, 4}};

// It lives at namespace scope, so one test's close empties it for the next. Each Demo sets it back
// to "00001" so that no test depends on the order the tests run in.
QString IdDemo; // a navigation id the screen clears on close

// The data object the screen drives. Qry_Geral holds the DEMO list and Qry_Geral2 holds the
// DEMOINFO companion. Demo loads both, then hands the object to the screen, which owns it from
// FormCreate until it is closed.
class TDemo : public TBd
{
public:
    explicit TDemo(TConexao *c) : TBd(c) {}
    // Key order makes row positions predictable: setRecNo(1) lands on "00002", and first() lands
    // on "00001".
    void CarregaDemo() { carrega(Qry_Geral(), QStringLiteral("SELECT * FROM DEMO ORDER BY CDDEMO")); }
    // Demo opens it with no code. While browsing, the screen keeps the companion on the current
    // main row, which doubleClickShowsTheRowForReading checks by moving to "00002" and seeing an
    // empty OBS_DEC.
    void CarregaInfo(const QString &codigo)
    {
        carrega(Qry_Geral2(), QStringLiteral("SELECT * FROM DEMOINFO WHERE CDDEMO = :CDDEMO"), {{QStringLiteral("CDDEMO"), codigo}});
    }
};

// Per-test settings for Demo. The defaults give a full-access screen with variant A, a PARADEMO
// row for the user, and the record check before printing.
struct Options
{
    QStringList rows;   // INSERT statements run before the screen opens
    // Copied into RecordScreen::Acesso once the screen and its extra buttons exist.
    // readOnlyModeKeepsOnlyTheListedButtons uses 1 for read-only mode.
    int acesso = 0;
    // Passed on as the spec's keyFilter, which every grid and editor of the screen must then
    // carry.
    KeyFilter::Variant variant = KeyFilter::Variant::A;
    // When false, aUserWithoutDefaultsGetsNone expects no field defaults and expects voice and
    // rate 0, even though the CADPARAMETRO row is still written.
    bool parametros = true; // the user has a PARADEMO row
    // RecordCheck answers Imprimir on an empty list with msgRecordCheck. SilentWhenEmpty shows
    // nothing and does not call the print hook.
    RecordScreenSpec::PrintCheck printCheck = RecordScreenSpec::PrintCheck::RecordCheck;
    // Both are passed to RecordScreen::setLogin. Per skinAppliesOnlyWithItsSwitch, the skin is
    // applied only when usaSkin is "S", and not for "N" or an empty value.
    QString skin, usaSkin;
};

// The demonstration register.
class Demo
{
public:
    // The steps run in a fixed order. Schema, parameters and extra rows go in first, then the
    // login and the export hook are set, and only then is the screen built, so its first load
    // already sees every row. The member fields listed further down are constructed before this
    // body runs, so the fixed clock and the scripted dialogs are in place before the screen
    // exists.
    explicit Demo(const Options &o = {}) : images(ImageList::marks(5))
    {
        TConexao &c = inst.conexao();
        church = c.Conexao;
        Script(church).run(QString::fromUtf8(DemoSchema));
        // The row is deleted first so that the insert is the only CADPARAMETRO row for user
        // '00007'. Voice 2 and rate -3 are the values that opensWithItsComponentsAndDefaults and
        // readAloudExportAndPrint expect.
        church->execute(QStringLiteral("DELETE FROM CADPARAMETRO WHERE CDUSUARIO = '00007'"));
        church->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, VELOCVOZ) VALUES ('00007', 2, -3)"));
        // This row drives the defaults on Incluir. 'Templo' is applied to LOC_REALIZADO. QTD_DIAS
        // is NULL but is still set to 0, because a number default always applies. DECORADO is
        // three spaces, which counts as blank, so the companion's field stays null.
        if (o.parametros)
            church->execute(QStringLiteral("INSERT INTO PARADEMO VALUES ('00007', 'Templo', NULL, '   ')"));
        // These run after the parameter rows and before the data object loads, so the screen opens
        // on them.
        for (const QString &sql : o.rows)
            church->execute(sql);
        // The user is '00007' and the church is '001'. The CDIGREJA fixed value reads the church
        // back through RecordScreen::login(), which is why saved rows store "001".
        RecordScreen::setLogin({&c, QStringLiteral("00007"), QStringLiteral("001"), o.skin, o.usaSkin});
        // The factory replaces the real export popup. It records each request and returns a plain
        // frame with a fixed name and size. It captures this, so the destructor clears it.
        // exportOpensTheGridExportPopup clears it too, to reach the real TFrma_Exporta.
        RecordScreen::setExportFactory([this](const ExportRequest &r) {
            requests.append(r);
            auto *frame = new QWidget;
            frame->setObjectName(QStringLiteral("Frma_Teste"));
            frame->setFixedSize(143, 254);
            return frame;
        });

        // demo keeps a raw pointer to the object the screen takes over. It is only usable while
        // the screen still holds the object, and closing the screen releases it.
        auto bd = std::make_unique<TDemo>(&c);
        bd->CarregaDemo();
        bd->CarregaInfo(QString());
        demo = bd.get();
        IdDemo = QStringLiteral("00001");

        RecordScreenSpec s;
        s.caption = QStringLiteral("Demonstração");
        s.table = QStringLiteral("DEMO");
        s.key = QStringLiteral("CDDEMO");
        s.noun = QStringLiteral("Demo");
        // The main dataset is the loaded DEMO list. Its current row gives Codigo() and is the row
        // that Alterar, Apagar and read-aloud act on.
        s.main = bd->Qry_Geral();
        // Each entry gives the companion dataset, its table, its own key and the field that links
        // it to the main key. On Incluir, the companion gets the next value of its own key at that
        // key's width, and the link field gets the main row's key.
        s.companions = {{bd->Qry_Geral2(), QStringLiteral("DEMOINFO"), QStringLiteral("CDDEMOINFO"), QStringLiteral("CDDEMO")}};
        // The record check message serves both Imprimir and read-aloud on an empty list. Exportar
        // uses the screen's own "Não há Registros para esta operação !!!" instead.
        s.msgNoRowToChange = QStringLiteral("Não há Demo selecionada para alteração !!!");
        s.msgNoRowToDelete = QStringLiteral("Não há Demo selecionado para apagar !!!");
        s.msgDeleteQuestion = QStringLiteral("Deseja realmente apagar o Demo selecionado ???");
        s.msgRecordCheck = QStringLiteral("Não há Demo cadastrado para esta operação !!!");
        // A value of only spaces counts as missing: failedValidationChangesNothing types "   " and
        // gets this message.
        s.required = {{QStringLiteral("IDENTIFICACAO"), QStringLiteral("É obrigatório informar a Identificação !!!")}};
        // The ImageList is a member of Demo, and the destructor resets the screen first, so the
        // list outlives every use the screen makes of it.
        s.images = &images;
        // Each entry gives caption, field, value type and width, and optionally an editor and its
        // list. The grid names each column "Col_" plus the field, so the fifth column is
        // Col_LOC_REALIZADO. The Currency column displays 1234.56 as "R$ 1.234,56", as the copy
        // menu test shows.
        s.columns = {{QStringLiteral("Código"), QStringLiteral("CDDEMO"), ValueType::String, 90},
                     {QStringLiteral("Demo"), QStringLiteral("IDENTIFICACAO"), ValueType::String, 240},
                     {QStringLiteral("Data de Início"), QStringLiteral("DATA_INI"), ValueType::DateTime, 90},
                     {QStringLiteral("Valor"), QStringLiteral("VALOR"), ValueType::Currency, 90, ColumnEditor::Currency},
                     {QStringLiteral("Local Realizado"), QStringLiteral("LOC_REALIZADO"), ValueType::String, 120,
                      ColumnEditor::ImageCombo, LocRealiz}};
        // The key is filled in by the screen on Incluir, so its row stays unwritable even while
        // inserting.
        EditorRow codigo(QStringLiteral("Código"), QStringLiteral("CDDEMO"));
        codigo.readOnly = true;
        // The first page becomes editor 0. The screen names it "VGR_" plus the table, and names
        // each of its rows "Edr_" plus the field, which is how the tests address the cells.
        RecordEditorPage principal;
        principal.caption = QStringLiteral("Demo");
        principal.headerWidth = 130;
        principal.items = {EditorItem::category(QStringLiteral("Ctr_Demo"), QStringLiteral("Demo")),
                           codigo,
                           EditorRow(QStringLiteral("Demo"), QStringLiteral("IDENTIFICACAO")),
                           EditorRow(QStringLiteral("Responsável"), QStringLiteral("RESPONSAVEL")),
                           EditorRow(QStringLiteral("Data de Início"), QStringLiteral("DATA_INI"), EditorKind::Date),
                           EditorRow(QStringLiteral("Valor"), QStringLiteral("VALOR"), EditorKind::Currency),
                           EditorRow(QStringLiteral("Local Realizado"), QStringLiteral("LOC_REALIZADO"), EditorKind::ImageCombo, LocRealiz),
                           EditorRow(QStringLiteral("Quantidade de Dias"), QStringLiteral("QTD_DIAS"), EditorKind::Integer),
                           EditorRow(QStringLiteral("Observações"), QStringLiteral("OBSERVACAO"), EditorKind::Memo)};
        // The name lets Demo::info() find this editor. The page's rows read and write the
        // companion dataset, not the main one.
        RecordEditorPage outras;
        outras.caption = QStringLiteral("Outras Informações");
        outras.name = QStringLiteral("VGR_INFORMA");
        outras.dataset = bd->Qry_Geral2();
        outras.headerWidth = 220;
        outras.items = {EditorItem::category(QStringLiteral("Ctr_InfoDemo"), QStringLiteral("Outras Informações")),
                        EditorRow(QStringLiteral("Ambiente Decorado"), QStringLiteral("DECORADO"), EditorKind::ImageCombo, LogicoSN),
                        EditorRow(QStringLiteral("Obs. Decoração"), QStringLiteral("OBS_DEC"), EditorKind::Memo)};
        // The order sets the tab indexes: the main page is tab 0, and "Outras Informações" is tab
        // 1.
        s.editorPages = {principal, outras};
        // Focus goes to this row when Incluir opens the editor and again when a required field
        // stops Gravar.
        s.firstEditRow = QStringLiteral("Edr_IDENTIFICACAO");
        // Defaults are read from this table's row for the logged-in user, and a new row gets none
        // when that row is absent.
        s.defaultsTable = QStringLiteral("PARADEMO");
        // The third member marks the numeric default, which applies even when the stored value is
        // NULL: QTD_DIAS becomes 0. The text defaults apply only when not blank. The fourth member
        // sends DECORADO to the companion dataset rather than the main one.
        s.defaults = {{QStringLiteral("LOC_REALIZADO")},
                      {QStringLiteral("QTD_DIAS"), {}, true},
                      {QStringLiteral("DECORADO"), {}, false, bd->Qry_Geral2()}};
        // These are evaluated on each Incluir, so DATA_INI takes the fixed clock's 2026-03-14 and
        // CDIGREJA takes the login's "001". They apply whether or not a PARADEMO row exists.
        s.fixedValues = {{QStringLiteral("DATA_INI"), [] { return QVariant(Clock::today()); }},
                         {QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }}};
        s.keyFilter = o.variant;
        // In read-only mode this added button stays visible next to the screen's Btn_FechaEdicao,
        // Btn_Ouvir and Btn_Sair, while Btn_Info is hidden.
        s.keptInReadOnly = {QStringLiteral("Btn_OuvirExtra")};
        // The fields and the captions pair up by position, and each caption is spoken before its
        // value. For TwoRows1 the speech is "Demo", "Retiro de Carnaval", "Responsável", "Pr.
        // José".
        s.readAloudFields = {QStringLiteral("IDENTIFICACAO"), QStringLiteral("RESPONSAVEL")};
        s.readAloudCaptions = {QStringLiteral("Demo"), QStringLiteral("Responsável")};
        // These three strings reach the ExportRequest, or the real export frame when no factory is
        // set. The trailing space of the base name is kept exactly.
        s.exportTitle = QStringLiteral("Exportar Grade de Demos");
        s.exportBaseName = QStringLiteral("GradeDemo ");
        s.exportLinkCaption = QStringLiteral("Grade de Demos");
        s.printCheck = o.printCheck;
        // The hook only counts calls, so the tests can tell when a print went through.
        s.print = [this](RecordScreen &) { ++prints; };
        // Apagar deletes the DEMOINFO rows and then the DEMOITEM rows that match CDDEMO, and then
        // the main row, all as one unit. When DEMOITEM fails, the DEMOINFO delete is undone as
        // well.
        s.cascade = {{QStringLiteral("DEMOINFO"), QStringLiteral("CDDEMO")}, {QStringLiteral("DEMOITEM"), QStringLiteral("CDDEMO")}};
        s.idsClearedOnClose = {&IdDemo};

        screen = std::make_unique<RecordScreen>();
        // FormCreate takes ownership of both the data object and the spec, so neither bd nor s may
        // be used after this line.
        screen->FormCreate(std::move(bd), std::move(s));
        screen->addButton(QStringLiteral("Btn_OuvirExtra"), {}, QStringLiteral("Ouvir Extra"), 10, [] {});
        screen->addButton(QStringLiteral("Btn_Info"), {}, QStringLiteral("Programação"), 10, [] {});
        // Buttons added to the editor show only while editing: browsingButtons expects
        // Btn_SelMembros hidden, and editingButtons expects it shown.
        screen->addEditorButton(0, QStringLiteral("Btn_SelMembros"), {}, QStringLiteral("Selecionar Membros Participantes"), 20,
                                [this] { ++selections; });
        // The page callback runs each time the tab is shown. It counts the showings and records
        // the current code, so the tests can tell a refused tab change from one that went through.
        second = new QWidget;
        screen->addPage(second, QStringLiteral("Tab_Itens"), QStringLiteral("Itens"), [this] {
            ++secondShown;
            secondCode = screen->Codigo();
        });
        // Every button, including the added ones, exists by this point. Read-only mode is then
        // expected to leave only the listed buttons visible.
        screen->Acesso = o.acesso;
        // The requested size only matters before the screen maximizes itself, which
        // opensWithItsComponentsAndDefaults checks.
        showActive(screen.get(), QSize(900, 700));
    }

    // The screen goes first, while everything it points into is still alive. The export factory is
    // cleared afterwards because its lambda captures this.
    ~Demo()
    {
        screen.reset();
        RecordScreen::setExportFactory(nullptr);
    }

    QPushButton *btn(const char *name) const { return screen->button(QLatin1String(name)); }
    // Buttons are found by object name, so a renamed button breaks every helper that uses this.
    void click(const char *name) { clickEnabled(btn(name), QLatin1String(name)); }
    RecordEditor *ed() const { return screen->editor(0); }
    RecordEditor *info() const { return screen->editor(QStringLiteral("VGR_INFORMA")); }
    QVariant db(const QString &sql) { return church->scalar(sql); }
    int count(const QString &table) { return church->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    // This is the state after opening, after Gravar and after Cancelar. It does not check
    // Btn_Imprimir, Btn_Ouvir or Btn_FechaEdicao, which depend on the data.
    bool browsingButtons() const
    {
        return btn("Btn_Incluir")->isEnabled() && btn("Btn_Alterar")->isEnabled() && btn("Btn_Apagar")->isEnabled()
            && btn("Btn_Exportar")->isEnabled() && btn("Btn_Sair")->isEnabled() && btn("Btn_Gravar")->isHidden()
            && btn("Btn_Cancelar")->isHidden() && btn("Btn_SelMembros")->isHidden() && screen->navigator()->isEnabled();
    }
    // While inserting or editing, only Gravar, Cancelar and the editor's own button stay usable,
    // and the navigator is off so the row cannot move.
    bool editingButtons() const
    {
        return !btn("Btn_Incluir")->isEnabled() && !btn("Btn_Alterar")->isEnabled() && !btn("Btn_Apagar")->isEnabled()
            && !btn("Btn_Exportar")->isEnabled() && !btn("Btn_Imprimir")->isEnabled() && !btn("Btn_Sair")->isEnabled()
            && !btn("Btn_FechaEdicao")->isEnabled() && !btn("Btn_Ouvir")->isEnabled() && btn("Btn_Gravar")->isVisible()
            && btn("Btn_Cancelar")->isVisible() && !btn("Btn_SelMembros")->isHidden() && !screen->navigator()->isEnabled();
    }
    // The texts of every dialog shown so far, in the order they were shown.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : dialogs.requests)
            out.append(r.text);
        return out;
    }

    // This is declared first, so it is constructed before the screen and destroyed after it.
    // Clock::today() therefore returns 2026-03-14 for the whole life of the screen.
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(10, 30))};
    TestInstallation inst;
    // Dialogs are answered from the scripted answers instead of blocking. Each request is kept
    // with its text, caption, icon and buttons.
    ScriptedDialogs dialogs;
    ImageList images;
    Connection *church = nullptr;
    TDemo *demo = nullptr;
    // This records what the screen asks to speak, with the voice and rate of each request, and
    // counts cancellations.
    RecordingSpeechEngine speech;
    QList<ExportRequest> requests;
    QStringList errors;
    // Database and cell errors land in errors rather than in a dialog. Each refused save or failed
    // cascade adds exactly one entry.
    ErrorCollector collector{errors};
    int prints = 0;
    int selections = 0;
    int secondShown = 0;
    QString secondCode;
    QWidget *second = nullptr;
    // This is declared last, so by default it would already be destroyed first. The destructor
    // still resets it explicitly, before clearing the export factory.
    std::unique_ptr<RecordScreen> screen;
};

// This is a full row. The grid shows its date as "14/02/2026", its value as "R$ 1.234,56" and its
// place as "Templo".
const QString TwoRows1 = QStringLiteral(
    "INSERT INTO DEMO (CDDEMO, IDENTIFICACAO, RESPONSAVEL, DATA_INI, VALOR, LOC_REALIZADO) "
    "VALUES ('00001', 'Retiro de Carnaval', 'Pr. José', '2026-02-14', 1234.56, 'Templo')");
// This row has no date and no place, so those cells stay empty in the row copy, and its value
// shows as "R$ 10,00".
const QString TwoRows2 = QStringLiteral(
    "INSERT INTO DEMO (CDDEMO, IDENTIFICACAO, RESPONSAVEL, VALOR) VALUES ('00002', 'Vigília', 'Irmã Ana', 10)");
// The only companion, with key "0001" for "00001". Giving "00002" a companion therefore takes the
// next key, "0002".
const QString Info1 = QStringLiteral("INSERT INTO DEMOINFO VALUES ('0001', '00001', 'Sim', 'Flores')");
// Two items belong to "00001" and one to "00002". After "00001" is deleted, only item "00003"
// remains.
const QString Item1 = QStringLiteral("INSERT INTO DEMOITEM VALUES ('00001', '00001', 'Cadeiras')");
const QString Item2 = QStringLiteral("INSERT INTO DEMOITEM VALUES ('00002', '00001', 'Mesas')");
const QString Item3 = QStringLiteral("INSERT INTO DEMOITEM VALUES ('00003', '00002', 'Som')");

} // namespace

class TestRecordScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The component names come from the spec: "GRD_", "GRV_" and "VGR_" plus the table, and "Nvg_"
    // plus the noun.
    void opensWithItsComponentsAndDefaults()
    {
        Demo d;
        RecordScreen &s = *d.screen;
        QCOMPARE(s.windowTitle(), QStringLiteral("Demonstração"));
        QCOMPARE(s.grid()->objectName(), QStringLiteral("GRD_DEMO"));
        QCOMPARE(s.grid()->view()->objectName(), QStringLiteral("GRV_DEMO"));
        QCOMPARE(s.editor(0)->objectName(), QStringLiteral("VGR_DEMO"));
        QCOMPARE(s.navigator()->objectName(), QStringLiteral("Nvg_Demo"));
        QCOMPARE(s.grid()->columns().at(4).name, QStringLiteral("Col_LOC_REALIZADO"));
        QCOMPARE(s.editor(0)->headerWidth(), 130);
        QCOMPARE(s.editPages()->tabText(1), QStringLiteral("Outras Informações"));
        QCOMPARE(d.btn("Btn_Incluir")->text(), QStringLiteral(" Incluir"));
        QCOMPARE(d.btn("Btn_Exportar")->toolTip(), QStringLiteral("Exportar Grade"));
        QVERIFY(d.browsingButtons());
        QVERIFY(s.editPanel()->isHidden());
        QCOMPARE(s.pages()->currentIndex(), 0);
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Consultando Demo")); // the browsing text from the start
        QVERIFY(s.isMaximized());
        // The user's voice and rate come from CADPARAMETRO.
        QCOMPARE(s.voiceNumber(), 2);
        QVERIFY(s.Voz());
        QCOMPARE(s.Voz()->SpVoice->voice(), 2);
        QCOMPARE(s.Voz()->SpVoice->rate(), -3);
        QVERIFY(s.v_Qry_Parametro()->isActive());
    }

    void skinAppliesOnlyWithItsSwitch_data()
    {
        QTest::addColumn<QString>("usaSkin");
        QTest::addColumn<bool>("applied");
        QTest::newRow("S") << "S" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("empty") << "" << false;
    }

    // The list's own highlight colour must survive whichever way the skin switch is set.
    void skinAppliesOnlyWithItsSwitch()
    {
        QFETCH(QString, usaSkin);
        QFETCH(bool, applied);
        Options o;
        o.skin = SkinNames.at(1);
        o.usaSkin = usaSkin;
        Demo d(o);
        QCOMPARE(d.screen->property("skin").toString(), applied ? SkinNames.at(1) : QString());
        // The list keeps its own selection colours under any skin.
        QCOMPARE(d.screen->grid()->view()->palette().color(QPalette::Highlight), QColor(255, 255, 145));
    }

    // With no rows, the six actions give five warnings, all with the " Atenção" caption and the
    // warning icon. No export, print or speech happens, and the screen stays in browsing.
    void emptyTableAnswersEveryButton()
    {
        Demo d;
        d.click("Btn_Alterar");
        d.click("Btn_Apagar");
        d.click("Btn_Exportar");
        d.click("Btn_Imprimir");
        d.screen->GRVDblClick();
        d.click("Btn_Ouvir");
        QCOMPARE(d.messages(), (QStringList{"Não há Demo selecionada para alteração !!!", "Não há Demo selecionado para apagar !!!",
                                            "Não há Registros para esta operação !!!", "Não há Demo cadastrado para esta operação !!!",
                                            "Não há Demo cadastrado para esta operação !!!"}));
        for (const auto &r : d.dialogs.requests) {
            QCOMPARE(r.caption, QStringLiteral(" Atenção"));
            QCOMPARE(r.icon, DialogLayer::Icon::Warning);
        }
        QVERIFY(d.requests.isEmpty());
        QCOMPARE(d.prints, 0);
        QVERIFY(d.speech.log.isEmpty());
        QVERIFY(d.browsingButtons());
    }

    // With SilentWhenEmpty, an empty list shows no dialog and the print hook is not called.
    void printOnAnEmptyListCanBeSilent()
    {
        Options o;
        o.printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;
        Demo d(o);
        d.click("Btn_Imprimir");
        QVERIFY(d.dialogs.requests.isEmpty());
        QCOMPARE(d.prints, 0);
    }

    // On an empty table the first key is "00001" for the main row and "0001" for the companion.
    // After a save, the next Incluir takes the next value of each key. The value typed as
    // "1.500,25" is stored as 1500.25.
    void incluirOnAnEmptyTableGivesKeyOnePadded()
    {
        Demo d;
        d.click("Btn_Incluir");
        RecordScreen &s = *d.screen;
        QVERIFY(d.editingButtons());
        QVERIFY(s.Alterando());
        QVERIFY(!s.grid()->isEnabled());
        QVERIFY(!s.editPanel()->isHidden());
        // The panel opens to the height EditPanel computes from the screen's height.
        QCOMPARE(s.editPanel()->height(), EditPanel::openHeight(s.height()));
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Inserindo Demo"));
        Dataset *main = s.mainDataset();
        QCOMPARE(main->state(), Dataset::State::Insert);
        QCOMPARE(main->fieldByName("CDDEMO").asString(), QStringLiteral("00001"));
        Dataset *info = d.demo->Qry_Geral2();
        QCOMPARE(info->state(), Dataset::State::Insert);
        QCOMPARE(info->fieldByName("CDDEMOINFO").asString(), QStringLiteral("0001")); // its own key's width
        QCOMPARE(info->fieldByName("CDDEMO").asString(), QStringLiteral("00001"));
        // Fixed values and the user's defaults: a text when not blank, a number always.
        QCOMPARE(main->fieldByName("DATA_INI").asDate(), QDate(2026, 3, 14));
        QCOMPARE(main->fieldByName("CDIGREJA").asString(), QStringLiteral("001"));
        QCOMPARE(main->fieldByName("LOC_REALIZADO").asString(), QStringLiteral("Templo"));
        QVERIFY(!main->fieldByName("QTD_DIAS").isNull());
        QCOMPARE(main->fieldByName("QTD_DIAS").asInteger(), 0);
        QVERIFY(info->fieldByName("DECORADO").isNull());
        QCOMPARE(d.ed()->cellText(QStringLiteral("Edr_CDDEMO")), QStringLiteral("00001"));
        QCOMPARE(d.ed()->cellText(QStringLiteral("Edr_LOC_REALIZADO")), QStringLiteral("Templo"));
        QVERIFY(!d.ed()->isCellWritable(QStringLiteral("Edr_CDDEMO")));
        QVERIFY(d.ed()->isCellWritable(QStringLiteral("Edr_IDENTIFICACAO")));
        QCOMPARE(QApplication::focusWidget(), d.ed()->cellWidget(QStringLiteral("Edr_IDENTIFICACAO")));
        QVERIFY(d.speech.cancels >= 1); // speech stops when an insert begins
        d.click("Btn_SelMembros");
        QCOMPARE(d.selections, 1);

        // Text set in the editor cells reaches the datasets, and the companion's cell writes
        // DEMOINFO.
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Acampamento"));
        d.ed()->setCellText(QStringLiteral("Edr_RESPONSAVEL"), QStringLiteral("Dc. Paulo"));
        d.ed()->setCellText(QStringLiteral("Edr_VALOR"), QStringLiteral("1.500,25"));
        d.info()->setCellText(QStringLiteral("Edr_DECORADO"), QStringLiteral("Não"));
        d.click("Btn_Gravar");
        QVERIFY(d.errors.isEmpty());
        QVERIFY(d.browsingButtons());
        QVERIFY(!s.Alterando());
        QVERIFY(s.grid()->isEnabled());
        QVERIFY(!s.editPanel()->isHidden()); // stays open, now browsing
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Consultando Demo"));
        QCOMPARE(d.db("SELECT IDENTIFICACAO || '/' || RESPONSAVEL || '/' || VALOR || '/' || CDIGREJA FROM DEMO WHERE CDDEMO = '00001'").toString(),
                 QStringLiteral("Acampamento/Dc. Paulo/1500.25/001"));
        QCOMPARE(d.db("SELECT DECORADO FROM DEMOINFO WHERE CDDEMOINFO = '0001' AND CDDEMO = '00001'").toString(), QStringLiteral("Não"));
        QCOMPARE(s.Codigo(), QStringLiteral("00001"));

        // The second Incluir runs with the panel still open from the save. Both keys move on by
        // one from the stored rows.
        d.click("Btn_Incluir");
        QCOMPARE(s.mainDataset()->fieldByName("CDDEMO").asString(), QStringLiteral("00002"));
        QCOMPARE(d.demo->Qry_Geral2()->fieldByName("CDDEMOINFO").asString(), QStringLiteral("0002"));
    }

    // Without a PARADEMO row, neither the main row nor the companion gets defaults, and voice and
    // rate fall back to 0.
    void aUserWithoutDefaultsGetsNone()
    {
        Options o;
        o.parametros = false;
        Demo d(o);
        QCOMPARE(d.screen->voiceNumber(), 0);
        QCOMPARE(d.screen->Voz()->SpVoice->voice(), 0);
        QCOMPARE(d.screen->Voz()->SpVoice->rate(), 0);
        d.click("Btn_Incluir");
        QVERIFY(d.screen->mainDataset()->fieldByName("LOC_REALIZADO").isNull());
        QVERIFY(d.screen->mainDataset()->fieldByName("QTD_DIAS").isNull());
        QCOMPARE(d.screen->mainDataset()->fieldByName("DATA_INI").asDate(), QDate(2026, 3, 14)); // fixed values stay
    }

    // A double-click opens the panel for reading only. Typing into a cell there leaves the dataset
    // unchanged.
    void doubleClickShowsTheRowForReading()
    {
        Options o;
        o.rows = {TwoRows1, TwoRows2, Info1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        QTableView *view = s.grid()->view();
        const QPoint cell = view->visualRect(view->model()->index(0, 1)).center();
        // A user's double-click: the first press and release, then the second press.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(!s.editPanel()->isHidden());
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Consultando Demo"));
        QCOMPARE(d.ed()->cellText(QStringLiteral("Edr_IDENTIFICACAO")), QStringLiteral("Retiro de Carnaval"));
        QCOMPARE(d.info()->cellText(QStringLiteral("Edr_OBS_DEC")), QStringLiteral("Flores"));
        QVERIFY(!d.ed()->isCellWritable(QStringLiteral("Edr_IDENTIFICACAO")));
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Outro"));
        QCOMPARE(s.mainDataset()->fieldByName("IDENTIFICACAO").asString(), QStringLiteral("Retiro de Carnaval"));
        // The companion follows the current row while browsing.
        s.mainDataset()->next();
        QCOMPARE(s.Codigo(), QStringLiteral("00002"));
        QCOMPARE(d.info()->cellText(QStringLiteral("Edr_OBS_DEC")), QString());
        // Btn_FechaEdicao hides the panel while browsing.
        d.click("Btn_FechaEdicao");
        QVERIFY(s.editPanel()->isHidden());
    }

    // Alterar on a row that has no companion starts an insert of one, with the next companion key
    // "0002" and the link "00002". A row that already has a companion puts it into edit instead.
    void alterarChangesTheRowAndGivesItACompanion()
    {
        Options o;
        o.rows = {TwoRows1, TwoRows2, Info1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        s.mainDataset()->setRecNo(1); // "Vigília" has no DEMOINFO row
        d.click("Btn_Alterar");
        QVERIFY(d.editingButtons());
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Editando Demo"));
        QCOMPARE(s.mainDataset()->state(), Dataset::State::Edit);
        Dataset *info = d.demo->Qry_Geral2();
        QCOMPARE(info->state(), Dataset::State::Insert);
        QCOMPARE(info->fieldByName("CDDEMOINFO").asString(), QStringLiteral("0002"));
        QCOMPARE(info->fieldByName("CDDEMO").asString(), QStringLiteral("00002"));
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Vigília de Oração"));
        d.info()->setCellText(QStringLiteral("Edr_OBS_DEC"), QStringLiteral("Velas"));
        d.click("Btn_Gravar");
        QVERIFY(d.browsingButtons());
        QCOMPARE(d.db("SELECT IDENTIFICACAO FROM DEMO WHERE CDDEMO = '00002'").toString(), QStringLiteral("Vigília de Oração"));
        QCOMPARE(d.db("SELECT OBS_DEC FROM DEMOINFO WHERE CDDEMO = '00002'").toString(), QStringLiteral("Velas"));
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 2);
        // A row with its companion edits it in place.
        s.mainDataset()->first();
        d.click("Btn_Alterar");
        QCOMPARE(info->state(), Dataset::State::Edit);
        QCOMPARE(info->fieldByName("CDDEMOINFO").asString(), QStringLiteral("0001"));
        d.click("Btn_Cancelar");
    }

    // Cancelar undoes both an unsaved insert and an unsaved edit. The database, the list and the
    // editor cells are all left as they were.
    void cancelarLeavesNothingBehind()
    {
        Options o;
        o.rows = {TwoRows1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        d.click("Btn_Incluir");
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Não fica"));
        d.click("Btn_Cancelar");
        QVERIFY(d.browsingButtons());
        QVERIFY(!s.Alterando());
        QCOMPARE(d.count(QStringLiteral("DEMO")), 1);
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 0);
        QCOMPARE(s.mainDataset()->recordCount(), 1);
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Consultando Demo"));

        d.click("Btn_Alterar");
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Mudado"));
        d.click("Btn_Cancelar");
        QCOMPARE(d.ed()->cellText(QStringLiteral("Edr_IDENTIFICACAO")), QStringLiteral("Retiro de Carnaval"));
        QCOMPARE(d.db("SELECT IDENTIFICACAO FROM DEMO").toString(), QStringLiteral("Retiro de Carnaval"));
    }

    // A required field stops Gravar before anything reaches the database. The screen stays
    // inserting and puts focus back on the first edit row.
    void failedValidationChangesNothing()
    {
        Demo d;
        RecordScreen &s = *d.screen;
        d.click("Btn_Incluir");
        d.ed()->setCellText(QStringLiteral("Edr_RESPONSAVEL"), QStringLiteral("Alguém"));
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("   "));
        d.click("Btn_Gravar");
        QCOMPARE(d.messages(), QStringList{"É obrigatório informar a Identificação !!!"});
        QCOMPARE(d.dialogs.requests.last().caption, QStringLiteral(" Atenção"));
        QVERIFY(d.editingButtons());
        QVERIFY(s.Alterando());
        QCOMPARE(s.mainDataset()->state(), Dataset::State::Insert);
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Inserindo Demo"));
        QCOMPARE(d.count(QStringLiteral("DEMO")), 0);
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 0);
        QCOMPARE(QApplication::focusWidget(), d.ed()->cellWidget(QStringLiteral("Edr_IDENTIFICACAO")));
    }

    // Each refused post leaves both datasets inserting and adds one error. Once the key is changed
    // to the free "00003", Gravar succeeds without a new error and the companion is written once.
    void aRefusedPostKeepsGravarAndCancelar()
    {
        Options o;
        o.rows = {TwoRows1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        d.click("Btn_Incluir");
        QCOMPARE(s.mainDataset()->fieldByName("CDDEMO").asString(), QStringLiteral("00002"));
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Sem responsável"));
        // RESPONSAVEL is NOT NULL in the table: the post is refused.
        d.click("Btn_Gravar");
        QCOMPARE(d.errors.size(), 1);
        QVERIFY(d.errors[0].contains(QLatin1String("RESPONSAVEL")));
        QVERIFY(d.editingButtons());
        QVERIFY(s.Alterando());
        QCOMPARE(s.mainDataset()->state(), Dataset::State::Insert);
        QCOMPARE(d.demo->Qry_Geral2()->state(), Dataset::State::Insert);
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 0); // nothing written for a row that was refused
        // Another office PC takes the same code meanwhile: the database refuses the duplicate.
        d.church->execute(QStringLiteral("INSERT INTO DEMO (CDDEMO, RESPONSAVEL) VALUES ('00002', 'Outro PC')"));
        d.ed()->setCellText(QStringLiteral("Edr_RESPONSAVEL"), QStringLiteral("Ir. Carlos"));
        d.click("Btn_Gravar");
        QCOMPARE(d.errors.size(), 2);
        QVERIFY(d.editingButtons());
        QCOMPARE(s.mainDataset()->state(), Dataset::State::Insert);
        // Gravar retries after the key is mended, and the row is stored once.
        s.mainDataset()->setValue(QStringLiteral("CDDEMO"), QStringLiteral("00003"));
        d.click("Btn_Gravar");
        QCOMPARE(d.errors.size(), 2);
        QVERIFY(d.browsingButtons());
        QCOMPARE(d.db("SELECT RESPONSAVEL FROM DEMO WHERE CDDEMO = '00003'").toString(), QStringLiteral("Ir. Carlos"));
        // The companion went in only with the row, once.
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 1);
    }

    // After a refused post, Cancelar still returns to browsing and nothing is stored.
    void cancelAfterARefusedPost()
    {
        Demo d;
        d.click("Btn_Incluir");
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Sem responsável"));
        d.click("Btn_Gravar");
        QCOMPARE(d.errors.size(), 1);
        d.click("Btn_Cancelar");
        QVERIFY(d.browsingButtons());
        QCOMPARE(d.count(QStringLiteral("DEMO")), 0);
    }

    // The main row refused by the database (a value longer than its column) after its companion went in:
    // nothing of the save is stored, both stay editing as typed, and Cancelar or a mended Gravar ends it.
    void aRefusedMainRowTakesItsCompanionBack_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("thenCancel");
        QTest::newRow("new row, mended") << false << false;
        QTest::newRow("new row, cancelled") << false << true;
        QTest::newRow("edited row, mended") << true << false;
        QTest::newRow("edited row, cancelled") << true << true;
    }
    // infoKey is the companion row that this case touches: "0001" when editing the row from Info1,
    // and "0002" when a new companion is being inserted. A four-character CDIGREJA is refused by
    // the database after the companion has been posted. The check that follows expects that
    // companion write to be undone: the old "Flores" stays, or no row is stored at all. After
    // mending, errors stays at 1.
    void aRefusedMainRowTakesItsCompanionBack()
    {
        QFETCH(bool, existing);
        QFETCH(bool, thenCancel);
        Options o;
        o.rows = {TwoRows1, Info1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        Dataset *info = d.demo->Qry_Geral2();
        const QString infoKey = existing ? QStringLiteral("0001") : QStringLiteral("0002");
        d.click(existing ? "Btn_Alterar" : "Btn_Incluir");
        const Dataset::State state = existing ? Dataset::State::Edit : Dataset::State::Insert;
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Retiro de Páscoa"));
        d.info()->setCellText(QStringLiteral("Edr_OBS_DEC"), QStringLiteral("Velas"));
        d.ed()->setCellText(QStringLiteral("Edr_RESPONSAVEL"), QStringLiteral("Ir. Carlos"));
        s.mainDataset()->setValue(QStringLiteral("CDIGREJA"), QStringLiteral("0001")); // VARCHAR(3), in no editor
        d.click("Btn_Gravar");
        QCOMPARE(d.errors.size(), 1);
        QVERIFY(d.editingButtons());
        QCOMPARE(s.mainDataset()->state(), state);
        QCOMPARE(info->state(), state);
        QCOMPARE(info->fieldByName("OBS_DEC").asString(), QStringLiteral("Velas"));
        const QString stored = QStringLiteral("SELECT OBS_DEC FROM DEMOINFO WHERE CDDEMOINFO = '%1'").arg(infoKey);
        QCOMPARE(d.db(stored), existing ? QVariant(QStringLiteral("Flores")) : QVariant());
        QCOMPARE(d.count(QStringLiteral("DEMO")), 1);
        QCOMPARE(d.db("SELECT IDENTIFICACAO FROM DEMO WHERE CDDEMO = '00001'").toString(), QStringLiteral("Retiro de Carnaval"));
        if (thenCancel) {
            d.click("Btn_Cancelar");
            QVERIFY(d.browsingButtons());
            QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 1);
            QCOMPARE(d.db(stored), existing ? QVariant(QStringLiteral("Flores")) : QVariant());
            QCOMPARE(s.mainDataset()->recordCount(), 1);
            QCOMPARE(d.ed()->cellText(QStringLiteral("Edr_IDENTIFICACAO")), QStringLiteral("Retiro de Carnaval"));
            QCOMPARE(d.info()->cellText(QStringLiteral("Edr_OBS_DEC")), QStringLiteral("Flores"));
            return;
        }
        // "001" fits the column, so this save goes through.
        s.mainDataset()->setValue(QStringLiteral("CDIGREJA"), QStringLiteral("001"));
        d.click("Btn_Gravar");
        QCOMPARE(d.errors.size(), 1);
        QVERIFY(d.browsingButtons());
        QCOMPARE(d.db(stored).toString(), QStringLiteral("Velas"));
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), existing ? 1 : 2);
        QCOMPARE(d.count(QStringLiteral("DEMO")), existing ? 1 : 2);
    }

    // An impossible date is rejected as soon as it is typed, which adds one error. Each Gravar
    // that the bad cell stops repeats the same text, and once the date is mended the row saves.
    void aRefusedCellValueStopsGravar()
    {
        Demo d;
        d.click("Btn_Incluir");
        d.ed()->setCellText(QStringLiteral("Edr_IDENTIFICACAO"), QStringLiteral("Data errada"));
        d.ed()->setCellText(QStringLiteral("Edr_RESPONSAVEL"), QStringLiteral("Alguém"));
        d.ed()->setCellText(QStringLiteral("Edr_DATA_INI"), QStringLiteral("30/02/2026"));
        QCOMPARE(d.errors.size(), 1);
        d.click("Btn_Gravar");
        QCOMPARE(d.errors.size(), 2); // the save it stops says why
        QCOMPARE(d.errors[1], d.errors[0]);
        QVERIFY(d.editingButtons());
        QCOMPARE(d.count(QStringLiteral("DEMO")), 0);
        d.ed()->setCellText(QStringLiteral("Edr_DATA_INI"), QStringLiteral("28/02/2026"));
        d.click("Btn_Gravar");
        QCOMPARE(d.db("SELECT DATA_INI FROM DEMO").toDate(), QDate(2026, 2, 28));
    }

    // While editing, neither a tab click nor setCurrentIndex leaves tab 0, the page callback does
    // not run, close() returns false and Escape does not close the screen. None of these shows a
    // dialog or an error. After Cancelar, the tab works again.
    void tabChangeAndCloseAreRefusedSilentlyWhileEditing()
    {
        Options o;
        o.rows = {TwoRows1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        QTabBar *tabs = s.pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(s.pages()->currentIndex(), 1);
        QCOMPARE(d.secondShown, 1);
        QCOMPARE(d.secondCode, QStringLiteral("00001"));
        s.pages()->setCurrentIndex(0);
        d.click("Btn_Alterar");
        QCOMPARE(s.pages()->currentIndex(), 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        s.pages()->setCurrentIndex(1);
        QCOMPARE(s.pages()->currentIndex(), 0);
        QCOMPARE(d.secondShown, 1);
        QVERIFY(!s.close());
        QVERIFY(s.isVisible());
        QVERIFY(d.dialogs.requests.isEmpty());
        QVERIFY(d.errors.isEmpty());
        QCOMPARE(s.mainDataset()->state(), Dataset::State::Edit);
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(s.isVisible());
        d.click("Btn_Cancelar");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(s.pages()->currentIndex(), 1);
        QCOMPARE(d.secondShown, 2);
        // Closing clears the screen's navigation ids and releases its data object.
        QCOMPARE(IdDemo, QStringLiteral("00001"));
        // Closing clears the listed ids and releases the data object, the voice and the parameter
        // query.
        d.click("Btn_Sair");
        QVERIFY(!s.isVisible());
        QVERIFY(IdDemo.isEmpty());
        QVERIFY(!s.dataObject());
        QVERIFY(!s.Voz());
        QVERIFY(!s.v_Qry_Parametro());
    }

    // In read-only mode only four buttons stay visible. Calling the hidden buttons' slots directly
    // changes no dataset state, shows no dialog and neither prints nor exports.
    void readOnlyModeKeepsOnlyTheListedButtons()
    {
        Options o;
        o.rows = {TwoRows1, Info1};
        o.acesso = 1;
        Demo d(o);
        RecordScreen &s = *d.screen;
        QStringList visible;
        for (QPushButton *b : s.findChildren<QPushButton *>())
            if (!b->isHidden())
                visible.append(b->objectName());
        visible.sort();
        QCOMPARE(visible, (QStringList{"Btn_FechaEdicao", "Btn_Ouvir", "Btn_OuvirExtra", "Btn_Sair"}));
        QVERIFY(s.navigator()->isVisible());
        QVERIFY(s.navigator()->nextButton()->isVisible());
        // The list, the panel for reading, the tabs and reading aloud still work.
        s.GRVDblClick();
        QVERIFY(!s.editPanel()->isHidden());
        QCOMPARE(s.statusLabel()->text(), QStringLiteral("Consultando Demo"));
        QVERIFY(!d.ed()->isCellWritable(QStringLiteral("Edr_IDENTIFICACAO")));
        // These call the slots directly, bypassing the hidden buttons, to check that the slots
        // themselves refuse in read-only mode.
        s.Btn_IncluirClick();
        s.Btn_AlterarClick();
        s.Btn_ApagarClick();
        s.Btn_ExportarClick();
        s.Btn_ImprimirClick();
        QCOMPARE(s.mainDataset()->state(), Dataset::State::Browse);
        QVERIFY(d.dialogs.requests.isEmpty());
        QCOMPARE(d.prints, 0);
        QVERIFY(d.requests.isEmpty());
        d.click("Btn_Ouvir");
        QCOMPARE(d.speech.texts(), (QStringList{"Demo", "Retiro de Carnaval", "Responsável", "Pr. José"}));
        s.pages()->setCurrentIndex(1);
        QCOMPARE(d.secondShown, 1);
        d.click("Btn_Sair");
        QVERIFY(!s.isVisible());
    }

    // Answering No leaves both rows. Answering Yes removes "00001" together with its companion and
    // its two items, leaves item "00003", moves the current row to "00002" and restores the
    // cursor.
    void apagarRunsTheCascadeInOneGo()
    {
        Options o;
        o.rows = {TwoRows1, TwoRows2, Info1, Item1, Item2, Item3};
        Demo d(o);
        RecordScreen &s = *d.screen;
        d.dialogs.answers = {DialogLayer::No};
        d.click("Btn_Apagar");
        QCOMPARE(d.messages(), QStringList{"Deseja realmente apagar o Demo selecionado ???"});
        QCOMPARE(d.dialogs.requests[0].icon, DialogLayer::Icon::Question);
        QCOMPARE(d.dialogs.requests[0].buttons, DialogLayer::Yes | DialogLayer::No);
        QCOMPARE(d.count(QStringLiteral("DEMO")), 2);
        d.dialogs.answers = {DialogLayer::Yes};
        d.click("Btn_Apagar");
        QVERIFY(d.errors.isEmpty());
        QCOMPARE(d.count(QStringLiteral("DEMO")), 1);
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 0);
        QCOMPARE(d.db("SELECT LIST(CDITEM) FROM DEMOITEM").toString(), QStringLiteral("00003"));
        QCOMPARE(s.mainDataset()->recordCount(), 1);
        QCOMPARE(s.Codigo(), QStringLiteral("00002"));
        QVERIFY(d.browsingButtons());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The DEMOTRAVA row references item "00002", so the DEMOITEM delete fails after DEMOINFO was
    // already deleted. The error text is the prefix followed by the database's own message.
    void aFailedCascadeDeletesNothing()
    {
        Options o;
        o.rows = {TwoRows1, Info1, Item1, Item2, QStringLiteral("INSERT INTO DEMOTRAVA VALUES ('00001', '00002')")};
        Demo d(o);
        RecordScreen &s = *d.screen;
        d.dialogs.answers = {DialogLayer::Yes};
        d.click("Btn_Apagar");
        QCOMPARE(d.errors.size(), 1);
        QVERIFY(d.errors[0].startsWith(QStringLiteral("Erro ao Apagar Demo:\r")));
        QVERIFY(d.errors[0].size() > QStringLiteral("Erro ao Apagar Demo:\r").size());
        // DEMOINFO was deleted before DEMOITEM failed: it is back, with everything else.
        QCOMPARE(d.count(QStringLiteral("DEMO")), 1);
        QCOMPARE(d.count(QStringLiteral("DEMOINFO")), 1);
        QCOMPARE(d.count(QStringLiteral("DEMOITEM")), 2);
        QCOMPARE(s.mainDataset()->recordCount(), 1);
        QCOMPARE(s.Codigo(), QStringLiteral("00001"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(d.browsingButtons());
        // Once the lock is gone the same delete goes through.
        d.church->execute(QStringLiteral("DELETE FROM DEMOTRAVA"));
        d.dialogs.answers = {DialogLayer::Yes};
        d.click("Btn_Apagar");
        QCOMPARE(d.errors.size(), 1);
        QCOMPARE(d.count(QStringLiteral("DEMO")) + d.count(QStringLiteral("DEMOINFO")) + d.count(QStringLiteral("DEMOITEM")), 0);
    }

    void keyFilterVariantReachesEveryGridAndEditor_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("A") << int(KeyFilter::Variant::A);
        QTest::newRow("B") << int(KeyFilter::Variant::B);
        QTest::newRow("C") << int(KeyFilter::Variant::C);
    }

    // A ListGrid added later as a page gets the same variant as the main grid and every editor.
    // Delete and Insert on the list change nothing, and Escape there does not close the screen.
    void keyFilterVariantReachesEveryGridAndEditor()
    {
        QFETCH(int, variant);
        Options o;
        o.rows = {TwoRows1};
        o.variant = KeyFilter::Variant(variant);
        Demo d(o);
        RecordScreen &s = *d.screen;
        auto *tabGrid = new ListGrid;
        // The last argument registers the tab's own grid, which is how that grid receives the
        // spec's key filter.
        s.addPage(tabGrid, QStringLiteral("Tab_Grade"), QStringLiteral("Grade"), {}, tabGrid);
        QCOMPARE(int(s.grid()->keyFilter()->variant()), variant);
        QCOMPARE(int(tabGrid->keyFilter()->variant()), variant);
        for (RecordEditor *e : s.editors())
            QCOMPARE(int(e->keyFilter()->variant()), variant);
        // The grid never deletes or inserts a row, whatever the variant.
        s.grid()->view()->setFocus();
        QTest::keyClick(s.grid()->view(), Qt::Key_Delete);
        QTest::keyClick(s.grid()->view(), Qt::Key_Insert);
        QCOMPARE(s.mainDataset()->state(), Dataset::State::Browse);
        QCOMPARE(d.count(QStringLiteral("DEMO")), 1);
        QTest::keyClick(s.grid()->view(), Qt::Key_Escape);
        QVERIFY(s.isVisible());
    }

    // Both copy actions use the grid's display text, so the currency copies as "R$ 1.234,56". Cell
    // copy with no selected row leaves the clipboard empty. With focused column -1 it joins the
    // cells with " | ". Row copy writes each selected row as tab-separated cells followed by a
    // newline.
    void copyMenu()
    {
        Options o;
        o.rows = {TwoRows1, TwoRows2};
        Demo d(o);
        RecordScreen &s = *d.screen;
        QCOMPARE(s.grid()->popupMenu(), s.copyMenu());
        QStringList items;
        for (QAction *a : s.copyMenu()->actions())
            items.append(a->text());
        QCOMPARE(items, (QStringList{"Copiar Celula", "Copiar Linha"}));
        QClipboard *clip = QApplication::clipboard();
        clip->clear();
        s.grid()->selectRows({});
        s.Mni_CopiarCelulaClick();
        QCOMPARE(clip->text(), QString()); // no selected row: nothing
        s.grid()->selectRows({0});
        s.grid()->setFocusedColumn(3);
        s.Mni_CopiarCelulaClick();
        QCOMPARE(clip->text(), QStringLiteral("R$ 1.234,56"));
        s.mainDataset()->next();
        s.grid()->setFocusedColumn(-1);
        s.Mni_CopiarCelulaClick();
        QCOMPARE(clip->text(), QStringLiteral(" | Vigília |  | R$ 10,00 | "));
        s.grid()->selectRows({0, 1});
        s.Mni_CopiarLinhaClick();
        QCOMPARE(clip->text(), QStringLiteral("00001\tRetiro de Carnaval\t14/02/2026\tR$ 1.234,56\tTemplo\n"
                                              "00002\tVigília\t\tR$ 10,00\t\n"));
        // A tab without a grid of its own: the cell copy still reads the list, the row copy does nothing.
        s.pages()->setCurrentIndex(1);
        // The clipboard is filled first so the test can see that the row copy leaves it untouched
        // on this tab.
        clip->setText(QStringLiteral("antes"));
        s.Mni_CopiarLinhaClick();
        QCOMPARE(clip->text(), QStringLiteral("antes"));
        s.grid()->setFocusedColumn(1);
        s.Mni_CopiarCelulaClick();
        QCOMPARE(clip->text(), QStringLiteral("Retiro de Carnaval"));
    }

    // Speech uses the voice and rate from CADPARAMETRO. A second Exportar deletes the first frame
    // and puts the new one in the callout. Imprimir with rows calls the print hook and shows no
    // dialog.
    void readAloudExportAndPrint()
    {
        Options o;
        o.rows = {TwoRows1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        s.GRVDblClick();
        d.click("Btn_Ouvir");
        QCOMPARE(d.speech.texts(), (QStringList{"Demo", "Retiro de Carnaval", "Responsável", "Pr. José"}));
        QCOMPARE(d.speech.log.first().voice, 2);
        QCOMPARE(d.speech.log.first().rate, -3);

        d.click("Btn_Exportar");
        QCOMPARE(d.requests.size(), 1);
        const ExportRequest &r = d.requests[0];
        QCOMPARE(r.title, QStringLiteral("Exportar Grade de Demos"));
        QCOMPARE(r.baseName, QStringLiteral("GradeDemo "));
        QCOMPARE(r.linkCaption, QStringLiteral("Grade de Demos"));
        QCOMPARE(r.grid, s.grid());
        QCOMPARE(r.folder, QCoreApplication::applicationDirPath());
        QCOMPARE(r.button, d.btn("Btn_Exportar"));
        QVERIFY(s.exportCallout()->isOpen());
        QPointer<QWidget> first = s.Frma_Exportacao();
        QCOMPARE(s.exportCallout()->content(), first.data());
        d.click("Btn_Exportar");
        QVERIFY(first.isNull()); // the frame of the earlier click is released
        QVERIFY(s.Frma_Exportacao());
        QCOMPARE(s.exportCallout()->content(), s.Frma_Exportacao());

        d.click("Btn_Imprimir");
        QCOMPARE(d.prints, 1);
        QVERIFY(d.dialogs.requests.isEmpty());
    }

    // With no factory, Exportar builds the real export frame. It fills the frame from the spec's
    // three strings and the application folder, points it at the main grid's model and puts it in
    // the screen's callout.
    void exportOpensTheGridExportPopup()
    {
        Options o;
        o.rows = {TwoRows1};
        Demo d(o);
        RecordScreen &s = *d.screen;
        RecordScreen::setExportFactory(nullptr);
        d.click("Btn_Exportar");
        auto *frame = qobject_cast<TFrma_Exporta *>(s.Frma_Exportacao());
        QVERIFY(frame);
        QCOMPARE(frame->ExpTituloDlg, QStringLiteral("Exportar Grade de Demos"));
        QCOMPARE(frame->ExpFileNameDlg, QStringLiteral("GradeDemo "));
        QCOMPARE(frame->ExpDiretorioDlg, QCoreApplication::applicationDirPath());
        QCOMPARE(frame->ExpTipo, 0);
        QCOMPARE(frame->LinkPDF.documentCaption, QStringLiteral("Grade de Demos"));
        QCOMPARE(frame->LinkPDF.pdfTitle, QStringLiteral("Relatório"));
        QCOMPARE(frame->parentWidget() ? frame->window() : nullptr, static_cast<QWidget *>(&s));
        QCOMPARE(frame->ExpGRD_Exportar.model(), s.grid()->view()->model());
        QCOMPARE(frame->ExpPopUP.data(), s.exportCallout());
        QCOMPARE(frame->itemIndex(), 0);
        QVERIFY(s.exportCallout()->isOpen());
        QCOMPARE(s.exportCallout()->content(), frame);
    }

    // The column filter matches "Vigília" from the lowercase, unaccented "vigilia". The main
    // dataset then holds only that row, so Codigo(), the panel and read-aloud all follow the
    // filtered row.
    void gridFilterLeavesRowsForTheWholeScreen()
    {
        Options o;
        o.rows = {TwoRows1, TwoRows2};
        Demo d(o);
        RecordScreen &s = *d.screen;
        s.grid()->setColumnFilter(1, QStringLiteral("vigilia"));
        QCOMPARE(s.mainDataset()->recordCount(), 1);
        QCOMPARE(s.Codigo(), QStringLiteral("00002"));
        s.GRVDblClick();
        d.click("Btn_Ouvir");
        QCOMPARE(d.speech.texts(), (QStringList{"Demo", "Vigília", "Responsável", "Irmã Ana"}));
    }
};

QTEST_MAIN(TestRecordScreen)
#include "TestRecordScreen.moc"
