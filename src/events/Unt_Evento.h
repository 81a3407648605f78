#pragma once
// The event frame: the record screen of every event kind, built from the kind's description. The list of
// events with the edit panel over the event record and its other-information and place records (edited,
// saved and dropped together), the tabs after the list (each reloaded with the current event's rows when it
// is shown), the participants tab with its six texts read aloud, the participants selection, the place's
// postal-code lookup, export, print and the delete of an event with everything it owns.
#include "core/RecordScreen.h"
#include "events/Cls_Evento.h"
#include "platform/ui/ImageList.h"

#include <QHash>
#include <memory>

class AbaCultos;
class GridPopup;
class Connection;
class PhotoTab;
class MoneyTabs;
class PostalCodeLookup;
struct ServiceLink;
class QPlainTextEdit;
class VideoTab;

class TFrm_Evento : public RecordScreen
{
    Q_OBJECT
public:
    TFrm_Evento(const EventKind &kind, std::unique_ptr<TEvento> evento, QWidget *parent = nullptr);
    ~TFrm_Evento() override;

    const EventKind &kind() const { return m_kind; }
    TEvento *Evento() const;

    ImageList Img_Combo;
    // The event's videos (the video player reads it); the screen's own query.
    Dataset *Qry_Videos;
    DataSource *Dts_Videos;
    QPushButton *Btn_SelMembros = nullptr, *Btn_Cep = nullptr;
    PostalCodeLookup *Cep = nullptr;
    // Follows the grid in use: the tab's grid on a tab change, else the last grid to take the focus.
    GridPopup *PopGrd = nullptr;

    // The income and expense tabs; nullptr when the kind describes neither.
    MoneyTabs *Dinheiro() const { return m_money; }
    // A tab after the list, by its kind; nullptr when the kind has none.
    QWidget *tab(EventTab t) const { return m_tabs.value(int(t)); }
    // The dataset a tab reloads when it is shown.
    Dataset *tabDataset(EventTab t) const;
    // The photo and video tabs; nullptr when the kind has none.
    PhotoTab *Fotos() const { return m_fotos; }
    VideoTab *Videos() const { return m_videos; }
    // The participants tab's texts and their read-aloud buttons, in the description's order.
    QList<QPlainTextEdit *> participantMemos() const { return m_memos; }
    // The tab "Cultos"; nullptr when the kind has none.
    AbaCultos *cultos() const { return m_cultos; }

    // Nothing on a kind without delete (the campaign).
    void Btn_ApagarClick() override;

    void SelecionarMembros();
    // A participants text read aloud after whatever is being said; silent when empty.
    void OuvirParticipantes(int index);

private:
    RecordScreenSpec montaSpec(TEvento *evento);
    void montaAbas();
    QWidget *montaParticipantes();
    void recarrega(EventTab t);

    const EventKind &m_kind;
    QHash<int, QWidget *> m_tabs;
    MoneyTabs *m_money = nullptr;
    QList<QPlainTextEdit *> m_memos;
    PhotoTab *m_fotos = nullptr;
    VideoTab *m_videos = nullptr;
    AbaCultos *m_cultos = nullptr;
};

// The delete's release of the services copied into the event `codigo` of a kind: its CULTOMOV rows go, and
// each of its services that no other event lists is free to be linked again. Inside the delete's transaction.
void LiberaCultos(Connection &c, const ServiceLink &v, const QString &codigo);
