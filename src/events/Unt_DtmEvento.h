#pragma once
// The synthetic report of an event kind: one band per event of Db_Master with the kind's labels and fields,
// its observation growing to its text. The screen prints its live list (the rows its grid's filter leaves);
// the main window prints every event through the module's own query.
#include "events/DescricaoEvento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/BandReport.h"

class QWidget;
class RecordScreen;

class TDtmREvento
{
public:
    explicit TDtmREvento(const EventKind &kind, Connection *church = nullptr);
    // A module over another of the kind's reports (the main window's, when its layout differs).
    explicit TDtmREvento(const EventReport &report, Connection *church = nullptr);
    virtual ~TDtmREvento();
    TDtmREvento(const TDtmREvento &) = delete;
    TDtmREvento &operator=(const TDtmREvento &) = delete;

    Dataset Qry_Rel;         // used only when a caller gives it the kind's statement
    DataSource Dts_Rel{&Qry_Rel};
    BandReport Rel;

    void setMaster(Dataset *dataset);
    // The report's bands from its description (a module holding a second report builds it the same way).
    static void monta(BandReport &rel, const EventReport &r);

private:
    static void monteRodape(BandReport &rel);
};

// The screen's print: nothing for an empty list, else its rows as the grid filters them, in the preview.
void ImprimirEventos(RecordScreen &tela, const EventKind &kind);
// The main window's report: every event of the kind in the report's order, the query closed afterwards.
void ImprimirRelEventos(QWidget *owner, const EventKind &kind);
