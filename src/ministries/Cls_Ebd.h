#pragma once
// The Sunday school's data object: the lessons, the classes of the current lesson, every class (the detail
// level under the lessons) and the photos of the current lesson.
#include "core/Cls_BD.h"

class TEbd : public TBd
{
public:
    explicit TEbd(TConexao *Conexao);
    void Destruir() {}

    bool CarregaAula();     // Qry_Geral: every lesson
    bool CarregaSalas();    // Qry_Geral1: no class until a lesson is current
    bool CarregaDetalhes(); // Qry_Geral2: every class of every lesson
    bool CarregaFotos();    // Qry_Foto: no photo until the photo tab is shown
};
