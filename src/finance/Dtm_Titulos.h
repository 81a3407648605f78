#pragma once
// The report data module of accounts payable: the title list with or without its instalments, the
// instalment list, the full title report of the main window and the two reports of the payable chart.
// Report datasets: Db_Master and Db_Detail. Amounts print as "#,##0.00", dates as "dd/mm/yyyy".
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/BandReport.h"

#include <QString>

class QWidget;

class TDtm_Titulos
{
public:
    explicit TDtm_Titulos(Connection *church = nullptr);
    ~TDtm_Titulos();
    TDtm_Titulos(const TDtm_Titulos &) = delete;
    TDtm_Titulos &operator=(const TDtm_Titulos &) = delete;

    // The main window's full title report: every title with MOVIMENTO, the service or event it belongs to,
    // latest due date first.
    static const QString SqlRelTitulo;

    Dataset Qry_RelTituloSint, Qry_RelParcSint, Qry_RelTitulo, Qry_GrafTitulo, Qry_GrafTitDados;
    DataSource Dts_RelTituloSint{&Qry_RelTituloSint}, Dts_RelParcSint{&Qry_RelParcSint}, Dts_RelTitulo{&Qry_RelTitulo},
        Dts_GrafTitulo{&Qry_GrafTitulo}, Dts_GrafTitDados{&Qry_GrafTitDados};

    BandReport Rel_TituloSint{QStringLiteral("Rel_TituloSint")};
    BandReport Rel_TitParcSint{QStringLiteral("Rel_TitParcSint")}; // Db_Detail: instalments, by CDCONTA
    BandReport Rel_ParcSint{QStringLiteral("Rel_ParcSint")};
    BandReport Rel_Titulo{QStringLiteral("Rel_Titulo")};
    BandReport Rel_GrafTitulo{QStringLiteral("Rel_GrafTitulo")};
    BandReport Rel_GrafTitDados{QStringLiteral("Rel_GrafTitDados")};

private:
    void montaTituloSint();
    void montaTitParcSint();
    void montaParcSint();
    void montaTitulo();
    void montaGrafTitulo();
    void montaGrafTitDados();
};

// The main window's "Contas a Pagar" report on the login values: the module's query with SqlRelTitulo,
// shown in the report preview; both are released, also when a step fails.
void ImprimirRelTitulos(QWidget *parent);

// The payable screen's prints in the report preview, bound live to the screen's own datasets: the title list,
// with each title's instalments when `parcelas` is given (that query follows the title the report stands on),
// and the instalment list of the current title.
void ImprimirTitulos(QWidget *parent, Dataset *titulos, Dataset *parcelas);
void ImprimirParcelas(QWidget *parent, Dataset *parcelas);
