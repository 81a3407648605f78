#pragma once
// The event data object: the base class's query slots under the names of what they hold for an event kind
// (the kind's description gives the tables), with the first statement of each. The screen replaces the
// statements of the companions and the tabs as the current event changes.
#include "core/Cls_BD.h"
#include "events/DescricaoEvento.h"

class TEvento : public TBd
{
public:
    TEvento(TConexao *Conexao, const EventKind &kind);
    void Destruir() {}

    const EventKind &kind() const { return m_kind; }

    Dataset *Evento() const { return Qry_Geral(); }         // the events (RETIRO)
    Dataset *Servicos() const { return Qry_Geral1(); }      // the linked services (CLTRETI)
    Dataset *Informacao() const { return Qry_Geral2(); }    // other information (INFORETI)
    Dataset *Local() const { return Qry_Geral3(); }         // the place (LOCRETIRO)
    Dataset *Oportunidades() const { return Qry_Consulta(); } // of the linked services (OPORRETI)
    Dataset *Pregacoes() const { return Qry_Pesquisa(); }   // PREGRETI
    Dataset *Testemunhos() const { return Qry_Inclusao(); } // TESTRETI
    Dataset *Fotos() const { return Qry_Foto(); }           // FOTOSRETI
    Dataset *Receita() const { return Qry_Update(); }       // the income record (LUCRORETIRO)
    Dataset *Despesa() const { return Qry_Delete(); }       // the expense record (DESPRETIRO)
    Dataset *Rascunho() const { return Qry_Slide(); }       // scratch: checks and single statements

    DataSource *DsEvento() const { return Ds_Geral(); }
    Dataset *registro(EventRecord r) const;
    // Every dataset that a user edits on the screen.
    QList<Dataset *> editaveis() const;

    // Every event, or only the one the kind's navigation id named when the object was made.
    bool CarregaEvento();
    // The first row of each other table the kind has, in the screen's order (other information, place,
    // services, opportunities, sermons, testimonies, photos, income, expense).
    bool CarregaCompanheiros();
    // Evento, then the others.
    void CarregaTudo();

private:
    bool primeiraLinha(Dataset *slot, const EventTable &t);

    const EventKind &m_kind;
    const QString m_id;
};
