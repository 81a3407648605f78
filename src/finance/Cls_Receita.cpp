/*
 * Loads an income register's whole table into Qry_Geral, ordered by its key column, both named by
 * the register's description. The four register kinds differ only in the description each
 * constructor takes from its TFrm_ class.
 */
#include "finance/Cls_Receita.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_Doacao.h"
#include "finance/Unt_Oferta.h"

#include <QRegularExpression>

bool TReceita::Carrega()
{
    // The table and key names come from a register's description; nothing else ever reaches the statement.
    static const QRegularExpression plain(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    // An empty name, or one with anything but upper-case letters, digits and underscores, loads
    // nothing and answers false.
    if (!plain.match(m_descricao.tabela).hasMatch() || !plain.match(m_descricao.chave).hasMatch())
        return false;
    return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(m_descricao.tabela, m_descricao.chave));
}

TDizimo::TDizimo(TConexao *Conexao) : TReceita(Conexao, TFrm_Dizimo::DescricaoDizimo()) {}

TOferta::TOferta(TConexao *Conexao) : TReceita(Conexao, TFrm_Oferta::DescricaoOferta()) {}

TArrecadacao::TArrecadacao(TConexao *Conexao) : TReceita(Conexao, TFrm_Arrecadacao::DescricaoArrecadacao()) {}

TDoacao::TDoacao(TConexao *Conexao) : TReceita(Conexao, TFrm_Doacao::DescricaoDoacao()) {}
