// Accounts payable driven through its real buttons: the amount rules on save, the split, settlement of titles
// and instalments, the instalment cycle and the title's count, status changes, the delete cascade, opening on
// one title, the documents with their limits, names and viewers, the instalment level and the prints.
#include "ScreenTest.h"
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_DocTitulo.h"
#include "finance/Dtm_Titulos.h"
#include "core/Unt_BuscaTabela.h"
#include "core/Unt_Exporta.h"
#include "finance/EscolhaBanco.h"
#include "platform/ui/MasterDetailTree.h"
#include "core/PaginaCubo.h"
#include "core/PaginaPlanilha.h"
#include "finance/Unt_CtsPagar.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/os/ShellOpen.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Callout.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PivotGrid.h"
#include "platform/ui/Spreadsheet.h"
#include "platform/ui/RecordEditor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTabWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// How a test answers one value-prompt dialog: values by row, or a cancel.
struct Resposta
{
    // Row index k is applied to the widget named "linha_k"; the value's meaning depends on that
    // widget's type.
    QMap<int, QVariant> linhas; // row -> text for line edits, item text for combos, bool for check boxes
    // When true the prompt is rejected and no widget is touched.
    bool cancelar = false;
};

// Adds value prompts, report previews and the account picker to ScriptedDialogs, whose answers and
// fileAnswers still drive the yes/no questions and file dialogs.
class Dialogos : public ScriptedDialogs
{
public:
    QList<Resposta> respostas;
    QStringList titulos; // of the value prompts shown
    QStringList relatorio; // texts of the last report previewed
    QString relatorioNome;

    Dialogos()
    {
        // Every dialog the screen executes is routed to responder.
        onExec = [this](QDialog *d) { return responder(d); };
    }

    // When no row's first column equals this text the picker is cancelled, and the title's account
    // stays as it was.
    QString conta; // the account the account picker chooses; empty closes it without a choice

    // Dispatch order: the table picker first, then the report preview, then any other dialog as a
    // value prompt.
    int responder(QDialog *d)
    {
        if (auto *busca = qobject_cast<TFrm_BuscaTabela *>(d)) {
            // Shown first so the view is laid out and each row has a real rectangle to click in.
            d->show();
            // The picker's title is recorded next to the value prompts' titles.
            titulos << busca->TituloTela;
            QTableView *view = busca->GRD_MASTER->view();
            for (int r = 0; r < view->model()->rowCount(); ++r)
                if (view->model()->index(r, 0).data().toString() == conta) {
                    // A mouse click on the row's centre selects it, then Ok confirms; the dialog's
                    // own result is returned.
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 0)).center());
                    QTest::mouseClick(busca->Btn_Ok, Qt::LeftButton);
                    return d->result();
                }
            QTest::mouseClick(busca->Btn_Cancelar, Qt::LeftButton);
            return d->result();
        }
        if (auto *p = qobject_cast<TFrm_Relatorios *>(d)) {
            // All texts and the title of the previewed report are kept for the test to inspect,
            // then the preview is closed.
            relatorio = allTexts(p->Visao->document());
            relatorioNome = p->Visao->document().title;
            return int(QDialog::Rejected);
        }
        // Only dialogs with a label named "titulo" record a title.
        if (auto *t = d->findChild<QLabel *>(QStringLiteral("titulo")))
            titulos << t->text();
        // With no reply queued, the prompt is cancelled.
        const Resposta r = respostas.isEmpty() ? Resposta{{}, true} : respostas.takeFirst();
        if (r.cancelar)
            return int(QDialog::Rejected);
        for (auto it = r.linhas.cbegin(); it != r.linhas.cend(); ++it) {
            QWidget *w = d->findChild<QWidget *>(QStringLiteral("linha_%1").arg(it.key()));
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(it.value().toString());
            else if (auto *c = qobject_cast<QComboBox *>(w))
                c->setCurrentIndex(c->findText(it.value().toString()));
            else if (auto *b = qobject_cast<QCheckBox *>(w))
                b->setChecked(it.value().toBool());
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                m->setPlainText(it.value().toString());
        }
        // The button named bt_1 is clicked after every value is set, then Accepted is returned.
        d->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
        return int(QDialog::Accepted);
    }

    // The message texts in the order they were shown; value prompts are not counted.
    QStringList textos() const
    {
        QStringList out;
        for (const Request &r : requests)
            out << r.text;
        return out;
    }
};

// One screen per test over a fresh installation, with a fixed clock, collected errors and the
// shell and PDF openers replaced by recorders.
struct Tela
{
    // Every date the screen stamps (generation, settlement, payment) is this clock's day.
    FixedClock clock{QDateTime(QDate(2025, 4, 10), QTime(9, 0))};
    // Declared before church and screen so the installation outlives both; members are destroyed
    // in reverse order.
    TestInstallation inst;
    Connection *church;
    Dialogos dialogs;
    QStringList errors;
    // The collector appends each reported error to errors, which tests check is empty after their
    // actions.
    ErrorCollector collector{errors};
    // abertos lists files given to the shell opener, pdfs the files given to the PDF window.
    QStringList abertos, pdfs;
    std::unique_ptr<TFrm_CtsPagar> screen;

    // Extra SQL rows run after the parameter rows and before the screen opens, so the screen loads
    // them.
    explicit Tela(const QStringList &rows = {}, const QString &idTitulo = {}, int acesso = 0)
    {
        church = inst.conexao().Conexao;
        // Parameters of user 00007, the user logged in below.
        church->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, VELOCVOZ) VALUES ('00007', 0, 0)");
        // That user's defaults for a new title; savingATitleAppliesTheAmountRules reads them back
        // from the saved row.
        church->execute("INSERT INTO PARAMCTSPAGA (CDUSUARIO, STS_TITULO, PARCELADO, TP_PGTO, IPTITULO) "
                        "VALUES ('00007', 'Aberto', 'Não', 'Boleto', '  ')");
        for (const QString &sql : rows)
            church->execute(sql);
        // Logs in as user 00007 of church 001; new titles take CDIGREJA 001 from here.
        RecordScreen::setLogin({&inst.conexao(), QStringLiteral("00007"), QStringLiteral("001"), {}, {}});
        // The opener records the file and reports success, so nothing starts an outside program.
        ShellOpen::setOpener([this](const QString &f) {
            abertos << f;
            return true;
        });
        // abrirPdf returns a reference to the function the screen calls, replaced here by a
        // recorder.
        TFrm_CtsPagar::abrirPdf() = [this](const QString &f) { pdfs << f; };
        // Set before the screen is built so it opens on that one title; empty opens the whole
        // list.
        IdTitulo = idTitulo;
        screen = std::make_unique<TFrm_CtsPagar>();
        screen->Acesso = acesso;
        showActive(screen.get(), QSize(1000, 720));
    }
    // The screen goes first, then the opener and IdTitulo are reset so the next Tela starts clean.
    ~Tela()
    {
        screen.reset();
        ShellOpen::setOpener({});
        IdTitulo.clear();
    }

    TFrm_CtsPagar &s() { return *screen; }
    // Clicks only a button a user could click: it must exist, be enabled and be visible within the
    // screen.
    void clicar(const char *name)
    {
        QPushButton *b = screen->button(QString::fromLatin1(name));
        // A failed QVERIFY2 returns from clicar only; the calling test goes on and the failure is
        // recorded.
        QVERIFY2(b, name);
        QVERIFY2(b->isEnabled() && b->isVisibleTo(screen.get()), name);
        b->click();
    }
    QVariant db(const QString &sql) { return church->scalar(sql); }
    QString texto(const QString &sql) { return db(sql).toString(); }
    // The scalar's value read as a Decimal, for exact amount comparisons.
    Decimal valor(const QString &sql) { return db(sql).value<Decimal>(); }
    // The current title's instalments.
    Dataset *parcelas() { return screen->Titulo()->Qry_Geral1(); }
    // Makes the title with that CDCONTA current.
    void irPara(const QString &codigo) { QVERIFY(screen->mainDataset()->locate("CDCONTA", codigo)); }
};

// Parses text with a dot decimal point; the optional is dereferenced, so the text must parse.
Decimal dec(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

// One open, unsplit title of 100; tests derive variants from it by replacing "0, 0)" (instalment
// count and current instalment) or its status text.
const QString TituloAberto =
    "INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, STS_TITULO, PARCELADO, VL_ORIGINAL, VL_PAGAR, NM_PARCELAS, PARC_ATUAL) "
    "VALUES ('000001', 'Conta de Luz', 'Aberto', 'Não', 100, 100, 0, 0)";

} // namespace

class TestCtsPagar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savingATitleAppliesTheAmountRules()
    {
        Tela t;
        t.clicar("Btn_Incluir");
        RecordEditor *titulo = t.s().editor(QStringLiteral("VGR_TITULOS"));
        RecordEditor *valores = t.s().editor(QStringLiteral("VGR_VALDATAS"));
        // Amounts are typed in the Brazilian format: dot for thousands, comma for decimals.
        titulo->setCellText("Edr_IDENTTITULO", "Aluguel do salão");
        valores->setCellText("Edr_VL_ORIGINAL", "1.000,00");
        valores->setCellText("Edr_VL_JUROS", "12,35");
        valores->setCellText("Edr_VLR_OUTDESP", "0,10");
        valores->setCellText("Edr_VL_DESCONTO", "50,00");
        valores->setCellText("Edr_VLR_PATROC", "200,00");
        valores->setCellText("Edr_VLR_DOAC", "0,45");
        // The amount to pay is computed, so its cell is read-only; the split flag and count are
        // set only by splitting, while the current instalment stays writable.
        QVERIFY(!valores->isCellWritable("Edr_VL_PAGAR"));
        QVERIFY(!titulo->isCellWritable("Edr_PARCELADO") && !titulo->isCellWritable("Edr_NM_PARCELAS"));
        QVERIFY(titulo->isCellWritable("Edr_PARC_ATUAL"));
        t.clicar("Btn_Gravar");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        const QString where = " FROM CTSPAG WHERE CDCONTA = '000001'";
        // Negatives are original plus interest plus other expenses: 1000 + 12.35 + 0.10 = 1012.45.
        QCOMPARE(t.valor("SELECT VL_NEGATIVOS" + where), dec("1012.45"));
        // Positives are discount plus sponsorship plus donation: 50 + 200 + 0.45 = 250.45.
        QCOMPARE(t.valor("SELECT VL_POSITIVOS" + where), dec("250.45"));
        // The amount to pay is negatives minus positives: 1012.45 − 250.45 = 762.
        QCOMPARE(t.valor("SELECT VL_PAGAR" + where), dec("762"));
        // The user's defaults and the fixed values of a new title.
        QCOMPARE(t.texto("SELECT STS_TITULO" + where), QStringLiteral("Aberto"));
        QCOMPARE(t.texto("SELECT TP_PGTO" + where), QStringLiteral("Boleto"));
        // Stored as null even though the user's parameters hold a value for it.
        QVERIFY(t.db("SELECT IPTITULO" + where).isNull());
        QCOMPARE(t.texto("SELECT DOC_CONCILIADO" + where), QStringLiteral("Não"));
        QCOMPARE(t.texto("SELECT CDIGREJA" + where), QStringLiteral("001"));
        // The generation date is the fixed clock's day.
        QCOMPARE(t.db("SELECT DT_GERACAO" + where).toDate(), QDate(2025, 4, 10));
        // The observation block is built from the three amounts and must match exactly.
        const QString bloco = RegrasTitulo::notaExtenso({dec("1012.45"), dec("250.45"), dec("762")});
        QCOMPARE(t.texto("SELECT OBS_GERAL" + where), bloco);

        // Saved again unchanged: a second identical block; the first one has been through the memo editor,
        // which keeps its lone carriage returns.
        t.clicar("Btn_Alterar");
        t.clicar("Btn_Gravar");
        // Each save appends another block to the observations instead of replacing the first.
        QCOMPARE(t.texto("SELECT OBS_GERAL" + where), bloco + bloco);
        // After saving, the status is back to browsing.
        QCOMPARE(t.s().statusLabel()->text(), QStringLiteral("Consultando Título"));
    }

    void splitAddsUpToTheTitle()
    {
        Tela t({TituloAberto});
        // Yes answers the confirmation; row 3 of the prompt receives the instalment count.
        t.dialogs.answers = {DialogLayer::Yes};
        t.dialogs.respostas = {Resposta{{{3, "3"}}}};
        t.clicar("Btn_Parcelar");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        // The split prompt is the only value prompt shown.
        QCOMPARE(t.dialogs.titulos, QStringList{"Parcelar Título."});
        Dataset q(t.church);
        q.setSql("SELECT * FROM PARCPAGAR WHERE CDCONTA = '000001' ORDER BY NM_PARCELA");
        q.open();
        QStringList valores, nomes;
        Decimal soma;
        for (q.first(); !q.eof(); q.next()) {
            valores << q.fieldByName("VL_PARCELA").asDecimal().toString();
            nomes << QString::number(q.fieldByName("NM_PARCELA").asInteger()) + ":" + q.fieldByName("IDENTPARC").asString();
            soma += q.fieldByName("VL_PAGAR").asDecimal();
            // New instalments have no due date, are open and each carries the title's total.
            QVERIFY(q.fieldByName("DT_VENC").isNull());
            QCOMPARE(q.fieldByName("STS_PARC").asString(), QStringLiteral("Aberta"));
            QCOMPARE(q.fieldByName("VL_TITULO").asDecimal(), dec("100"));
        }
        // 100 in three gives 33.33 twice, and the last instalment takes the remainder, 33.34, so
        // they add up to the title.
        QCOMPARE(valores, (QStringList{"33.33", "33.33", "33.34"}));
        QCOMPARE(soma, dec("100"));
        // Each name is built from the instalment number and the title code.
        QCOMPARE(nomes, (QStringList{"1:Parcela 1 do Título 000001", "2:Parcela 2 do Título 000001",
                                     "3:Parcela 3 do Título 000001"}));
        const QString where = " FROM CTSPAG WHERE CDCONTA = '000001'";
        QCOMPARE(t.texto("SELECT PARCELADO" + where), QStringLiteral("Sim"));
        QCOMPARE(t.db("SELECT NM_PARCELAS" + where).toInt(), 3);
        // The title is marked split with 3 instalments and the first one current.
        QCOMPARE(t.db("SELECT PARC_ATUAL" + where).toInt(), 1);
        QCOMPARE(t.dialogs.requests.last().caption, QStringLiteral(" Título Parcelado com Sucesso."));
        // The screen's instalment query already holds the three new rows.
        QCOMPARE(t.s().Titulo()->Qry_Geral3()->recordCount(), 3);

        // A second split is refused and adds no rows.
        t.clicar("Btn_Parcelar");
        QCOMPARE(t.dialogs.requests.last().text, QStringLiteral("O Título já está Parcelado !!!"));
        QCOMPARE(t.db("SELECT COUNT(*) FROM PARCPAGAR").toInt(), 3);
    }

    void splitRefusals_data()
    {
        QTest::addColumn<QStringList>("rows");
        // An empty resposta means the refusal comes before the count is asked, so no prompt title
        // is recorded.
        QTest::addColumn<QString>("resposta"); // the number typed; "" none asked
        QTest::addColumn<QString>("aviso");
        // A title that is neither open nor released cannot be split.
        QTest::newRow("paid") << QStringList{QString(TituloAberto).replace("'Aberto'", "'Pago'")} << ""
                              << "Para Parcelar o Título tem que estar Aberto ou Liberado. Impossivel Parcelar !!!";
        // A null split flag is treated as already split.
        QTest::newRow("empty split flag") << QStringList{QString(TituloAberto).replace("'Não'", "NULL")} << ""
                                          << "O Título já está Parcelado !!!";
        // Any existing instalment blocks the split, even on a title still marked not split.
        QTest::newRow("instalments typed in by hand")
            << QStringList{TituloAberto, "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA) VALUES ('000001', '000001', 1)"}
            << "" << "O Título já possui Parcelas lançadas. Apague as Parcelas existentes para Parcelar o Título !!!";
        // Counts outside 1 to 999 are refused after the prompt.
        QTest::newRow("negative count") << QStringList{TituloAberto} << "-2" << "Informe um Número de Parcelas de 1 a 999 !!!";
        // Zero neither splits nor warns: only the confirmation question is shown.
        QTest::newRow("zero does nothing") << QStringList{TituloAberto} << "0" << "";
        QTest::newRow("cancelled") << QStringList{TituloAberto} << "<cancel>" << "";
    }
    void splitRefusals()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, resposta);
        QFETCH(QString, aviso);
        Tela t(rows);
        const int antes = t.db("SELECT COUNT(*) FROM PARCPAGAR").toInt();
        t.dialogs.answers = {DialogLayer::Yes};
        t.dialogs.respostas = {resposta == "<cancel>" ? Resposta{{}, true} : Resposta{{{3, resposta}}}};
        t.clicar("Btn_Parcelar");
        // The prompt is shown exactly on the rows with a typed answer, the cancel token included.
        QCOMPARE(t.dialogs.titulos.isEmpty(), resposta.isEmpty());
        if (aviso.isEmpty())
            QCOMPARE(t.dialogs.requests.size(), 1); // the question only
        else
            QCOMPARE(t.dialogs.requests.last().text, aviso);
        // No row adds instalments.
        QCOMPARE(t.db("SELECT COUNT(*) FROM PARCPAGAR").toInt(), antes);
        // The flag is unchanged: the NULL row reads "" through COALESCE, and the other rows still
        // hold "Não"; a null and an empty QString compare equal.
        QCOMPARE(t.texto("SELECT COALESCE(PARCELADO, '') FROM CTSPAG"), rows[0].contains("NULL") ? QString() : QString(rows[0].contains("'Não'") ? "Não" : ""));
    }

    void settleATitle_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("pagar");
        QTest::addColumn<QString>("esperado");
        // The amount paid comes from the first non-zero of VALOR_PAGO, VL_PAGAR and VL_ORIGINAL: 0
        // and 120 give 120; null and 0 give the original 150; 80 is kept.
        QTest::newRow("amount to pay") << "0" << "120" << "120";
        QTest::newRow("original when nothing to pay") << "NULL" << "0" << "150";
        QTest::newRow("already paid amount kept") << "80" << "120" << "80";
    }
    void settleATitle()
    {
        QFETCH(QString, pago);
        QFETCH(QString, pagar);
        QFETCH(QString, esperado);
        Tela t({QString("INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, STS_TITULO, VL_ORIGINAL, VALOR_PAGO, VL_PAGAR) "
                        "VALUES ('000001', 'Gás', 'Aberto', 150, %1, %2)").arg(pago, pagar)});
        t.dialogs.answers = {DialogLayer::Yes};
        t.clicar("Btn_BaixaTit");
        QCOMPARE(t.dialogs.requests[0].text,
                 QStringLiteral("O Título está com o Status Aberto.\rDeseja realmente dar Baixa no Título selecionado ???"));
        const QString where = " FROM CTSPAG WHERE CDCONTA = '000001'";
        QCOMPARE(t.valor("SELECT VALOR_PAGO" + where), dec(esperado.toLatin1()));
        // Settling marks the title paid and settled, with both settlement and payment dates on the
        // clock's day.
        QCOMPARE(t.texto("SELECT STS_TITULO" + where), QStringLiteral("Pago"));
        QCOMPARE(t.texto("SELECT QUITADO" + where), QStringLiteral("Sim"));
        QCOMPARE(t.db("SELECT DT_BAIXA" + where).toDate(), QDate(2025, 4, 10));
        QCOMPARE(t.db("SELECT DT_PAGTO" + where).toDate(), QDate(2025, 4, 10));
        // A second settlement is refused with a message.
        t.clicar("Btn_BaixaTit");
        QCOMPARE(t.dialogs.requests.last().text, QStringLiteral("O Título já está com o Status Pago !!!"));
    }

    void settlingInstalmentsMovesTheTitleOn()
    {
        // The title gets 3 instalments with the first current.
        QStringList rows{QString(TituloAberto).replace("0, 0)", "3, 1)")};
        for (int k = 1; k <= 3; ++k)
            rows << QString("INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, IDENTPARC, STS_PARC, VL_PARCELA, VL_PAGAR) "
                            "VALUES ('00000%1', '000001', %1, 'Parcela %1', 'Aberta', 33, %2)").arg(k).arg(k == 2 ? "0" : "33");
        Tela t(rows);
        // The instalment page must be current for its buttons to be visible and so clickable.
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaParcelas);
        QCOMPARE(t.parcelas()->recordCount(), 3);
        QVERIFY(t.parcelas()->locate("NM_PARCELA", 2));
        t.dialogs.answers = {DialogLayer::Yes};
        t.clicar("Btn_BaixaParc");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        QCOMPARE(t.texto("SELECT STS_PARC FROM PARCPAGAR WHERE NM_PARCELA = 2"), QStringLiteral("Paga"));
        // With VL_PAGAR 0 the amount paid is the instalment's value, 33.
        QCOMPARE(t.valor("SELECT VALOR_PAGO FROM PARCPAGAR WHERE NM_PARCELA = 2"), dec("33")); // VL_PAGAR 0: the instalment
        // Settling instalment 2 moves the title's current instalment to 2, and the cursor returns
        // to the settled row.
        QCOMPARE(t.db("SELECT PARC_ATUAL FROM CTSPAG").toInt(), 2);
        QCOMPARE(t.parcelas()->fieldByName("NM_PARCELA").asInteger(), 2); // back on the settled one

        QVERIFY(t.parcelas()->locate("NM_PARCELA", 3));
        t.dialogs.answers = {DialogLayer::Yes};
        t.clicar("Btn_BaixaParc");
        // Settling instalment 3 leaves the current instalment at 2, and the title stays open while
        // instalment 1 is open.
        QCOMPARE(t.db("SELECT PARC_ATUAL FROM CTSPAG").toInt(), 2);
        QCOMPARE(t.texto("SELECT STS_TITULO FROM CTSPAG"), QStringLiteral("Aberto"));
        t.clicar("Btn_BaixaParc");
        // Settling an instalment already paid is refused.
        QCOMPARE(t.dialogs.requests.last().text, QStringLiteral("A Parcela já está com o Status Paga !!!"));
    }

    void instalmentCycleKeepsTheCount()
    {
        // The title says 2 instalments, numbered 5 and 2.
        Tela t({QString(TituloAberto).replace("0, 0)", "2, 1)"),
                "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA) VALUES ('000001', '000001', 5)",
                "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA) VALUES ('000002', '000001', 2)"});
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaParcelas);
        t.clicar("Btn_IncParcela");
        QVERIFY(t.s().Alterando());
        QCOMPARE(t.s().pages()->currentIndex(), int(TFrm_CtsPagar::AbaParcelas));
        QVERIFY(!t.s().Pnl_EdcParcela->isHidden());
        QCOMPARE(t.s().LBL_STSParc->text(), QStringLiteral("Inserindo Parcela"));
        // The title's buttons are disabled while an instalment is edited.
        QVERIFY(!t.s().button("Btn_Incluir")->isEnabled()); // the title's buttons follow
        // Tabs and closing are refused while the instalment is edited.
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaTitulos);
        QCOMPARE(t.s().pages()->currentIndex(), int(TFrm_CtsPagar::AbaParcelas));
        // close is refused in the same state and the window stays visible.
        t.s().close();
        QVERIFY(t.s().isVisible());
        t.s().VGR_PARCELAS->setCellText("Edr_IDENTPARC", "Entrada");
        t.clicar("Btn_GrvParcela");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        // The new instalment is numbered one above the highest existing number, 5 + 1 = 6, not
        // after the count.
        QCOMPARE(t.db("SELECT NM_PARCELA FROM PARCPAGAR WHERE IDENTPARC = 'Entrada'").toInt(), 6);
        QCOMPARE(t.texto("SELECT STS_PARC FROM PARCPAGAR WHERE IDENTPARC = 'Entrada'"), QStringLiteral("Aberta"));
        // New instalments start open with cash payment.
        QCOMPARE(t.texto("SELECT TP_PGTO FROM PARCPAGAR WHERE IDENTPARC = 'Entrada'"), QStringLiteral("Dinheiro"));
        // Saving an insert raises the title's count from 2 to 3.
        QCOMPARE(t.db("SELECT NM_PARCELAS FROM CTSPAG").toInt(), 3);
        QVERIFY(!t.s().Alterando());
        QCOMPARE(t.s().LBL_STSParc->text(), QStringLiteral("Consultando Parcela"));

        // Incluir then Cancelar, and an edit of an existing one: the count stays.
        t.clicar("Btn_IncParcela");
        t.clicar("Btn_CancParcela");
        t.clicar("Btn_AltParcela");
        t.s().VGR_PARCELAS->setCellText("Edr_IDENTPARC", "Renomeada");
        t.clicar("Btn_GrvParcela");
        QCOMPARE(t.db("SELECT NM_PARCELAS FROM CTSPAG").toInt(), 3);
        QCOMPARE(t.db("SELECT COUNT(*) FROM PARCPAGAR").toInt(), 3);

        t.dialogs.answers = {DialogLayer::Yes};
        t.clicar("Btn_ApgParcela");
        QCOMPARE(t.dialogs.requests.last().text, QStringLiteral("Deseja realmente apagar esse Parcela selecionada ???"));
        // Deleting lowers both the rows and the title's count to 2.
        QCOMPARE(t.db("SELECT COUNT(*) FROM PARCPAGAR").toInt(), 2);
        QCOMPARE(t.db("SELECT NM_PARCELAS FROM CTSPAG").toInt(), 2);
    }

    void statusByHand()
    {
        Tela t({TituloAberto, "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, STS_PARC) VALUES ('000001', '000001', 1, 'Aberta')"});
        t.dialogs.answers = {DialogLayer::Yes};
        // Row 2 of the status prompt receives the chosen status.
        t.dialogs.respostas = {Resposta{{{2, "Pago"}}}};
        t.clicar("Btn_AltStsTit");
        QCOMPARE(t.dialogs.titulos, QStringList{"Alterar Status Título."});
        QCOMPARE(t.texto("SELECT STS_TITULO FROM CTSPAG"), QStringLiteral("Pago"));
        // A status chosen by hand does not mark the title settled.
        QVERIFY(t.db("SELECT QUITADO FROM CTSPAG").isNull()); // chosen by hand: not settled

        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaParcelas);
        t.dialogs.answers = {DialogLayer::Yes};
        // A cancelled prompt leaves the instalment's status as it was.
        t.dialogs.respostas = {Resposta{{}, true}};
        t.clicar("Btn_AltStsParc");
        QCOMPARE(t.texto("SELECT STS_PARC FROM PARCPAGAR"), QStringLiteral("Aberta"));
        t.dialogs.answers = {DialogLayer::Yes};
        t.dialogs.respostas = {Resposta{{{2, "Adiada"}}}};
        t.clicar("Btn_AltStsParc");
        QCOMPARE(t.texto("SELECT STS_PARC FROM PARCPAGAR"), QStringLiteral("Adiada"));
    }

    void deletingATitleTakesItsRowsButNotItsFiles()
    {
        Tela t({TituloAberto, "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA) VALUES ('000001', '000001', 1)",
                "INSERT INTO DOCSCTSPAG (CDDOCS, CDCONTA, IDENTDOC) VALUES ('000001', '000001', 'Boleto')",
                "INSERT INTO CTSPAG (CDCONTA, IDENTTITULO) VALUES ('000002', 'Outro')",
                "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA) VALUES ('000002', '000002', 1)"});
        // The title with an instalment and a document becomes current; title 000002 has its own
        // instalment.
        t.irPara("000001");
        t.dialogs.answers = {DialogLayer::Yes};
        t.clicar("Btn_Apagar");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        // The delete takes the title's instalment and document rows; the other title and its
        // instalment remain.
        QCOMPARE(t.db("SELECT COUNT(*) FROM CTSPAG").toInt(), 1);
        QCOMPARE(t.db("SELECT COUNT(*) FROM PARCPAGAR").toInt(), 1);
        QCOMPARE(t.db("SELECT COUNT(*) FROM DOCSCTSPAG").toInt(), 0);
    }

    void openedOnOneTitle()
    {
        Tela t({TituloAberto, "INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, CDCULTO, CDRETIRO) VALUES ('000002', 'Som', '000012', '000003')"},
               QStringLiteral("000002"));
        // Opened on one title, the list holds only that record.
        QCOMPARE(t.s().mainDataset()->recordCount(), 1);
        // With both a service and a retreat code set, the label names the service.
        QCOMPARE(t.s().Lbl_InfoTitulo->text(), QStringLiteral("Título pertencente ao Culto 000012"));
        t.clicar("Btn_Sair");
        // Leaving by Sair clears IdTitulo, checked here before Tela's destructor also clears it.
        QVERIFY(IdTitulo.isEmpty());
    }

    void attachLimits_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("aviso");
        // Files of up to 5000000 bytes are accepted; one byte more is refused.
        QTest::newRow("exactly the limit") << "fatura.pdf" << 5000000 << "";
        QTest::newRow("one byte more") << "fatura.pdf" << 5000001 << DocsTitulo::MsgTamanho;
        // Extensions are refused without regard to case, and a double extension is judged by its
        // last part.
        QTest::newRow("program in capitals") << "SETUP.EXE" << 10 << DocsTitulo::MsgExtensao;
        QTest::newRow("archive") << "copia.tar.gz" << 10 << DocsTitulo::MsgExtensao;
        // A name with no extension is accepted.
        QTest::newRow("no extension") << "LEIAME" << 10 << "";
    }
    void attachLimits()
    {
        QFETCH(QString, nome);
        QFETCH(int, tamanho);
        QFETCH(QString, aviso);
        Tela t({TituloAberto});
        const QString arquivo = t.inst.folder() + nome;
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize sets the file to the exact size without writing its content.
        f.resize(tamanho);
        f.close();
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        // The file dialog returns this file; row 0 of the prompt names the document.
        t.dialogs.fileAnswers = {arquivo};
        t.dialogs.respostas = {Resposta{{{0, "Fatura de março"}}}};
        t.clicar("Btn_IncDoc");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        // Either no message or exactly the expected one.
        QCOMPARE(t.dialogs.textos(), aviso.isEmpty() ? QStringList{} : QStringList{aviso});
        QCOMPARE(t.db("SELECT COUNT(*) FROM DOCSCTSPAG").toInt(), aviso.isEmpty() ? 1 : 0);
        if (aviso.isEmpty()) {
            // Without a document folder nothing is copied: the row names the file where it was chosen.
            QCOMPARE(t.texto("SELECT CAMINHO FROM DOCSCTSPAG"), arquivo);
            // The row does not say whether the file is kept in the database.
            QVERIFY(t.db("SELECT NOBANCO FROM DOCSCTSPAG").isNull());
            // The document field shows the name given in the prompt.
            QCOMPARE(t.s().DbEdt_Doc->text(), QStringLiteral("Fatura de março"));
        }
    }

    void twoFilesOfTheSameNameKeepTheirOwnCopies()
    {
        Tela t({TituloAberto});
        // With the document folder present, attached files are copied into it.
        QVERIFY(QDir().mkpath(t.s().PastaDocs));
        QStringList origens;
        for (const char *pasta : {"a", "b"}) {
            QDir().mkpath(t.inst.folder() + pasta);
            const QString arquivo = t.inst.folder() + pasta + "/boleto.pdf";
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Different contents show which source each copy came from.
            f.write(QByteArray("conteúdo ") + pasta);
            origens << arquivo;
        }
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        for (const QString &o : origens) {
            t.dialogs.fileAnswers = {o};
            // Row 1 of the prompt sets the document type.
            t.dialogs.respostas = {Resposta{{{1, "Documentos PDF"}}}};
            t.clicar("Btn_IncDoc");
        }
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        Dataset q(t.church);
        q.setSql("SELECT CDDOCS, CAMINHO, NOBANCO, TIPODOC FROM DOCSCTSPAG ORDER BY CDDOCS");
        q.open();
        QStringList caminhos;
        for (q.first(); !q.eof(); q.next()) {
            QCOMPARE(q.fieldByName("NOBANCO").asString(), QStringLiteral("N"));
            QCOMPARE(q.fieldByName("TIPODOC").asString(), QStringLiteral("Documentos PDF"));
            caminhos << q.fieldByName("CAMINHO").asString();
        }
        // Each copy is prefixed with its row code, 000001_ and 000002_, so two files of the same
        // name do not overwrite each other.
        QCOMPARE(caminhos, (QStringList{t.s().PastaDocs + "000001_boleto.pdf", t.s().PastaDocs + "000002_boleto.pdf"}));
        for (int i = 0; i < 2; ++i) {
            QFile f(caminhos[i]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("conteúdo ") + (i ? "b" : "a"));
        }
        // Nothing half-written lies in the folder.
        QCOMPARE(QDir(t.s().PastaDocs).entryList(QDir::Files | QDir::Hidden).size(), 2);

        // Viewing opens the copy in the PDF window; deleting the title leaves the copies on disk.
        t.clicar("Btn_VerDocs");
        QCOMPARE(t.pdfs, QStringList{caminhos[1]});
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaTitulos);
        t.dialogs.answers = {DialogLayer::Yes};
        t.clicar("Btn_Apagar");
        QCOMPARE(t.db("SELECT COUNT(*) FROM DOCSCTSPAG").toInt(), 0);
        // Deleting the title deletes the document rows but leaves both copies on disk.
        QVERIFY(QFile::exists(caminhos[0]) && QFile::exists(caminhos[1]));
    }

    // A row added on another computer names the file where that computer keeps it; once the file is copied into
    // this computer's document folder it is found there by its name, and the row keeps the path it had.
    void aDocumentOfAnotherComputerIsFoundByItsName_data()
    {
        QTest::addColumn<bool>("copiado");
        QTest::newRow("copied here") << true;
        QTest::newRow("not copied") << false;
    }
    void aDocumentOfAnotherComputerIsFoundByItsName()
    {
        QFETCH(bool, copiado);
        Tela t({TituloAberto});
        const QString outroPc = QStringLiteral("/home/tesoureiro-outro-pc/.local/share/Zambrelinora/Igreja001/DocsTit/000003_docB.pdf");
        // The test needs this path to be missing, otherwise the fallback search is not exercised.
        QVERIFY(!QFileInfo::exists(outroPc));
        t.church->execute("INSERT INTO DOCSCTSPAG (CDDOCS, CDCONTA, CAMINHO, NOBANCO) VALUES ('000003', '000001', :C, 'N')",
                          {{"C", outroPc}});
        // The fallback looks in the document folder for the stored path's file name.
        const QString aqui = t.s().PastaDocs + "000003_docB.pdf";
        if (copiado) {
            QVERIFY(QDir().mkpath(t.s().PastaDocs));
            QFile f(aqui);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4");
        }
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        t.clicar("Btn_VerDocs");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        // Found here, it opens in the PDF window; not found, a message gives the stored path.
        QCOMPARE(t.pdfs, copiado ? QStringList{aqui} : QStringList{});
        QCOMPARE(t.dialogs.textos(), copiado ? QStringList{} : QStringList{"O Documento não foi encontrado: " + outroPc});
        // The row keeps the path it had either way.
        QCOMPARE(t.texto("SELECT CAMINHO FROM DOCSCTSPAG"), outroPc);
    }

    void keptInTheDatabaseAndViewedFromATemporaryFile()
    {
        Tela t({TituloAberto});
        QVERIFY(QDir().mkpath(t.s().PastaDocs));
        const QString arquivo = t.inst.folder() + "Recibo.PNG";
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("imagem");
        f.close();
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        t.dialogs.fileAnswers = {arquivo};
        // Row 3 checked keeps the file's bytes in the database instead of the folder.
        t.dialogs.respostas = {Resposta{{{0, "Recibo"}, {3, true}}}};
        t.clicar("Btn_IncDoc");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        QCOMPARE(t.texto("SELECT NOBANCO FROM DOCSCTSPAG"), QStringLiteral("S"));
        // Only the file name is stored as the path, and no copy is made in the folder.
        QCOMPARE(t.texto("SELECT CAMINHO FROM DOCSCTSPAG"), QStringLiteral("Recibo.PNG"));
        QCOMPARE(t.db("SELECT DOCUMENTO FROM DOCSCTSPAG").toByteArray(), QByteArray("imagem"));
        QVERIFY(QDir(t.s().PastaDocs).entryList(QDir::Files).isEmpty());

        t.clicar("Btn_VerDocs");
        QCOMPARE(t.abertos.size(), 1);
        const QString temp = t.abertos[0];
        // Viewing writes the bytes to a temporary file named with the row code and hands it to the
        // shell opener, since it is not a PDF.
        QVERIFY(temp.endsWith("000001_Recibo.PNG"));
        QVERIFY(QFile::exists(temp));
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaTitulos);
        // The temporary file is deleted at the next tab change.
        QVERIFY(!QFile::exists(temp));
    }

    void onlyDocumentsAreOpened_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("como"); // pdf, shell, saved
        // Extensions are matched without regard to case: PDFs go to the PDF window, spreadsheets
        // to the shell opener, and anything else, or no extension, is offered for saving.
        QTest::newRow("pdf") << "contrato.pdf" << "pdf";
        QTest::newRow("PDF in capitals") << "contrato.PDF" << "pdf";
        QTest::newRow("spreadsheet") << "contas.XLSX" << "shell";
        QTest::newRow("script") << "limpar.sh" << "saved";
        QTest::newRow("web page") << "pagina.html" << "saved";
        QTest::newRow("no extension") << "LEIAME" << "saved";
    }
    void onlyDocumentsAreOpened()
    {
        QFETCH(QString, nome);
        QFETCH(QString, como);
        const QString salvo = QDir::tempPath() + "/zambre-salvo-" + nome;
        // Removed before and after so the existence check reflects only this run.
        QFile::remove(salvo);
        Tela t({TituloAberto});
        const QString arquivo = t.inst.folder() + nome;
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Every file gets the same script content, so only the name decides how it is handled.
        f.write("#!/bin/sh\n");
        f.close();
        t.church->execute("INSERT INTO DOCSCTSPAG (CDDOCS, CDCONTA, CAMINHO, NOBANCO) VALUES ('000001', '000001', :C, 'N')",
                          {{"C", arquivo}});
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        // The save dialog's answer, used only for the kinds that are not opened.
        t.dialogs.fileAnswers = {salvo};
        t.clicar("Btn_VerDocs");
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        QCOMPARE(t.pdfs, como == "pdf" ? QStringList{arquivo} : QStringList{});
        QCOMPARE(t.abertos, como == "shell" ? QStringList{arquivo} : QStringList{});
        QCOMPARE(QFile::exists(salvo), como == "saved");
        QFile::remove(salvo);
    }

    // A document of a kind no program on this computer opens: the user hears where it is, whether the opener
    // refuses at once or the desktop's own opener gives up afterwards.
    void aDocumentNoProgramOpensIsReported_data()
    {
        // When true, the recording opener is cleared and a script named xdg-open that exits with 3
        // is put first on PATH.
        QTest::addColumn<bool>("desktop"); // the desktop's opener, a stand-in that exits 3
        QTest::newRow("refused at once") << false;
        QTest::newRow("the desktop's opener gives up") << true;
    }
    void aDocumentNoProgramOpensIsReported()
    {
        QFETCH(bool, desktop);
        Tela t({TituloAberto});
        const QString arquivo = t.inst.folder() + "contas.xlsx";
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        t.church->execute("INSERT INTO DOCSCTSPAG (CDDOCS, CDCONTA, CAMINHO, NOBANCO) VALUES ('000001', '000001', :C, 'N')",
                          {{"C", arquivo}});
        QTemporaryDir bin;
        const QByteArray path = qgetenv("PATH");
        if (desktop) {
            // Clears the recording opener Tela installed.
            ShellOpen::setOpener({});
            QFile opener(bin.filePath("xdg-open"));
            QVERIFY(opener.open(QIODevice::WriteOnly));
            opener.write("#!/bin/sh\nexit 3\n");
            opener.close();
            // The script must be executable to be found and run through PATH.
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        } else {
            // An opener that refuses at once.
            ShellOpen::setOpener([](const QString &) { return false; });
        }
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        const qsizetype antes = t.dialogs.requests.size();
        t.clicar("Btn_VerDocs");
        // PATH is restored right after the click.
        qputenv("PATH", path);
        // QTRY_COMPARE waits for the report, which can come after the click returns once the
        // opener process ends.
        QTRY_COMPARE(t.dialogs.requests.size(), antes + 1);
        QCOMPARE(t.dialogs.requests.last().caption, QStringLiteral("Abrir Arquivo"));
        QCOMPARE(t.dialogs.requests.last().text,
                 QStringLiteral("Não há programa definido neste computador para abrir arquivos XLSX.\n"
                                "O arquivo foi gravado em %1.").arg(QDir::toNativeSeparators(arquivo)));
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
    }

    void cancelledAttachLeavesNoRow()
    {
        Tela t({TituloAberto});
        const QString arquivo = t.inst.folder() + "nota.txt";
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        t.dialogs.fileAnswers = {arquivo};
        // The file is chosen but the naming prompt is cancelled: no row.
        t.dialogs.respostas = {Resposta{{}, true}};
        t.clicar("Btn_IncDoc");
        QCOMPARE(t.db("SELECT COUNT(*) FROM DOCSCTSPAG").toInt(), 0);
        // With no file answer the open dialog counts as cancelled, and the naming prompt is never
        // shown.
        t.dialogs.fileAnswers = {};
        t.clicar("Btn_IncDoc"); // the open dialog cancelled
        QCOMPARE(t.db("SELECT COUNT(*) FROM DOCSCTSPAG").toInt(), 0);
        // One prompt title in total shows the second attempt stopped at the file dialog.
        QVERIFY(t.dialogs.titulos.size() == 1);
    }

    void documentIsChangedAndDeleted()
    {
        Tela t({TituloAberto, "INSERT INTO DOCSCTSPAG (CDDOCS, CDCONTA, IDENTDOC, TIPODOC, DESCRICAO) "
                              "VALUES ('000001', '000001', 'Contrato', 'Textos', 'Primeira versão')"});
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        QCOMPARE(t.s().DbEdt_Doc->text(), QStringLiteral("Contrato"));
        // The description memo is read-only until the document is edited.
        QVERIFY(t.s().Mmo_DescDoc->isReadOnly());
        // Row 0 renames the document and row 1 changes its type.
        t.dialogs.respostas = {Resposta{{{0, "Contrato assinado"}, {1, "Documentos PDF"}}}};
        t.clicar("Btn_AltDoc");
        QCOMPARE(t.dialogs.titulos, QStringList{"Alteração do Doc."});
        QVERIFY(t.s().Alterando() && !t.s().Mmo_DescDoc->isReadOnly());
        t.s().Mmo_DescDoc->setPlainText("Versão assinada pelas partes");
        // Saving writes the prompt's values and the memo together, and locks the memo again.
        t.clicar("Btn_GrvDoc");
        QVERIFY(!t.s().Alterando() && t.s().Mmo_DescDoc->isReadOnly());
        QCOMPARE(t.texto("SELECT IDENTDOC || '/' || TIPODOC || '/' || DESCRICAO FROM DOCSCTSPAG"),
                 QStringLiteral("Contrato assinado/Documentos PDF/Versão assinada pelas partes"));

        // A cancelled prompt still leaves the description to be changed, and Cancelar drops everything.
        t.dialogs.respostas = {Resposta{{}, true}};
        t.clicar("Btn_AltDoc");
        t.s().Mmo_DescDoc->setPlainText("Outra");
        // Cancelar reverts both the memo and the stored description.
        t.clicar("Btn_CancDoc");
        QCOMPARE(t.texto("SELECT DESCRICAO FROM DOCSCTSPAG"), QStringLiteral("Versão assinada pelas partes"));
        QCOMPARE(t.s().Mmo_DescDoc->toPlainText(), QStringLiteral("Versão assinada pelas partes"));

        t.dialogs.answers = {DialogLayer::Yes};
        t.clicar("Btn_ApagDoc");
        QCOMPARE(t.dialogs.requests.last().text, QStringLiteral("Deseja realmente apagar o Documento selecionado ???"));
        QCOMPARE(t.db("SELECT COUNT(*) FROM DOCSCTSPAG").toInt(), 0);
        t.clicar("Btn_VerDocs");
        // Viewing with no document left shows a message.
        QCOMPARE(t.dialogs.requests.last().text, QStringLiteral("Não há Documento selecionado para Abrir !!!"));
    }

    void readOnlyModeKeepsOnlyTheViewButtons()
    {
        Tela t({TituloAberto}, {}, 1);
        // In read-only mode the editing buttons are judged by visibility within the screen.
        for (const char *oculto : {"Btn_Incluir", "Btn_BaixaTit", "Btn_Parcelar", "Btn_IncParcela", "Btn_BaixaParc", "Btn_IncDoc"})
            QVERIFY2(!t.s().button(QString::fromLatin1(oculto))->isVisibleTo(t.screen.get()), oculto);
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaParcelas);
        // On the instalment page the view, listen and close-edit buttons stay shown.
        for (const char *visivel : {"Btn_Sair", "Btn_VerParc", "Btn_OuvParcela", "Btn_FchEdcParc"})
            QVERIFY2(!t.s().button(QString::fromLatin1(visivel))->isHidden(), visivel);
    }

    void editorsOpenAsBuilt()
    {
        Tela t({TituloAberto});
        RecordEditor *titulo = t.s().editor(QStringLiteral("VGR_TITULOS"));
        RecordEditor *valores = t.s().editor(QStringLiteral("VGR_VALDATAS"));
        QVERIFY(!titulo->isCategoryCollapsed("Ctr_Principal") && titulo->isCategoryCollapsed("Ctr_MotivoObs"));
        QVERIFY(!valores->isCategoryCollapsed("Ctr_Valalores") && valores->isCategoryCollapsed("Ctr_Datas"));
        QCOMPARE(t.s().editPages()->count(), 3);
        QCOMPARE(t.s().grid()->columnCount(), 14);
        QCOMPARE(t.s().GRD_PARCELA->columnCount(), 12);
        QCOMPARE(t.s().VGR_PARCELAS->rowNames().size(), 30);
        QCOMPARE(titulo->row("Edr_TPTITULO")->list.items.size(), 39);
        QVERIFY(t.s().GRV_PARCELAS->isHidden());
    }

    void instalmentLevelAndPrints()
    {
        Tela t({TituloAberto, "INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, STS_TITULO, VL_PAGAR) VALUES ('000002', 'Internet', 'Aberto', 99.9)",
                "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, IDENTPARC, VL_PARCELA) VALUES ('000001', '000001', 1, 'Primeira da luz', 50)",
                "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, IDENTPARC, VL_PARCELA) VALUES ('000002', '000001', 2, 'Segunda da luz', 50)",
                "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, IDENTPARC, VL_PARCELA) VALUES ('000003', '000002', 1, 'Única da internet', 99.9)"});
        // The instalment grid starts hidden, so printing gives the titles-only report.
        QVERIFY(!t.s().parcelasVisiveis());
        t.clicar("Btn_Imprimir");
        QCOMPARE(t.dialogs.relatorioNome, QStringLiteral("Relatório de Títulos Sintético"));
        QVERIFY(t.dialogs.relatorio.contains("Conta de Luz") && t.dialogs.relatorio.contains("99,90"));
        // The titles-only report lists no instalments.
        QVERIFY(!t.dialogs.relatorio.contains("Primeira da luz"));

        t.s().RdGr_Parcelas->button(0)->click(); // "Mostrar Grade"
        QVERIFY(t.s().parcelasVisiveis());
        // Showing the instalments replaces the titles grid with the master-detail tree.
        QVERIFY(t.s().grid()->view()->isHidden());
        MasterDetailTree *tree = t.s().GRV_PARCELAS;
        // The tree's masters follow the list order, so the current title's index tells which
        // master belongs to 000001.
        const int luz = t.s().mainDataset()->fieldByName("CDCONTA").asString() == "000001" ? 0 : 1;
        QCOMPARE(tree->detailCount(luz), 2);
        QCOMPARE(tree->detailCount(1 - luz), 1);
        QCOMPARE(tree->detailText(luz, 0, 1), QStringLiteral("Primeira da luz"));
        // Button 1 expands every master.
        t.s().RdGr_Parcelas->button(1)->click();
        QVERIFY(tree->isMasterExpanded(0) && tree->isMasterExpanded(1));

        // The titles print without the list moving (each move would reload a title's instalments and documents).
        QSignalSpy moved(t.s().mainDataset(), &Dataset::currentChanged);
        t.clicar("Btn_Imprimir");
        QCOMPARE(moved.count(), 0);
        QCOMPARE(t.dialogs.relatorioNome, QStringLiteral("Relatório de Títulos/Parcelas Sintético"));
        const QStringList r = t.dialogs.relatorio;
        const int iLuz = r.indexOf("Conta de Luz"), iNet = r.indexOf("Internet");
        QVERIFY(iLuz >= 0 && iNet >= 0);
        const int p1 = r.indexOf("Primeira da luz"), p2 = r.indexOf("Segunda da luz"), p3 = r.indexOf("Única da internet");
        // Each title is followed by its own instalments.
        if (iLuz < iNet)
            QVERIFY(iLuz < p1 && p1 < p2 && p2 < iNet && iNet < p3);
        else
            QVERIFY(iNet < p3 && p3 < iLuz && iLuz < p1 && p1 < p2);

        t.s().RdGr_Parcelas->button(3)->click(); // "Enconder Grade"
        QVERIFY(!t.s().parcelasVisiveis());
        // Button 3 hides the tree and shows the titles grid again.
        QVERIFY(!t.s().grid()->view()->isHidden());

        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaParcelas);
        t.clicar("Btn_ImpParcela");
        QCOMPARE(t.dialogs.relatorioNome, QStringLiteral("Relatório de Parcelas Sintético"));
        // The instalment report lists exactly the current title's instalments.
        QCOMPARE(int(t.dialogs.relatorio.filter(QRegularExpression("da luz|da internet")).size()), t.parcelas()->recordCount());
    }

    void fullTitleReportShowsTheOriginalAmount()
    {
        Tela t({"INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, STS_TITULO, VL_ORIGINAL, VL_PAGAR, CDRETIRO) "
                "VALUES ('000001', 'Ônibus do retiro', 'Aberto', 1500, 1200, '000004')"});
        // The report module is used directly, without the screen, against the test database.
        TDtm_Titulos modulo(t.church);
        modulo.Qry_RelTitulo.setSql(TDtm_Titulos::SqlRelTitulo);
        modulo.Qry_RelTitulo.open();
        modulo.Rel_Titulo.setDataset("Db_Master", &modulo.Qry_RelTitulo);
        const ReportDocument doc = modulo.Rel_Titulo.prepare();
        const QStringList texts = allTexts(doc);
        // Amounts print with a dot for thousands and a comma for decimals.
        QVERIFY(texts.contains("1.500,00") && texts.contains("1.200,00"));
        QVERIFY(texts.contains("Título pertencente ao Retiro 000004"));
        QString original;
        for (const PageItem &i : doc.pages[0].items)
            if (i.name == "Val_VL_ORIGINAL")
                original = i.text;
        // The Val_VL_ORIGINAL item shows the original 1500, not the 1200 to pay.
        QCOMPARE(original, QStringLiteral("1.500,00"));
    }

    void pivotPagesSumTheTitles()
    {
        QStringList rows;
        const char *status[] = {"Aberto", "Pago", "Aberto", "Adiado"};
        // Title i gets status status[i-1], original i.25, to pay i.5, paid i × 10 and generation
        // month i; the paid total is 10 + 20 + 30 + 40 = 100.
        for (int i = 1; i <= 4; ++i)
            rows << QString("INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, STS_TITULO, TP_PGTO, PARCELADO, VL_ORIGINAL, VL_PAGAR, VALOR_PAGO, DT_GERACAO) "
                            "VALUES ('00000%1', 'Título %1', '%2', 'Cheque', 'Não', %1.25, %1.5, %3, '2025-0%1-10')")
                        .arg(i).arg(status[i - 1]).arg(i * 10);
        Tela t(rows);
        PivotGrid *datas = t.s().PVT_DATAS(), *valores = t.s().PVT_DTVLR();
        QVERIFY(datas && valores);
        QCOMPARE(t.s().pages()->tabText(TFrm_CtsPagar::AbaCuboDatas), QStringLiteral("Cubo de Datas"));
        QCOMPARE(t.s().pages()->tabText(TFrm_CtsPagar::AbaCuboDtVlr), QStringLiteral("Cubo de Datas/Valores"));
        QCOMPARE(t.s().pages()->tabText(TFrm_CtsPagar::AbaDocumentos), QStringLiteral("Documentos / Anexos"));
        QCOMPARE(t.s().pages()->tabText(TFrm_CtsPagar::AbaPlanilha), QStringLiteral("Planilha"));
        QCOMPARE(datas->fieldsIn(PivotArea::Data), (QStringList{"VL_ORIGINALDPVT_DT", "VL_PAGARDPVT_DT", "VALOR_PAGODPVT_DT"}));
        QCOMPARE(datas->fieldsIn(PivotArea::Row).first(), QStringLiteral("CDCONTAPVT_DT"));
        QVERIFY(valores->fieldsIn(PivotArea::Filter).contains("VL_PAGARFPVT_DV"));
        QVERIFY(!datas->fieldsIn(PivotArea::Filter).contains("VL_PAGARFPVT_DT"));
        // The status field moves to the columns; the code may not.
        QVERIFY(valores->moveField("STS_TITULORPVT_DV", PivotArea::Column));
        // The status field may move to the columns; the code field may not, and moveField returns
        // false.
        QVERIFY(!valores->moveField("CDCONTAPVT_DV", PivotArea::Column));

        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaCuboDatas);
        datas->refresh();
        QAbstractItemModel *m = datas->model();
        // The database's total, formatted the same way as the pivot, must appear in some cell.
        const QString sql = t.valor("SELECT SUM(VALOR_PAGO) FROM CTSPAG").toLocaleString(2);
        bool achou = false;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().contains(sql))
                    achou = true;
        QVERIFY2(achou, qPrintable(sql)); // the grand total of "Valor Pago" is the database's sum

        // The summary menu: a data field's header remembers the field; "Total como Média" averages it.
        TPaginaCubo *cubo = t.s().Tab_CuboDtVlr;
        // A click on a data field's header stores the field for the summary menu.
        cubo->PVGClick("VALOR_PAGODPVT_DV", Qt::LeftButton, QPoint(10, 10));
        QCOMPARE(cubo->CampPopPvt, QStringLiteral("VALOR_PAGODPVT_DV"));
        cubo->Pmn_TpSoma->close();
        cubo->PmniMedia->trigger();
        QCOMPARE(valores->summary("VALOR_PAGODPVT_DV"), PivotSummary::Average);
        // A click on a field that is not a data field keeps the field stored before.
        cubo->PVGClick("IDENTTITULOPVT_DV", Qt::LeftButton, QPoint(10, 10));
        QCOMPARE(cubo->CampPopPvt, QStringLiteral("VALOR_PAGODPVT_DV"));

        // One text colour for both grids.
        t.s().Tab_CuboDatas->Cbx_FundoDtVlr->setCurrentIndex(1);
        cubo->Cbx_FundoDtVlr->setCurrentIndex(2);
        t.s().Tab_CuboDatas->Cbx_CorTextoDtVlr->setCurrentIndex(3);
        // Choosing the text colour on one page sets the other page's combo and both grids' totals.
        QCOMPARE(cubo->Cbx_CorTextoDtVlr->currentIndex(), 3);
        QCOMPARE(valores->totalText(), TPaginaCubo::corTexto(3));
        QCOMPARE(datas->totalText(), TPaginaCubo::corTexto(3));
        QVERIFY(t.s().Tab_CuboDatas->Img_Ajuda->isVisibleTo(t.s().Tab_CuboDatas));
        // The help image shows only on the dates page.
        QVERIFY(!cubo->Img_Ajuda->isVisibleTo(cubo));

        // A value filter set in the pivot narrows the list too.
        valores->setExcludedValues("STS_TITULOPVT_DV", {"Aberto"});
        // Excluding "Aberto" leaves two of the four titles in the list; clearing the filters
        // restores all four.
        QCOMPARE(t.s().mainDataset()->recordCount(), 2);
        valores->clearValueFilters();
        QCOMPARE(t.s().mainDataset()->recordCount(), 4);

        // The pages' exports open the export frame with their own names.
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaCuboDtVlr);
        t.clicar("Btn_ExpGrdDtVl");
        auto *frame = qobject_cast<TFrma_Exporta *>(t.s().exportCallout()->content());
        QVERIFY(frame);
        // The export frame gets this page's dialog title, file name and export type 1.
        QCOMPARE(frame->ExpTituloDlg, QStringLiteral("Exportar Cubo de Datas/Valores"));
        QCOMPARE(frame->ExpFileNameDlg, QStringLiteral("CuboDatasValores "));
        QCOMPARE(frame->ExpTipo, 1);
        QVERIFY(!frame->ExpPVT_Exportar.isNull());
    }

    void sheetShowsTheTitleList()
    {
        Tela t({TituloAberto, "INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, VL_PAGAR) VALUES ('000002', 'Internet', 99.9)"});
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaPlanilha);
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join('\n')));
        Spreadsheet *sheet = t.s().Tab_Planilha->Planilha;
        QCOMPARE(sheet->objectName(), QStringLiteral("Planilha_Titulo"));
        QCOMPARE(sheet->text(0, 1), QStringLiteral("Título"));
        // One header row plus the two titles.
        QCOMPARE(sheet->rowCount(), 3);
        const QString arquivo = t.s().Tab_Planilha->arquivoPlanilha();
        QVERIFY(arquivo.endsWith("GradeTituloPlanilha.xlsx"));
        // Opening the sheet page writes the sheet's file.
        QVERIFY(QFile::exists(arquivo));
        t.clicar("Btn_ExporPlan");
        auto *frame = qobject_cast<TFrma_Exporta *>(t.s().exportCallout()->content());
        // The sheet's export uses type 2 and its own title.
        QVERIFY(frame && frame->ExpTipo == 2 && frame->ExpTituloDlg == QStringLiteral("Exportar Planilha de Títulos"));
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaTitulos);
        QVERIFY(!QFile::exists(arquivo)); // gone at the next tab change
    }

    void changingTheBankEmptiesTheAccount()
    {
        // Adds a bank and account to the base title.
        Tela t({QString(TituloAberto).replace("NM_PARCELAS, PARC_ATUAL) VALUES", "NM_PARCELAS, PARC_ATUAL, BANCO, CONTA_COR) VALUES")
                    .replace("0, 0)", "0, 0, '901', '1234-5')"),
                "INSERT INTO CADBANCO (CDBANCO, RZBANCO) VALUES ('901', 'Banco da Praça')",
                "INSERT INTO CADBANCO (CDBANCO, RZBANCO) VALUES ('902', 'Banco do Vale')",
                "INSERT INTO CADCONTA (CDBANCO, CONTA_COR, DESCRICAO) VALUES ('902', '777-1', 'Conta da obra')",
                "INSERT INTO CADCONTA (CDBANCO, CONTA_COR, DESCRICAO) VALUES ('902', '888-2', 'Conta social')"});
        RecordEditor *docs = t.s().VGR_DOCS();
        t.clicar("Btn_Alterar");
        // Choosing the same bank keeps the account; choosing another empties it.
        docs->setCellText("Edr_BANCO", "901 - Banco da Praça"); // the same bank: the account stays
        QCOMPARE(t.s().mainDataset()->fieldByName("CONTA_COR").asString(), QStringLiteral("1234-5"));
        docs->setCellText("Edr_BANCO", "902 - Banco do Vale");
        QVERIFY(t.s().mainDataset()->fieldByName("CONTA_COR").isNull());
        // The picker chooses 888-2.
        t.dialogs.conta = QStringLiteral("888-2");
        t.s().EscolhaBanco->BotaoContas();
        QCOMPARE(t.dialogs.titulos.last(), QStringLiteral("Selecione a Conta"));
        QCOMPARE(t.s().mainDataset()->fieldByName("CONTA_COR").asString(), QStringLiteral("888-2"));
        // Closing the picker without a choice keeps the account.
        t.dialogs.conta.clear(); // closed without a choice: the account stays
        t.s().EscolhaBanco->BotaoContas();
        QCOMPARE(t.s().mainDataset()->fieldByName("CONTA_COR").asString(), QStringLiteral("888-2"));
        t.clicar("Btn_Gravar");
        // The new bank and account are saved together.
        QCOMPARE(t.texto("SELECT BANCO || '/' || CONTA_COR FROM CTSPAG"), QStringLiteral("902/888-2"));
    }

    void emptyRegisterWarnsOnEveryOperation()
    {
        Tela t;
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaPlanilha);
        // With no titles the sheet has no rows.
        QCOMPARE(t.s().Tab_Planilha->Planilha->rowCount(), 0);
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaTitulos);
        t.clicar("Btn_Exportar");
        t.clicar("Btn_BaixaTit");
        t.clicar("Btn_Parcelar");
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaParcelas);
        t.clicar("Btn_IncParcela");
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaDocumentos);
        t.clicar("Btn_IncDoc");
        t.s().pages()->setCurrentIndex(TFrm_CtsPagar::AbaCuboDatas);
        t.clicar("Btn_ExpGrdData");
        // Seven clicks give six messages: export and the cube export warn of no records, settling
        // and splitting of no title selected, and the instalment and document adds of no title
        // registered.
        QCOMPARE(t.dialogs.textos(), (QStringList{"Não há Registros para esta operação !!!",
                                                  "Não há Título selecionado para esta operação !!!",
                                                  "Não há Título selecionado para esta operação !!!",
                                                  "Não há Título cadastrado para esta operação !!!",
                                                  "Não há Título cadastrado para esta operação !!!",
                                                  "Não há Registros para esta operação !!!"}));
    }
};

// QTEST_MAIN provides main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestCtsPagar)
#include "TestCtsPagar.moc"
