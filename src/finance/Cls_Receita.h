#pragma once
// The data object of an income register: every row of the member's table in Qry_Geral (no filter, no
// order); Qry_Update serves the next code.
#include "core/Cls_BD.h"
#include "finance/DescricaoReceita.h"

class TReceita : public TBd
{
public:
    TReceita(TConexao *Conexao, const DescricaoReceita &Descricao) : TBd(Conexao), m_descricao(Descricao) {}
    // "SELECT * FROM " plus the member's table.
    bool Carrega();
    void Destruir() {}
    const DescricaoReceita &descricao() const { return m_descricao; }

private:
    const DescricaoReceita &m_descricao;
};

// The members' data objects under their own loaders' names.
class TDizimo : public TReceita
{
public:
    explicit TDizimo(TConexao *Conexao);
    bool CarregaDizimo() { return Carrega(); }
};

class TOferta : public TReceita
{
public:
    explicit TOferta(TConexao *Conexao);
    bool CarregaOferta() { return Carrega(); }
};

class TArrecadacao : public TReceita
{
public:
    explicit TArrecadacao(TConexao *Conexao);
    bool CarregaArrecadacao() { return Carrega(); }
};

class TDoacao : public TReceita
{
public:
    explicit TDoacao(TConexao *Conexao);
    bool CarregaDoacao() { return Carrega(); }
};
