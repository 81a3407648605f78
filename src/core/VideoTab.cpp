/*
 * Builds and drives a screen's video tab on top of MediaTab. The constructor chooses the church
 * connection, uses the spec's dataset or makes its own, finds the Videos folder, and opens the
 * query with no rows. It then lays out the grid, the description box and the button bar, and
 * registers the page with reload as its callback. Adding a video asks for a file and a title,
 * copies the file under a temporary name, and stores the row with gravarComArquivo. Deleting
 * passes the prompts and the video tables to removeCurrent. Playing opens TFrm_Videos on every row
 * of the query, starting from the current one, and edits to a listed row are cancelled as soon as
 * they begin.
 */
#include "core/VideoTab.h"
#include "core/Cls_BD.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/MediaFiles.h"
#include "core/Unt_Videos.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Caption shared by this tab's information messages.
const QString Atencao = QStringLiteral(" Atenção");

} // namespace

// Copies only the video fields of a register's section; the dataset stays null, so the tab makes
// its own.
VideoTabSpec VideoTabSpec::of(const MediaSection &m)
{
    VideoTabSpec v;
    v.table = m.videos.table;
    v.key = m.videos.key;
    v.owner = m.owner;
    v.prefix = m.videoPrefix;
    v.guardMessage = m.guardMessage;
    v.playerKey = m.playerKey;
    v.deleteThirdLine = m.videoDeleteThirdLine;
    return v;
}

VideoTab::VideoTab(RecordScreen *screen, VideoTabSpec spec) : MediaTab(screen, spec), m_spec(std::move(spec))
{
    // The data object's connection is used when both it and its connection exist; otherwise the
    // main dataset's connection.
    Connection *church = screen->dataObject() && screen->dataObject()->conexao() ? screen->dataObject()->conexao()->Conexao
                                                                                 : screen->mainDataset()->connection();
    m_videos = m_spec.dataset;
    // m_own owns a dataset only when the spec supplies none; in both cases m_videos points at the
    // one in use.
    if (!m_videos) {
        m_own = std::make_unique<Dataset>(church);
        m_own->setObjectName(QStringLiteral("Qry_Videos"));
        m_videos = m_own.get();
    }
    m_pastaVideo = MediaFiles::pasta(church, QStringLiteral("Videos"));
    MediaFiles::limparParciais(m_pastaVideo);
    CarregaVideos();

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *middle = new QHBoxLayout;
    GRD_VIDEO = new ListGrid(page);
    GRD_VIDEO->setObjectName(QStringLiteral("GRD_VIDEO"));
    GRD_VIDEO->setViewName(QStringLiteral("GRV_VIDEO"));
    GRD_VIDEO->setDataset(m_videos);
    // The column is added between beginUpdate and endUpdate as a single update.
    GRD_VIDEO->beginUpdate();
    ListColumn titulo(QStringLiteral("Vídeo"), QStringLiteral("TITULO"), ValueType::String, 410);
    titulo.name = QStringLiteral("Col_TITULOVID");
    GRD_VIDEO->addColumn(titulo);
    GRD_VIDEO->endUpdate();
    GRD_VIDEO->setEmptyText(QString());
    GRD_VIDEO->setFilterTranslation(true);
    middle->addWidget(GRD_VIDEO, 1);
    DBM_Info = new QPlainTextEdit(page);
    DBM_Info->setObjectName(QStringLiteral("DBM_Info"));
    DBM_Info->setReadOnly(true);
    middle->addWidget(DBM_Info, 1);
    layout->addLayout(middle, 1);

    QWidget *bar = openBar(page, QStringLiteral("Pnl_BotoesVideo"), Nvg_Videos, QStringLiteral("Nvg_Videos"), m_videos);
    Btn_IncVideos = addBarButton(bar, QStringLiteral("Btn_IncVideos"), QStringLiteral(" Incluir"), QStringLiteral("Incluir Novo Vídeo"),
                                 QStyle::SP_FileIcon);
    Btn_ApgVideos = addBarButton(bar, QStringLiteral("Btn_ApgVideos"), QStringLiteral("Apagar"), QStringLiteral("Apagar Vídeo"),
                                 QStyle::SP_TrashIcon);
    Btn_Reproducao = addBarButton(bar, QStringLiteral("Btn_Reproducao"), QStringLiteral("Reprodução"), {}, QStyle::SP_MediaPlay);
    closeBar(bar);
    layout->addWidget(bar);

    // The video list takes the screen's key filter but not its copy menu: copying on this tab works on
    // the grid the screen names for its other tabs.
    GRD_VIDEO->setKeyFilter(screen->spec().keyFilter);
    // m_tab keeps the page the screen added; the screen is given reload as the page's callback.
    m_tab = screen->addPage(page, m_spec.tabName, m_spec.tabCaption, [this] { reload(); });
    // The handlers throw Error on failure, and each one runs inside ErrorReport::guarded.
    connect(Btn_IncVideos, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_IncVideosClick(); }); });
    connect(Btn_ApgVideos, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ApgVideosClick(); }); });
    connect(Btn_Reproducao, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ReproducaoClick(); }); });
    connect(m_videos, &Dataset::stateChanged, this, &VideoTab::VideoDsChange);
    // The description follows the current row and is refreshed when the query is reset.
    connect(m_videos, &Dataset::currentChanged, this, &VideoTab::showDescription);
    connect(m_videos, &Dataset::reset, this, &VideoTab::showDescription);
    // Passed the inverse of Alterando().
    fControlButtons(screen, !screen->Alterando());
}

// The grid and navigator follow the video query through guarded pointers, whichever goes first.
VideoTab::~VideoTab() = default;

void VideoTab::CarregaVideos()
{
    m_videos->close();
    // FIRST 0 opens the table with its columns but no rows, so the grid can bind to it before any
    // owner's rows are loaded.
    m_videos->setSql(QStringLiteral("SELECT FIRST 0 * FROM %1").arg(m_spec.table));
    m_videos->open();
}

void VideoTab::reload()
{
    // No reload while a row is being edited, so a pending new row is not thrown away by reopening
    // the query.
    if (m_videos->isEditing())
        return;
    openOwnerRows(m_videos);
}

void VideoTab::showDescription()
{
    Dataset *ds = m_videos;
    // Empty when the query is closed or has no current row.
    DBM_Info->setPlainText(ds->isActive() && ds->recNo() >= 0 ? ds->fieldByName(QStringLiteral("DESCRICAO")).asString() : QString());
}

void VideoTab::VideoDsChange()
{
    // The list is never edited: titles and descriptions are given once, when the video is added.
    if (m_videos->state() == Dataset::State::Edit)
        m_videos->cancel();
}

void VideoTab::Btn_IncVideosClick()
{
    if (!mayAdd(Btn_IncVideos))
        return;
    Dataset *ds = m_videos;
    const QString origem = DialogLayer::instance().openFileName(QString::fromUtf8(OpenTitle), pastaInicial(),
                                                                QString::fromUtf8(OpenFilter));
    // Cancelling the file dialog still reloads the list.
    if (origem.isEmpty()) {
        reload();
        return;
    }
    if (!QFileInfo(origem).isFile())
        throw Error(QStringLiteral("Cannot open file ") + origem);
    const QString extensao = extensaoAceita(origem);
    MediaFiles::exigirPasta(m_pastaVideo, QStringLiteral("O Vídeo não foi incluído."));
    // The query is reopened if needed, so that last() and append() work on the owner's rows.
    if (!ds->isActive())
        reload();
    ds->last();
    ds->append();
    QString temporario;
    try {
        const QString destino = fillNewRow(ds, extensao, m_pastaVideo);
        TitlePrompt prompt;
        prompt.titulo = QStringLiteral("Identificação do Vídeo");
        prompt.categoria = QStringLiteral("Vídeo");
        prompt.captionTitulo = QStringLiteral("Titulo do Vídeo:");
        prompt.hintTitulo = QStringLiteral("Informe o Nome do Vídeo (40)Caracteres");
        prompt.captionDescricao = QStringLiteral("Descrição do Vídeo");
        prompt.hintDescricao = QStringLiteral("Informe a Descrição do Vídeo");
        prompt.descricaoMemo = true;
        // The addition is dropped only when the title dialog is not accepted and the user confirms
        // the cancellation.
        if (!askTitle(ds, prompt) && Dialogs::confirm(QStringLiteral(" Cancelar a Inclusão"),
                                                      QStringLiteral("Isso irá Cancelar a Inclusão, Deseja Prosseguir ???"))) {
            ds->cancel();
            reload();
            return;
        }
        // "No" keeps the video, untitled. The copy is made first under a temporary name, so a failed copy
        // stores no row and a stored row always finds its file.
        if (QFileInfo::exists(destino))
            throw Error(QStringLiteral("Já existe um arquivo com esse nome na pasta Videos: ") + destino);
        // The file is copied under a temporary name; an empty result means the copy failed.
        temporario = MediaFiles::copiarTemporario(origem, destino);
        if (temporario.isEmpty())
            throw Error(QStringLiteral("Não foi possível copiar o Vídeo para a pasta Videos: ") + destino);
        gravarComArquivo(ds, temporario, destino, QStringLiteral("Não foi possível gravar o Vídeo na pasta Videos: "));
    } catch (...) {
        // On any failure, the temporary copy is removed and the pending row cancelled, and the
        // error is rethrown to the guarded caller.
        if (!temporario.isEmpty())
            QFile::remove(temporario);
        if (ds->isEditing())
            ds->cancel();
        throw;
    }
    // The new key is read before reload reopens the query, so the new row can be found again
    // afterwards.
    const QString codigo = ds->fieldByName(m_spec.key).asString();
    reload();
    ds->locate(m_spec.key, codigo);
}

void VideoTab::Btn_ApgVideosClick()
{
    DeletePrompt p;
    p.nothing = QStringLiteral("Não há Vídeo selecionado para Apagar !!!");
    p.question = QStringLiteral("Deseja realmente apagar esse Vídeo selecionado ???");
    p.fileTitle = QStringLiteral(" Apagar esse Vídeo do Sistema");
    p.fileQuestion = QStringLiteral("Apagando esse Vídeo, o sistema também irá apagar, nos outros\r"
                                    "movimentos onde ele estiver cadastrado ! Ex: Se ele também pertencer\r")
        + m_spec.deleteThirdLine + QStringLiteral("\ro video desses movimentos, Apagar o Vídeo asimm mesmo ???");
    // Points at the shared list of tables that removeCurrent checks and cleans up.
    p.tables = &MediaFiles::tabelasVideos();
    p.pasta = m_pastaVideo;
    removeCurrent(m_videos, Btn_IncVideos, p);
}

void VideoTab::Btn_ReproducaoClick()
{
    Dataset *ds = m_videos;
    // A closed query or no current row means there is nothing to play.
    if (!ds->isActive() || ds->recNo() < 0) {
        Dialogs::information(Atencao, QStringLiteral("Não há Vídeos para Reproduzir !!!"));
        return;
    }
    // Any speech is stopped so it does not play over the video.
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    // The current record number becomes the player's starting Id, matching linhasDe's order from
    // the first row, e.g. the fourth row gives Id 3.
    const int at = ds->recNo();
    const QString codigo = ds->fieldByName(m_spec.key).asString();
    // linhasDe walks the whole query and puts the current record back.
    TFrm_Videos player(TFrm_Videos::linhasDe(ds, m_pastaVideo), at, m_screen);
    player.Form_Usado = m_spec.playerKey;
    // Modal; the player is destroyed, and its playback stopped, when this method returns. If the
    // key is no longer found, the same position is used, but only while it is within the fetched
    // rows.
    DialogLayer::instance().exec(&player);
    // Back on the video the user chose, wherever the list moved meanwhile.
    if (ds->isActive() && !ds->isEditing() && !ds->locate(m_spec.key, codigo) && at < ds->fetchedCount())
        ds->setRecNo(at);
}
