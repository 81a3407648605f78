#pragma once
// The photo slide show: MontaSlide builds the photo query of one kind of record (members, services, an
// event kind) in random order, and TFrm_Slides shows those pictures one every four seconds with a fade,
// and can move the calling screen's list to the record of the photo on show. The opener hands the window
// the rows it shows: the photo query, its own list and that list's key column.
#include <QDialog>
#include <QPointer>
#include <QStringList>

class Dataset;
class ImageSlider;
class QPushButton;
class QTimer;

// The slide kinds: the key the opener passes, the photo table and the owner key column read as CODIGO.
struct SlideKind
{
    const char *key;
    const char *table;
    const char *owner;
};
inline constexpr SlideKind SlideKinds[] = {
    {"Membros", "FOTOSMEMBRO", "CDMEMBRO"},       {"Cultos", "FOTOSCULTO", "CDCULTO"},
    {"Campanhas", "FOTOSCAMP", "CDCAMPANHA"},     {"Casais", "FOTOSCASAL", "CDENCCASAL"},
    {"Jovens", "FOTOSJOVEM", "CDENCJOVEM"},       {"Retiros", "FOTOSRETI", "CDRETIRO"},
    {"Vigilias", "FOTOSVIGI", "CDVIGILIA"},       {"Acampamentos", "FOTOSACAMP", "CDACAMP"},
    {"Evangelismo", "FOTOSEVANGELISMO", "CDEVANGELISMO"}, {"Visitas", "FOTOSVISITA", "CDVISITA"},
    {"MissaoSocial", "FOTOSMISSOCIAL", "CDMISSOCIAL"}};

// The largest number of photos a slide show asks for.
inline constexpr int MaxFotosSlide = 250;

// Closes the query and opens it on CAMINHO, IDENTIFICA, EXTENSAO, CODIGO and FOTO of the kind's photo
// table in random order: QtdReg photos, 0 for all. Tabelas holds one kind key (compared without letter
// case); an unknown key or a count outside 0..250 raises an Error.
void MontaSlide(Dataset *Qry_Foto, int QtdReg, const QStringList &Tabelas);

class TFrm_Slides : public QDialog
{
    Q_OBJECT
public:
    // Qry_Foto: the photo rows (MontaSlide's query); Qry_Busca: the opener's list; chave: its key column.
    TFrm_Slides(Dataset *Qry_Foto, Dataset *Qry_Busca, const QString &chave, QWidget *parent = nullptr);

    QString Form_Usado;
    QStringList Codigos; // the owner key of each picture, in slide order
    int I = 0;           // pictures loaded

    ImageSlider *Img_Slider;
    QTimer *Tmr_Slide;
    QPushButton *Btn_IrRegistro, *Btn_TelaInt, *Btn_Fechar;

    // Loads the pictures (stored ones first, else their files; rows with neither are skipped), starts the
    // timer and closes the photo query. Runs once, when the window is first shown.
    void FormActivate();
    void Tmr_SlideTimer();
    void Btn_IrRegistroClick();
    void Btn_TelaIntClick();
    void Btn_FecharClick();
    bool isTelaInteira() const { return m_telaInteira; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();
    QPointer<Dataset> m_foto, m_busca;
    QString m_chave;
    bool m_ativado = false;
    bool m_telaInteira = false;
};
