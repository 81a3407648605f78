/*
 * Loads TBd's queries through carrega: every bank into Qry_Geral1; into Qry_Geral, either at most
 * one account or the accounts of one bank, bound as :CDBANCO.
 */
#include "finance/Cls_Conta.h"

bool TConta::CarregaBanco() { return carrega(Qry_Geral1(), QStringLiteral("SELECT * FROM CADBANCO")); }

bool TConta::CarregaConta() { return carrega(Qry_Geral(), QStringLiteral("SELECT FIRST(1) * FROM CADCONTA")); }

bool TConta::CarregaContasDoBanco(const QString &CDBANCO)
{
    return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM CADCONTA WHERE CDBANCO = :CDBANCO"), {{QStringLiteral("CDBANCO"), CDBANCO}});
}
