#pragma once
// The data objects of the settings screens: each loader opens one per-user default table for the user
// (CADPARAMETRO and the PARA/PARAM tables) in its own query slot.
#include "core/Cls_BD.h"

#include <QHash>

class TParametro : public TBd
{
public:
    explicit TParametro(TConexao *Conexao) : TBd(Conexao) {}
    void Destruir() {}

    // Selectors 0 to 7; a selector outside them loads nothing.
    bool CarregaParametro(const QString &Codigo, int Tab);
    // VOZUSAR and VELOCVOZ, with the key the row is saved by.
    bool CarregaVoz(const QString &Codigo);

    bool CarregaPPrincipal(const QString &Codigo);
    bool CarregaPMembro(const QString &Codigo);
    bool CarregaPCultos(const QString &Codigo);
    bool CarregaPCampanha(const QString &Codigo);
    bool CarregaPAgenda(const QString &Codigo);
    bool CarregaPVigilia(const QString &Codigo);
    bool CarregaPVisita(const QString &Codigo);
    bool CarregaPCasal(const QString &Codigo);
    bool CarregaPJovem(const QString &Codigo);
    bool CarregaPEvang(const QString &Codigo);
    bool CarregaPAviso(const QString &Codigo);

    // The query each loaded table went into.
    QHash<QString, Dataset *> Tabelas;

protected:
    bool carregaTabela(Dataset *slot, const QString &tabela, const QString &Codigo);
};

class TParametroA : public TParametro
{
public:
    explicit TParametroA(TConexao *Conexao) : TParametro(Conexao) {}

    // Selectors 8 to 13.
    bool CarregaParametroA(const QString &Codigo, int Tab);

    bool CarregaPRetiro(const QString &Codigo);
    bool CarregaPAcampamento(const QString &Codigo);
    bool CarregaPReuniao(const QString &Codigo);
    bool CarregaPMisSocial(const QString &Codigo);
    bool CarregaPGasto(const QString &Codigo);
    bool CarregaPTitulo(const QString &Codigo);
};
