/*
 * Binds the screen's main dataset to the report as Db_Master and shows the preview, doing nothing
 * when the dataset is missing, closed or rowless.
 */
#include "ministries/RelatorioLista.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "platform/report/BandReport.h"

void ImprimirLista(RecordScreen &tela, BandReport &relatorio)
{
    Dataset *lista = tela.mainDataset();
    if (!lista || !lista->isActive() || lista->recNo() < 0)
        return;
    TFrm_Relatorios preview(RecordScreen::login(), &tela);
    relatorio.setDataset(QStringLiteral("Db_Master"), lista);
    preview.ShowReport(relatorio);
}
