#pragma once
// The contacts report module: every contact with its ways of contact (report datasets CONTATO and
// TIPOCONTATO, the second a detail of the first by CDCONTATO).
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/BandReport.h"

class QWidget;

class TDtm_RContatos
{
public:
    explicit TDtm_RContatos(Connection *church = nullptr);
    TDtm_RContatos(const TDtm_RContatos &) = delete;
    TDtm_RContatos &operator=(const TDtm_RContatos &) = delete;

    // Opens both queries and binds them to the report.
    void Abrir();
    void Fechar();

    Dataset Qry_Contato, Qry_TpContato;
    DataSource Dts_Contato{&Qry_Contato};
    BandReport Rel_Contato{QStringLiteral("Rel_Contato")};
};

// The print protocol of the contacts register: report preview and module made, the report shown, both released.
void ImprimirContatos(QWidget *parent);
