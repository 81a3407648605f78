#pragma once
// The video player of a service or event: lists the titles of the opener's videos, starts with the one the
// opener had selected and plays any other title on a double-click. The opener hands over the rows (title and
// file of each video, in list order) and the position to start with.
#include <QDialog>
#include <QList>
#include <memory>

class Dataset;
class MediaPlayer;
class QLabel;
class QListWidget;
class QPushButton;

struct VideoRow
{
    QString titulo;
    QString arquivo; // the Videos folder + IDENTIFICA + EXTENSAO; empty when the row names no file there
};

class TFrm_Videos : public QDialog
{
    Q_OBJECT
public:
    // Id: position, from 0, of the video to start with among rows.
    TFrm_Videos(QList<VideoRow> rows, int Id, QWidget *parent = nullptr);
    ~TFrm_Videos() override;

    // The rows of a video query (TITULO and each row's file in pasta, the church's Videos folder), leaving
    // its current row where it was.
    static QList<VideoRow> linhasDe(Dataset *Qry_Videos, const QString &pasta);

    QString Form_Usado;
    int Id = 0; // afterwards the position being played in the list

    MediaPlayer *player() const { return m_player.get(); }
    QListWidget *Lbx_Lista;
    QListWidget *Lbx_Video;
    QLabel *Img_Info;
    QPushButton *Btn_Painel, *Btn_TelaInt;

    // Warns once for each missing file, lists the others and plays the chosen one. Runs once, when the
    // window is first shown.
    void FormActivate();
    void Lbx_ListaClick();
    void Lbx_ListaDblClick();
    void Btn_PainelClick();
    void Btn_TelaIntClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    QList<VideoRow> m_rows;
    std::unique_ptr<MediaPlayer> m_player;
    QWidget *m_video = nullptr;
    QWidget *m_panel = nullptr;
    bool m_ativado = false;
    bool m_telaInteira = false;
};
