#pragma once
// The service register's data object: its loaders put the service, its two companion records and each child
// table into one inherited query apiece. The screen reaches the tables only through the names below, so no
// handler depends on which slot a table happens to live in.
#include "core/Cls_BD.h"

#include <QString>

class TCulto : public TBd
{
public:
    explicit TCulto(TConexao *Conexao);
    void Destruir() {}

    // The service the service-to-event link works on.
    QString Codigo;

    // Every service, or only the one IdCulto names when it is set.
    bool CarregaCulto();
    // The child loaders open the first row of their table; the screen replaces their statements with the
    // current service's rows before it shows or edits them.
    bool CarregaInfo();
    bool CarregaLocal();
    bool CarregaOportu();
    bool CarregaPrega();
    bool CarregaTeste();
    bool CarregaLucro();
    bool CarregaDespe();
    bool CarregaFotos();

    // The dataset map.
    Dataset *Cultos() const { return Qry_Geral(); }
    Dataset *InfoCulto() const { return Qry_Geral1(); }
    Dataset *LocCulto() const { return Qry_Geral2(); }
    Dataset *VideosCulto() const { return Qry_Geral3(); }
    Dataset *OporCulto() const { return Qry_Consulta(); }
    Dataset *PregCulto() const { return Qry_Pesquisa(); }
    Dataset *TestCulto() const { return Qry_Inclusao(); }
    Dataset *LucroCulto() const { return Qry_Update(); }
    Dataset *DespCulto() const { return Qry_Delete(); }
    Dataset *FotosCulto() const { return Qry_Foto(); }
    // Work query: the member check before the member picker.
    Dataset *Trabalho() const { return Qry_Slide(); }
};
