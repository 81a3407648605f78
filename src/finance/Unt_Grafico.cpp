/*
 * A modal chart dialog driven entirely by one DescricaoGrafico: one tab holds the grouped list of
 * the year's entries and the other the chart of monthly totals. The constructor lays out the
 * widgets, builds the chart object from the description's fabrica or statements, binds the list
 * and navigator to Qry_Geral1 and reads the user's voice choice. On the first show, FormActivate
 * loads pAno into both queries, copies month and total pairs from Qry_Geral into m_meses and
 * m_valores, and draws them. Clicking a point locates its month in the list, and printing opens
 * the description's report pages for pAno. release closes and frees everything exactly once, on
 * close or destruction.
 */
#include "finance/Unt_Grafico.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_Grafico.h"
#include "finance/GroupedList.h"
#include "platform/report/BandReport.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/ui/Charts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Navigator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// autoDefault is off so that a focused button does not become the dialog's default action for
// Enter.
QPushButton *botao(QWidget *parent, const QString &name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoDefault(false);
    return b;
}

QBrush gradiente(Qt::Orientation o, const QColor &fim)
{
    // ObjectMode makes the coordinates relative to each filled shape's bounds, so (0,0) to (1,0)
    // runs left to right across every bar, whatever its size.
    QLinearGradient g(0, 0, o == Qt::Horizontal ? 1 : 0, o == Qt::Horizontal ? 0 : 1);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, fim);
    return QBrush(g);
}

// Yields null when the login has no connection.
Connection *igreja()
{
    const ScreenLogin &l = RecordScreen::login();
    return l.Conexao ? l.Conexao->Conexao : nullptr;
}

} // namespace

TFrm_Grafico::TFrm_Grafico(const DescricaoGrafico &descricao, QWidget *parent) : QDialog(parent), m_descricao(descricao)
{
    const DescricaoGrafico &d = m_descricao;
    setObjectName(d.objeto);
    setWindowTitle(d.caption);
    setModal(true);
    // The chart starts on the current year until Btn_TrcAno changes it.
    pAno = Clock::today().year();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_BotaoSair"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    Btn_GeraRel = botao(top, QStringLiteral("Btn_GeraRel"), QStringLiteral("Gerar Relatório do Gráfico"), QStyle::SP_FileDialogContentsView);
    Cbx_Diagrama = new QComboBox(top);
    Cbx_Diagrama->setObjectName(QStringLiteral("Cbx_Diagrama"));
    Cbx_Diagrama->addItems({QStringLiteral("Pizza"), QStringLiteral("Colunas"), QStringLiteral("Barras"),
                            QStringLiteral("Linhas"), QStringLiteral("Área")});
    Cbx_Diagrama->setToolTip(QStringLiteral("Tipo de Gráfico"));
    topLayout->addWidget(Cbx_Diagrama);
    topLayout->addWidget(Btn_GeraRel);
    topLayout->addStretch();
    Btn_Sair = botao(top, QStringLiteral("Btn_Sair"), QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    topLayout->addWidget(Btn_Sair);
    root->addWidget(top);

    GRD = new QTabWidget(this);
    GRD->setObjectName(QStringLiteral("GRD_") + d.grade);
    GRV_Tabela = new GroupedList;
    GRV_Tabela->setObjectName(QStringLiteral("GRV_") + d.grade);
    QString semGraficos;
    // When no chart module is available, the label shows the message get() wrote into semGraficos
    // and m_chart stays null, so MontaGrdGrafico only fills the month and value lists.
    if (ChartModule *charts = ChartModule::get(&semGraficos)) {
        m_chart = charts->view(nullptr);
        GRV_GRAFICO = m_chart->widget();
    } else {
        auto *aviso = new QLabel(semGraficos);
        aviso->setObjectName(QStringLiteral("GRV_GRAFICO"));
        aviso->setWordWrap(true);
        aviso->setAlignment(Qt::AlignCenter);
        GRV_GRAFICO = aviso;
    }
    GRD->addTab(GRV_Tabela, d.aba);
    GRD->addTab(GRV_GRAFICO, QStringLiteral("Gráfico"));
    GRD->widget(0)->setProperty("nivel", QStringLiteral("GRL_") + d.grade);
    GRD->widget(1)->setProperty("nivel", QStringLiteral("GRL_GRAFICO"));
    root->addWidget(GRD, 1);

    Pnl_Botoes = new QWidget(this);
    Pnl_Botoes->setObjectName(QStringLiteral("Pnl_Botoes"));
    auto *bar = new QHBoxLayout(Pnl_Botoes);
    bar->setContentsMargins(4, 4, 4, 4);
    Btn_Ouvir = botao(Pnl_Botoes, QStringLiteral("Btn_Ouvir"), QStringLiteral("Ouvir Dados"), QStyle::SP_MediaVolume);
    Nvg_Dados = new Navigator(Pnl_Botoes);
    Nvg_Dados->setObjectName(d.navegador);
    // Only previous and next stay visible in the navigator.
    Nvg_Dados->firstButton()->hide();
    Nvg_Dados->lastButton()->hide();
    Nvg_Dados->priorButton()->setToolTip(QStringLiteral("Anterior"));
    Nvg_Dados->nextButton()->setToolTip(QStringLiteral("Próximo"));
    Btn_Imprimir = botao(Pnl_Botoes, QStringLiteral("Btn_Imprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogContentsView);
    Btn_TrcAno = botao(Pnl_Botoes, QStringLiteral("Btn_TrcAno"), QStringLiteral("Gerar Gráfico com outro Ano"), QStyle::SP_BrowserReload);
    Btn_Filtro = botao(Pnl_Botoes, QStringLiteral("Btn_Filtro"), QStringLiteral("Deixar só o Mês Selecionado (Filtrar)"),
                       QStyle::SP_FileDialogListView);
    for (QWidget *w : std::initializer_list<QWidget *>{Btn_Ouvir, Nvg_Dados, Btn_Imprimir, Btn_TrcAno, Btn_Filtro})
        bar->addWidget(w);
    bar->addStretch();
    root->addWidget(Pnl_Botoes);

    connect(Btn_Sair, &QPushButton::clicked, this, &TFrm_Grafico::Btn_SairClick);
    // Each click handler runs inside ErrorReport::guarded; the exit button is connected without
    // it.
    auto guarded = [this](void (TFrm_Grafico::*handler)()) {
        return [this, handler] { ErrorReport::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(Btn_Ouvir, &QPushButton::clicked, this, guarded(&TFrm_Grafico::Btn_OuvirClick));
    connect(Btn_Filtro, &QPushButton::clicked, this, guarded(&TFrm_Grafico::Btn_FiltroClick));
    connect(Btn_TrcAno, &QPushButton::clicked, this, guarded(&TFrm_Grafico::Btn_TrcAnoClick));
    connect(Btn_GeraRel, &QPushButton::clicked, this, guarded(&TFrm_Grafico::Btn_GeraRelClick));
    connect(Btn_Imprimir, &QPushButton::clicked, this, guarded(&TFrm_Grafico::Btn_ImprimirClick));
    connect(GRD, &QTabWidget::currentChanged, this, &TFrm_Grafico::GRDActiveTabChanged);
    // The combo's items are in the order of Diagrama's values, so the index converts directly, and
    // every change redraws the chart.
    connect(Cbx_Diagrama, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_diagrama = Diagrama(i);
        MontaGrdGrafico();
    });

    const ScreenLogin &login = RecordScreen::login();
    // A description's fabrica (the member chart) wins; otherwise the generic chart object runs the
    // description's totals and entries statements.
    m_grafico = d.fabrica ? d.fabrica(login.Conexao) : std::make_unique<TGrafico>(login.Conexao, d.sqlTotais, d.sqlDados);
    MontaGrade();
    // Runs before any year is loaded, when Qry_Geral is not yet active, so this first drawing is
    // empty.
    MontaGrdGrafico();
    m_parametro = std::make_unique<Dataset>(igreja());
    // Reads the parameter row of the logged-in user, found by user code.
    m_parametro->setSql(QStringLiteral("SELECT P.VOZUSAR, P.PHATFOTVID FROM CADPARAMETRO P"));
    m_parametro->addSql(QStringLiteral(" WHERE P.CDUSUARIO = :CDUSUARIO"));
    m_parametro->setParam(QStringLiteral("CDUSUARIO"), login.CodUsuario);
    m_parametro->open();
    Nvg_Dados->setDataset(m_grafico->Qry_Geral1());
    int voz = 0;
    // Without a parameter row, or when VOZUSAR is not a number (QString::toInt then returns 0),
    // voice 0 is used; " 2 " trims to 2.
    if (m_parametro->recNo() >= 0)
        voz = m_parametro->fieldByName(QStringLiteral("VOZUSAR")).asString().trimmed().toInt();
    m_voz = std::make_unique<TVoz>(voz);
    // Editing and leaving keys do nothing in either view.
    m_teclas = new KeyFilter(KeyFilter::Variant::A, this);
    m_teclas->attach(GRV_Tabela->view());
    m_teclas->attach(GRV_GRAFICO);
    // Sets the panel and button visibility for the tab showing at start.
    GRDActiveTabChanged();
}

TFrm_Grafico::~TFrm_Grafico()
{
    // Exceptions from release are swallowed because a destructor must not throw.
    try {
        release();
    } catch (...) {
    }
}

void TFrm_Grafico::MontaGrade()
{
    GRV_Tabela->setDataset(m_grafico->Qry_Geral1());
    // Groups the rows by the MESEX field under the caption "Mês".
    GRV_Tabela->setColumns(m_descricao.colunas, QStringLiteral("MESEX"), QStringLiteral("Mês"));
}

void TFrm_Grafico::MontaGrdGrafico()
{
    m_meses.clear();
    m_valores.clear();
    Dataset *q = m_grafico ? m_grafico->Qry_Geral() : nullptr;
    if (q && q->isActive()) {
        // The totals are walked from the first row, and the cursor is put back where it was, if
        // there was a current row.
        const int at = q->recNo();
        for (q->first(); !q->eof(); q->next()) {
            m_meses << q->fieldByName(QStringLiteral("MESEX")).asString();
            m_valores << q->fieldByName(QStringLiteral("TOTAL")).asDecimal();
        }
        if (at >= 0)
            q->setRecNo(at);
    }

    if (!m_chart)
        return;
    ChartSpec spec;
    // The cast relies on ChartSpec::Kind listing its kinds in the same order as the combo.
    spec.kind = ChartSpec::Kind(int(m_diagrama)); // the same order: pie, columns, bars, lines, area
    spec.title = m_descricao.tituloGrafico;
    spec.seriesName = QStringLiteral("Total");
    spec.labels = m_meses;
    for (const Decimal &v : std::as_const(m_valores))
        spec.values << v.toDouble();
    spec.categoryTitle = QStringLiteral("Mês");
    spec.valueFormat = m_descricao.moeda ? QStringLiteral("%.2f") : QStringLiteral("%d");
    spec.areaBrush = gradiente(Qt::Vertical, QColor(0, 0, 200));
    // For a pie with values 30 and 70 the sum is 100, so the slices read "<month> 30,0%" and
    // "<month> 70,0%" in the Brazilian locale; a zero sum gives 0,0 for every slice.
    if (m_diagrama == Diagrama::Pizza) {
        // Category and share of the year, outside the slice with its leader line.
        double soma = 0;
        for (double v : std::as_const(spec.values))
            soma += v;
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (int i = 0; i < spec.labels.size(); ++i)
            spec.sliceLabels << QStringLiteral("%1 %2%").arg(spec.labels[i], br.toString(soma != 0 ? spec.values[i] / soma * 100 : 0, 'f', 1));
    }
    // A click index outside the months drawn is ignored.
    spec.clicked = [this](int index) {
        if (index >= 0 && index < m_meses.size())
            ErrorReport::guarded([this, index] { GRV_GRAFICOValueClick(m_meses[index]); });
    };
    // Off a pie, hovering greys the bars (PintarColunaBarra ignores lines and area); on a pie, the
    // slice is pulled out and its hint is shown at the cursor.
    spec.hovered = [this](int index, bool on) {
        if (m_diagrama != Diagrama::Pizza) {
            PintarColunaBarra(on);
            return;
        }
        m_chart->setSliceExploded(index, on);
        const QString hint = on ? HintnaPizza(index) : QString();
        GRV_GRAFICO->setToolTip(hint);
        if (on)
            QToolTip::showText(QCursor::pos(), hint, GRV_GRAFICO);
        else
            QToolTip::hideText();
    };
    // Clears a hint a previous pie may have left on the chart widget.
    GRV_GRAFICO->setToolTip(QString());
    m_chart->show(spec);
    // Gives columns and bars their blue gradient after each redraw.
    PintarColunaBarra(false);
}

void TFrm_Grafico::PintarColunaBarra(bool realcado)
{
    if (!m_chart || (m_diagrama != Diagrama::Colunas && m_diagrama != Diagrama::Barras))
        return;
    // Columns run white to blue from left to right, bars from top to bottom; grey while under the mouse.
    const Qt::Orientation o = m_diagrama == Diagrama::Colunas ? Qt::Horizontal : Qt::Vertical;
    m_chart->setBarBrush(gradiente(o, realcado ? QColor(128, 128, 128) : QColor(0, 0, 255)));
}

// The combo's change signal sets m_diagrama and redraws, but only when the index actually changes.
void TFrm_Grafico::setDiagrama(Diagrama d) { Cbx_Diagrama->setCurrentIndex(int(d)); }

QString TFrm_Grafico::HintnaPizza(int fatia) const
{
    if (m_diagrama != Diagrama::Pizza || fatia < 0 || fatia >= m_meses.size())
        return {};
    // Fills the description's hint pattern with the month and its value text, and is empty off a
    // pie or for an index outside m_meses.
    return m_descricao.dica.arg(m_meses[fatia], textoValor(fatia));
}

QString TFrm_Grafico::textoValor(int fatia) const
{
    const Decimal v = m_valores.value(fatia);
    // Money shows two decimals in locale form; counts are rounded to whole numbers, so 7.0 gives
    // "7".
    return m_descricao.moeda ? v.toLocaleString(2) : QString::number(v.toDouble(), 'f', 0);
}

void TFrm_Grafico::carregar()
{
    // Both queries are reloaded for pAno, totals first, before the chart is redrawn from the
    // totals.
    m_grafico->MontaGrafico(pAno);
    m_grafico->MontaDados(pAno);
    MontaGrdGrafico();
}

void TFrm_Grafico::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown limits the load to the first show; later shows change nothing.
    if (!m_shown) {
        m_shown = true;
        ErrorReport::guarded([this] { FormActivate(); });
    }
}

void TFrm_Grafico::FormActivate()
{
    carregar();
    // After loading, the chart tab is shown and the window maximized.
    GRD->setCurrentIndex(NivelGrafico);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFrm_Grafico::GRDActiveTabChanged()
{
    // The chart tab shows the report button and chart-type combo; the list tab shows the
    // navigation and print panel instead.
    const bool grafico = GRD->currentIndex() == NivelGrafico;
    Pnl_Botoes->setVisible(!grafico);
    Btn_GeraRel->setVisible(grafico);
    Cbx_Diagrama->setVisible(grafico);
}

void TFrm_Grafico::GRV_GRAFICOValueClick(const QString &mes)
{
    // Puts the list on the first entry of the clicked month and switches to the list tab.
    m_grafico->Qry_Geral1()->locate(QStringLiteral("MESEX"), mes);
    GRD->setCurrentIndex(NivelTabela);
}

void TFrm_Grafico::Btn_SairClick() { close(); }

void TFrm_Grafico::Btn_OuvirClick()
{
    Dataset *q = m_grafico->Qry_Geral1();
    // Only with a current entry; the spoken values come from that row.
    if (!q->isActive() || q->recNo() < 0)
        return;
    // The last list gives one zero per spoken field, matching falaCampos in length.
    m_voz->FalarDados(q, m_descricao.falaCampos, m_descricao.falaCaptions, QList<int>(m_descricao.falaCampos.size(), 0));
}

void TFrm_Grafico::Btn_FiltroClick()
{
    Dataset *q = m_grafico->Qry_Geral1();
    if (!q->isActive() || q->recNo() < 0)
        return;
    // Narrows the grouped list to the current row's month; the printed reports are not narrowed by
    // it.
    GRV_Tabela->setGroupFilter(q->fieldByName(QStringLiteral("MESEX")).asString());
}

void TFrm_Grafico::Btn_TrcAnoClick()
{
    int ano = pAno;
    // PerguntaAnoGrafico edits `ano` in place; if it returns false, pAno keeps its value.
    if (!PerguntaAnoGrafico(ano)) {
        GRD->setCurrentIndex(NivelGrafico); // back on the chart, as every return to the screen shows it
        return;
    }
    pAno = ano;
    // The tabs are disabled while both queries reload.
    GRD->setEnabled(false);
    carregar();
    GRD->setEnabled(true);
    // Going to the chart and then the list always makes the tab actually change, so
    // GRDActiveTabChanged runs and the screen ends on the list.
    GRD->setCurrentIndex(NivelGrafico);
    GRD->setCurrentIndex(NivelTabela);
}

void TFrm_Grafico::Btn_GeraRelClick() { imprimir(false); }

void TFrm_Grafico::Btn_ImprimirClick() { imprimir(true); }

void TFrm_Grafico::imprimir(bool lista)
{
    Dataset *totais = m_grafico->Qry_Geral();
    // Nothing is printed unless the totals have a current row.
    if (!totais->isActive() || totais->recNo() < 0)
        return;
    {
        // The preview and report pages live in this block, so both are gone before FormActivate;
        // `modulo` is declared after `preview`, so the page it owns outlives the preview's use of
        // it.
        TFrm_Relatorios preview(RecordScreen::login(), this);
        // The reports read the database, so a month filter on the table does not narrow them.
        std::unique_ptr<RelatorioGrafico> modulo = m_descricao.relatorios(igreja());
        BandReport &rel = modulo->abre(pAno, lista);
        const QString titulo = m_descricao.tituloRelatorio + QString::number(pAno);
        // The list page's title text is "Memo6" and the chart page's is "Memo2"; if that text is
        // missing, only the report's title is set.
        if (TextObject *memo = rel.findText(lista ? QStringLiteral("Memo6") : QStringLiteral("Memo2")))
            memo->text = titulo;
        rel.title = titulo;
        preview.ShowReport(rel);
    }
    // After the preview, the year is reloaded and the chart tab shown again.
    FormActivate();
}

void TFrm_Grafico::closeEvent(QCloseEvent *event)
{
    // release runs here and again from the destructor; m_released makes the second call do
    // nothing.
    ErrorReport::guarded([this] { release(); });
    event->accept();
}

void TFrm_Grafico::release()
{
    if (m_released)
        return;
    m_released = true;
    // Views and navigator are detached before their datasets close.
    GRV_Tabela->setDataset(nullptr);
    Nvg_Dados->setDataset(nullptr);
    if (m_grafico) {
        m_grafico->Qry_Geral()->close();
        m_grafico->Qry_Geral1()->close();
    }
    if (m_parametro)
        m_parametro->close();
    m_parametro.reset();
    // The voice and chart objects are each given Destruir before being freed.
    if (m_voz)
        m_voz->Destruir();
    m_voz.reset();
    if (m_grafico)
        m_grafico->Destruir();
    m_grafico.reset();
}
