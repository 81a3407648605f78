#pragma once
// The prayer requests' data object: every row of PEDORA.
#include "core/Cls_BD.h"

class TPedidoOra : public TBd
{
public:
    explicit TPedidoOra(TConexao *Conexao);
    void Destruir() {}

    // Qry_Geral: every request.
    bool MontaPedidoOra();
};
