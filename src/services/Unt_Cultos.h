#pragma once
// The service register: a record screen over CULTOS with its other-information (INFOCULTO) and place
// (LOCCULTO) records as companions, three sub-record editors (opportunities, sermons, testimonies), the
// participants selection, the postal-code lookup, the delete of a service with its child rows in one unit
// of work, reading aloud, the export of the list and its print, the photo and video tabs with the slide
// show. The income and expense tabs are the shared money tabs. The link buttons copy the current service
// into an event of another kind (VinculoServico).
#include "core/MediaSection.h"
#include "core/RecordScreen.h"
#include "platform/ui/ImageList.h"
#include "services/Cls_Culto.h"

#include <functional>

class PhotoTab;
class MoneyTabs;
class PostalCodeLookup;
class QMenu;
class SubRecordEditor;
class VideoTab;
struct ServiceLink;

class TFrm_Cultos : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_Cultos(QWidget *parent = nullptr);
    ~TFrm_Cultos() override;

    // The create handler: the data object on the login's connection, its loaders, the grids and editors,
    // the tabs and the screen's own buttons.
    void FormCreate();

    // Tab indexes of Pgc_Geral.
    enum Aba { AbaCultos, AbaOportunidades, AbaPregacao, AbaTestemunho, AbaFotos, AbaVideos, AbaLucro, AbaDespesa };

    TCulto *Culto() const { return m_culto; }
    SubRecordEditor *Oportu() const { return m_oportu; }
    SubRecordEditor *Prega() const { return m_prega; }
    SubRecordEditor *Teste() const { return m_teste; }
    PostalCodeLookup *cep() const { return m_cep; }
    PhotoTab *Fotos() const { return m_fotos; }
    VideoTab *Videos() const { return m_videos; }
    // The income and expense tabs with the income sync and the payable title.
    MoneyTabs *Dinheiro() const { return m_dinheiro; }
    QString NumeroCep() const;
    // The pages of the media tabs (empty, for the media tabs to take over) and of the money tabs.
    QWidget *abaVazia(Aba aba) const;
    ImageList Img_Combo;

    // True, after "Não há Culto cadastrado para esta operação !!!", when there is no current service.
    bool VerificaCulto() { return Verifica(); }
    void Btn_SelMembrosClick();
    void Btn_IncCampanhaClick();
    // Opens Pmn_IncCulto at the pointer.
    void Btn_IncCultoOutClick();
    // The link items of Btn_IncCultoOut, one per kind that is not the campaign's own button.
    QMenu *Pmn_IncCulto = nullptr;

    // The service-to-event link into one kind: the checks, the choice of the event (or the kind's first
    // event) and the copy, which with the first event's insert is all stored or none of it.
    void Vincular(const ServiceLink &v);
    // True, after the message naming where it went, when the current service is already in an event.
    bool VerificarCultoOutroMov();

    // The photo and video tabs, the slide show and the player of the services.
    static const MediaSection &Midia();

    // The buttons left in read-only mode.
    static const QStringList BotoesSomenteLeitura;

private:
    void montaAbas();
    void montaBotoes();
    void imprimir();
    void escolheEvento(const ServiceLink &v);
    void primeiroEvento(const ServiceLink &v);
    void copia(const ServiceLink &v, const std::function<QString()> &evento, bool criado = false);

    TCulto *m_culto = nullptr;
    SubRecordEditor *m_oportu = nullptr, *m_prega = nullptr, *m_teste = nullptr;
    PostalCodeLookup *m_cep = nullptr;
    PhotoTab *m_fotos = nullptr;
    VideoTab *m_videos = nullptr;
    MoneyTabs *m_dinheiro = nullptr;
    QList<QWidget *> m_abasVazias;
};
