#pragma once
// The prayer requests' report module: one line per request of the screen's live list (Db_Master).
#include "platform/report/BandReport.h"

class RecordScreen;

class TDtmRPedOracao
{
public:
    TDtmRPedOracao();
    TDtmRPedOracao(const TDtmRPedOracao &) = delete;
    TDtmRPedOracao &operator=(const TDtmRPedOracao &) = delete;

    BandReport Rel_PedOraSint{QStringLiteral("Rel_PedOraSint")};
};

// The register's print protocol: the module bound to the screen's list, shown in the report preview.
void ImprimirPedidosOracao(RecordScreen &tela);
