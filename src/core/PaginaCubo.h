#pragma once
// The pivot page of a register (tab "Cubo", made by RecordScreen::addDataPage): the pivot grid over the
// register's live dataset, and under it the bar with the totals' background and text colour, the export
// button and the help picture.
// A click on a data field's header opens the summary menu for that field.
#include "platform/ui/ImageList.h"
#include "platform/ui/PivotGrid.h"

#include <QBrush>
#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

class TPaginaCubo : public QWidget
{
    Q_OBJECT
public:
    // The pivot is named after the register's table ("PVG_DIZIMO").
    TPaginaCubo(const QString &nomePivot, QWidget *parent = nullptr);

    PivotGrid *PVG;
    QWidget *Pnl_BtsDtVlrs;
    QComboBox *Cbx_FundoDtVlr;
    QComboBox *Cbx_CorTextoDtVlr;
    QPushButton *Btn_ExpGrdDtVl;
    QLabel *Img_Ajuda;
    QMenu *Pmn_TpSoma;
    QAction *PmniSoma, *PmniMnimo, *PmniMaximo, *PmniMedia;
    ImageList Img_TpSoma;
    QString CampPopPvt; // the data field the summary menu works on

    // The eight picture styles of total cells, in the order of the background list.
    struct Estilo
    {
        QString nome; // PVG_Azul, ..., PVG_Text2
        QBrush fundo;
        QColor texto;
    };
    QList<Estilo> Estilos;
    static const QStringList Fundos;       // "Azul", "Amarelo", ..., "Textura 1"
    static const QStringList CoresTexto;   // the text colour list's names
    static QColor corTexto(int index);

    // PVG_ plus table plus Click: the summary menu for a data field's header, nothing elsewhere.
    void PVGClick(const QString &campo, Qt::MouseButton botao, const QPoint &onde);
    void PmniSomaClick() { definirSoma(PivotSummary::Sum); }
    void PmniMnimoClick() { definirSoma(PivotSummary::Min); }
    void PmniMaximoClick() { definirSoma(PivotSummary::Max); }
    void PmniMediaClick() { definirSoma(PivotSummary::Average); }
    void Cbx_FundoDtVlrPropertiesChange();
    void Cbx_CorTextoDtVlrPropertiesChange();
    // Picture of a total row: 0 sum, 1 minimum, 2 maximum, 3 average.
    static int GrupoImgIndex(PivotSummary soma);

    // A field as the registers build theirs: fixed in its area, a row field always expanded.
    static PivotField campo(const QString &caption, const QString &name, const QString &field, ValueType type, PivotArea area,
                            int width);
    // The payment-kind row field: the list's pictures, draggable between rows and columns, no sorting, the
    // totals minimum, maximum, average and sum.
    static PivotField campoPagamento(const QString &caption, const QString &name, const FixedList &lista);

private:
    void definirSoma(PivotSummary soma);
    void aplicarEstilo();
};
