/*
 * Loads one user's row of each per-user settings table into a fixed query slot, ready to be saved
 * back by the CDUSUARIO key. TParametro takes selectors 0 to 7 and TParametroA takes 8 to 13. Both
 * go through carregaTabela, which also records in Tabelas which slot holds each table.
 */
#include "admin/Cls_Parametro.h"

bool TParametro::carregaTabela(Dataset *slot, const QString &tabela, const QString &Codigo)
{
    // Only the table name is spliced in with arg; the user code is bound as a parameter. Inserting
    // into Tabelas replaces any earlier entry for the same table, and the result is true whenever
    // the end is reached.
    carrega(slot, QStringLiteral("SELECT * FROM %1 WHERE CDUSUARIO = :CDUSUARIO").arg(tabela),
            {{QStringLiteral("CDUSUARIO"), Codigo}});
    // The key is the user's code: a new row is posted into the table itself.
    slot->setUpdateTable(tabela);
    slot->setKeyFields({QStringLiteral("CDUSUARIO")});
    Tabelas.insert(tabela, slot);
    return true;
}

bool TParametro::CarregaVoz(const QString &Codigo)
{
    // Fetches only the two voice columns and the key. It is not recorded in Tabelas, unlike loads
    // through carregaTabela.
    carrega(Qry_Geral(), QStringLiteral("SELECT CDUSUARIO, VOZUSAR, VELOCVOZ FROM CADPARAMETRO WHERE CDUSUARIO = :CDUSUARIO"),
            {{QStringLiteral("CDUSUARIO"), Codigo}});
    // This uses Qry_Geral, as CarregaPPrincipal and CarregaPRetiro do, so whichever of them runs
    // last sets this slot's update table and key.
    Qry_Geral()->setUpdateTable(QStringLiteral("CADPARAMETRO"));
    Qry_Geral()->setKeyFields({QStringLiteral("CDUSUARIO")});
    return true;
}

bool TParametro::CarregaPPrincipal(const QString &c) { return carregaTabela(Qry_Geral(), QStringLiteral("CADPARAMETRO"), c); }
bool TParametro::CarregaPMembro(const QString &c) { return carregaTabela(Qry_Geral1(), QStringLiteral("PARAMMEMBRO"), c); }
bool TParametro::CarregaPCultos(const QString &c) { return carregaTabela(Qry_Geral2(), QStringLiteral("PARAMCULTOS"), c); }
bool TParametro::CarregaPCampanha(const QString &c) { return carregaTabela(Qry_Pesquisa(), QStringLiteral("PARACAMPHAS"), c); }
bool TParametro::CarregaPAgenda(const QString &c) { return carregaTabela(Qry_Geral3(), QStringLiteral("PARAMAGENDA"), c); }
bool TParametro::CarregaPVigilia(const QString &c) { return carregaTabela(Qry_Consulta(), QStringLiteral("PARAVIGILIAS"), c); }
bool TParametro::CarregaPVisita(const QString &c) { return carregaTabela(Qry_Inclusao(), QStringLiteral("PARAVISITAS"), c); }
bool TParametro::CarregaPCasal(const QString &c) { return carregaTabela(Qry_Update(), QStringLiteral("PARAMCASAIS"), c); }
bool TParametro::CarregaPJovem(const QString &c) { return carregaTabela(Qry_Delete(), QStringLiteral("PARAMJOVENS"), c); }
bool TParametro::CarregaPEvang(const QString &c) { return carregaTabela(Qry_Slide(), QStringLiteral("PARAEVANGELISMO"), c); }
bool TParametro::CarregaPAviso(const QString &c) { return carregaTabela(Qry_Foto(), QStringLiteral("PARAMAVISOS"), c); }

bool TParametro::CarregaParametro(const QString &Codigo, int Tab)
{
    switch (Tab) {
    case 0: return CarregaPPrincipal(Codigo);
    case 1: return CarregaPMembro(Codigo);
    case 2: return CarregaPCultos(Codigo);
    case 3: return CarregaPCampanha(Codigo);
    // Selector 4 fills three slots. The && chain stops at the first false, but each loader shown
    // returns true, so all three run.
    case 4: return CarregaPAgenda(Codigo) && CarregaPVigilia(Codigo) && CarregaPVisita(Codigo);
    case 5: return CarregaPCasal(Codigo) && CarregaPJovem(Codigo);
    case 6: return CarregaPEvang(Codigo);
    case 7: return CarregaPAviso(Codigo);
    // Selectors from 8 up, such as 8 for PARARETIROS, return false here; they belong to
    // CarregaParametroA.
    default: return false;
    }
}

// These reuse TParametro's slots, so an A table and a TParametro table in the same slot cannot be
// open together.
bool TParametroA::CarregaPRetiro(const QString &c) { return carregaTabela(Qry_Geral(), QStringLiteral("PARARETIROS"), c); }
bool TParametroA::CarregaPAcampamento(const QString &c) { return carregaTabela(Qry_Geral1(), QStringLiteral("PARAACAMP"), c); }
bool TParametroA::CarregaPReuniao(const QString &c) { return carregaTabela(Qry_Geral2(), QStringLiteral("PARAREUNI"), c); }
bool TParametroA::CarregaPMisSocial(const QString &c) { return carregaTabela(Qry_Geral3(), QStringLiteral("PARAMISSOCIAL"), c); }
bool TParametroA::CarregaPGasto(const QString &c) { return carregaTabela(Qry_Consulta(), QStringLiteral("PARAGASTO"), c); }
bool TParametroA::CarregaPTitulo(const QString &c) { return carregaTabela(Qry_Pesquisa(), QStringLiteral("PARAMCTSPAGA"), c); }

bool TParametroA::CarregaParametroA(const QString &Codigo, int Tab)
{
    switch (Tab) {
    case 8: return CarregaPRetiro(Codigo);
    case 9: return CarregaPAcampamento(Codigo);
    case 10: return CarregaPReuniao(Codigo);
    case 11: return CarregaPMisSocial(Codigo);
    case 12: return CarregaPGasto(Codigo);
    case 13: return CarregaPTitulo(Codigo);
    // Selectors 0 to 7 return false here, so a caller must pick the method by the selector's
    // range.
    default: return false;
    }
}
