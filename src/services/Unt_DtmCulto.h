#pragma once
// The service register's report data module: the list the service screen prints over its live list (the
// rows its filter leaves, in its order) and the main window's services report over the module's own query,
// one block per service, newest first. Both read the report dataset Db_Master, which the caller binds.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/BandReport.h"

#include <QString>

class QWidget;

class TDtmRCultos
{
public:
    explicit TDtmRCultos(Connection *church = nullptr);
    TDtmRCultos(const TDtmRCultos &) = delete;
    TDtmRCultos &operator=(const TDtmRCultos &) = delete;

    // The main window's report: every service, newest DTA_CULTO first.
    static const QString SqlRelCulto;

    Dataset Qry_RelCulto;
    DataSource Dts_RelCulto{&Qry_RelCulto};

    BandReport Rel_CultoSint{QStringLiteral("Rel_CultoSint")};
    BandReport Rel_Culto{QStringLiteral("Rel_Culto")};

    void setMaster(Dataset *dataset);

private:
    void montaCultoSint();
    void montaCulto();
};

// The main window's "Relatório de Cultos" on the login values, shown in the report preview; the query is
// closed afterwards, also when showing fails.
void ImprimirRelCultos(QWidget *parent);
