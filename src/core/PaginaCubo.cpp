/*
 * A pivot-grid page with a bottom bar of a background combo, a text-colour combo, an export button
 * and a help picture, plus a popup menu of four total types. A left click on a data field's header
 * stores that field in CampPopPvt and pops the menu up. definirSoma then applies a summary to the
 * stored field. The background combo's index selects the same position in Estilos, so Fundos and
 * Estilos must keep equal length and order. A text colour is copied into every style and the
 * current background reapplied. Both combos start unselected, so no style is applied until a
 * background is picked.
 */
#include "core/PaginaCubo.h"
#include "core/Funcoes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Draws a 16×16 rounded square in `colour` with the text centred in bold white 11-pixel type, for
// the total-type icons.
QIcon glyph(const QString &text, const QColor &colour)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = painter.font();
    f.setPixelSize(11);
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return QIcon(p);
}

// A background picture: a light tint, or a woven texture for the two "Textura" styles.
QBrush fundo(const QColor &cor, Qt::BrushStyle padrao = Qt::SolidPattern)
{
    // A solid pattern returns the plain tint. Any other pattern is drawn in `cor` over a lighter
    // fill on an 8×8 tile, which the brush repeats as a texture.
    if (padrao == Qt::SolidPattern)
        return QBrush(cor);
    QPixmap p(8, 8);
    p.fill(cor.lighter(135));
    QPainter painter(&p);
    painter.fillRect(p.rect(), QBrush(cor, padrao));
    return QBrush(p);
}

} // namespace

// Eight names, matched by position to the eight Estilos built in the constructor.
const QStringList TPaginaCubo::Fundos = {QStringLiteral("Azul"),    QStringLiteral("Amarelo"), QStringLiteral("Beja"),
                                         QStringLiteral("Roxo"),    QStringLiteral("Verde"),   QStringLiteral("Vermelho"),
                                         QStringLiteral("Textura"), QStringLiteral("Textura 1")};

// Nine names, matched by position to the nine colours in corTexto.
const QStringList TPaginaCubo::CoresTexto = {QStringLiteral("Preto"),  QStringLiteral("Branco"),  QStringLiteral("Azul"),
                                             QStringLiteral("Vermelho"), QStringLiteral("Verde"), QStringLiteral("Amarelo"),
                                             QStringLiteral("Roxo"),   QStringLiteral("Cinza"),   QStringLiteral("Marrom")};

QColor TPaginaCubo::corTexto(int index)
{
    // Any index outside 0 to 8, such as the -1 of an unselected combo, returns an invalid QColor.
    static const QColor cores[] = {Qt::black, Qt::white, QColor(0, 0, 160), QColor(190, 0, 0), QColor(0, 120, 0),
                                   QColor(230, 190, 0), QColor(110, 0, 140), Qt::darkGray, QColor(120, 70, 20)};
    return index >= 0 && index < int(std::size(cores)) ? cores[index] : QColor();
}

TPaginaCubo::TPaginaCubo(const QString &nomePivot, QWidget *parent) : QWidget(parent)
{
    // Icon positions 0 to 3 must follow GrupoImgIndex: sum, minimum, maximum, average.
    Img_TpSoma.add(glyph(QStringLiteral("Σ"), QColor(0, 90, 170)));
    Img_TpSoma.add(glyph(QStringLiteral("↓"), QColor(0, 130, 60)));
    Img_TpSoma.add(glyph(QStringLiteral("↑"), QColor(190, 60, 0)));
    Img_TpSoma.add(glyph(QStringLiteral("x̄"), QColor(110, 0, 140)));

    // Every style starts with black text until a text colour is chosen.
    Estilos = {{QStringLiteral("PVG_Azul"), fundo(QColor(198, 224, 255)), Qt::black},
               {QStringLiteral("PVG_Amarelo"), fundo(QColor(255, 246, 180)), Qt::black},
               {QStringLiteral("PVG_Beja"), fundo(QColor(240, 228, 200)), Qt::black},
               {QStringLiteral("PVG_Roxo"), fundo(QColor(226, 208, 240)), Qt::black},
               {QStringLiteral("PVG_Verde"), fundo(QColor(206, 238, 206)), Qt::black},
               {QStringLiteral("PVG_Vermelho"), fundo(QColor(250, 208, 208)), Qt::black},
               {QStringLiteral("PVG_Text1"), fundo(QColor(150, 170, 200), Qt::Dense6Pattern), Qt::black},
               {QStringLiteral("PVG_Text2"), fundo(QColor(190, 170, 130), Qt::DiagCrossPattern), Qt::black}};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PVG = new PivotGrid(this);
    PVG->setObjectName(nomePivot);
    PVG->setGrandTotalCaption(QStringLiteral("Valores"));
    layout->addWidget(PVG, 1);

    Pnl_BtsDtVlrs = new QWidget(this);
    Pnl_BtsDtVlrs->setObjectName(QStringLiteral("Pnl_BtsDtVlrs"));
    Pnl_BtsDtVlrs->setFixedHeight(40);
    auto *bar = new QHBoxLayout(Pnl_BtsDtVlrs);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(new QLabel(QStringLiteral("Fundo do Cubo"), Pnl_BtsDtVlrs));
    Cbx_FundoDtVlr = new QComboBox(Pnl_BtsDtVlrs);
    Cbx_FundoDtVlr->setObjectName(QStringLiteral("Cbx_FundoDtVlr"));
    for (int i = 0; i < Fundos.size(); ++i) {
        QPixmap amostra(16, 16);
        amostra.fill(Qt::white);
        // The background is painted over white so the light tints and textures show in the sample.
        QPainter(&amostra).fillRect(amostra.rect(), Estilos[i].fundo);
        Cbx_FundoDtVlr->addItem(QIcon(amostra), Fundos[i]);
    }
    // With no selection, aplicarEstilo returns at once and the grid keeps its own look.
    Cbx_FundoDtVlr->setCurrentIndex(-1);
    bar->addWidget(Cbx_FundoDtVlr);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Cor do Texto"), Pnl_BtsDtVlrs));
    Cbx_CorTextoDtVlr = new QComboBox(Pnl_BtsDtVlrs);
    Cbx_CorTextoDtVlr->setObjectName(QStringLiteral("Cbx_CorTextoDtVlr"));
    for (int i = 0; i < CoresTexto.size(); ++i) {
        QPixmap amostra(16, 16);
        amostra.fill(corTexto(i));
        // The colour is stored as item data, which the change handler reads back.
        Cbx_CorTextoDtVlr->addItem(QIcon(amostra), CoresTexto[i], corTexto(i));
    }
    Cbx_CorTextoDtVlr->setCurrentIndex(-1);
    bar->addWidget(Cbx_CorTextoDtVlr);
    bar->addStretch();
    Btn_ExpGrdDtVl = new QPushButton(Pnl_BtsDtVlrs);
    Btn_ExpGrdDtVl->setObjectName(QStringLiteral("Btn_ExpGrdDtVl"));
    Btn_ExpGrdDtVl->setToolTip(QStringLiteral("Exportar Grade"));
    Btn_ExpGrdDtVl->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    Btn_ExpGrdDtVl->setAutoDefault(false);
    ButtonTag::set(Btn_ExpGrdDtVl, ButtonTag::EnabledBrowsing);
    bar->addWidget(Btn_ExpGrdDtVl);
    Img_Ajuda = new QLabel(Pnl_BtsDtVlrs);
    Img_Ajuda->setObjectName(QStringLiteral("Img_AjudaCubo"));
    Img_Ajuda->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(24, 24));
    Img_Ajuda->setToolTip(QStringLiteral("Para Agrupamentos e Troca de Visualização"));
    bar->addWidget(Img_Ajuda);
    layout->addWidget(Pnl_BtsDtVlrs);

    Pmn_TpSoma = new QMenu(this);
    Pmn_TpSoma->setObjectName(QStringLiteral("Pmn_TpSoma"));
    PmniSoma = Pmn_TpSoma->addAction(Img_TpSoma.icon(0), QStringLiteral("Total como Soma"), this, &TPaginaCubo::PmniSomaClick);
    PmniMnimo = Pmn_TpSoma->addAction(Img_TpSoma.icon(1), QStringLiteral("Total como Mínimo"), this, &TPaginaCubo::PmniMnimoClick);
    PmniMaximo = Pmn_TpSoma->addAction(Img_TpSoma.icon(2), QStringLiteral("Total como Máximo"), this, &TPaginaCubo::PmniMaximoClick);
    PmniMedia = Pmn_TpSoma->addAction(Img_TpSoma.icon(3), QStringLiteral("Total como Média"), this, &TPaginaCubo::PmniMediaClick);
    PmniSoma->setObjectName(QStringLiteral("PmniSoma"));
    PmniMnimo->setObjectName(QStringLiteral("PmniMnimo"));
    PmniMaximo->setObjectName(QStringLiteral("PmniMaximo"));
    PmniMedia->setObjectName(QStringLiteral("PmniMedia"));

    // Each total's icon comes from its summary type through GrupoImgIndex.
    PVG->setTotalImages(&Img_TpSoma, [](const PivotField &, PivotSummary s) { return GrupoImgIndex(s); });
    connect(PVG, &PivotGrid::fieldHeaderClicked, this, &TPaginaCubo::PVGClick);
    connect(Cbx_FundoDtVlr, &QComboBox::currentIndexChanged, this, &TPaginaCubo::Cbx_FundoDtVlrPropertiesChange);
    connect(Cbx_CorTextoDtVlr, &QComboBox::currentIndexChanged, this, &TPaginaCubo::Cbx_CorTextoDtVlrPropertiesChange);
}

// Returns -1 for a summary outside the four with icons.
int TPaginaCubo::GrupoImgIndex(PivotSummary soma)
{
    switch (soma) {
    case PivotSummary::Sum: return 0;
    case PivotSummary::Min: return 1;
    case PivotSummary::Max: return 2;
    case PivotSummary::Average: return 3;
    }
    return -1;
}

PivotField TPaginaCubo::campo(const QString &caption, const QString &name, const QString &field, ValueType type,
                              PivotArea area, int width)
{
    PivotField f;
    f.caption = caption;
    f.name = name;
    f.field = field;
    f.type = type;
    f.area = area;
    f.width = width;
    // Row fields start and stay expanded; other areas do not.
    f.alwaysExpanded = area == PivotArea::Row;
    return f;
}

// The payment type as a row field shown through a picture list, with sorting off. It may move only
// between rows and columns, never to data, and offers all four totals.
PivotField TPaginaCubo::campoPagamento(const QString &caption, const QString &name, const FixedList &lista)
{
    PivotField f = campo(caption, name, QStringLiteral("TP_PGTO"), ValueType::String, PivotArea::Row, 120);
    f.editor = ColumnEditor::ImageCombo;
    f.list = lista;
    f.sorting = false;
    f.allowedAreas = {PivotArea::Row, PivotArea::Column};
    f.customTotals = {PivotSummary::Min, PivotSummary::Max, PivotSummary::Average, PivotSummary::Sum};
    return f;
}

// Ignores other buttons, unknown fields and fields outside the data area. The drag is cancelled so
// the press that opened the menu does not go on to move the field.
void TPaginaCubo::PVGClick(const QString &campo, Qt::MouseButton botao, const QPoint &onde)
{
    const int i = PVG->fieldIndex(campo);
    if (botao != Qt::LeftButton || i < 0 || PVG->field(i).area != PivotArea::Data)
        return;
    CampPopPvt = campo;
    PVG->cancelDrag();
    Pmn_TpSoma->popup(onde);
}

// Does nothing until a data header has been clicked and a field stored.
void TPaginaCubo::definirSoma(PivotSummary soma)
{
    if (!CampPopPvt.isEmpty())
        PVG->setSummary(CampPopPvt, soma);
}

void TPaginaCubo::Cbx_FundoDtVlrPropertiesChange() { aplicarEstilo(); }

// Skips an unselected combo or invalid colour. The colour goes into every style so it survives
// later background changes, and is then applied to the current one.
void TPaginaCubo::Cbx_CorTextoDtVlrPropertiesChange()
{
    const QColor cor = Cbx_CorTextoDtVlr->currentData().value<QColor>();
    if (Cbx_CorTextoDtVlr->currentIndex() < 0 || !cor.isValid())
        return;
    for (Estilo &e : Estilos)
        e.texto = cor;
    aplicarEstilo();
}

void TPaginaCubo::aplicarEstilo()
{
    // Index -1 (no background chosen) or a position past Estilos leaves the grid untouched.
    const int i = Cbx_FundoDtVlr->currentIndex();
    if (i < 0 || i >= Estilos.size())
        return;
    PVG->setTotalStyle(Estilos[i].fundo, Estilos[i].texto);
}
