#pragma once
// The sermon browser's data: one loader per tab, each every row of its table with no filter and no order.
#include "ministries/RecordBrowser.h"

class TPregacao : public BrowserData
{
public:
    explicit TPregacao(TConexao *Conexao);
    // The tabs' tables, in page order.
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
