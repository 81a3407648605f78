#pragma once
// The expense register's report data module: the list the register prints over its live query (the rows
// its filters leave) and the main window's full expense report over the module's own query, both on A4
// through the report dataset Db_Master. The expense chart keeps its reports here too.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/BandReport.h"

#include <QString>

class QWidget;

class TDtm_Gasto
{
public:
    explicit TDtm_Gasto(Connection *church = nullptr);
    ~TDtm_Gasto();
    TDtm_Gasto(const TDtm_Gasto &) = delete;
    TDtm_Gasto &operator=(const TDtm_Gasto &) = delete;

    // The main window's report: every expense, latest first.
    static const QString SqlGasto;

    Dataset Qry_Gasto;
    DataSource Dts_Gasto{&Qry_Gasto};

    BandReport Rel_GastoSint{QStringLiteral("Rel_GastoSint")};
    BandReport Rel_Gasto{QStringLiteral("Rel_Gasto")};

    // Db_Master of the reports.
    void setMaster(Dataset *dataset);

private:
    void montaGastoSint();
    void montaGasto();
};

// The main window's "Gastos" report on the login values, shown in the report preview; the query is closed
// afterwards, also when showing fails.
void ImprimirRelGasto(QWidget *parent);
