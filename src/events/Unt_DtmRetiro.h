#pragma once
// The retreat report module: "Relatório de Retiros Sintético".
#include "events/Unt_DtmEvento.h"

class TDtmRRetiro : public TDtmREvento
{
public:
    explicit TDtmRRetiro(Connection *church = nullptr);

    BandReport &Rel_RetiSint = Rel;
    Dataset &Qry_RelRetiSint = Qry_Rel;
    DataSource &Dts_RelRetiSint = Dts_Rel;
};

// The main window's "Retiros" report.
void ImprimirRelRetiros(QWidget *owner);
