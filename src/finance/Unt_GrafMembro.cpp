#include "finance/Unt_GrafMembro.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_GrafMembro.h"
#include "finance/GroupedList.h"
#include "members/Dtm_Relatorios.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Navigator.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Crescimento de Membros Ano de ");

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
    QLinearGradient g(0, 0, o == Qt::Horizontal ? 1 : 0, o == Qt::Horizontal ? 0 : 1);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, fim);
    return QBrush(g);
}

Connection *igreja()
{
    const ScreenLogin &l = RecordScreen::login();
    return l.Conexao ? l.Conexao->Conexao : nullptr;
}

} // namespace

TFrm_GrafMembro::TFrm_GrafMembro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_GrafMembro"));
    setWindowTitle(QStringLiteral("Gráfico de Crescimento de Membros"));
    setModal(true);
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

    GRD_MEMBRO = new QTabWidget(this);
    GRD_MEMBRO->setObjectName(QStringLiteral("GRD_MEMBRO"));
    GRV_MEMBRO = new GroupedList;
    GRV_MEMBRO->setObjectName(QStringLiteral("GRV_MEMBRO"));
    GRV_GRAFICO = new QChartView;
    GRV_GRAFICO->setObjectName(QStringLiteral("GRV_GRAFICO"));
    GRV_GRAFICO->setRenderHint(QPainter::Antialiasing);
    GRD_MEMBRO->addTab(GRV_MEMBRO, QStringLiteral("Membros"));
    GRD_MEMBRO->addTab(GRV_GRAFICO, QStringLiteral("Gráfico"));
    GRD_MEMBRO->widget(0)->setProperty("nivel", QStringLiteral("GRL_MEMBRO"));
    GRD_MEMBRO->widget(1)->setProperty("nivel", QStringLiteral("GRL_GRAFICO"));
    root->addWidget(GRD_MEMBRO, 1);

    Pnl_Botoes = new QWidget(this);
    Pnl_Botoes->setObjectName(QStringLiteral("Pnl_Botoes"));
    auto *bar = new QHBoxLayout(Pnl_Botoes);
    bar->setContentsMargins(4, 4, 4, 4);
    Btn_Ouvir = botao(Pnl_Botoes, QStringLiteral("Btn_Ouvir"), QStringLiteral("Ouvir Dados"), QStyle::SP_MediaVolume);
    Nvg_Membro = new Navigator(Pnl_Botoes);
    Nvg_Membro->setObjectName(QStringLiteral("Nvg_Membro"));
    Nvg_Membro->firstButton()->hide();
    Nvg_Membro->lastButton()->hide();
    Nvg_Membro->priorButton()->setToolTip(QStringLiteral("Anterior"));
    Nvg_Membro->nextButton()->setToolTip(QStringLiteral("Próximo"));
    Btn_Imprimir = botao(Pnl_Botoes, QStringLiteral("Btn_Imprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogContentsView);
    Btn_TrcAno = botao(Pnl_Botoes, QStringLiteral("Btn_TrcAno"), QStringLiteral("Gerar Gráfico com outro Ano"), QStyle::SP_BrowserReload);
    Btn_Filtro = botao(Pnl_Botoes, QStringLiteral("Btn_Filtro"), QStringLiteral("Deixar só o Mês Selecionado (Filtrar)"),
                       QStyle::SP_FileDialogListView);
    for (QWidget *w : std::initializer_list<QWidget *>{Btn_Ouvir, Nvg_Membro, Btn_Imprimir, Btn_TrcAno, Btn_Filtro})
        bar->addWidget(w);
    bar->addStretch();
    root->addWidget(Pnl_Botoes);

    connect(Btn_Sair, &QPushButton::clicked, this, &TFrm_GrafMembro::Btn_SairClick);
    auto guarded = [this](void (TFrm_GrafMembro::*handler)()) {
        return [this, handler] { ErrorReport::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(Btn_Ouvir, &QPushButton::clicked, this, guarded(&TFrm_GrafMembro::Btn_OuvirClick));
    connect(Btn_Filtro, &QPushButton::clicked, this, guarded(&TFrm_GrafMembro::Btn_FiltroClick));
    connect(Btn_TrcAno, &QPushButton::clicked, this, guarded(&TFrm_GrafMembro::Btn_TrcAnoClick));
    connect(Btn_GeraRel, &QPushButton::clicked, this, guarded(&TFrm_GrafMembro::Btn_GeraRelClick));
    connect(Btn_Imprimir, &QPushButton::clicked, this, guarded(&TFrm_GrafMembro::Btn_ImprimirClick));
    connect(GRD_MEMBRO, &QTabWidget::currentChanged, this, &TFrm_GrafMembro::GRD_MEMBROActiveTabChanged);
    connect(Cbx_Diagrama, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_diagrama = Diagrama(i);
        MontaGrdGrafico();
    });

    const ScreenLogin &login = RecordScreen::login();
    m_grafico = std::make_unique<TGraficoMembro>(login.Conexao);
    MontaGrade();
    MontaGrdGrafico();
    m_parametro = std::make_unique<Dataset>(igreja());
    m_parametro->setSql(QStringLiteral("SELECT P.VOZUSAR, P.PHATFOTVID FROM CADPARAMETRO P"));
    m_parametro->addSql(QStringLiteral(" WHERE P.CDUSUARIO = :CDUSUARIO"));
    m_parametro->setParam(QStringLiteral("CDUSUARIO"), login.CodUsuario);
    m_parametro->open();
    Nvg_Membro->setDataset(m_grafico->Qry_Geral1());
    int voz = 0;
    if (m_parametro->recNo() >= 0)
        voz = m_parametro->fieldByName(QStringLiteral("VOZUSAR")).asString().trimmed().toInt();
    m_voz = std::make_unique<TVoz>(voz);
    GRD_MEMBROActiveTabChanged();
}

TFrm_GrafMembro::~TFrm_GrafMembro()
{
    try {
        release();
    } catch (...) {
    }
}

void TFrm_GrafMembro::MontaGrade()
{
    GRV_MEMBRO->setDataset(m_grafico->Qry_Geral1());
    GRV_MEMBRO->setColumns({{QStringLiteral("Código"), QStringLiteral("CDMEMBRO"), ValueType::String, 90},
                            {QStringLiteral("Membro"), QStringLiteral("FSMEMBRO"), ValueType::String, 230},
                            {QStringLiteral("Status"), QStringLiteral("STS_MEM"), ValueType::String, 80},
                            {QStringLiteral("Freq. nas Reuniões"), QStringLiteral("FREQREUN"), ValueType::String, 120},
                            {QStringLiteral("Cadastrado"), QStringLiteral("DT_CADASTRO"), ValueType::DateTime, 100}},
                           QStringLiteral("MESEX"), QStringLiteral("Mês"));
}

void TFrm_GrafMembro::MontaGrdGrafico()
{
    m_meses.clear();
    m_totais.clear();
    Dataset *q = m_grafico ? m_grafico->Qry_Geral() : nullptr;
    if (q && q->isActive()) {
        const int at = q->recNo();
        for (q->first(); !q->eof(); q->next()) {
            m_meses << q->fieldByName(QStringLiteral("MESEX")).asString();
            m_totais << q->fieldByName(QStringLiteral("TOTAL")).asInteger();
        }
        if (at >= 0)
            q->setRecNo(at);
    }

    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Crescimento de Membros por mês (Data de Cadastro)"));
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    GRV_GRAFICO->setToolTip(QString());
    auto clicar = [this](int index) {
        if (index >= 0 && index < m_meses.size())
            ErrorReport::guarded([this, index] { GRV_GRAFICOValueClick(m_meses[index]); });
    };

    if (m_diagrama == Diagrama::Pizza) {
        auto *pie = new QPieSeries(chart);
        pie->setName(QStringLiteral("Total"));
        for (int i = 0; i < m_meses.size(); ++i) {
            QPieSlice *s = pie->append(m_meses[i], m_totais[i]);
            s->setLabelVisible(true);
            s->setLabelPosition(QPieSlice::LabelOutside);
            connect(s, &QPieSlice::clicked, this, [clicar, i] { clicar(i); });
            connect(s, &QPieSlice::hovered, this, [this, s, i](bool on) {
                s->setExploded(on);
                const QString hint = on ? HintnaPizza(i) : QString();
                GRV_GRAFICO->setToolTip(hint);
                if (on)
                    QToolTip::showText(QCursor::pos(), hint, GRV_GRAFICO);
                else
                    QToolTip::hideText();
            });
        }
        // Category and share of the year, outside the slice with its leader line.
        for (QPieSlice *s : pie->slices())
            s->setLabel(QStringLiteral("%1 %2%").arg(s->label(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(s->percentage() * 100, 'f', 1)));
        chart->addSeries(pie);
    } else if (m_diagrama == Diagrama::Colunas || m_diagrama == Diagrama::Barras) {
        auto *set = new QBarSet(QStringLiteral("Total"));
        for (int t : std::as_const(m_totais))
            *set << t;
        QAbstractBarSeries *series = m_diagrama == Diagrama::Colunas ? static_cast<QAbstractBarSeries *>(new QBarSeries(chart))
                                                                     : new QHorizontalBarSeries(chart);
        series->append(set);
        series->setLabelsVisible(true);
        chart->addSeries(series);
        connect(set, &QBarSet::clicked, this, clicar);
        connect(set, &QBarSet::hovered, this, [this](bool on, int) { PintarColunaBarra(on); });
        auto *categorias = new QBarCategoryAxis(chart);
        categorias->append(m_meses);
        categorias->setTitleText(QStringLiteral("Mês"));
        auto *valores = new QValueAxis(chart);
        valores->setLabelFormat(QStringLiteral("%d"));
        const Qt::Alignment cat = m_diagrama == Diagrama::Colunas ? Qt::AlignBottom : Qt::AlignLeft;
        const Qt::Alignment val = m_diagrama == Diagrama::Colunas ? Qt::AlignLeft : Qt::AlignBottom;
        chart->addAxis(categorias, cat);
        chart->addAxis(valores, val);
        series->attachAxis(categorias);
        series->attachAxis(valores);
    } else {
        auto *line = new QLineSeries(chart);
        line->setName(QStringLiteral("Total"));
        for (int i = 0; i < m_totais.size(); ++i)
            line->append(i, m_totais[i]);
        QAbstractSeries *series = line;
        if (m_diagrama == Diagrama::Area) {
            auto *area = new QAreaSeries(line);
            area->setBrush(gradiente(Qt::Vertical, QColor(0, 0, 200)));
            series = area;
            connect(area, &QAreaSeries::clicked, this, [clicar](const QPointF &p) { clicar(qRound(p.x())); });
        } else {
            line->setPointsVisible(true);
            connect(line, &QLineSeries::clicked, this, [clicar](const QPointF &p) { clicar(qRound(p.x())); });
        }
        chart->addSeries(series);
        auto *categorias = new QBarCategoryAxis(chart);
        categorias->append(m_meses);
        categorias->setTitleText(QStringLiteral("Mês"));
        auto *valores = new QValueAxis(chart);
        valores->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(categorias, Qt::AlignBottom);
        chart->addAxis(valores, Qt::AlignLeft);
        series->attachAxis(categorias);
        series->attachAxis(valores);
    }
    QChart *old = GRV_GRAFICO->chart();
    GRV_GRAFICO->setChart(chart);
    delete old;
    PintarColunaBarra(false);
}

void TFrm_GrafMembro::PintarColunaBarra(bool realcado)
{
    if (m_diagrama != Diagrama::Colunas && m_diagrama != Diagrama::Barras)
        return;
    // Columns run white to blue from left to right, bars from top to bottom; grey while under the mouse.
    const Qt::Orientation o = m_diagrama == Diagrama::Colunas ? Qt::Horizontal : Qt::Vertical;
    for (QAbstractSeries *s : GRV_GRAFICO->chart()->series())
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(s))
            for (QBarSet *set : bars->barSets())
                set->setBrush(gradiente(o, realcado ? QColor(128, 128, 128) : QColor(0, 0, 255)));
}

void TFrm_GrafMembro::setDiagrama(Diagrama d) { Cbx_Diagrama->setCurrentIndex(int(d)); }

QString TFrm_GrafMembro::HintnaPizza(int fatia) const
{
    if (m_diagrama != Diagrama::Pizza || fatia < 0 || fatia >= m_meses.size())
        return {};
    return QStringLiteral("%1 = %2 Membros").arg(m_meses[fatia]).arg(m_totais[fatia]);
}

void TFrm_GrafMembro::carregar()
{
    m_grafico->MontaGraficoMembro(pAno);
    m_grafico->MontaDadosMembro(pAno);
    MontaGrdGrafico();
}

void TFrm_GrafMembro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        ErrorReport::guarded([this] { FormActivate(); });
    }
}

void TFrm_GrafMembro::FormActivate()
{
    carregar();
    GRD_MEMBRO->setCurrentIndex(NivelGrafico);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFrm_GrafMembro::GRD_MEMBROActiveTabChanged()
{
    const bool grafico = GRD_MEMBRO->currentIndex() == NivelGrafico;
    Pnl_Botoes->setVisible(!grafico);
    Btn_GeraRel->setVisible(grafico);
    Cbx_Diagrama->setVisible(grafico);
}

void TFrm_GrafMembro::GRV_GRAFICOValueClick(const QString &mes)
{
    m_grafico->Qry_Geral1()->locate(QStringLiteral("MESEX"), mes);
    GRD_MEMBRO->setCurrentIndex(NivelMembros);
}

void TFrm_GrafMembro::Btn_SairClick() { close(); }

void TFrm_GrafMembro::Btn_OuvirClick()
{
    Dataset *q = m_grafico->Qry_Geral1();
    if (!q->isActive() || q->recNo() < 0)
        return;
    m_voz->FalarDados(q,
                      {QStringLiteral("FSMEMBRO"), QStringLiteral("STS_MEM"), QStringLiteral("FREQREUN"), QStringLiteral("DT_CADASTRO")},
                      {QStringLiteral("Membro"), QStringLiteral("Status"), QStringLiteral("Frequência nas Reuniões"),
                       QStringLiteral("Cadastrado Em")},
                      {0, 0, 0, 0});
}

void TFrm_GrafMembro::Btn_FiltroClick()
{
    Dataset *q = m_grafico->Qry_Geral1();
    if (!q->isActive() || q->recNo() < 0)
        return;
    GRV_MEMBRO->setGroupFilter(q->fieldByName(QStringLiteral("MESEX")).asString());
}

void TFrm_GrafMembro::Btn_TrcAnoClick()
{
    int ano = pAno;
    if (!PerguntaAnoGrafico(ano))
        return;
    pAno = ano;
    GRD_MEMBRO->setEnabled(false);
    carregar();
    GRD_MEMBRO->setEnabled(true);
    GRD_MEMBRO->setCurrentIndex(NivelGrafico);
    GRD_MEMBRO->setCurrentIndex(NivelMembros);
}

void TFrm_GrafMembro::Btn_GeraRelClick()
{
    Dataset *contagem = m_grafico->Qry_Geral();
    if (!contagem->isActive() || contagem->recNo() < 0)
        return;
    {
        TFrm_Relatorios preview(RecordScreen::login(), this);
        TDtm_Relatorios modulo(igreja());
        TDtm_Relatorios::carregar(modulo.Qry_GrafMembro, TDtm_Relatorios::SqlGrafMembro, {{QStringLiteral("ANO"), pAno}});
        modulo.Rel_GrafMembro.setDataset(QStringLiteral("Db_Grafico"), &modulo.Qry_GrafMembro);
        modulo.Rel_GrafMembro.findText(QStringLiteral("Memo2"))->text = Titulo + QString::number(pAno);
        modulo.Rel_GrafMembro.title = Titulo + QString::number(pAno);
        preview.ShowReport(modulo.Rel_GrafMembro);
    }
    FormActivate();
}

void TFrm_GrafMembro::Btn_ImprimirClick()
{
    Dataset *contagem = m_grafico->Qry_Geral();
    if (!contagem->isActive() || contagem->recNo() < 0)
        return;
    {
        TFrm_Relatorios preview(RecordScreen::login(), this);
        TDtm_Relatorios modulo(igreja());
        // The report reads the database, so a month filter on the list does not narrow it.
        TDtm_Relatorios::carregar(modulo.Qry_GrafMemDados, TDtm_Relatorios::SqlGrafMemDados, {{QStringLiteral("ANO"), pAno}});
        modulo.Rel_GrafMemDados.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_GrafMemDados);
        modulo.Rel_GrafMemDados.findText(QStringLiteral("Memo6"))->text = Titulo + QString::number(pAno);
        modulo.Rel_GrafMemDados.title = Titulo + QString::number(pAno);
        preview.ShowReport(modulo.Rel_GrafMemDados);
    }
    FormActivate();
}

void TFrm_GrafMembro::closeEvent(QCloseEvent *event)
{
    ErrorReport::guarded([this] { release(); });
    event->accept();
}

void TFrm_GrafMembro::release()
{
    if (m_released)
        return;
    m_released = true;
    GRV_MEMBRO->setDataset(nullptr);
    Nvg_Membro->setDataset(nullptr);
    if (m_grafico) {
        m_grafico->Qry_Geral()->close();
        m_grafico->Qry_Geral1()->close();
    }
    if (m_parametro)
        m_parametro->close();
    m_parametro.reset();
    if (m_voz)
        m_voz->Destruir();
    m_voz.reset();
    if (m_grafico)
        m_grafico->Destruir();
    m_grafico.reset();
}
