#pragma once
// The description of an event kind (retreats, vigils, camps, campaigns, couples' and youth encounters,
// visits, social missions, evangelism): everything that turns the one event frame (TFrm_Evento) and the one
// event data object (TEvento) into the screen of that kind. Kinds differ only in these tables; the money,
// media and link sections of the later tabs join the same description.
#include "core/MediaSection.h"
#include "core/MoneySection.h"
#include "core/RecordScreen.h"
#include "platform/ui/KeyFilter.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The three records edited together: the event row, its other-information row and its place row.
enum class EventRecord { Event, Information, Place };

// The tabs after the list, in the frame's order.
enum class EventTab { Services, Participants, Photos, Videos, Income, Expense };

// A table with its key column: RETIRO CDRETIRO.
using EventTable = MediaTable;

// A per-user default copied into a new record: column of the record := defaultColumn of the defaults row
// (the same name when empty); a text only when not blank after trimming, a number always (0 when empty).
struct EventDefault
{
    EventRecord record;
    QString column;
    QString defaultColumn;
    bool numeric = false;
};

struct EventEditorPage
{
    EventRecord record;
    QString caption;     // the page's tab in the edit panel, "Outras Informações"
    QString name;        // VGR_INFORMA
    int headerWidth = 160;
    QList<EditorItem> items; // the category row and the editor rows under it
};

struct EventTabPage
{
    EventTab tab;
    QString name;    // Tab_Cultos
    QString caption; // "Cultos"
    // The table the tab reloads with the current event's rows when it is shown; none when empty.
    QString table;
};

// A long text of the participants tab with its read-aloud button.
struct ParticipantText
{
    QString title;  // "Membros Participantes"
    QString memo;   // DBM_PARTICI
    QString field;  // MEMBROS_PART
    QString button; // Btn_OuvMemParti
};

struct EventMessages
{
    QString noRowToChange; // "Não há Retiro selecionada para alteração !!!"
    QString noRowToDelete;
    QString deleteQuestion;
    QString recordCheck;   // "Não há Retiro cadastrado para esta operação !!!"
    QString deleteError;   // "Erro ao Apagar Retiro:"
    QString deleteCaption; // the delete question's caption; " Atenção" when empty
};

// One object of the report's master band: a label (fixed text) or a field of Db_Master.
struct EventReportItem
{
    QString name;
    QRectF rect; // mm from the band's left and top
    QString text; // the label's text, or the field's column
    bool field = false;
    int align = Qt::AlignLeft | Qt::AlignTop;
    bool grows = false; // grows to its text's height, and the band with it
    bool date = false;
};

// How the report lays out an event: a card of labels and fields closed by a rule, or one line under the
// page header's column captions.
enum class EventReportLayout { Card, Table };

struct EventReport
{
    QString module;     // TDtmRRetiro
    QString name;       // Rel_RetiSint
    QString title;      // "Relatório de Retiros Sintético"
    EventReportLayout layout = EventReportLayout::Card;
    double masterHeight = 51;
    double lineTop = 41.7; // the teal rule across the band; none when negative (cards only)
    QRectF box;            // an outline around each event (mm in the band); none when empty
    double labelPixels = 16, fieldPixels = 15;
    bool filled = true;    // labels and fields on white; else the page shows through
    QList<EventReportItem> master;
    // Tables: the column captions on every page, over a gradient rule at the band's bottom.
    double headerHeight = 7;
    QList<EventReportItem> header;
    QString sql;        // the main window's report: every event, in its order
};

struct ServiceLink; // events/VinculoServico.h

// One text of the programme window ("Programação e Atividades", the fifth information window): a section
// title over a memo of one field of the event or of its other-information record.
struct ProgrammeText
{
    QString title;  // "Programação"
    EventRecord record;
    QString field;  // PROGRAMACAO
};

// The service link section: the tab "Cultos" over the kind's service copy tables, its information windows,
// "Ir a este Culto" and, in the delete, the release of the services copied into the event.
struct EventServicesSection
{
    // The link's row of the kind (VinculoServico): the copy tables' writer, the CULTOMOV phrase that the
    // delete removes. None for a kind that takes no services (no service release in its delete).
    const ServiceLink *link = nullptr;
    // The four grids of the tab: GRV_CULTO, GRV_OPORTU, GRV_PREG, GRV_TEST.
    QList<ListColumn> services, opportunities, sermons, testimonies;
    // What each grid's "Ouvir Dados" speaks of its current row, caption before value. With the event check
    // the button first asks for a current event (the record check's warning); else only for a row of its own.
    struct ReadAloud
    {
        QStringList fields, captions;
        bool eventCheck = false;
    };
    ReadAloud servicesRead, opportunitiesRead, sermonsRead, testimoniesRead;
    // Window 5 over the event (Btn_InfoProgAtiv on the first tab); no texts: no button and no window.
    QList<ProgrammeText> programme;
    int programmeHeight = 706;
    // The grid copy menu on GRD_CULTO: the retreat's family has it, the encounters serve only their list.
    bool copyMenu = true;
};

// The family's tab: the retreat's grids and programme window; a kind changes what differs.
EventServicesSection AbaCultosPadrao();

struct EventKind
{
    // Classes, caption and modules.
    QString screenClass, screenGlobal, caption, screenModule; // TFrm_Retiro, Frm_Retiro, "Retiros", Unt_Retiro
    QString dataClass, dataModule;                            // TRetiro, Cls_Retiro
    QString accessCode, reportAccessCode;                     // "209", "304"
    QString *navigationId = nullptr;                          // &IdRetiro: the one event to open; none lists all
    // The screen takes the id when it opens and empties it, so that it never narrows a later opening.
    bool navigationIdTaken = false;

    // Tables and keys.
    EventTable event, information, place;
    EventTable services, opportunities, sermons, testimonies; // the service copies
    EventTable income, expense;
    QString financeLink; // the kind's link column in the finance tables

    // The user's defaults.
    QString defaultsTable;
    QStringList defaultsExtraColumns; // CADPARAMETRO columns besides the voice and its rate
    QList<EventDefault> defaults;
    QString todayOnInsert; // a date column of the event that a new event starts on today (DATA_INI)
    // The numeric defaults are written also for a user without a defaults row (0), as the campaign's counts.
    bool numericDefaultsAlways = false;

    // Names and texts.
    QString noun;          // "Retiro": the status label and the messages
    QString stateNoun;     // after the state word on a state change ("Casal"); the noun when empty
    QString firstTabName;  // Tab_Retiro
    QString firstTabCaption; // the caption when empty ("Vigílias" where the window says "Vigilias")
    QString gridName;      // RETIRO: GRD_RETIRO, GRV_RETIRO
    QString navigatorName; // Retiro: Nvg_Retiro
    QString editPagesName; // Pgc_EdicaoReti
    // The edit panel's read-aloud and close buttons and the place page's postal-code button.
    QString readAloudButton, closeEditButton, postalCodeButton; // Btn_Ouvir, Btn_FechaEdicao, Btn_Cep
    QString gridPopupName; // PopGrd_Retiro: the grid pop-up that follows the grid in use
    EventMessages messages;

    // The list, the three record editors and the tabs.
    QList<ListColumn> columns;
    QList<EventEditorPage> editorPages;
    QString firstEditRow;
    int participantsPage = 0; // the editor page with Btn_SelMembros; -1 without the selection
    QString participantsField; // MEMBROS_PART
    int placePage = 2;         // the editor page with Btn_Cep; -1 without the lookup
    QList<EventTabPage> tabs;
    QList<ParticipantText> participants;

    // Without it the screen has no Btn_Apagar and no other way to delete an event.
    bool canDelete = true;

    // Read-only mode, keys and closing.
    QStringList keptInReadOnly; // every button left showing in read-only mode
    KeyFilter::Variant keyFilter = KeyFilter::Variant::B;
    QList<QString *> idsClearedOnClose;

    // Reading aloud, media, export and the report.
    QStringList readAloudFields, readAloudCaptions;
    QString exportTitle, exportBaseName, exportLinkCaption, exportPdfTitle, exportPdfFileName;
    // Print on an empty list: nothing at all, or the record check's warning.
    RecordScreenSpec::PrintCheck printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;
    EventReport report;
    // The main window's report when it is another layout than the screen's (empty name: the same).
    EventReport windowReport;
    const EventReport &mainWindowReport() const { return windowReport.name.isEmpty() ? report : windowReport; }

    // The income and expense tabs with the income sync and the payable title. Its tables, link columns and
    // record check come from the fields above when left empty.
    MoneySection money;

    // The photo and video tabs, the slide show and the player (the owner column is the event's key).
    MediaSection media;

    // The service link: the tab "Cultos", its windows and the release of services in the delete.
    EventServicesSection servicesTab;

    const EventTable &table(EventRecord r) const
    {
        return r == EventRecord::Event ? event : r == EventRecord::Information ? information : place;
    }
    bool hasTab(EventTab t) const
    {
        for (const EventTabPage &p : tabs)
            if (p.tab == t)
                return true;
        return false;
    }
};
