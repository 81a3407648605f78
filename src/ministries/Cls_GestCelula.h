#pragma once
// The cell groups' data object: the cell groups, the activities of the cell group whose tab was opened and
// the photos of the activity whose tab was opened.
#include "core/Cls_BD.h"

class TGestCelula : public TBd
{
public:
    explicit TGestCelula(TConexao *Conexao);
    void Destruir() {}

    bool CarregaGestao();     // Qry_Geral: every cell group
    bool CarregaAtividades(); // Qry_Geral1: no activity until the tab is opened
    bool CarregaFotos();      // Qry_Foto: no photo until the tab is opened
};
