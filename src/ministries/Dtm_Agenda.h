#pragma once
// The calendar's report module: one block per appointment of the screen's live list (Db_Master), so the
// report prints the rows the list grid's filter leaves.
#include "platform/report/BandReport.h"

class RecordScreen;

class TDtm_Agenda
{
public:
    TDtm_Agenda();
    TDtm_Agenda(const TDtm_Agenda &) = delete;
    TDtm_Agenda &operator=(const TDtm_Agenda &) = delete;

    BandReport Rel_AgendaSint{QStringLiteral("Rel_AgendaSint")};
};

// The calendar's print protocol: nothing for an empty list; otherwise the module bound to the screen's list,
// shown in the report preview, both released afterwards.
void ImprimirAgenda(RecordScreen &tela);
