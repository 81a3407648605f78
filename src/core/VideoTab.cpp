#include "core/VideoTab.h"
#include "core/Cls_BD.h"
#include "core/Cls_Dialogo.h"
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
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");

void requireIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de tabela ou coluna inválido: '%1'").arg(name));
}

QString cut(Dataset *ds, const QString &field, const QString &text)
{
    const int f = ds->fieldIndex(field);
    const int width = f >= 0 ? ds->fieldInfo(f).charLength : 0;
    return width > 0 ? text.left(width) : text;
}

} // namespace

VideoTab::VideoTab(RecordScreen *screen, VideoTabSpec spec) : QObject(screen), m_screen(screen), m_spec(std::move(spec))
{
    for (const QString &n : {m_spec.table, m_spec.key, m_spec.owner})
        requireIdentifier(n);
    Connection *church = screen->dataObject() && screen->dataObject()->conexao() ? screen->dataObject()->conexao()->Conexao
                                                                                 : screen->mainDataset()->connection();
    m_videos = std::make_unique<Dataset>(church);
    m_videos->setObjectName(QStringLiteral("Qry_Videos"));
    m_pastaVideo = MediaFiles::pasta(church, QStringLiteral("Videos"));
    CarregaVideos();

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *middle = new QHBoxLayout;
    GRD_VIDEO = new ListGrid(page);
    GRD_VIDEO->setObjectName(QStringLiteral("GRD_VIDEO"));
    GRD_VIDEO->setViewName(QStringLiteral("GRV_VIDEO"));
    GRD_VIDEO->setDataset(m_videos.get());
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

    auto *barWidget = new QWidget(page);
    barWidget->setObjectName(QStringLiteral("Pnl_BotoesVideo"));
    barWidget->setFixedHeight(40);
    auto *bar = new QHBoxLayout(barWidget);
    bar->setContentsMargins(4, 4, 4, 4);
    Nvg_Videos = new Navigator(barWidget);
    Nvg_Videos->setObjectName(QStringLiteral("Nvg_Videos"));
    Nvg_Videos->setDataset(m_videos.get());
    bar->addWidget(Nvg_Videos);
    Btn_IncVideos = new QPushButton(QStringLiteral(" Incluir"), barWidget);
    Btn_IncVideos->setObjectName(QStringLiteral("Btn_IncVideos"));
    Btn_IncVideos->setToolTip(QStringLiteral("Incluir Novo Vídeo"));
    Btn_IncVideos->setIcon(page->style()->standardIcon(QStyle::SP_FileIcon));
    Btn_ApgVideos = new QPushButton(QStringLiteral("Apagar"), barWidget);
    Btn_ApgVideos->setObjectName(QStringLiteral("Btn_ApgVideos"));
    Btn_ApgVideos->setToolTip(QStringLiteral("Apagar Vídeo"));
    Btn_ApgVideos->setIcon(page->style()->standardIcon(QStyle::SP_TrashIcon));
    Btn_Reproducao = new QPushButton(QStringLiteral("Reprodução"), barWidget);
    Btn_Reproducao->setObjectName(QStringLiteral("Btn_Reproducao"));
    Btn_Reproducao->setIcon(page->style()->standardIcon(QStyle::SP_MediaPlay));
    for (QPushButton *b : {Btn_IncVideos, Btn_ApgVideos, Btn_Reproducao}) {
        ButtonTag::set(b, ButtonTag::EnabledBrowsing);
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    layout->addWidget(barWidget);

    m_tab = screen->addPage(page, m_spec.tabName, m_spec.tabCaption, [this] { reload(); }, GRD_VIDEO);
    connect(Btn_IncVideos, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_IncVideosClick(); }); });
    connect(Btn_ApgVideos, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ApgVideosClick(); }); });
    connect(Btn_Reproducao, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ReproducaoClick(); }); });
    connect(m_videos.get(), &Dataset::stateChanged, this, &VideoTab::VideoDsChange);
    connect(m_videos.get(), &Dataset::currentChanged, this, &VideoTab::showDescription);
    connect(m_videos.get(), &Dataset::reset, this, &VideoTab::showDescription);
    fControlButtons(screen, !screen->Alterando());

    if (Dataset *p = screen->v_Qry_Parametro(); p && p->isActive() && p->recNo() >= 0 && p->hasField(QStringLiteral("PHATFOTVID"))) {
        const QString folder = p->fieldByName(QStringLiteral("PHATFOTVID")).asString().trimmed();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            m_pastaInicial = folder;
    }
}

// The grid and navigator follow the video query through guarded pointers, whichever goes first.
VideoTab::~VideoTab() = default;

bool VideoTab::recordCheck() { return m_spec.recordCheck ? m_spec.recordCheck() : m_screen->Verifica(); }

QString VideoTab::ownerKey() const { return m_spec.ownerKey ? m_spec.ownerKey() : m_screen->currentKey(); }

void VideoTab::CarregaVideos()
{
    m_videos->close();
    m_videos->setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_spec.table));
    m_videos->open();
}

void VideoTab::reload()
{
    if (m_videos->isEditing())
        return;
    m_videos->close();
    m_videos->setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(m_spec.table, m_spec.owner));
    m_videos->setParam(m_spec.owner, ownerKey());
    m_videos->open();
}

void VideoTab::showDescription()
{
    Dataset *ds = m_videos.get();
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
    if (m_screen->isReadOnlyMode() || recordCheck())
        return;
    Btn_IncVideos->setFocus(Qt::OtherFocusReason);
    if (m_screen->isActiveWindow() && !Btn_IncVideos->hasFocus())
        return;
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    Dataset *ds = m_videos.get();
    const QString origem = DialogLayer::instance().openFileName(QString::fromUtf8(OpenTitle), m_pastaInicial,
                                                                QString::fromUtf8(OpenFilter));
    if (origem.isEmpty()) {
        reload();
        return;
    }
    if (!QFileInfo(origem).isFile())
        throw Error(QStringLiteral("Cannot open file ") + origem);
    if (!ds->isActive())
        reload();
    ds->last();
    ds->append();
    QString temporario;
    try {
        const QString codigo = m_screen->nextCode(m_spec.key, m_spec.table);
        const QFileInfo info(origem);
        const QString extensao = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
        ds->setValue(m_spec.key, codigo);
        ds->setValue(m_spec.owner, ownerKey());
        ds->setValue(QStringLiteral("EXTENSAO"), extensao);
        ds->setValue(QStringLiteral("CAMINHO"), m_pastaVideo);
        ds->setValue(QStringLiteral("IDENTIFICA"), m_spec.prefix + codigo);
        const QString destino = m_pastaVideo + m_spec.prefix + codigo + extensao;

        TDialogo dia;
        dia.titulo = QStringLiteral("Identificação do Vídeo");
        dia.conexao = ds->connection();
        dia.categorias[0] = QStringLiteral("Vídeo");
        dia.caption_linhas[0][0] = QStringLiteral("Titulo do Vídeo:");
        dia.caption_linhas[1][0] = QStringLiteral("Vídeo");
        dia.tipo_dado[0] = QStringLiteral("String");
        dia.HintInformacao[0] = QStringLiteral("Informe o Nome do Vídeo (40)Caracteres");
        dia.caption_linhas[0][1] = QStringLiteral("Descrição do Vídeo");
        dia.caption_linhas[1][1] = QStringLiteral("Vídeo");
        dia.tipo_dado[1] = QStringLiteral("Memo");
        dia.HintInformacao[1] = QStringLiteral("Informe a Descrição do Vídeo");
        dia.executar();
        if (dia.confirmado()) {
            const QString titulo = dia.valor_linhas[0].toString();
            const QString descricao = dia.valor_linhas[1].toString();
            if (!titulo.isEmpty())
                ds->setValue(QStringLiteral("TITULO"), cut(ds, QStringLiteral("TITULO"), titulo));
            if (!descricao.isEmpty())
                ds->setValue(QStringLiteral("DESCRICAO"), descricao);
        } else if (Dialogs::confirm(QStringLiteral(" Cancelar a Inclusão"),
                                    QStringLiteral("Isso irá Cancelar a Inclusão, Deseja Prosseguir ???"))) {
            ds->cancel();
            reload();
            return;
        }
        // "No" keeps the video, untitled. The copy is made first under a temporary name, so a failed copy
        // stores no row and a stored row always finds its file.
        if (QFileInfo::exists(destino))
            throw Error(QStringLiteral("Já existe um arquivo com esse nome na pasta Videos: ") + destino);
        temporario = MediaFiles::copiarTemporario(origem, destino);
        if (temporario.isEmpty())
            throw Error(QStringLiteral("Não foi possível copiar o Vídeo para a pasta Videos: ") + destino);
        ds->post();
        if (!MediaFiles::efetivar(temporario, destino)) {
            temporario.clear();
            ds->remove();
            throw Error(QStringLiteral("Não foi possível gravar o Vídeo na pasta Videos: ") + destino);
        }
    } catch (...) {
        if (!temporario.isEmpty())
            QFile::remove(temporario);
        if (ds->isEditing())
            ds->cancel();
        throw;
    }
    const QString codigo = ds->fieldByName(m_spec.key).asString();
    reload();
    ds->locate(m_spec.key, codigo);
}

void VideoTab::Btn_ApgVideosClick()
{
    if (m_screen->isReadOnlyMode())
        return;
    Dataset *ds = m_videos.get();
    const QString codigo = ds->isActive() && ds->recNo() >= 0 ? ds->fieldByName(m_spec.key).asString() : QString();
    if (codigo.isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Vídeo selecionado para Apagar !!!"));
        return;
    }
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    if (Btn_IncVideos->isEnabled())
        Btn_IncVideos->setFocus();
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar esse Vídeo selecionado ???")))
        return;
    if (!Dialogs::confirm(QStringLiteral(" Apagar esse Vídeo do Sistema"),
                          QStringLiteral("Apagando esse Vídeo, o sistema também irá apagar, nos outros\r"
                                         "movimentos onde ele estiver cadastrado ! Ex: Se ele também pertencer\r"
                                         "ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar\r"
                                         "o video desses movimentos, Apagar o Vídeo asimm mesmo ???")))
        return;
    const QString caminho = ds->fieldByName(QStringLiteral("CAMINHO")).asString();
    const QString nome = ds->fieldByName(QStringLiteral("IDENTIFICA")).asString();
    const QString ext = ds->fieldByName(QStringLiteral("EXTENSAO")).asString();
    ds->remove();
    Connection *c = ds->connection();
    if (!nome.isEmpty()
        && !MediaFiles::compartilhado(c, MediaFiles::tabelasVideos(), m_spec.table, m_spec.key, codigo, caminho, nome, ext))
        MediaFiles::apagarDentroDaIgreja(c, caminho + nome + ext);
}

void VideoTab::Btn_ReproducaoClick()
{
    Dataset *ds = m_videos.get();
    if (!ds->isActive() || ds->recNo() < 0) {
        Dialogs::information(Atencao, QStringLiteral("Não há Vídeos para Reproduzir !!!"));
        return;
    }
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    const int at = ds->recNo();
    TFrm_Videos player(TFrm_Videos::linhasDe(ds), at, m_screen);
    player.Form_Usado = m_spec.playerKey;
    DialogLayer::instance().exec(&player);
    if (ds->isActive() && at < ds->fetchedCount())
        ds->setRecNo(at);
}
