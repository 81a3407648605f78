#pragma once
// The photo tab of a record screen and its slide-show button: add a picture to the current record with a
// title and description (the file copied into the church folder's Fotos, the picture also stored in the row
// when the user's GUARD_FOTO is 1), delete it, show the current one with a zoom bar, and show a slide show
// of the kind's photos. A register states its tables, keys, prefix, nouns and variant (PhotoTabSpec).
#include "core/MediaSection.h"
#include "core/MediaTab.h"

class Navigator;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

struct PhotoTabSpec : MediaTabSpec
{
    PhotoTabSpec()
    {
        tabName = QStringLiteral("Tab_Fotos");
        tabCaption = QStringLiteral("Fotos");
    }
    Dataset *dataset = nullptr; // the photo rows of the current record
    // What a cancelled title dialog does: ask whether to drop the new picture, or store it untitled.
    enum class TitleCancelled { Ask, PostUntitled };
    TitleCancelled titleCancelled = TitleCancelled::Ask;
    // Delete asks twice and removes the file (when no other row names it); false asks once and keeps it.
    bool deleteFile = true;
    bool alwaysStore = false;   // the picture goes into FOTO whatever GUARD_FOTO says
    // With alwaysStore: a file that cannot be put into Fotos leaves the row stored with its picture (and says
    // so) instead of refusing the picture.
    bool keepRowWithoutFile = false;
    // With deleteFile: the one delete question also covers the file (no second question).
    bool askOnceForFile = false;
    QString addCaption;         // caption of Btn_IncFoto (hint "Incluir")

    // The slide-show button on the main list's bar, when slideKind is set.
    QString slideKind;          // "Retiros", the MontaSlide key and the show's Form_Usado
    QString slideNoun;          // "Retiros" in "Não há fotos de Retiros para exibir slide !!!"
    QString slideCategory;      // "Slide de Retiro"
    Dataset *slideQuery = nullptr; // the data object's Qry_Slide
    // The any-photo check's message ("Não há fotos de <slideNoun> para exibir slide !!!" when empty), shown
    // with the information icon instead of the warning when asked.
    QString slideEmptyMessage;
    bool slideEmptyInformation = false;
    bool slideCancelWarns = false;

    // The per-user table whose GUARD_FOTO applies, when it is not the screen's defaults table.
    QString guardTable;
    // The example lines of the second delete question.
    QString deleteThirdLine = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    QString deleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");

    // A register's section as a photo tab; the dataset and slide query are the register's to set.
    static PhotoTabSpec of(const MediaSection &m);
};

class PhotoTab : public MediaTab
{
    Q_OBJECT
public:
    PhotoTab(RecordScreen *screen, PhotoTabSpec spec);

    static constexpr const char *OpenTitle = "Busque a Foto para Incluir";
    // Both letter cases: a file system that tells them apart must still offer Foto.JPG.
    static constexpr const char *OpenFilter =
        "All (*.jpg *.JPG *.png *.PNG *.bmp *.BMP);;JPEG Image File (*.jpg *.JPG);;Portable Network Graphics (*.png *.PNG);;"
        "Bitmaps (*.bmp *.BMP)";

    const PhotoTabSpec &spec() const { return m_spec; }
    QWidget *page() const { return m_page; }
    QString PastaFoto() const { return m_pastaFoto; }

    QLabel *Img_Fotos = nullptr;      // the picture shown
    QScrollArea *photoArea = nullptr; // holds Img_Fotos
    QSlider *Trk_Zoom = nullptr;      // percent
    QLabel *DbEdt_Titulo = nullptr, *DbEdt_Descricao = nullptr;
    Navigator *Nvg_Fotos = nullptr;
    QPushButton *Btn_IncFoto = nullptr, *Btn_ApgFoto = nullptr, *Btn_Slide = nullptr;
    QWidget *buttonBar() const { return m_bar; }
    // The picture on show (unscaled); null when the area is clear.
    QPixmap picture() const { return m_picture; }

    void Btn_IncFotoClick();
    void Btn_ApgFotoClick();
    void FotoDataChange();
    bool VerificarFotosparaSlide();
    void Btn_SlideClick();
    // The tab became active: clear the picture and load the current record's photos.
    void reload();
    void clearPicture();

Q_SIGNALS:
    void pictureChanged();

private:
    void showPicture(const QPixmap &pm);
    // The stored picture of the current row, read only for the row on show.
    QByteArray storedPicture();
    // Posts the new row with its picture, in one transaction when the picture is not a column of the list.
    void postWithPicture(Dataset *ds, const QByteArray &bytes);
    void applyZoom();
    QString guardFoto() const;

    PhotoTabSpec m_spec;
    QWidget *m_page = nullptr;
    QWidget *m_bar = nullptr;
    QString m_pastaFoto;
    QPixmap m_picture;
};
