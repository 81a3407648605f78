/*
 * Declares TBd and TLogin. TBd owns its slot datasets and data sources and lends them through
 * accessors, and derived data classes load a slot through carrega. The TConexao components are
 * public members holding copies of its pointers made at construction, so they stay valid only
 * while that TConexao lives.
 */
#pragma once
// Base of every data object: seventeen query slots (eleven on the church database, six on the
// configuration database), each with its data source, plus the connection object's components.
#include "core/Cls_Conexao.h"
#include "platform/db/Dataset.h"

// Every slot exists from construction to destruction, so the slot accessors never return null
// while the object lives.
class TBd
{
public:
    // Builds all seventeen slots at once; Conexao must point to a built TConexao, since its two
    // connections and its components are read here.
    explicit TBd(TConexao *Conexao);
    // Virtual so that deleting a derived data class through a TBd pointer still frees the slots.
    virtual ~TBd();
    // Copying is refused because the destructor deletes every slot pointer, so two owners would
    // free them twice.
    TBd(const TBd &) = delete;
    TBd &operator=(const TBd &) = delete;

    // The eleven church-database slots. The objects stay owned by this TBd, so a caller must not
    // delete them or keep them past its life.
    Dataset *Qry_Geral() const { return V_Qry_Geral; }
    Dataset *Qry_Geral1() const { return V_Qry_Geral1; }
    Dataset *Qry_Geral2() const { return V_Qry_Geral2; }
    Dataset *Qry_Geral3() const { return V_Qry_Geral3; }
    Dataset *Qry_Consulta() const { return V_Qry_Consulta; }
    Dataset *Qry_Pesquisa() const { return V_Qry_Pesquisa; }
    Dataset *Qry_Inclusao() const { return V_Qry_Inclusao; }
    Dataset *Qry_Update() const { return V_Qry_Update; }
    Dataset *Qry_Delete() const { return V_Qry_Delete; }
    Dataset *Qry_Slide() const { return V_Qry_Slide; }
    Dataset *Qry_Foto() const { return V_Qry_Foto; }
    // The six configuration-database slots, built on ConexaoCFG and owned the same way.
    Dataset *Qry_GeralCFG() const { return V_Qry_GeralCFG; }
    Dataset *Qry_Geral1CFG() const { return V_Qry_Geral1CFG; }
    Dataset *Qry_ConsultaCFG() const { return V_Qry_ConsultaCFG; }
    Dataset *Qry_PesquisaCFG() const { return V_Qry_PesquisaCFG; }
    Dataset *Qry_Pesquisa1CFG() const { return V_Qry_Pesquisa1CFG; }
    Dataset *Qry_Pesquisa2CFG() const { return V_Qry_Pesquisa2CFG; }

    // Each data source wraps the dataset of the slot with the same name.
    DataSource *Ds_Geral() const { return V_Ds_Geral; }
    DataSource *Ds_Geral1() const { return V_Ds_Geral1; }
    DataSource *Ds_Geral2() const { return V_Ds_Geral2; }
    DataSource *Ds_Geral3() const { return V_Ds_Geral3; }
    DataSource *Ds_Pesquisa() const { return V_Ds_Pesquisa; }
    DataSource *Ds_Consulta() const { return V_Ds_Consulta; }
    DataSource *Ds_Inclusao() const { return V_Ds_Inclusao; }
    DataSource *Ds_Update() const { return V_Ds_Update; }
    DataSource *Ds_Delete() const { return V_Ds_Delete; }
    DataSource *Ds_Slide() const { return V_Ds_Slide; }
    DataSource *Ds_Foto() const { return V_Ds_Foto; }
    DataSource *Ds_GeralCFG() const { return V_Ds_GeralCFG; }
    DataSource *Ds_Geral1CFG() const { return V_Ds_Geral1CFG; }
    DataSource *Ds_ConsultaCFG() const { return V_Ds_ConsultaCFG; }
    DataSource *Ds_PesquisaCFG() const { return V_Ds_PesquisaCFG; }
    DataSource *Ds_Pesquisa1CFG() const { return V_Ds_Pesquisa1CFG; }
    DataSource *Ds_Pesquisa2CFG() const { return V_Ds_Pesquisa2CFG; }

    // The TConexao this object was built on; it is not owned.
    TConexao *conexao() const { return V_Conexao; }

    // The connection object's components, not owned.
    DriverLink *Provider, *ProviderCFG;
    Transaction *Transacao, *TransacaoCFG;
    ::Script *Script, *ScriptCFG;
    StoredProcedure *StProcedure, *StProcedureCFG;
    BackupService *BackupBD, *BackupCFG;
    RestoreService *Restore, *RestoreCFG;
    // Only the church set has a busy cursor; there is no configuration counterpart.
    BusyCursor *WaitCursor;

protected:
    // The loader convention: close the slot, put the statement in, bind the parameters, open.
    bool carrega(Dataset *slot, const QString &sql, const QVariantMap &params = {});

private:
    Dataset *V_Qry_Geral, *V_Qry_Geral1, *V_Qry_Geral2, *V_Qry_Geral3, *V_Qry_Consulta, *V_Qry_Pesquisa,
        *V_Qry_Inclusao, *V_Qry_Update, *V_Qry_Delete, *V_Qry_Slide, *V_Qry_Foto;
    DataSource *V_Ds_Geral, *V_Ds_Geral1, *V_Ds_Geral2, *V_Ds_Geral3, *V_Ds_Pesquisa, *V_Ds_Consulta,
        *V_Ds_Inclusao, *V_Ds_Update, *V_Ds_Delete, *V_Ds_Slide, *V_Ds_Foto;
    Dataset *V_Qry_GeralCFG, *V_Qry_Geral1CFG, *V_Qry_ConsultaCFG, *V_Qry_PesquisaCFG, *V_Qry_Pesquisa1CFG,
        *V_Qry_Pesquisa2CFG;
    DataSource *V_Ds_GeralCFG, *V_Ds_Geral1CFG, *V_Ds_ConsultaCFG, *V_Ds_PesquisaCFG, *V_Ds_Pesquisa1CFG,
        *V_Ds_Pesquisa2CFG;
    TConexao *V_Conexao;
};

// The login window's data class: adds nothing to the base.
class TLogin : public TBd
{
public:
    // Only forwards the connection object to TBd.
    explicit TLogin(TConexao *Conexao) : TBd(Conexao) {}
};
