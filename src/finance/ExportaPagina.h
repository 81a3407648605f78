#pragma once
// The export button of a finance register's pivot page (kind 1) or spreadsheet page (kind 2): the grid
// export popup under the button, over the page's control.
#include <QPageLayout>
#include <QPointer>
#include <QString>

class PivotGrid;
class QPushButton;
class QWidget;
class RecordScreen;
class Spreadsheet;
class TFrma_Exporta;

struct PaginaExportada
{
    int tipo = 1;
    QString titulo, base, link; // the popup's title, the file's base name, the report link's caption
    PivotGrid *pivot = nullptr;
    Spreadsheet *planilha = nullptr;
    QPushButton *botao = nullptr;
    QPageLayout::Orientation pagina = QPageLayout::Landscape; // of the PDF
};

// Nothing in read-only mode; without a current row "Não há Registros para esta operação !!!". Otherwise a
// new frame replaces the screen's earlier ones (the list's and frame) and is returned, shown, so that a
// register can still adjust its report link.
TFrma_Exporta *exportarPagina(RecordScreen &tela, QPointer<QWidget> &frame, const PaginaExportada &pagina);
