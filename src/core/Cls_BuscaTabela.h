#pragma once
// The data object of the lookup grid: the statement the caller supplied, with its parameters, in Qry_Geral.
#include "core/Cls_BD.h"

#include <QVariantMap>

class TBuscaTabela : public TBd
{
public:
    explicit TBuscaTabela(TConexao *Conexao) : TBd(Conexao) {}

    QString VSql;            // the complete SELECT
    QVariantMap VParametros; // its :NAME values, always bound

    // Closes Qry_Geral, puts VSql into it with its parameters and opens it; a statement the database
    // refuses throws.
    bool MontaSQL();
    void Destruir() {}
};
