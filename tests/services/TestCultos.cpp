// The service register driven through its real buttons: a new service with its companions and the user's
// defaults, the three sub-record editors as one table, the buttons, tabs and close locked while anything is
// edited and usable again after a refused post, the delete of a service with its child rows in one unit of
// work, the openers and read-only mode, the key filter, reading aloud, export and both prints.
#include "CepServer.h"
#include "ScreenTest.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/PostalCodeLookup.h"
#include "core/SubRecordEditor.h"
#include "core/Unt_Relatorios.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/speech/Voice.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"
#include "services/Unt_Cultos.h"
#include "services/Unt_DtmCulto.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

namespace {

// Harness for one open service screen. It seeds user 00007's parameter rows and the given SQL,
// logs that user in, and records export requests. It answers input dialogs from ceps and captures
// each report preview's texts and first page image, then builds and shows the screen. Members are
// declared so the clock, installation, dialogs, speech engine and error collector are built before
// the screen and destroyed after it.
class Cultos
{
public:
    explicit Cultos(const QStringList &rows = {}, int acesso = 0, const QString &idCulto = {})
    {
        TConexao &c = inst.conexao();
        church = c.Conexao;
        // Both parameter tables are cleared for this user, so the inserts below are the only
        // parameter rows the screen can read.
        church->execute("DELETE FROM CADPARAMETRO WHERE CDUSUARIO = '00007'");
        church->execute("DELETE FROM PARAMCULTOS WHERE CDUSUARIO = '00007'");
        // A NULL VELOCVOZ is what the opening test reads back as rate 0.
        church->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, VELOCVOZ) VALUES ('00007', 1, NULL)");
        // Blanks only are not a default; surrounding blanks are part of one.
        church->execute("INSERT INTO PARAMCULTOS (CDUSUARIO, STA_CEIA, CAMPANHA, PORTARIA, RECEPTIVO, LUGAR, ESTADO, MEMBRO) "
                        "VALUES ('00007', '   ', 'Sim', 'Não', ' ', ' Casa ', 'SP', 'Sim')");
        // The caller's rows go in after the parameters and before the screen exists, so the
        // screen's first query already sees them.
        for (const QString &sql : rows)
            church->execute(sql);
        RecordScreen::setLogin({&c, QStringLiteral("00007"), QStringLiteral("001"), {}, {}});
        // Each export is recorded as title, base name, link caption and grid object name joined by
        // bars. A 100 by 100 frame is returned as the export's widget.
        RecordScreen::setExportFactory([this](const ExportRequest &r) {
            exports.append(r.title + '|' + r.baseName + '|' + r.linkCaption + '|' + r.grid->objectName());
            auto *frame = new QWidget;
            frame->setFixedSize(100, 100);
            return frame;
        });
        // Input dialogs, the postal-code prompt, take the next entry of ceps, or are rejected when
        // ceps is empty. Report previews have their texts and a first page image captured and are
        // then rejected. Every other dialog is rejected.
        dialogs.onExec = [this](QDialog *dlg) {
            if (auto *box = qobject_cast<QInputDialog *>(dlg)) {
                if (ceps.isEmpty())
                    return int(QDialog::Rejected);
                box->setTextValue(ceps.takeFirst());
                return int(QDialog::Accepted);
            }
            if (auto *rel = qobject_cast<TFrm_Relatorios *>(dlg)) {
                reports.append(allTexts(rel->Visao->document()));
                pages.append(rel->Visao->document().pageImage(0, 60));
            }
            return int(QDialog::Rejected);
        };
        // Set before the screen is built, since the openers test expects this code to limit the
        // list when the screen opens.
        IdCulto = idCulto;
        screen = std::make_unique<TFrm_Cultos>();
        screen->FormCreate();
        screen->Acesso = acesso;
        showActive(screen.get(), QSize(1200, 760));
    }
    ~Cultos()
    {
        // The screen goes before the export factory is cleared, because the factory lambda
        // captures this harness.
        screen.reset();
        RecordScreen::setExportFactory(nullptr);
        IdCulto.clear();
    }

    // The service of that code becomes the current row of the list.
    void select(const QString &codigo)
    {
        // Every row whose first column matches is selected in turn; the comparison then fails if
        // no row matched.
        for (int r = 0; r < screen->grid()->rowCount(); ++r)
            if (screen->grid()->displayText(r, 0) == codigo)
                screen->grid()->view()->selectRow(r);
        QCOMPARE(screen->currentKey(), codigo);
    }
    // Names of the buttons not hidden, sorted so they can be compared with an expected set
    // whatever the widget order.
    QStringList visibleButtons() const
    {
        QStringList nomes;
        for (QPushButton *b : screen->findChildren<QPushButton *>())
            if (!b->isHidden())
                nomes << b->objectName();
        nomes.sort();
        return nomes;
    }
    QPushButton *btn(const QString &name) const { return screen->findChild<QPushButton *>(name); }
    void click(const QString &name) { clickEnabled(btn(name), name); }
    // Runs a scalar query on the church database, bypassing the screen's datasets.
    QVariant db(const QString &sql) { return church->scalar(sql); }
    int count(const QString &table, const QString &where = {})
    {
        return db("SELECT COUNT(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where)).toInt();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : dialogs.requests)
            out.append(r.text);
        return out;
    }
    SubRecordEditor *editor(const QString &suffix) const
    {
        // Any suffix other than Oportu or Preg gives the testimony editor, so Test maps there.
        return suffix == "Oportu" ? screen->Oportu() : suffix == "Preg" ? screen->Prega() : screen->Teste();
    }
    // Every button of the screen that is enabled only while browsing.
    QStringList browsingButtonsEnabled() const
    {
        QStringList on;
        for (QPushButton *b : screen->findChildren<QPushButton *>())
            if (ButtonTag::of(b) == ButtonTag::EnabledBrowsing && b->isEnabled())
                on << b->objectName();
        return on;
    }
    // Counts every browsing-tagged button, enabled or not. Equal to
    // browsingButtonsEnabled().size() means each of them is enabled again.
    int tag10Buttons() const
    {
        int n = 0;
        for (QPushButton *b : screen->findChildren<QPushButton *>())
            n += ButtonTag::of(b) == ButtonTag::EnabledBrowsing;
        return n;
    }
    // Tabs and close are refused while editing.
    bool locked()
    {
        // Tries to switch to the other tab and then to close the screen. The screen counts as
        // locked only if both are refused, every browsing button is disabled and Alterando is
        // true. It is called only while editing, because otherwise the tab change and the close
        // take effect.
        const int at = screen->pages()->currentIndex();
        screen->pages()->setCurrentIndex(at == 0 ? 1 : 0);
        const bool tabKept = screen->pages()->currentIndex() == at;
        screen->close();
        return tabKept && screen->isVisible() && browsingButtonsEnabled().isEmpty() && screen->Alterando();
    }

    // A fixed clock gives new services a known date.
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 0))};
    TestInstallation inst;
    ScriptedDialogs dialogs;
    RecordingSpeechEngine speech;
    Connection *church = nullptr;
    QStringList errors, exports, ceps;
    QList<QStringList> reports;
    QList<QImage> pages;
    // Declared after errors because it fills that list.
    ErrorCollector collector{errors};
    // Declared last so it is destroyed first, before the members the screen relies on.
    std::unique_ptr<TFrm_Cultos> screen;
};


// Three services with codes 000001 to 000003. Sabado's title does not contain Culto, so the print
// test's filter leaves it out.
const QString Domingo = QStringLiteral(
    "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, STA_CEIA, PLVABINT, DTA_CULTO, QTD_GERAL, CAMPANHA, OUTROMOVIMENTO) "
    "VALUES ('000001', 'Culto de Domingo', 'Sim', 'Pr. Paulo', '2026-03-01', 120, 'Não', 'N')");
const QString Quarta = QStringLiteral(
    "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, STA_CEIA, DTA_CULTO, QTD_GERAL, OUTROMOVIMENTO) "
    "VALUES ('000002', 'Culto de Quarta', 'Não', '2026-03-04', 40, 'N')");
const QString Sabado = QStringLiteral(
    "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, OUTROMOVIMENTO) VALUES ('000003', 'Vigília de Sábado', '2026-02-21', 'N')");

// One row of each child table for a service, and what outlives its delete: an event copy, the link row, an
// income-register row and a payable title.
QStringList filhos(const QString &culto, const QString &codigo)
{
    // %1 is the child row's own code and %2 the service's. CULTOMOV takes only %2, with a fixed
    // movement code.
    auto r = [&](const char *sql) { return QString::fromLatin1(sql).arg(codigo, culto); };
    // The first two rows, INFOCULTO and LOCCULTO, are the companions a saved service already has,
    // which is why the delete test skips them with mid(2).
    return {r("INSERT INTO INFOCULTO (CDINFOCULTO, CDCULTO, PORTARIA) VALUES ('%1', '%2', 'Sim')"),
            r("INSERT INTO LOCCULTO (CDLOCCULTO, CDCULTO, CIDADE) VALUES ('%1', '%2', 'Campinas')"),
            r("INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES ('%1', '%2', 'Irmã Rute')"),
            r("INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO) VALUES ('%1', '%2', 'O Bom Pastor')"),
            r("INSERT INTO TESTCULTO (CDTESTCULTO, CDCULTO, IDENTIFICACAO) VALUES ('%1', '%2', 'Cura')"),
            r("INSERT INTO LUCROCULTO (CDLUCROCULTO, CDCULTO) VALUES ('%1', '%2')"),
            r("INSERT INTO DESPCULTO (CDDESPCULTO, CDCULTO) VALUES ('%1', '%2')"),
            r("INSERT INTO FOTOSCULTO (CDFTCULTO, CDCULTO, TITULO) VALUES ('%1', '%2', 'Coral')"),
            r("INSERT INTO VIDEOSCULTO (CDVDCULTO, CDCULTO, TITULO) VALUES ('%1', '%2', 'Louvor')"),
            r("INSERT INTO OPORRETI (CDOPORRETI, CDRETIRO, CDCULTO, ORADOR) VALUES ('%1', '000001', '%2', 'Irmã Rute')"),
            r("INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES ('%2', '000001', 'Retiro')"),
            r("INSERT INTO DIZIMO (CDDIZIMO, CDCULTO) VALUES ('%1', '%2')"),
            r("INSERT INTO CTSPAG (CDCONTA, CDCULTO) VALUES ('%1', '%2')")};
}

// The nine child tables whose rows go with a deleted service.
const QStringList TabelasFilhas{"INFOCULTO", "LOCCULTO", "OPORCULTO", "PREGCULTO", "TESTCULTO", "LUCROCULTO", "DESPCULTO", "FOTOSCULTO",
                                "VIDEOSCULTO"};
// Tables whose rows keep a deleted service's code.
const QStringList Ficam{"OPORRETI", "CULTOMOV", "DIZIMO", "CTSPAG"};

} // namespace

class TestCultos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensWithItsTabsAndTheListOfServices()
    {
        Cultos c({Domingo, Quarta});
        TFrm_Cultos &s = *c.screen;
        QCOMPARE(s.windowTitle(), QString("Cultos"));
        QStringList tabs;
        for (int i = 0; i < s.pages()->count(); ++i)
            tabs << s.pages()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Cultos", "Oportunidades", "Pregação", "Testemunho", "Fotos", "Videos", "Lucro / Ofertas / Dizimos",
                                    "Despesa"}));
        // Both seeded services are listed and the screen opens browsing.
        QCOMPARE(s.grid()->rowCount(), 2);
        QCOMPARE(s.statusLabel()->text(), QString("Consultando Culto"));
        QCOMPARE(s.Voz()->SpVoice->rate(), 0); // an empty VELOCVOZ reads 0
        QCOMPARE(s.v_Qry_Parametro()->sql(), QStringLiteral("SELECT C.*, P.VOZUSAR, P.VELOCVOZ, P.PHATFOTVID FROM PARAMCULTOS C, "
                                                            "CADPARAMETRO P WHERE C.CDUSUARIO = :CDUSUARIO AND P.CDUSUARIO = :CDUSUARIO"));
        QVERIFY(c.errors.isEmpty());
    }

    // The video list has no copy menu; on the photo and video tabs both items take the service list.
    void copyOnTheMediaTabsTakesTheServiceList()
    {
        Cultos c({Domingo, Quarta});
        TFrm_Cultos &s = *c.screen;
        c.select("000001");
        ListGrid *videos = s.findChild<ListGrid *>(QStringLiteral("GRD_VIDEO"));
        // The video grid has no popup menu, yet Mni_CopiarLinhaClick called directly on either
        // media tab copies the selected service row.
        QVERIFY(videos && !videos->popupMenu());
        for (int aba : {int(TFrm_Cultos::AbaFotos), int(TFrm_Cultos::AbaVideos)}) {
            s.pages()->setCurrentIndex(aba);
            // The clipboard is reset on each pass so the second tab cannot pass on the first tab's
            // text.
            QApplication::clipboard()->setText(QStringLiteral("antes"));
            s.Mni_CopiarLinhaClick();
            QVERIFY2(QApplication::clipboard()->text().contains(QStringLiteral("Culto de Domingo")), qPrintable(QApplication::clipboard()->text()));
        }
    }

    // The sermon's theme, a one-line row, shows its whole text as its hint, as the long texts do.
    void sermonThemeIsItsRowsHint()
    {
        Cultos c({Domingo, "INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO, TEMA_PREG, PREGADORES) "
                           "VALUES ('000001', '000001', 'O Bom Pastor', 'A graça que alcança a todos', 'Pr. Paulo')"});
        c.screen->pages()->setCurrentIndex(TFrm_Cultos::AbaPregacao);
        RecordEditor *e = c.screen->Prega()->editor(0);
        QCOMPARE(e->rowHint(QStringLiteral("Edr_TEMA_PREG")), QStringLiteral("A graça que alcança a todos"));
        QCOMPARE(e->rowHint(QStringLiteral("Edr_PREGADORES")), QStringLiteral("Pr. Paulo"));
        // An identifier row gets no hint.
        QCOMPARE(e->rowHint(QStringLiteral("Edr_IDENTIPREG")), QString());
    }

    void incluirOnEmptyTablesGivesFirstCodesTodayAndTheDefaults()
    {
        Cultos c;
        c.click("Btn_Incluir");
        Dataset *culto = c.screen->mainDataset();
        Dataset *info = c.screen->Culto()->InfoCulto(), *local = c.screen->Culto()->LocCulto();
        QCOMPARE(c.screen->statusLabel()->text(), QString("Inserindo Culto"));
        QVERIFY(c.locked());
        // Only the title is typed. The code, date and defaults all come from Incluir, through the
        // code rule, the clock and the user's PARAMCULTOS row.
        c.screen->editor(0)->setCellText("Edr_IDENTIFICACAO", "Culto de Páscoa");
        c.click("Btn_Gravar");
        QVERIFY2(c.errors.isEmpty(), qPrintable(c.errors.join('\n')));
        QCOMPARE(c.db("SELECT CDCULTO FROM CULTOS").toString(), QString("000001"));
        QCOMPARE(c.db("SELECT CDINFOCULTO || '/' || CDCULTO FROM INFOCULTO").toString(), QString("000001/000001"));
        QCOMPARE(c.db("SELECT CDLOCCULTO || '/' || CDCULTO FROM LOCCULTO").toString(), QString("000001/000001"));
        // DTA_CULTO is the fixed clock's day.
        QCOMPARE(c.db("SELECT DTA_CULTO FROM CULTOS").toDate(), QDate(2026, 3, 14));
        QCOMPARE(c.db("SELECT OUTROMOVIMENTO FROM CULTOS").toString(), QString("N"));
        // CAMPANHA, PORTARIA and ESTADO take their defaults as written. STA_CEIA and RECEPTIVO
        // stay NULL because their defaults were blanks only. LUGAR keeps its surrounding blanks.
        QCOMPARE(c.db("SELECT CAMPANHA FROM CULTOS").toString(), QString("Sim"));
        QVERIFY(c.db("SELECT STA_CEIA FROM CULTOS").isNull());
        QCOMPARE(c.db("SELECT PORTARIA FROM INFOCULTO").toString(), QString("Não"));
        QVERIFY(c.db("SELECT RECEPTIVO FROM INFOCULTO").isNull());
        QCOMPARE(c.db("SELECT '[' || LUGAR || ']' FROM LOCCULTO").toString(), QString("[ Casa ]"));
        QCOMPARE(c.db("SELECT ESTADO FROM LOCCULTO").toString(), QString("SP"));
        QVERIFY(!c.screen->Alterando());
        QVERIFY(c.browsingButtonsEnabled().size() == c.tag10Buttons());
        // After the save the service is browsing and both companions sit on their first record.
        QVERIFY(culto->state() == Dataset::State::Browse && info->recNo() == 0 && local->recNo() == 0);
    }

    void alterarGivesAServiceItsMissingCompanions()
    {
        Cultos c({Domingo});
        c.click("Btn_Alterar");
        // editor(2) edits the place. Saving creates the LOCCULTO and INFOCULTO rows the seeded
        // service lacked, each numbered 000001.
        c.screen->editor(2)->setCellText("Edr_CIDADE", "Sumaré");
        c.click("Btn_Gravar");
        QVERIFY2(c.errors.isEmpty(), qPrintable(c.errors.join('\n')));
        QCOMPARE(c.db("SELECT CDLOCCULTO || '/' || CDCULTO || '/' || CIDADE FROM LOCCULTO").toString(), QString("000001/000001/Sumaré"));
        QCOMPARE(c.count("INFOCULTO", "CDCULTO = '000001'"), 1);
    }

    // The place's address from its postal code and the participants' picker, both only while editing.
    void placeFromPostalCodeAndTheParticipantsPicker()
    {
        // The local server answers the postal-code lookup for the whole test.
        LocalCepServer server;
        Cultos c({Domingo});
        QVERIFY(c.btn("Btn_Cep")->isHidden() && c.btn("Btn_SelMembros")->isHidden());
        c.click("Btn_Alterar");
        c.click("Btn_SelMembros");
        // With no members on file, the picker only warns.
        QCOMPARE(c.messages(), QStringList{"Atenção Ainda não existem Membros Cadastrados !"});
        c.screen->editPages()->setCurrentIndex(2);
        QVERIFY(c.btn("Btn_Cep")->isVisible());
        c.screen->editor(2)->setCellText("Edr_NUMERO", "500");
        // PmnBNetClick's input dialog takes this code from ceps.
        c.ceps = {"13010001"};
        c.screen->cep()->PmnBNetClick();
        c.click("Btn_Gravar");
        QVERIFY2(c.errors.isEmpty(), qPrintable(c.errors.join('\n')));
        // Street, district, city and state come from the lookup; the number is what was typed
        // before it.
        QCOMPARE(c.db("SELECT ENDERECO || ', ' || NUMERO || ' - ' || BAIRRO || ' - ' || CIDADE || '/' || ESTADO || ' ' || CEP "
                      "FROM LOCCULTO WHERE CDCULTO = '000001'").toString(),
                 QString("Rua Barão de Jaguara, 500 - Centro - Campinas/SP 13010001"));
        QCOMPARE(c.screen->NumeroCep(), QString("13010001"));
        QVERIFY(c.btn("Btn_Cep")->isHidden());
    }

    void subRecordEditors_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("noun");
        QTest::addColumn<QString>("semAlterar");
        QTest::addColumn<QString>("semApagar");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("copia"); // the event copy of the same row
        QTest::addColumn<QString>("membro"); // MEMBRO of a new row
        QTest::newRow("oportunidades") << "Oportu" << "OPORCULTO" << "CDOPORCULTO" << "Oportunidade"
                                       << "Não há Oportunidade selecionada para alteração !!!"
                                       << "Não há Oportunidade selecionada para Apagar !!!"
                                       << "Deseja realmente apagar essa Oportunidade selecionada ???"
                                       << "INSERT INTO OPORRETI (CDOPORRETI, CDCULTO) VALUES ('000001', '000001')" << "Sim";
        QTest::newRow("pregações") << "Preg" << "PREGCULTO" << "CDPREGCULTO" << "Pregação"
                                   << "Não há Pregação selecionada para alteração !!!"
                                   << "Não há Pregação selecionada para Apagar !!!"
                                   << "Deseja realmente apagar essa Pregação selecionada ???"
                                   << "INSERT INTO PREGRETI (CDPREGRETI, CDCULTO) VALUES ('000001', '000001')" << "";
        QTest::newRow("testemunhos") << "Test" << "TESTCULTO" << "CDTESTCULTO" << "Testemunho"
                                     << "Não há Testemunho selecionado para alteração !!!"
                                     << "Não há Testemunho selecionado para Apagar !!!"
                                     << "Deseja realmente apagar esse Testemunho selecionado ???"
                                     << "INSERT INTO TESTRETI (CDTESTRETI, CDCULTO) VALUES ('000001', '000001')" << "";
    }
    void subRecordEditors()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, noun);
        QFETCH(QString, semAlterar);
        QFETCH(QString, semApagar);
        QFETCH(QString, pergunta);
        QFETCH(QString, copia);
        QFETCH(QString, membro);
        {
            // No service: Incluir warns and opens nothing.
            Cultos c;
            SubRecordEditor *e = c.editor(suffix);
            c.screen->pages()->setCurrentIndex(e->tabIndex());
            c.click("Btn_Inc" + suffix);
            QCOMPARE(c.messages(), QStringList{"Não há Culto cadastrado para esta operação !!!"});
            QVERIFY(e->panel()->isHidden());
            QVERIFY(!e->dataset()->isEditing() && !c.screen->Alterando());
        }
        // Another service's row holds the greatest key of the table; the second service has none yet.
        Cultos c({Domingo, Quarta, QString("INSERT INTO %1 (%2, CDCULTO) VALUES ('000007', '000001')").arg(table, key), copia});
        SubRecordEditor *e = c.editor(suffix);
        c.select("000002");
        c.screen->pages()->setCurrentIndex(e->tabIndex());
        QCOMPARE(e->grid()->rowCount(), 0);
        // With no row under 000002, Alterar and Apagar only warn.
        c.click("Btn_Alt" + suffix);
        c.click("Btn_Apg" + suffix);
        QCOMPARE(c.messages(), (QStringList{semAlterar, semApagar}));

        c.click("Btn_Inc" + suffix);
        QCOMPARE(e->statusLabel()->text(), "Inserindo " + noun);
        QCOMPARE(e->dataset()->fieldByName(key).asString(), QString("000008"));
        QCOMPARE(e->dataset()->fieldByName("CDCULTO").asString(), QString("000002"));
        // Only opportunities start with MEMBRO filled, from the user's default; sermons and
        // testimonies start empty.
        QCOMPARE(e->dataset()->fieldByName("MEMBRO").asString(), membro);
        QVERIFY(c.locked()); // the link buttons and the service's buttons too
        QVERIFY(!c.btn("Btn_IncCampanha")->isEnabled() && !c.btn("Btn_Incluir")->isEnabled());
        c.click("Btn_Grv" + suffix);
        QVERIFY2(c.errors.isEmpty(), qPrintable(c.errors.join('\n')));
        QCOMPARE(e->statusLabel()->text(), "Consultando " + noun);
        QVERIFY(!e->panel()->isHidden());
        QCOMPARE(c.browsingButtonsEnabled().size(), c.tag10Buttons());
        QCOMPARE(c.count(table, "CDCULTO = '000002'"), 1);

        // Apagar: No keeps the row; Yes removes that row only, the event copy stays.
        c.dialogs.requests.clear();
        c.click("Btn_Apg" + suffix);
        QCOMPARE(c.dialogs.requests.last().text, pergunta);
        QCOMPARE(c.dialogs.requests.last().caption, QString(" Atenção"));
        QCOMPARE(c.count(table), 2);
        c.dialogs.answers = {DialogLayer::Yes};
        c.click("Btn_Apg" + suffix);
        QCOMPARE(c.count(table), 1);
        QCOMPARE(c.count(table, "CDCULTO = '000001'"), 1);
        // section(' ', 2, 2) takes the third space-separated word of the copy statement, the table
        // name, e.g. OPORRETI from INSERT INTO OPORRETI (CDOPORRETI, CDCULTO) ...
        QCOMPARE(c.count(copia.section(' ', 2, 2)), 1);
    }

    // A post the database refuses leaves the row in editing with Gravar and Cancelar usable; Cancelar drops it.
    void refusedPostLeavesGravarAndCancelarUsable_data()
    {
        QTest::addColumn<QString>("suffix"); // empty: the service itself
        QTest::addColumn<QString>("table");
        QTest::newRow("culto") << "" << "LOCCULTO";
        QTest::newRow("oportunidade") << "Oportu" << "OPORCULTO";
        QTest::newRow("pregação") << "Preg" << "PREGCULTO";
        QTest::newRow("testemunho") << "Test" << "TESTCULTO";
    }
    void refusedPostLeavesGravarAndCancelarUsable()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, table);
        Cultos c({Domingo});
        // An exception with a before-insert trigger makes the database refuse inserts into the
        // given table. For the service row the trigger sits on LOCCULTO, a companion, so the
        // refusal comes inside the service's own save.
        c.church->executeScriptStatement("CREATE EXCEPTION E_RECUSA 'gravação recusada'");
        c.church->executeScriptStatement("CREATE TRIGGER T_RECUSA FOR " + table + " BEFORE INSERT AS BEGIN EXCEPTION E_RECUSA; END");
        const QString grv = suffix.isEmpty() ? "Btn_Gravar" : "Btn_Grv" + suffix;
        const QString canc = suffix.isEmpty() ? "Btn_Cancelar" : "Btn_Canc" + suffix;
        if (!suffix.isEmpty())
            c.screen->pages()->setCurrentIndex(c.editor(suffix)->tabIndex());
        c.click(suffix.isEmpty() ? "Btn_Incluir" : "Btn_Inc" + suffix);
        c.click(grv);
        // Exactly one error is reported, and it carries the exception's message.
        QCOMPARE(c.errors.size(), 1);
        QVERIFY(c.errors[0].contains("RECUSADA", Qt::CaseInsensitive));
        QVERIFY(c.btn(grv)->isVisible() && c.btn(grv)->isEnabled());
        QVERIFY(c.btn(canc)->isVisible() && c.btn(canc)->isEnabled());
        QVERIFY(c.locked());
        c.click(canc);
        QVERIFY(!c.screen->Alterando());
        QCOMPARE(c.browsingButtonsEnabled().size(), c.tag10Buttons());
        // Nothing of the refused unit stays: no half-stored service with its other-information row.
        QCOMPARE(c.count("CULTOS"), 1);
        QCOMPARE(c.count("INFOCULTO") + c.count(table), 0);
    }

    void apagarRemovesTheNineChildTablesAndTheService()
    {
        {
            Cultos vazio;
            vazio.click("Btn_Apagar");
            QCOMPARE(vazio.messages(), QStringList{"Não há Culto selecionado para apagar !!!"});
        }
        // The second service is made as a user makes it, so its code was issued by the code rule.
        Cultos c(QStringList{Domingo} + filhos("000001", "000001"));
        c.click("Btn_Incluir");
        c.click("Btn_Gravar");
        // mid(2) skips INFOCULTO and LOCCULTO because Gravar already created them for 000002.
        for (const QString &sql : filhos("000002", "000002").mid(2))
            c.church->execute(sql);
        c.select("000002");
        QCOMPARE(c.count("INFOCULTO", "CDCULTO = '000002'") + c.count("LOCCULTO", "CDCULTO = '000002'"), 2);
        c.click("Btn_Apagar");
        QCOMPARE(c.dialogs.requests.last().caption, QString(" Atenção Apagar o Culto selecionado"));
        QCOMPARE(c.dialogs.requests.last().text,
                 QString("Deseja realmente apagar o Culto selecionado ???\rIsso irá apgar o Culto junto com todas as suas informações!"));
        QCOMPARE(c.count("CULTOS"), 2); // answered No
        c.dialogs.answers = {DialogLayer::Yes};
        c.click("Btn_Apagar");
        QVERIFY2(c.errors.isEmpty(), qPrintable(c.errors.join('\n')));
        QCOMPARE(c.count("CULTOS"), 1);
        for (const QString &t : TabelasFilhas) {
            QVERIFY2(c.count(t, "CDCULTO = '000002'") == 0, qPrintable(t));
            // Service 000001's child rows are untouched by the delete of 000002.
            QVERIFY2(c.count(t, "CDCULTO = '000001'") == 1, qPrintable(t));
        }
        for (const QString &t : Ficam)
            QVERIFY2(c.count(t, "CDCULTO = '000002'") == 1, qPrintable(t));
        // The deleted code is not given again, so nothing left behind is inherited by a new service.
        c.click("Btn_Incluir");
        QCOMPARE(c.screen->currentKey(), QString("000003"));
        c.click("Btn_Cancelar");
    }

    void aFailingDeleteStatementDeletesNothing()
    {
        Cultos c(QStringList{Domingo} + filhos("000001", "000001"));
        // The before-delete trigger on TESTCULTO fails partway through the child deletes. Every
        // child row and the service remain, so the delete runs as one unit.
        c.church->executeScriptStatement("CREATE EXCEPTION E_RECUSA 'testemunho protegido'");
        c.church->executeScriptStatement("CREATE TRIGGER T_RECUSA FOR TESTCULTO BEFORE DELETE AS BEGIN EXCEPTION E_RECUSA; END");
        c.dialogs.answers = {DialogLayer::Yes};
        c.click("Btn_Apagar");
        QCOMPARE(c.errors.size(), 1);
        QVERIFY2(c.errors[0].contains("TESTEMUNHO PROTEGIDO", Qt::CaseInsensitive), qPrintable(c.errors[0]));
        // The database's message is shown without the screen's own delete-error prefix.
        QVERIFY(!c.errors[0].startsWith("Erro ao Apagar"));
        QCOMPARE(c.count("CULTOS"), 1);
        for (const QString &t : TabelasFilhas)
            QVERIFY2(c.count(t) == 1, qPrintable(t));
        // The list still shows the service after the failed delete.
        QCOMPARE(c.screen->grid()->rowCount(), 1);
    }

    void openers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("acesso");
        QTest::addColumn<int>("linhas");
        // An empty id lists every service, and a known id narrows the list to that one. Access 1
        // is the quick viewer, showing only read-only buttons. An unknown id lists nothing.
        QTest::newRow("main window") << "" << 0 << 3;
        QTest::newRow("event screen") << "000002" << 0 << 1;
        QTest::newRow("quick viewer") << "000002" << 1 << 1;
        QTest::newRow("unknown code") << "000099" << 0 << 0;
    }
    void openers()
    {
        QFETCH(QString, id);
        QFETCH(int, acesso);
        QFETCH(int, linhas);
        Cultos c({Domingo, Quarta, Sabado}, acesso, id);
        QCOMPARE(c.screen->grid()->rowCount(), linhas);
        if (linhas == 1)
            QCOMPARE(c.screen->currentKey(), id);
        QStringList shown = c.visibleButtons();
        if (acesso == 1) {
            QStringList expected;
            for (const QString &b : TFrm_Cultos::BotoesSomenteLeitura)
                if (c.btn(b))
                    expected << b;
            expected.sort();
            QCOMPARE(shown, expected);
            // Browsing and reading stay: the opportunity panel opens read-only on a double click.
            c.screen->pages()->setCurrentIndex(TFrm_Cultos::AbaOportunidades);
            c.screen->Oportu()->GRVDblClick();
            QVERIFY(!c.screen->Oportu()->panel()->isHidden());
            QVERIFY(!c.screen->Oportu()->editor()->isEditing());
        } else {
            QVERIFY(shown.contains("Btn_Incluir") && shown.contains("Btn_IncCampanha") && shown.contains("Btn_IncOportu"));
        }
        // The globals are filled before closing, so the check below shows that the close clears
        // each of them, along with IdCulto.
        IdCampo = "x";
        SqlTexto = "x";
        IdRetiro = "x";
        IdEnCasal = "x";
        c.screen->close();
        QVERIFY(!c.screen->isVisible());
        for (const QString *v : {&IdCulto, &IdCampo, &SqlTexto, &IdRetiro, &IdEnCasal})
            QVERIFY(v->isEmpty());
    }

    void gridKeysDoNothingAnywhere()
    {
        Cultos c(QStringList{Domingo} + filhos("000001", "000001"));
        c.click("Btn_Alterar"); // editors editable: their keys are filtered too
        c.click("Btn_Cancelar");
        for (int tab : {0, 1, 2, 3}) {
            c.screen->pages()->setCurrentIndex(tab);
            QList<QWidget *> targets;
            for (ListGrid *g : c.screen->findChildren<ListGrid *>())
                if (g->isVisible())
                    targets << g->view();
            for (RecordEditor *e : c.screen->findChildren<RecordEditor *>())
                if (e->isVisible())
                    targets << e;
            // Delete, Insert, Ctrl+Delete, Tab and Escape go to every visible grid and record
            // editor on the first four tabs. None of them may add, delete, start an edit or close
            // the screen.
            for (QWidget *w : targets)
                for (auto [key, mod] : {std::pair{Qt::Key_Delete, Qt::NoModifier}, std::pair{Qt::Key_Insert, Qt::NoModifier},
                                        std::pair{Qt::Key_Delete, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier},
                                        std::pair{Qt::Key_Escape, Qt::NoModifier}})
                    QTest::keyClick(w, key, mod);
        }
        QVERIFY(c.screen->isVisible());
        QVERIFY(!c.screen->Alterando());
        // One row still in each table and every dataset browsing show that no key reached a
        // handler that changes data.
        QCOMPARE(c.count("CULTOS"), 1);
        for (const char *t : {"OPORCULTO", "PREGCULTO", "TESTCULTO"})
            QCOMPARE(c.count(t), 1);
        for (Dataset *d : {c.screen->mainDataset(), c.screen->Culto()->OporCulto(), c.screen->Culto()->PregCulto(),
                           c.screen->Culto()->TestCulto()})
            QVERIFY(d->state() == Dataset::State::Browse);
    }

    void oportunidadesShowOnlyTheCurrentService()
    {
        Cultos c({Domingo, Quarta, "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES ('000001', '000001', 'Ana')",
                   "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES ('000002', '000002', 'Bia')",
                   "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES ('000003', '000002', 'Caio')"});
        SubRecordEditor *e = c.screen->Oportu();
        // Speaker names from the opportunity grid, sorted so the grid's order does not matter.
        auto oradores = [&] {
            QStringList out;
            for (int r = 0; r < e->grid()->rowCount(); ++r)
                out << e->grid()->displayText(r, 0);
            out.sort();
            return out;
        };
        c.screen->pages()->setCurrentIndex(TFrm_Cultos::AbaOportunidades);
        QCOMPARE(oradores(), QStringList{"Ana"});
        c.screen->pages()->setCurrentIndex(TFrm_Cultos::AbaCultos);
        c.select("000002");
        c.screen->pages()->setCurrentIndex(TFrm_Cultos::AbaOportunidades);
        // Changing the service on the Cultos tab refilters the opportunity grid to that service's
        // two rows.
        QCOMPARE(oradores(), (QStringList{"Bia", "Caio"}));
    }

    void readAloud_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("spoken");
        // Each caption and each value is spoken as its own text, in field order.
        QTest::newRow("culto") << 0 << "Btn_Ouvir"
                               << QStringList{"Culto", "Culto de Domingo", "É Santa Ceia", "Sim", "Palavra Introdutória", "Pr. Paulo",
                                              "Data", "01/03/2026", "Quantidade de Pessoas", "120"};
        QTest::newRow("oportunidade") << 1 << "Btn_OuvOportu"
                                      << QStringList{"Orador", "Irmã Rute", "Palavra da Oportunidade", "Salmo 23"};
        QTest::newRow("pregação") << 2 << "Btn_OuvPreg" << QStringList{"Pregação", "O Bom Pastor", "Pregador", "Pr. Paulo"};
        QTest::newRow("testemunho") << 3 << "Btn_OuvTest"
                                    << QStringList{"Testemunho", "Cura", "É Membro", "Não", "Primeira vez que Testemunha", "Sim"};
    }
    void readAloud()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QStringList, spoken);
        {
            Cultos vazio;
            vazio.screen->pages()->setCurrentIndex(tab);
            // The same double click as on the filled screen below, so the only difference is the
            // missing service.
            if (tab == 0)
                vazio.screen->GRVDblClick();
            else
                vazio.editor(tab == 1 ? "Oportu" : tab == 2 ? "Preg" : "Test")->GRVDblClick();
            vazio.click(button);
            QCOMPARE(vazio.messages(), QStringList{"Não há Culto cadastrado para esta operação !!!"});
            QVERIFY(vazio.speech.texts().isEmpty());
        }
        // Empty fields are skipped with their captions.
        Cultos c({Domingo, "INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR, PLVOPOR) VALUES ('000001', '000001', 'Irmã Rute', 'Salmo 23')",
                   "INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO, PREGADORES) VALUES ('000001', '000001', 'O Bom Pastor', 'Pr. Paulo')",
                   "INSERT INTO TESTCULTO (CDTESTCULTO, CDCULTO, IDENTIFICACAO, MEMBRO, PRIMVEZ) VALUES ('000001', '000001', 'Cura', 'Não', 'Sim')"});
        c.screen->pages()->setCurrentIndex(tab);
        if (tab == 0)
            c.screen->GRVDblClick();
        else
            c.editor(tab == 1 ? "Oportu" : tab == 2 ? "Preg" : "Test")->GRVDblClick();
        c.click(button);
        QCOMPARE(c.speech.texts(), spoken);
    }

    void exportsTheList()
    {
        {
            Cultos vazio;
            vazio.click("Btn_Exportar");
            QCOMPARE(vazio.messages(), QStringList{"Não há Registros para esta operação !!!"});
            QVERIFY(vazio.exports.isEmpty());
        }
        Cultos c({Domingo});
        c.click("Btn_Exportar");
        // The base name ends with a space, and the grid passed is GRD_CULTO.
        QCOMPARE(c.exports, QStringList{"Exportar Grade de Cultos|GradeCultos |Grade de Cultos|GRD_CULTO"});
    }

    void printListsTheFilteredServicesAndTheReportEveryServiceNewestFirst()
    {
        Cultos c({Domingo, Quarta, Sabado});
        // Filtering column 1 on Culto drops the vigil, leaving two rows.
        c.screen->grid()->setColumnFilter(1, "Culto");
        QCOMPARE(c.screen->grid()->rowCount(), 2);
        c.click("Btn_Imprimir");
        QCOMPARE(c.reports.size(), 1);
        const QStringList lista = c.reports[0];
        QVERIFY(lista.contains("Relatório de Cultos Sintético"));
        QVERIFY(lista.contains("Culto de Domingo") && lista.contains("Culto de Quarta"));
        QVERIFY(!lista.contains("Vigília de Sábado"));

        // The full report ignores the grid's filter and lists every service, newest first.
        ImprimirRelCultos(c.screen.get());
        QVERIFY2(c.errors.isEmpty(), qPrintable(c.errors.join('\n')));
        QCOMPARE(c.reports.size(), 2);
        const QStringList rel = c.reports[1];
        QVERIFY(rel.contains("Relatório de Cultos"));
        const auto at = [&](const char *t) { return rel.indexOf(QString::fromUtf8(t)); };
        QVERIFY(at("Culto de Quarta") >= 0 && at("Culto de Quarta") < at("Culto de Domingo"));
        QVERIFY(at("Culto de Domingo") < at("Vigília de Sábado"));
        QVERIFY(rel.contains("04/03/2026") && rel.contains("Sta. Ceia:"));
        // The page as it prints: the navy title across the top of an A4 page.
        QTemporaryDir dir;
        const QImage &page = c.pages[1];
        QVERIFY(page.save(dir.filePath("Rel_Culto.png")));
        // Height over width within 0.01 of 297/210 means an A4 portrait page.
        QVERIFY(qAbs(double(page.height()) / page.width() - 297.0 / 210.0) < 0.01);
        // The pixel at the page's horizontal middle, 12 of 297 units down, must be navy 0, 0, 128,
        // the title band.
        QCOMPARE(page.pixelColor(page.width() / 2, int(page.height() * 12.0 / 297)), QColor(0, 0, 128));

        // An empty list prints nothing.
        Cultos vazio;
        vazio.click("Btn_Imprimir");
        // An empty list produces neither a report nor a message.
        QVERIFY(vazio.reports.isEmpty() && vazio.messages().isEmpty());
    }
};

QTEST_MAIN(TestCultos)
#include "TestCultos.moc"
