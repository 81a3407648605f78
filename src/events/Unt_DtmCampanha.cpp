/*
 * Campaign report module: besides the synthetic report it builds a detailed one from the window
 * report description.
 */
#include "events/Unt_DtmCampanha.h"
#include "events/DescricaoCampanha.h"

TDtmRCampanhas::TDtmRCampanhas(Connection *church)
    : TDtmREvento(DescricaoCampanha(), church), Rel_Campanha(DescricaoCampanha().windowReport.name)
{
    monta(Rel_Campanha, DescricaoCampanha().windowReport);
}

void TDtmRCampanhas::setMaster(Dataset *dataset)
{
    // Rel_Campanha's expressions read Db_Master too, so it gets the same dataset.
    TDtmREvento::setMaster(dataset);
    Rel_Campanha.setDataset(QStringLiteral("Db_Master"), dataset);
}

void ImprimirRelCampanhas(QWidget *owner) { ImprimirRelEventos(owner, DescricaoCampanha()); }
