#pragma once
// The camp report module: "Relatório de Acampamento Sintético".
#include "events/Unt_DtmEvento.h"

class TDtmRAcampamento : public TDtmREvento
{
public:
    explicit TDtmRAcampamento(Connection *church = nullptr);

    BandReport &Rel_AcampSint = Rel;
    Dataset &Qry_RelAcampSint = Qry_Rel;
    DataSource &Dts_RelAcampSint = Dts_Rel;
};

// The main window's "Acampamentos" report.
void ImprimirRelAcampamentos(QWidget *owner);
