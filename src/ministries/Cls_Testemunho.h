/*
 * Declares the testimony browser's data. descricao returns the one shared description, and each
 * Carrega loader calls carregaAba with a fixed tab index, from 0 for culto through 8 for visit.
 */
#pragma once
// The testimony browser's data: the sermon browser's loaders over the testimony tables.
#include "ministries/RecordBrowser.h"

class TTestemunho : public BrowserData
{
public:
    explicit TTestemunho(TConexao *Conexao);
    static const BrowserSpec &descricao();

    bool Carregaculto() { return carregaAba(0); }
    bool Carregacampa() { return carregaAba(1); }
    bool Carregajovem() { return carregaAba(2); }
    bool Carregacasal() { return carregaAba(3); }
    bool Carregaevang() { return carregaAba(4); }
    bool Carregaretir() { return carregaAba(5); }
    bool Carregaacamp() { return carregaAba(6); }
    bool Carregavigil() { return carregaAba(7); }
    bool Carregavisit() { return carregaAba(8); }
};
