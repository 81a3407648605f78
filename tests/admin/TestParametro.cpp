// The settings screen and the voice settings window, driven through their real buttons and editors over a
// fresh installation whose user was seeded as at the first login: what a page stores reaches the per-user
// table and, through the record screen's defaults, the new row of the register that reads it.
#include "ScreenTest.h"
#include "core/Cls_BD.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Voz.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "admin/DescricaoParametro.h"
#include "admin/ParametrosPadrao.h"
#include "admin/Unt_Parametro.h"
#include "admin/Unt_UsoVoz.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/PageGuard.h"
#include "platform/ui/RecordEditor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

// The user every Ambiente seeds and every query here filters on.
const QString Usuario = QStringLiteral("00003");

// Exposes the protected carrega so a whole table can be loaded into Qry_Geral and handed to a
// RecordScreen as its main dataset; the table name is spliced into the SQL.
class TDemo : public TBd
{
public:
    using TBd::TBd;
    void Carrega(const QString &tabela) { carrega(Qry_Geral(), QStringLiteral("SELECT * FROM %1").arg(tabela)); }
};

// One per test. Members are built in declaration order, so the installation exists before anything
// else, and errors is built before collector, which refers to it; errors reported while it lives
// end up in errors.
struct Ambiente
{
    TestInstallation inst;
    RecordingSpeechEngine fala;
    ScriptedDialogs dialogs;
    QStringList errors;
    ErrorCollector collector{errors};

    // Seeds Usuario as at first login, then overrides voice 2, rate -3, stored skin MySkin_Blue
    // and skins on. The login skin comes from the argument and can differ from the stored one; the
    // default MySkin_LiquidSky does.
    explicit Ambiente(const QString &skin = QStringLiteral("MySkin_LiquidSky"), const QString &usa = QStringLiteral("S"))
    {
        TConexao &c = inst.conexao();
        semearParametros(*c.Conexao, Usuario, inst.databaseFolder());
        church().execute(QStringLiteral("UPDATE CADPARAMETRO SET VOZUSAR = 2, VELOCVOZ = -3, SKIN = 'MySkin_Blue', USARSKIN = 'S' WHERE CDUSUARIO = :U"),
                         {{QStringLiteral("U"), Usuario}});
        RecordScreen::setLogin({&c, Usuario, QStringLiteral("001"), skin, usa});
    }

    Connection &church() { return *inst.conexao().Conexao; }
    // arg fills %1 with the column and %2 with the table; the result is the value from Usuario's
    // row.
    QVariant valor(const QString &tabela, const QString &coluna)
    {
        return church().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CDUSUARIO = :U").arg(coluna, tabela),
                               {{QStringLiteral("U"), Usuario}});
    }
};

// The screen is activated as well as shown, so key clicks such as Escape reach it.
std::unique_ptr<TFrm_Parametro> abreParametros()
{
    auto tela = std::make_unique<TFrm_Parametro>();
    tela->show();
    QApplication::setActiveWindow(tela.get());
    return tela;
}

// Fails if the button is missing, disabled or hidden, so a button the user could not press is
// never clicked. A QVERIFY failure here only leaves the helper; QtTest records it, but the calling
// test keeps running.
void clica(QWidget *tela, const QString &nome)
{
    auto *b = tela->findChild<QPushButton *>(nome);
    QVERIFY2(b, qPrintable(nome));
    QVERIFY2(b->isEnabled() && !b->isHidden(), qPrintable(nome));
    b->click();
}

// Returns the index of the first page with a group for the table, or -1; the tests use it as the
// tab index.
int paginaDaTabela(const QString &tabela)
{
    const auto &p = Parametros::paginas();
    for (int i = 0; i < p.size(); ++i)
        for (const auto &g : p[i].grupos)
            if (g.tabela == tabela)
                return i;
    return -1;
}

// An item of the column's list that is not what the editor shows now.
QString outroItem(const Parametros::Campo &c, const QString &atual)
{
    const QStringList itens = c.lista->items;
    for (int i = itens.size() - 1; i >= 0; --i)
        if (itens[i] != atual)
            return itens[i];
    return {};
}

} // namespace

class TestParametro : public QObject
{
    Q_OBJECT
private slots:
    void opening();
    void editingLocksPagesAndClose();
    void defaultReachesRegister_data();
    void defaultReachesRegister();
    void photoStorageChoice();
    void reminderListsStoreItemNumbers_data();
    void reminderListsStoreItemNumbers();
    void evangelismRowStartedByAlterar();
    void pageWithTwoTablesCancelsBoth();
    void voiceAndSkinOfPageZero();
    void skinPreviewAndCancel();
    void skinSwitchOff();
    void speedTestAtStoredRate();
    void folderChoice();
    void voiceWindow();
    void voiceWindowCancel();
    void voiceWindowWithoutSettingsRow();
};

void TestParametro::opening()
{
    Ambiente a;
    auto tela = abreParametros();
    QCOMPARE(tela->windowTitle(), QStringLiteral("Parâmetros do Sistema"));
    QTabWidget *pg = tela->Pgc_Parametros;
    // Thirteen tabs, with 6, 7 and 10 hidden.
    QCOMPARE(pg->count(), 13);
    for (int i = 0; i < 13; ++i)
        QCOMPARE(pg->isTabVisible(i), !(i == 6 || i == 7 || i == 10));
    QCOMPARE(pg->tabText(4), QStringLiteral("Agenda, Vigílias,  Visitas e Evangelismo"));
    // Every editor read-only, only the Alterar buttons on show.
    for (const auto &p : Parametros::paginas()) {
        QVERIFY(tela->button(p.btnAlterar)->isEnabled());
        QVERIFY(tela->button(p.btnGravar)->isHidden());
        QVERIFY(tela->button(p.btnCancelar)->isHidden());
        for (const auto &g : p.grupos) {
            RecordEditor *ed = tela->editor(g.tabela);
            QVERIFY(ed);
            for (const auto &c : g.campos)
                QVERIFY2(!ed->isCellWritable(QStringLiteral("Edr_") + c.coluna), qPrintable(g.tabela + c.coluna));
        }
    }
    QVERIFY(!tela->Cbx_Voz->isEnabled());
    QVERIFY(!tela->DBTr_Velocidade->isEnabled());
    QCOMPARE(tela->Cbx_Voz->count(), RecordingSpeechEngine::standardVoices().size());
    // Index 2 and rate -3 are the values Ambiente stored, not the engine's defaults.
    QCOMPARE(tela->Cbx_Voz->currentIndex(), 2);
    QCOMPARE(tela->DBTr_Velocidade->value(), -3);
    // "Azul" matches the stored MySkin_Blue, even though the login skin is MySkin_LiquidSky.
    QCOMPARE(tela->Cbx_Skin->currentText(), QStringLiteral("Azul"));
    // The skin group is shown because USARSKIN is 'S'; the grid group stays hidden until asked
    // for.
    QVERIFY(tela->Grp_Skin->isVisibleTo(tela.get()));
    QVERIFY(!tela->Grp_Grade->isVisibleTo(tela.get()));
    // The seeded values are shown.
    QCOMPARE(tela->editor(QStringLiteral("PARAMISSOCIAL"))->cellText(QStringLiteral("Edr_ESTADO")), QStringLiteral("SP"));
}

void TestParametro::editingLocksPagesAndClose()
{
    Ambiente a;
    auto tela = abreParametros();
    tela->Pgc_Parametros->setCurrentIndex(1);
    clica(tela.get(), QStringLiteral("Btn_AltMembro"));
    QVERIFY(tela->Alterando());
    // Only the page being edited becomes writable; other pages and their Alterar buttons stay
    // locked.
    QVERIFY(tela->editor(QStringLiteral("PARAMMEMBRO"))->isCellWritable(QStringLiteral("Edr_SEXO")));
    QVERIFY(!tela->editor(QStringLiteral("PARAMCULTOS"))->isCellWritable(QStringLiteral("Edr_LUGAR")));
    QVERIFY(!tela->button(QStringLiteral("Btn_AltCultos"))->isEnabled());
    tela->Pgc_Parametros->setCurrentIndex(2);
    // The tab change is refused while editing.
    QCOMPARE(tela->Pgc_Parametros->currentIndex(), 1);
    // Both close and Escape are refused while editing.
    QVERIFY(!tela->close());
    QVERIFY(tela->isVisible());
    QTest::keyClick(tela.get(), Qt::Key_Escape);
    QVERIFY(tela->isVisible());
    // Saving ends the edit, after which tabs change and the screen closes.
    clica(tela.get(), QStringLiteral("Btn_GravMembro"));
    QVERIFY(!tela->Alterando());
    tela->Pgc_Parametros->setCurrentIndex(2);
    QCOMPARE(tela->Pgc_Parametros->currentIndex(), 2);
    QVERIFY(tela->close());
}

void TestParametro::defaultReachesRegister_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    // One register family each: the column is edited on its page and must arrive in the register's new row.
    QTest::newRow("membros") << "PARAMMEMBRO" << "ESTADOIVIL";
    QTest::newRow("cultos") << "PARAMCULTOS" << "LUGAR";
    QTest::newRow("campanhas") << "PARACAMPHAS" << "QTD_DIAS";
    QTest::newRow("agenda") << "PARAMAGENDA" << "PRIORIDADE";
    QTest::newRow("vigilias") << "PARAVIGILIAS" << "AGENDADO";
    QTest::newRow("visitas") << "PARAVISITAS" << "ORACAO_VIST";
    QTest::newRow("evangelismo") << "PARAEVANGELISMO" << "PORTA_PORTA";
    QTest::newRow("casais") << "PARAMCASAIS" << "LOC_REALIZADO";
    QTest::newRow("jovens") << "PARAMJOVENS" << "INFRA_ESTRU";
    QTest::newRow("retiros") << "PARARETIROS" << "LOC_REALIZADO";
    QTest::newRow("acampamentos") << "PARAACAMP" << "SEXO";
    QTest::newRow("missoes") << "PARAMISSOCIAL" << "ESTADO";
    QTest::newRow("gastos") << "PARAGASTO" << "TP_PGTO";
    QTest::newRow("contas a pagar") << "PARAMCTSPAGA" << "TPTITULO";
    QTest::newRow("reunioes") << "PARAREUNI" << "FORMDADE";
}

void TestParametro::defaultReachesRegister()
{
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    Ambiente a;
    const int pagina = paginaDaTabela(tabela);
    // This rejects both a table no page holds (-1) and page zero.
    QVERIFY(pagina > 0);
    const Parametros::Pagina &p = Parametros::paginas()[pagina];
    const Parametros::Campo *campo = nullptr;
    for (const auto &g : p.grupos)
        for (const auto &c : g.campos)
            if (g.tabela == tabela && c.coluna == coluna)
                campo = &c;
    QVERIFY(campo);
    // Numeric columns get "5"; list columns get a different item, so saving changes the stored
    // value.
    const bool numero = campo->editor == Parametros::Editor::Numero;
    const QString row = QStringLiteral("Edr_") + coluna;

    QString escolhido;
    {
        auto tela = abreParametros();
        // Hidden pages are edited by their buttons' handlers.
        if (tela->Pgc_Parametros->isTabVisible(pagina))
            tela->Pgc_Parametros->setCurrentIndex(pagina);
        if (tela->Pgc_Parametros->isTabVisible(pagina))
            clica(tela.get(), p.btnAlterar);
        else
            tela->Alterar(pagina);
        RecordEditor *ed = tela->editor(tabela);
        QVERIFY(ed->isCellWritable(row));
        escolhido = numero ? QStringLiteral("5") : outroItem(*campo, ed->cellText(row));
        ed->setCellText(row, escolhido);
        if (tela->Pgc_Parametros->isTabVisible(pagina))
            clica(tela.get(), p.btnGravar);
        else
            tela->Gravar(pagina);
        QVERIFY2(a.errors.isEmpty(), qPrintable(a.errors.join(" / ")));
        QVERIFY(!tela->Alterando());
        QVERIFY(tela->close());
    }
    // The chosen value is stored, and the user still has exactly one row in that table.
    QCOMPARE(a.valor(tabela, coluna).toString(), escolhido);
    QCOMPARE(a.church().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDUSUARIO = :U").arg(tabela),
                               {{QStringLiteral("U"), Usuario}}).toInt(), 1);

    // A register reading this table gets the value in its new row.
    const QString demo = QStringLiteral("DEMO_") + tabela;
    // A scratch register table holding just a key and this column, typed to match the editor kind.
    a.church().execute(QStringLiteral("CREATE TABLE %1 (CDDEMO VARCHAR(5) NOT NULL PRIMARY KEY, %2 %3)")
                           .arg(demo, coluna, numero ? QStringLiteral("INTEGER") : QStringLiteral("VARCHAR(60)")));
    // Loaded before the RecordScreen is built; FormCreate takes ownership of both bd and the spec.
    auto bd = std::make_unique<TDemo>(&a.inst.conexao());
    bd->Carrega(demo);
    RecordScreenSpec s;
    s.caption = QStringLiteral("Demonstração");
    s.table = demo;
    s.key = QStringLiteral("CDDEMO");
    s.noun = QStringLiteral("Demo");
    s.main = bd->Qry_Geral();
    s.columns = {{QStringLiteral("Código"), QStringLiteral("CDDEMO"), ValueType::String, 90}};
    RecordEditorPage pg;
    pg.caption = QStringLiteral("Demo");
    pg.items = {EditorRow(QStringLiteral("Código"), QStringLiteral("CDDEMO")), EditorRow(campo->caption, coluna)};
    s.editorPages = {pg};
    // These tie new rows to the settings table: the column, no fixed value, and the numeric flag.
    s.defaultsTable = tabela;
    s.defaults = {{coluna, {}, numero}};
    RecordScreen registro;
    registro.FormCreate(std::move(bd), std::move(s));
    registro.show();
    QApplication::setActiveWindow(&registro);
    // Incluir opens a new row, already filled with the stored default.
    registro.button(QStringLiteral("Btn_Incluir"))->click();
    QVERIFY(registro.mainDataset()->isEditing());
    QCOMPARE(registro.mainDataset()->fieldByName(coluna).asString(), escolhido);
    // Cancelling leaves no demo row behind.
    registro.button(QStringLiteral("Btn_Cancelar"))->click();
}

void TestParametro::photoStorageChoice()
{
    Ambiente a;
    a.church().execute(QStringLiteral("UPDATE PARAMMEMBRO SET GUARD_FOTO = NULL WHERE CDUSUARIO = :U"), {{QStringLiteral("U"), Usuario}});
    auto tela = abreParametros();
    QButtonGroup *g = tela->fotos(QStringLiteral("PARAMMEMBRO"));
    QVERIFY(g);
    // A NULL GUARD_FOTO shows button 1, and the radio buttons stay disabled until Alterar.
    QCOMPARE(g->checkedId(), 1); // an empty column shows "Banco de Dados"
    QVERIFY(!g->button(0)->isEnabled());
    QCOMPARE(g->buttons().size(), 2);
    QCOMPARE(g->button(0)->text(), QStringLiteral("Pasta do Sistema"));
    QVERIFY(tela->findChild<QGroupBox *>(QStringLiteral("Rdg_PARAMMEMBRO"))->title() == QStringLiteral(" Gruardar as Fotos dos Membros "));
    tela->Pgc_Parametros->setCurrentIndex(1);
    clica(tela.get(), QStringLiteral("Btn_AltMembro"));
    QVERIFY(g->button(0)->isEnabled());
    g->button(0)->click();
    clica(tela.get(), QStringLiteral("Btn_GravMembro"));
    // Button 0 is stored as the number 0.
    QCOMPARE(a.valor(QStringLiteral("PARAMMEMBRO"), QStringLiteral("GUARD_FOTO")).toInt(), 0);
    QCOMPARE(g->checkedId(), 0);
}

void TestParametro::reminderListsStoreItemNumbers_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QStringList>("marcar");
    QTest::addColumn<QString>("gravado");
    // AVAGENDA holds ';' followed by comma-separated item numbers, and the editor shows the item
    // texts joined by '-'. ";1,3" shows items 1 and 3; four marks store ";0,1,2,3"; no marks store
    // an empty string; the unknown 9 in ";2,9" is dropped from what is shown.
    QTest::newRow("seeded") << ";1,3" << "1 Semana Antes-No Dia" << QStringList{"1 Semana Antes", "No Dia"} << ";1,3";
    QTest::newRow("all four") << ";1,3" << "1 Semana Antes-No Dia"
                              << QStringList{"15 Dias Antes", "1 Semana Antes", "3 Dias Antes", "No Dia"} << ";0,1,2,3";
    QTest::newRow("none") << ";0" << "15 Dias Antes" << QStringList{} << "";
    QTest::newRow("unknown numbers left out") << ";2,9" << "3 Dias Antes" << QStringList{"15 Dias Antes"} << ";0";
}

void TestParametro::reminderListsStoreItemNumbers()
{
    QFETCH(QString, antes);
    QFETCH(QString, mostrado);
    QFETCH(QStringList, marcar);
    QFETCH(QString, gravado);
    Ambiente a;
    a.church().execute(QStringLiteral("UPDATE PARAMAVISOS SET AVAGENDA = :V WHERE CDUSUARIO = :U"),
                       {{QStringLiteral("V"), antes}, {QStringLiteral("U"), Usuario}});
    auto tela = abreParametros();
    RecordEditor *ed = tela->editor(QStringLiteral("PARAMAVISOS"));
    QVERIFY(ed);
    QCOMPARE(ed->cellText(QStringLiteral("Edr_AVAGENDA")), mostrado);
    tela->Pgc_Parametros->setCurrentIndex(paginaDaTabela(QStringLiteral("PARAMAVISOS")));
    clica(tela.get(), QStringLiteral("Btn_AltAviso"));
    // The editor takes marked items as their texts joined by '-'.
    ed->setCellText(QStringLiteral("Edr_AVAGENDA"), marcar.join('-'));
    clica(tela.get(), QStringLiteral("Btn_GravAviso"));
    QVERIFY2(a.errors.isEmpty(), qPrintable(a.errors.join(" / ")));
    QCOMPARE(a.valor(QStringLiteral("PARAMAVISOS"), QStringLiteral("AVAGENDA")).toString(), gravado);
}

void TestParametro::evangelismRowStartedByAlterar()
{
    Ambiente a;
    // Seeding leaves no evangelism row, so the editor starts empty.
    QCOMPARE(a.church().scalar(QStringLiteral("SELECT COUNT(*) FROM PARAEVANGELISMO")).toInt(), 0);
    {
        auto tela = abreParametros();
        RecordEditor *ed = tela->editor(QStringLiteral("PARAEVANGELISMO"));
        QCOMPARE(ed->cellText(QStringLiteral("Edr_PORTA_PORTA")), QString());
        tela->Pgc_Parametros->setCurrentIndex(4);
        const QString agendaAntes = a.valor(QStringLiteral("PARAMAGENDA"), QStringLiteral("PRIORIDADE")).toString();
        clica(tela.get(), QStringLiteral("Btn_AltViCaVi"));
        ed->setCellText(QStringLiteral("Edr_PORTA_PORTA"), QStringLiteral("Sim"));
        tela->editor(QStringLiteral("PARAVISITAS"))->setCellText(QStringLiteral("Edr_PALESTRAS"), QStringLiteral("Sim"));
        // Saving the page writes both of the tables edited on it and leaves agenda's PRIORIDADE
        // unchanged.
        clica(tela.get(), QStringLiteral("Btn_GravViCaVi"));
        QVERIFY2(a.errors.isEmpty(), qPrintable(a.errors.join(" / ")));
        QCOMPARE(a.valor(QStringLiteral("PARAMAGENDA"), QStringLiteral("PRIORIDADE")).toString(), agendaAntes);
        QVERIFY(tela->close());
    }
    QCOMPARE(a.valor(QStringLiteral("PARAEVANGELISMO"), QStringLiteral("PORTA_PORTA")).toString(), QStringLiteral("Sim"));
    QCOMPARE(a.valor(QStringLiteral("PARAVISITAS"), QStringLiteral("PALESTRAS")).toString(), QStringLiteral("Sim"));
    // A reopened screen reads the row the previous save created.
    auto tela = abreParametros();
    QCOMPARE(tela->editor(QStringLiteral("PARAEVANGELISMO"))->cellText(QStringLiteral("Edr_PORTA_PORTA")), QStringLiteral("Sim"));
}

void TestParametro::pageWithTwoTablesCancelsBoth()
{
    Ambiente a;
    const QVariant gasto = a.valor(QStringLiteral("PARAGASTO"), QStringLiteral("TP_PGTO"));
    const QVariant titulo = a.valor(QStringLiteral("PARAMCTSPAGA"), QStringLiteral("TP_PGTO"));
    auto tela = abreParametros();
    // Page 12 edits two tables at once; Cancelar must end editing on both datasets and leave both
    // stored values as they were.
    tela->Pgc_Parametros->setCurrentIndex(12);
    clica(tela.get(), QStringLiteral("Btn_AltGastoTitulo"));
    tela->editor(QStringLiteral("PARAGASTO"))->setCellText(QStringLiteral("Edr_TP_PGTO"), QStringLiteral("Outros"));
    tela->editor(QStringLiteral("PARAMCTSPAGA"))->setCellText(QStringLiteral("Edr_TP_PGTO"), QStringLiteral("Outros"));
    clica(tela.get(), QStringLiteral("Btn_CancGastoTitulo"));
    QVERIFY(!tela->dataset(QStringLiteral("PARAGASTO"))->isEditing());
    QVERIFY(!tela->dataset(QStringLiteral("PARAMCTSPAGA"))->isEditing());
    QCOMPARE(a.valor(QStringLiteral("PARAGASTO"), QStringLiteral("TP_PGTO")), gasto);
    QCOMPARE(a.valor(QStringLiteral("PARAMCTSPAGA"), QStringLiteral("TP_PGTO")), titulo);
    QCOMPARE(tela->editor(QStringLiteral("PARAGASTO"))->cellText(QStringLiteral("Edr_TP_PGTO")), gasto.toString());
    QVERIFY(!tela->editor(QStringLiteral("PARAGASTO"))->isCellWritable(QStringLiteral("Edr_TP_PGTO")));
}

void TestParametro::voiceAndSkinOfPageZero()
{
    Ambiente a;
    {
        auto tela = abreParametros();
        clica(tela.get(), QStringLiteral("Btn_AltDivers"));
        QVERIFY(tela->Cbx_Voz->isEnabled());
        QVERIFY(tela->Cbx_Skin->isEnabled());
        // With no voice chosen, -1 is stored.
        tela->Cbx_Voz->setCurrentIndex(-1); // no voice chosen
        // Indexes 11 and 8 carry the same label but map to MySkin_Metropolis and
        // MySkin_LondonLiquidSky, so the skin follows the index.
        tela->Cbx_Skin->setCurrentIndex(11);  // the second "Cinza Branco"
        tela->DBTr_Velocidade->setValue(4);
        tela->editor(QStringLiteral("CADPARAMETRO"))->setCellText(QStringLiteral("Edr_EXBVERINI"), QStringLiteral("N"));
        clica(tela.get(), QStringLiteral("Btn_GravDivers"));
        QVERIFY2(a.errors.isEmpty(), qPrintable(a.errors.join(" / ")));
        QVERIFY(!tela->Cbx_Voz->isEnabled());
    }
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("VOZUSAR")).toInt(), -1);
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("SKIN")).toString(), QStringLiteral("MySkin_Metropolis"));
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("VELOCVOZ")).toInt(), 4);
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("EXBVERINI")).toString(), QStringLiteral("N"));
    // Saving also updates the skin of the running login.
    QCOMPARE(RecordScreen::login().Skin_Uso, QStringLiteral("MySkin_Metropolis"));

    // The first "Cinza Branco" is another skin.
    auto tela = abreParametros();
    QCOMPARE(tela->Cbx_Skin->currentIndex(), 11);
    clica(tela.get(), QStringLiteral("Btn_AltDivers"));
    tela->Cbx_Skin->setCurrentIndex(8);
    clica(tela.get(), QStringLiteral("Btn_GravDivers"));
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("SKIN")).toString(), QStringLiteral("MySkin_LondonLiquidSky"));
    // A voice number with no voice: screens opened later take the first one.
    QCOMPARE(TVoz(-1).SOToken.name, RecordingSpeechEngine::standardVoices().first().name);
}

void TestParametro::skinPreviewAndCancel()
{
    // The login skin matches the stored one here, so cancelling must restore exactly MySkin_Blue.
    Ambiente a(QStringLiteral("MySkin_Blue"));
    auto tela = abreParametros();
    clica(tela.get(), QStringLiteral("Btn_AltDivers"));
    tela->Cbx_Skin->setCurrentIndex(SkinNames.indexOf(QStringLiteral("MySkin_DarkSide")));
    QCOMPARE(tela->Cbx_Skin->currentText(), QStringLiteral("Noturno"));
    // Picking a skin previews it right away, on the login and the palette, before anything is
    // saved.
    QCOMPARE(RecordScreen::login().Skin_Uso, QStringLiteral("MySkin_DarkSide"));
    QCOMPARE(tela->palette().color(QPalette::Window), SkinPaleta(QStringLiteral("MySkin_DarkSide")).color(QPalette::Window));
    tela->findChild<QPushButton *>(QStringLiteral("Btn_VerObjs"))->click();
    // Btn_VerObjs shows the grid group; Cancelar hides it again.
    QVERIFY(tela->Grp_Grade->isVisibleTo(tela.get()));
    clica(tela.get(), QStringLiteral("Btn_CancDivers"));
    QVERIFY(!tela->Grp_Grade->isVisibleTo(tela.get()));
    QCOMPARE(tela->Cbx_Skin->currentText(), QStringLiteral("Azul"));
    QCOMPARE(RecordScreen::login().Skin_Uso, QStringLiteral("MySkin_Blue"));
    QCOMPARE(tela->palette().color(QPalette::Window), SkinPaleta(QStringLiteral("MySkin_Blue")).color(QPalette::Window));
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("SKIN")).toString(), QStringLiteral("MySkin_Blue"));
}

void TestParametro::skinSwitchOff()
{
    Ambiente a;
    auto tela = abreParametros();
    clica(tela.get(), QStringLiteral("Btn_AltDivers"));
    tela->editor(QStringLiteral("CADPARAMETRO"))->setCellText(QStringLiteral("Edr_USARSKIN"), QStringLiteral("N"));
    // Choosing 'N' hides the skin group immediately; after saving, the login's UsaSkin follows.
    QVERIFY(!tela->Grp_Skin->isVisibleTo(tela.get()));
    clica(tela.get(), QStringLiteral("Btn_GravDivers"));
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("USARSKIN")).toString(), QStringLiteral("N"));
    QCOMPARE(RecordScreen::login().UsaSkin, QStringLiteral("N"));
}

void TestParametro::speedTestAtStoredRate()
{
    Ambiente a;
    auto tela = abreParametros();
    clica(tela.get(), QStringLiteral("Btn_AltDivers"));
    // The speed test is disabled while editing. After saving it speaks a fixed phrase once, using
    // the stored rate 5 and voice 2.
    QVERIFY(!tela->Btn_TestVeloci->isEnabled());
    tela->DBTr_Velocidade->setValue(5);
    clica(tela.get(), QStringLiteral("Btn_GravDivers"));
    QVERIFY(tela->Btn_TestVeloci->isEnabled());
    tela->Btn_TestVeloci->click();
    QCOMPARE(a.fala.log.size(), 1);
    QCOMPARE(a.fala.log.last().text, QStringLiteral("O Senhor é meu pastor nada me faltará"));
    QCOMPARE(a.fala.log.last().rate, 5);
    QCOMPARE(a.fala.log.last().voice, 2);
}

void TestParametro::folderChoice()
{
    Ambiente a;
    auto tela = abreParametros();
    RecordEditor *ed = tela->editor(QStringLiteral("CADPARAMETRO"));
    // A queue of answers for the folder dialog; while browsing, escolhePasta uses none of it.
    a.dialogs.fileAnswers = {QStringLiteral("/tmp/fotos")};
    tela->escolhePasta(QStringLiteral("PHATFOTVID")); // browsing: nothing asked, nothing changed
    QCOMPARE(a.dialogs.fileAnswers.size(), 1);
    clica(tela.get(), QStringLiteral("Btn_AltDivers"));
    tela->escolhePasta(QStringLiteral("PHATFOTVID"));
    QCOMPARE(ed->cellText(QStringLiteral("Edr_PHATFOTVID")), QStringLiteral("/tmp/fotos"));
    clica(tela.get(), QStringLiteral("Btn_GravDivers"));
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("PHATFOTVID")).toString(), QStringLiteral("/tmp/fotos"));
}

void TestParametro::voiceWindow()
{
    Ambiente a;
    {
        TFrm_UsoVoz w;
        w.show();
        QApplication::setActiveWindow(&w);
        // The voice window reads the same stored voice 2 and rate -3, stays read-only until
        // Alterar, and refuses to close while editing.
        QCOMPARE(w.windowTitle(), QStringLiteral("Uso de Voz"));
        QVERIFY(!w.Cbx_Voz->isEnabled());
        QVERIFY(!w.DBTr_Velocidade->isEnabled());
        QVERIFY(w.Btn_GravDivers->isHidden());
        QCOMPARE(w.Cbx_Voz->currentIndex(), 2);
        QCOMPARE(w.DBTr_Velocidade->value(), -3);
        w.Btn_AltDivers->click();
        QVERIFY(w.Cbx_Voz->isEnabled() && w.DBTr_Velocidade->isEnabled());
        QVERIFY(!w.Btn_TestVeloci->isEnabled());
        QVERIFY(!w.close());
        w.Cbx_Voz->setCurrentIndex(1);
        w.DBTr_Velocidade->setValue(-4);
        w.Btn_GravDivers->click();
        QVERIFY2(a.errors.isEmpty(), qPrintable(a.errors.join(" / ")));
        // VOZUSAR is compared as text here.
        QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("VOZUSAR")).toString(), QStringLiteral("1"));
        QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("VELOCVOZ")).toInt(), -4);
        w.Btn_TestVeloci->click();
        QCOMPARE(a.fala.log.last().rate, -4);
        // After saving, the test uses the new rate but the voice read when the window opened; a
        // window opened afterward uses voice 1.
        QCOMPARE(a.fala.log.last().voice, 2); // the voice stored when the window opened
        QVERIFY(w.close());
    }
    TFrm_UsoVoz w;
    w.Btn_TestVeloci->click();
    QCOMPARE(a.fala.log.last().voice, 1);
}

void TestParametro::voiceWindowCancel()
{
    Ambiente a;
    TFrm_UsoVoz w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.Btn_AltDivers->click();
    w.Cbx_Voz->setCurrentIndex(0);
    w.DBTr_Velocidade->setValue(7);
    w.Btn_CancDivers->click();
    // Cancelling leaves the database and the slider at their stored values, while the combo keeps
    // the last choice and the slider is locked again.
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("VOZUSAR")).toInt(), 2);
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("VELOCVOZ")).toInt(), -3);
    QCOMPARE(w.DBTr_Velocidade->value(), -3);
    QCOMPARE(w.Cbx_Voz->currentIndex(), 0); // the list keeps the last choice
    QVERIFY(!w.DBTr_Velocidade->isEnabled());
}

void TestParametro::voiceWindowWithoutSettingsRow()
{
    Ambiente a;
    // With no settings row, the slider shows 0, and saving creates a row for Usuario holding rate
    // 2.
    a.church().execute(QStringLiteral("DELETE FROM CADPARAMETRO"));
    TFrm_UsoVoz w;
    w.show();
    QApplication::setActiveWindow(&w);
    QCOMPARE(w.DBTr_Velocidade->value(), 0);
    w.Btn_AltDivers->click();
    w.DBTr_Velocidade->setValue(2);
    w.Btn_GravDivers->click();
    QVERIFY2(a.errors.isEmpty(), qPrintable(a.errors.join(" / ")));
    QCOMPARE(a.valor(QStringLiteral("CADPARAMETRO"), QStringLiteral("VELOCVOZ")).toInt(), 2);
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestParametro)
#include "TestParametro.moc"
