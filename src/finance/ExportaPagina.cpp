/*
 * Builds the grid-export popup for one page of a register and shows it under the page's button. It
 * refuses in read-only mode and without a current row. It deletes any earlier export frame of the
 * screen and records the new one in the caller's QPointer. The frame gets the application folder,
 * the popup texts, the PDF caption and orientation, and the control to export.
 */
#include "finance/ExportaPagina.h"
#include "core/RecordScreen.h"
#include "core/Unt_Exporta.h"
#include "platform/ui/Callout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PivotGrid.h"
#include "platform/ui/Spreadsheet.h"

#include <QPushButton>

#include <QCoreApplication>

TFrma_Exporta *exportarPagina(RecordScreen &tela, QPointer<QWidget> &frame, const PaginaExportada &p)
{
    if (tela.isReadOnlyMode())
        return nullptr;
    if (tela.currentKey().isEmpty()) {
        Dialogs::warning(QStringLiteral(" Atenção"), QStringLiteral("Não há Registros para esta operação !!!"));
        return nullptr;
    }
    // One export frame per screen: the list's or a page's, whichever was made last.
    delete tela.Frma_Exportacao();
    delete frame;
    auto *f = new TFrma_Exporta(&tela);
    f->ExpDiretorioDlg = QCoreApplication::applicationDirPath();
    f->ExpTipo = p.tipo;
    f->ExpPopUP = tela.exportCallout();
    f->ExpTituloDlg = p.titulo;
    f->ExpFileNameDlg = p.base;
    f->LinkPDF.documentCaption = p.link;
    f->LinkPDF.pdfTitle = p.link;
    f->LinkPDF.orientation = p.pagina;
    // Kind 1 refreshes the pivot before taking its export model, so the export matches the pivot
    // as it now stands, and p.pivot must then be set. Any other kind exports p.planilha.
    if (p.tipo == 1) {
        p.pivot->refresh();
        f->ExpPVT_Exportar = GridSource(p.pivot->exportModel());
    } else {
        f->ExpPLAN_Exportar = p.planilha;
    }
    frame = f;
    tela.exportCallout()->setContent(f);
    tela.exportCallout()->popupAt(p.botao);
    return f;
}
