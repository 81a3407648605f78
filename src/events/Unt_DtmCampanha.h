#pragma once
// The campaign report module: "Relatório de Campanhas Sintético" and the detailed "Relatório de Campanhas".
#include "events/Unt_DtmEvento.h"

class TDtmRCampanhas : public TDtmREvento
{
public:
    explicit TDtmRCampanhas(Connection *church = nullptr);

    BandReport &Rel_CampSint = Rel;
    Dataset &Qry_RelCampanha = Qry_Rel;
    DataSource &Dts_RelCampanha = Dts_Rel;
    // The main window's detailed report, over the same Db_Master.
    BandReport Rel_Campanha;

    // Both reports read the same Db_Master.
    void setMaster(Dataset *dataset);
};

// The main window's "Campanhas" report.
void ImprimirRelCampanhas(QWidget *owner);
