/*
 * Implements the event data object over TBd's query slots. The constructor checks the table and
 * key names that the kind uses, and registro maps a record choice to its slot. The loaders fill
 * the event slot, then the first row of each companion table, through carrega.
 */
#include "events/Cls_Evento.h"
#include "core/RecordScreen.h"

TEvento::TEvento(TConexao *Conexao, const EventKind &kind)
    : TBd(Conexao), m_kind(kind), m_id(kind.navigationId ? *kind.navigationId : QString())
{
    for (const EventTable *t : {&kind.event, &kind.information, &kind.place, &kind.services, &kind.opportunities,
                                &kind.sermons, &kind.testimonies, &kind.media.photos, &kind.media.videos, &kind.income, &kind.expense}) {
        // The event table is always checked; the other tables only when the kind has them.
        if (t == &kind.event || t->exists()) {
            RecordScreen::requireIdentifier(t->table);
            RecordScreen::requireIdentifier(t->key);
        }
    }
}

Dataset *TEvento::registro(EventRecord r) const
{
    switch (r) {
    case EventRecord::Event:
        return Evento();
    case EventRecord::Information:
        return Informacao();
    case EventRecord::Place:
        return Local();
    }
    // Reached only for an EventRecord value outside the three that are handled.
    return nullptr;
}

QList<Dataset *> TEvento::editaveis() const
{
    // Rascunho, the scratch slot, is not among these.
    return {Evento(), Servicos(), Informacao(), Local(), Pregacoes(), Receita(), Despesa(), Oportunidades(), Fotos(),
            Testemunhos()};
}

bool TEvento::CarregaEvento()
{
    const QString &id = m_id;
    if (id.isEmpty())
        return carrega(Evento(), QStringLiteral("SELECT * FROM %1").arg(m_kind.event.table));
    // Typed wider than the key, so that an id longer than any code matches nothing instead of failing.
    return carrega(Evento(), QStringLiteral("SELECT * FROM %1\nWHERE %2 = CAST(:ID AS VARCHAR(1000))").arg(m_kind.event.table, m_kind.event.key),
                   {{QStringLiteral("ID"), id}});
}

bool TEvento::primeiraLinha(Dataset *slot, const EventTable &t)
{
    // A table the kind does not have leaves its slot closed.
    if (!t.exists())
        return true;
    return carrega(slot, QStringLiteral("SELECT FIRST(1) * FROM %1").arg(t.table));
}

bool TEvento::CarregaCompanheiros()
{
    const EventKind &k = m_kind;
    // Each result is ignored; the method returns true whatever carrega reports.
    primeiraLinha(Informacao(), k.information);
    primeiraLinha(Local(), k.place);
    primeiraLinha(Servicos(), k.services);
    primeiraLinha(Oportunidades(), k.opportunities);
    primeiraLinha(Pregacoes(), k.sermons);
    primeiraLinha(Testemunhos(), k.testimonies);
    primeiraLinha(Fotos(), k.media.photos);
    primeiraLinha(Receita(), k.income);
    primeiraLinha(Despesa(), k.expense);
    return true;
}

void TEvento::CarregaTudo()
{
    CarregaEvento();
    CarregaCompanheiros();
}
