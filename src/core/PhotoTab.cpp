#include "core/PhotoTab.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/MediaFiles.h"
#include "core/Unt_Slides.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Navigator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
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

PhotoTab::PhotoTab(RecordScreen *screen, PhotoTabSpec spec) : QObject(screen), m_screen(screen), m_spec(std::move(spec))
{
    if (!m_spec.dataset)
        throw Error(QStringLiteral("Aba de fotos sem a sua consulta"));
    for (const QString &n : {m_spec.table, m_spec.key, m_spec.owner})
        requireIdentifier(n);
    m_pastaFoto = MediaFiles::pasta(m_spec.dataset->connection(), QStringLiteral("Fotos"));

    m_page = new QWidget;
    auto *layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    photoArea = new QScrollArea(m_page);
    photoArea->setObjectName(QStringLiteral("Pnl_Foto"));
    photoArea->setAlignment(Qt::AlignCenter);
    Img_Fotos = new QLabel;
    Img_Fotos->setObjectName(QStringLiteral("Img_Fotos"));
    Img_Fotos->setAlignment(Qt::AlignCenter);
    photoArea->setWidget(Img_Fotos);
    photoArea->setWidgetResizable(false);
    layout->addWidget(photoArea, 1);
    Trk_Zoom = new QSlider(Qt::Horizontal, m_page);
    Trk_Zoom->setObjectName(QStringLiteral("Trk_Zoom"));
    Trk_Zoom->setRange(10, 400);
    Trk_Zoom->setValue(100);
    Trk_Zoom->setToolTip(QStringLiteral("Zoom"));
    layout->addWidget(Trk_Zoom);
    DbEdt_Titulo = new QLabel(m_page);
    DbEdt_Titulo->setObjectName(QStringLiteral("DbEdt_Titulo"));
    DbEdt_Titulo->setAlignment(Qt::AlignCenter);
    QFont big = DbEdt_Titulo->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    DbEdt_Titulo->setFont(big);
    DbEdt_Descricao = new QLabel(m_page);
    DbEdt_Descricao->setObjectName(QStringLiteral("DbEdt_Descricao"));
    DbEdt_Descricao->setAlignment(Qt::AlignCenter);
    layout->addWidget(DbEdt_Titulo);
    layout->addWidget(DbEdt_Descricao);

    m_bar = new QWidget(m_page);
    m_bar->setObjectName(QStringLiteral("Pnl_BotoesFoto"));
    m_bar->setFixedHeight(40);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(4, 4, 4, 4);
    Nvg_Fotos = new Navigator(m_bar);
    Nvg_Fotos->setObjectName(QStringLiteral("Nvg_Fotos"));
    Nvg_Fotos->firstButton()->hide();
    Nvg_Fotos->lastButton()->hide();
    Nvg_Fotos->setDataset(m_spec.dataset);
    bar->addWidget(Nvg_Fotos);
    Btn_IncFoto = new QPushButton(m_spec.addCaption, m_bar);
    Btn_IncFoto->setObjectName(QStringLiteral("Btn_IncFoto"));
    Btn_IncFoto->setToolTip(QStringLiteral("Incluir"));
    Btn_IncFoto->setIcon(m_bar->style()->standardIcon(QStyle::SP_FileIcon));
    Btn_ApgFoto = new QPushButton(QStringLiteral("Apagar"), m_bar);
    Btn_ApgFoto->setObjectName(QStringLiteral("Btn_ApgFoto"));
    Btn_ApgFoto->setToolTip(QStringLiteral("Apagar"));
    Btn_ApgFoto->setIcon(m_bar->style()->standardIcon(QStyle::SP_TrashIcon));
    for (QPushButton *b : {Btn_IncFoto, Btn_ApgFoto}) {
        ButtonTag::set(b, ButtonTag::EnabledBrowsing);
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    layout->addWidget(m_bar);

    m_tab = screen->addPage(m_page, m_spec.tabName, m_spec.tabCaption, [this] { reload(); });

    connect(Btn_IncFoto, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_IncFotoClick(); }); });
    connect(Btn_ApgFoto, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ApgFotoClick(); }); });
    connect(Trk_Zoom, &QSlider::valueChanged, this, [this] { applyZoom(); });
    Dataset *ds = m_spec.dataset;
    connect(ds, &Dataset::currentChanged, this, &PhotoTab::FotoDataChange);
    connect(ds, &Dataset::reset, this, &PhotoTab::FotoDataChange);
    connect(ds, &Dataset::stateChanged, this, &PhotoTab::FotoDataChange);
    connect(ds, &Dataset::dataChanged, this, [this](int, int field) {
        if (field < 0)
            FotoDataChange();
    });

    if (!m_spec.slideKind.isEmpty()) {
        Btn_Slide = screen->addButton(QStringLiteral("Btn_Slide"), {}, QStringLiteral("Exibir Slide de Fotos"),
                                      ButtonTag::EnabledBrowsing, [this] { Btn_SlideClick(); });
        Btn_Slide->setIcon(screen->style()->standardIcon(QStyle::SP_DesktopIcon));
    }
    fControlButtons(screen, !screen->Alterando());

    // The user's folder for picking media, when it exists.
    if (Dataset *p = screen->v_Qry_Parametro(); p && p->isActive() && p->recNo() >= 0 && p->hasField(QStringLiteral("PHATFOTVID"))) {
        const QString folder = p->fieldByName(QStringLiteral("PHATFOTVID")).asString().trimmed();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            m_pastaInicial = folder;
    }
}

bool PhotoTab::recordCheck() { return m_spec.recordCheck ? m_spec.recordCheck() : m_screen->Verifica(); }

QString PhotoTab::ownerKey() const { return m_spec.ownerKey ? m_spec.ownerKey() : m_screen->currentKey(); }

QString PhotoTab::guardFoto() const
{
    Dataset *p = m_screen->v_Qry_Parametro();
    if (!p || !p->isActive() || p->recNo() < 0 || !p->hasField(QStringLiteral("GUARD_FOTO")))
        return {};
    return p->fieldByName(QStringLiteral("GUARD_FOTO")).asString().trimmed();
}

void PhotoTab::reload()
{
    clearPicture();
    Dataset *ds = m_spec.dataset;
    if (ds->isEditing())
        return;
    ds->close();
    ds->setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(m_spec.table, m_spec.owner));
    ds->setParam(m_spec.owner, ownerKey());
    ds->open();
}

void PhotoTab::clearPicture() { showPicture(QPixmap()); }

void PhotoTab::showPicture(const QPixmap &pm)
{
    m_picture = pm;
    applyZoom();
    Q_EMIT pictureChanged();
}

void PhotoTab::applyZoom()
{
    if (m_picture.isNull()) {
        Img_Fotos->clear();
        Img_Fotos->resize(0, 0);
        return;
    }
    const QSize size = m_picture.size() * (Trk_Zoom->value() / 100.0);
    Img_Fotos->setPixmap(m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Img_Fotos->resize(Img_Fotos->pixmap().size());
}

void PhotoTab::FotoDataChange()
{
    Dataset *ds = m_spec.dataset;
    if (ds->isEditing())
        return;
    const bool row = ds->isActive() && ds->recNo() >= 0;
    DbEdt_Titulo->setText(row ? ds->fieldByName(QStringLiteral("TITULO")).asString() : QString());
    DbEdt_Descricao->setText(row ? ds->fieldByName(QStringLiteral("DESCRICAO")).asString() : QString());
    QPixmap pm;
    if (row) {
        const QByteArray stored = ds->hasField(QStringLiteral("FOTO")) ? ds->fieldByName(QStringLiteral("FOTO")).asBytes() : QByteArray();
        if (!stored.isEmpty()) {
            pm.loadFromData(stored);
        } else {
            const QString caminho = ds->fieldByName(QStringLiteral("CAMINHO")).asString();
            const QString nome = ds->fieldByName(QStringLiteral("IDENTIFICA")).asString();
            const QString ext = ds->fieldByName(QStringLiteral("EXTENSAO")).asString();
            if (!caminho.isEmpty() && !nome.isEmpty() && !ext.isEmpty() && QFileInfo(caminho + nome + ext).isFile())
                pm.load(caminho + nome + ext);
        }
    }
    showPicture(pm);
}

void PhotoTab::Btn_IncFotoClick()
{
    if (m_screen->isReadOnlyMode() || recordCheck())
        return;
    Btn_IncFoto->setFocus(Qt::OtherFocusReason);
    if (m_screen->isActiveWindow() && !Btn_IncFoto->hasFocus())
        return;
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    const QString origem = DialogLayer::instance().openFileName(QString::fromUtf8(OpenTitle), m_pastaInicial,
                                                                QString::fromUtf8(OpenFilter));
    if (origem.isEmpty())
        return;
    // A file that is no picture is refused before any row exists.
    QImageReader reader(origem);
    if (reader.read().isNull())
        throw Error(QStringLiteral("Bitmap image is not valid"));
    QByteArray bytes;
    if (m_spec.alwaysStore || guardFoto() == QLatin1String("1")) {
        QFile f(origem);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Cannot open file ") + origem);
        bytes = f.readAll();
    }

    Dataset *ds = m_spec.dataset;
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
        ds->setValue(QStringLiteral("CAMINHO"), m_pastaFoto);
        ds->setValue(QStringLiteral("IDENTIFICA"), m_spec.prefix + codigo);
        if (!bytes.isEmpty())
            ds->setValue(QStringLiteral("FOTO"), bytes);
        const QString destino = m_pastaFoto + m_spec.prefix + codigo + extensao;
        if (QFileInfo::exists(destino))
            throw Error(QStringLiteral("Já existe um arquivo com esse nome na pasta Fotos: ") + destino);
        temporario = MediaFiles::copiarTemporario(origem, destino);
        if (temporario.isEmpty())
            throw Error(QStringLiteral("Não foi possível copiar a Foto para a pasta Fotos: ") + destino);

        TDialogo dia;
        dia.titulo = QStringLiteral("Identificação da Foto");
        dia.conexao = ds->connection();
        dia.categorias[0] = QStringLiteral("Foto");
        dia.caption_linhas[0][0] = QStringLiteral("Titulo da Foto:");
        dia.caption_linhas[1][0] = QStringLiteral("Foto");
        dia.tipo_dado[0] = QStringLiteral("String");
        dia.HintInformacao[0] = QStringLiteral("Informe o Nome da foto (40)Caracteres");
        dia.caption_linhas[0][1] = QStringLiteral("Descrição da Foto");
        dia.caption_linhas[1][1] = QStringLiteral("Foto");
        dia.tipo_dado[1] = QStringLiteral("String");
        dia.HintInformacao[1] = QStringLiteral("Informe a Descrição (80)Caracteres");
        dia.executar();
        if (dia.confirmado()) {
            const QString titulo = dia.valor_linhas[0].toString();
            const QString descricao = dia.valor_linhas[1].toString();
            if (!titulo.isEmpty())
                ds->setValue(QStringLiteral("TITULO"), cut(ds, QStringLiteral("TITULO"), titulo));
            if (!descricao.isEmpty())
                ds->setValue(QStringLiteral("DESCRICAO"), cut(ds, QStringLiteral("DESCRICAO"), descricao));
        } else if (m_spec.titleCancelled == PhotoTabSpec::TitleCancelled::Ask
                   && Dialogs::confirm(QStringLiteral(" Cancelar a Inclusão"),
                                       QStringLiteral("Isso irá Cancelar a Inclusão, Deseja Prosseguir ???"))) {
            ds->cancel();
            QFile::remove(temporario);
            FotoDataChange();
            return;
        }
        // "No" keeps the picture, untitled.
        ds->post();
        if (!MediaFiles::efetivar(temporario, destino)) {
            temporario.clear();
            ds->remove();
            throw Error(QStringLiteral("Não foi possível gravar a Foto na pasta Fotos: ") + destino);
        }
    } catch (...) {
        if (!temporario.isEmpty())
            QFile::remove(temporario);
        if (ds->isEditing())
            ds->cancel();
        FotoDataChange();
        throw;
    }
    FotoDataChange();
}

void PhotoTab::Btn_ApgFotoClick()
{
    if (m_screen->isReadOnlyMode())
        return;
    Dataset *ds = m_spec.dataset;
    const QString codigo = ds->isActive() && ds->recNo() >= 0 ? ds->fieldByName(m_spec.key).asString() : QString();
    if (codigo.isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Não há Foto selecionada para apagar !!!"));
        return;
    }
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    if (Btn_IncFoto->isEnabled())
        Btn_IncFoto->setFocus();
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar a Foto selecionada ???")))
        return;
    if (m_spec.deleteFile
        && !Dialogs::confirm(QStringLiteral(" Apagar essa Foto do Sistema"),
                             QStringLiteral("Apagando essa Foto, o sistema também irá apagar, nos outros\r"
                                            "movimentos onde ela estiver cadastrada ! Ex: Se ela também pertencer\r"
                                            "ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar\r"
                                            "a Foto desses movimentos, Apagar a Foto asimm mesmo ???")))
        return;
    const QString caminho = ds->fieldByName(QStringLiteral("CAMINHO")).asString();
    const QString nome = ds->fieldByName(QStringLiteral("IDENTIFICA")).asString();
    const QString ext = ds->fieldByName(QStringLiteral("EXTENSAO")).asString();
    // The row goes first: a refused delete leaves row and file together.
    ds->remove();
    Connection *c = ds->connection();
    if (m_spec.deleteFile && !nome.isEmpty()
        && !MediaFiles::compartilhado(c, MediaFiles::tabelasFotos(), m_spec.table, m_spec.key, codigo, caminho, nome, ext))
        MediaFiles::apagarDentroDaIgreja(c, caminho + nome + ext);
    FotoDataChange();
}

bool PhotoTab::VerificarFotosparaSlide()
{
    Dataset *q = m_spec.slideQuery;
    q->close();
    q->setSql(QStringLiteral("SELECT FIRST(3) %1 FROM %2").arg(m_spec.key, m_spec.table));
    q->open();
    const bool any = q->recNo() >= 0;
    q->close();
    if (!any)
        Dialogs::warning(Atencao, QStringLiteral("Não há fotos de %1 para exibir slide !!!").arg(m_spec.slideNoun));
    return any;
}

void PhotoTab::Btn_SlideClick()
{
    if (m_screen->isReadOnlyMode() || !m_spec.slideQuery || !VerificarFotosparaSlide())
        return;
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    int quantidade = 0;
    {
        TDialogo dia;
        dia.titulo = QStringLiteral("Exibir Slide");
        dia.conexao = m_spec.slideQuery->connection();
        dia.categorias[0] = m_spec.slideCategory;
        dia.caption_linhas[0][0] = QStringLiteral("Número de Fotos:");
        dia.caption_linhas[1][0] = m_spec.slideCategory;
        dia.tipo_dado[0] = QStringLiteral("integer");
        dia.HintInformacao[0] = QStringLiteral("Informe o Número de Fotos Desejado de 1 a 250");
        dia.valor_linhas[0] = QStringLiteral("25");
        dia.executar();
        if (!dia.confirmado())
            return;
        const QString texto = dia.valor_linhas[0].toString().trimmed();
        if (texto.isEmpty()) {
            Dialogs::warning(Atencao, QStringLiteral("Impossivel montar o slide sem informar o número de fotos !!!"));
            return;
        }
        bool ok = false;
        quantidade = texto.toInt(&ok);
        if (!ok || quantidade < 0 || quantidade > MaxFotosSlide) {
            Dialogs::warning(Atencao, QStringLiteral("Informe um número de fotos de 0 a %1 !!!").arg(MaxFotosSlide));
            return;
        }
    }
    MontaSlide(m_spec.slideQuery, quantidade, {m_spec.slideKind});
    TFrm_Slides slides(m_spec.slideQuery, m_screen->mainDataset(), m_screen->spec().key, m_screen);
    slides.Form_Usado = m_spec.slideKind;
    DialogLayer::instance().exec(&slides);
}
