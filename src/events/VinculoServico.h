#pragma once
// The service-to-event link as it sees each event kind that takes services: the tables the copy writes,
// the texts of its checks, the lookup grid that picks the event and the prompt that creates a kind's first
// event. One routine (TCulto's copy and the service screen's link handler) runs over these rows; the
// seven kinds differ only here. An event kind's description points at its row (EventKind::serviceLink), so
// its delete cascade removes only what this row's copy wrote.
#include "events/DescricaoEvento.h"

#include <QList>
#include <QString>

enum class ServiceLinkKind { Retreat, Vigil, Camp, Campaign, CouplesEncounter, YouthEncounter, Visit };

// The editor of a row of the first-event prompt.
enum class FirstEventEditor { Text, Place, YesNo, Date, Integer, Memo };

struct FirstEventRow
{
    QString caption; // "Identificação:"
    QString hint;    // "Informe a Identificação para este Retiro"
    FirstEventEditor editor = FirstEventEditor::Text;
    QString column;  // IDENTIFICACAO: the event table's column the answer goes to
    int initial = 0; // Integer rows: the number offered (Date rows offer today, the note row its note)
};

// What the link shows and writes when the kind has no event yet.
struct FirstEventPrompt
{
    QString question, questionCaption; // "Não há Retiros Cadastrados. \rDeseja ...", " Cadastrar um Retiro ?"
    QString title;                     // TDialogo's titulo, "Criando Retiro"
    QString category;                  // the one category of the rows, "Dados para Retiro"
    QString created, createdCaption;   // the message once the event exists
    // The initial observation: noteBefore, CR, the service's code, noteAfter.
    QString noteBefore, noteAfter;
    QList<FirstEventRow> rows; // in order; the last row (a memo) takes the note
};

struct ServiceLink
{
    ServiceLinkKind kind;
    QString entry;       // the item of Pmn_IncCulto ("Retiro"), or the caption of the kind's own button
    bool ownButton = false; // Btn_IncCampanha rather than an item of the menu
    QString accessCode;  // the kind's screen ("209"): only a user with full access there may link into it
    QString *navigationId = nullptr; // &IdRetiro: the lookup grid's answer, cleared before and after a link

    // Tables the copy writes; every copy row carries the event's key and the service's CDCULTO.
    EventTable event;    // RETIRO, CDRETIRO
    EventTable services, opportunities, sermons, testimonies, photos, videos; // CLTRETI, CDCLTRETI ...

    QString alreadyLinked; // "no Retiro de Código = ": the check of the kind's services copy table
    QString movement;      // "Retiro de código": CULTOMOV.MOVIMENTO of the kind's links

    // The lookup grid: SELECT key, nameColumn, dateColumn FROM the event table, captions "Código",
    // nameCaption, dateCaption.
    QString nameColumn, dateColumn; // IDENTIFICACAO, DATA_INI
    QString nameCaption, dateCaption; // "Retiro", "Data de Inicio"
    QString lookupTitle; // TituloTela, "Selecione qual será o Retiro"
    QString includeIn;   // IncluirEm, "Retiro": the grid's question and the id it writes

    FirstEventPrompt first;

    QString lookupSql() const
    {
        return QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(event.key, nameColumn, dateColumn, event.table);
    }
};

// The seven kinds in the menu's order (vigil, couples', youth, retreat, camp, visit), the campaign last.
const QList<ServiceLink> &VinculosServico();
const ServiceLink &VinculoServico(ServiceLinkKind kind);
