#pragma once
// The video tab of a service or event screen: the list of the current record's videos and audio files with
// their description, add one (the file copied into the church folder's Videos once its row is stored),
// delete one (its file too, when no other row names it), and play the list in the video player from the
// current one. A register states its table, key, owner column, prefix and player key (VideoTabSpec).
#include "core/MediaSection.h"
#include "core/MediaTab.h"

#include <memory>

class ListGrid;
class Navigator;
class QPlainTextEdit;
class QPushButton;

struct VideoTabSpec : MediaTabSpec
{
    VideoTabSpec()
    {
        tabName = QStringLiteral("Tab_Videos");
        tabCaption = QStringLiteral("Videos");
    }
    QString playerKey; // "Retiros", the player's Form_Usado
    // The screen's own video query, when it keeps one; the tab makes its own when null.
    Dataset *dataset = nullptr;
    // The example line of the second delete question.
    QString deleteThirdLine = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");

    // A register's section as a video tab.
    static VideoTabSpec of(const MediaSection &m);
};

class VideoTab : public MediaTab
{
    Q_OBJECT
public:
    VideoTab(RecordScreen *screen, VideoTabSpec spec);
    ~VideoTab() override;

    static constexpr const char *OpenTitle = "Abrir Vídeos ou Musicas do Culto";
    // Both letter cases, and .wav beside .wave: the files a recorder actually writes.
    static constexpr const char *OpenFilter =
        "Vídeos (*.mp4 *.MP4 *.mpeg *.MPEG *.mpg *.MPG *.wmv *.WMV *.avi *.AVI *.vob *.VOB *.rmvb *.RMVB *.mkv *.MKV);;"
        "Audios (*.mp3 *.MP3 *.wma *.WMA *.wav *.WAV *.wave *.WAVE)";
    // The button the screen's read-only mode keeps, so videos can still be played.
    static QStringList keptInReadOnly() { return {QStringLiteral("Btn_Reproducao")}; }

    const VideoTabSpec &spec() const { return m_spec; }
    QString PastaVideo() const { return m_pastaVideo; }

    // The public video query of the screen, read by the player.
    Dataset *Qry_Videos() const { return m_videos; }
    ListGrid *GRD_VIDEO = nullptr;
    QPlainTextEdit *DBM_Info = nullptr;
    Navigator *Nvg_Videos = nullptr;
    QPushButton *Btn_IncVideos = nullptr, *Btn_ApgVideos = nullptr, *Btn_Reproducao = nullptr;

    // Opens the video query on the table for its columns, with no row until the tab is shown.
    void CarregaVideos();
    void reload();
    void Btn_IncVideosClick();
    void Btn_ApgVideosClick();
    void Btn_ReproducaoClick();
    void VideoDsChange();

private:
    void showDescription();

    VideoTabSpec m_spec;
    std::unique_ptr<Dataset> m_own;
    Dataset *m_videos = nullptr;
    QString m_pastaVideo;
};
