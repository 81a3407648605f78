/*
 * Builds a record screen's photo page: a scrolling picture label, a zoom slider, title and
 * description labels and a navigator bar with add and delete buttons. The page is registered with
 * the screen so that activating it calls reload. Dataset signals drive FotoDataChange, which takes
 * the picture from the row (storedPicture) or from the Fotos folder and hands it to showPicture.
 * applyZoom then scales it and pictureChanged is emitted. Adding validates the image, appends a
 * row and copies the file through a temporary name before the title prompt and the post. Deleting
 * and the slide show delegate to removeCurrent, TDialogo, MontaSlide and TFrm_Slides.
 */
#include "core/PhotoTab.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/MediaFiles.h"
#include "core/UnitOfWork.h"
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
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
const QString Foto = QStringLiteral("FOTO");
// The alias of the 0/1 column that reload selects in place of FOTO; storedPicture reads it to skip
// the query for rows without a picture.
const QString TemFoto = QStringLiteral("TEM_FOTO");

} // namespace

PhotoTabSpec PhotoTabSpec::of(const MediaSection &m)
{
    PhotoTabSpec f;
    f.table = m.photos.table;
    f.key = m.photos.key;
    f.owner = m.owner;
    f.prefix = m.photoPrefix;
    f.guardMessage = m.guardMessage;
    // Every value other than Ask becomes PostUntitled.
    f.titleCancelled = m.photoTitleCancelled == MediaSection::TitleCancelled::Ask ? TitleCancelled::Ask : TitleCancelled::PostUntitled;
    f.addCaption = m.photoAddCaption;
    f.slideKind = m.slideKey;
    f.slideCategory = m.slideCategory;
    f.slideEmptyMessage = m.slideEmptyMessage;
    f.slideEmptyInformation = m.slideEmptyInformation;
    f.slideCancelWarns = m.slideCancelWarns;
    f.guardTable = m.guardTable;
    f.deleteThirdLine = m.photoDeleteThirdLine;
    f.deleteFourthLine = m.photoDeleteFourthLine;
    return f;
}

// MediaTab receives spec before the member is move-constructed from it: base classes are
// initialised before members, so the move happens after the base has read it.
PhotoTab::PhotoTab(RecordScreen *screen, PhotoTabSpec spec) : MediaTab(screen, spec), m_spec(std::move(spec))
{
    // The check comes before any widget is built, so no page is registered without its dataset.
    if (!m_spec.dataset)
        throw Error(QStringLiteral("Aba de fotos sem a sua consulta"));
    if (!m_spec.guardTable.isEmpty())
        RecordScreen::requireIdentifier(m_spec.guardTable);
    m_pastaFoto = MediaFiles::pasta(m_spec.dataset->connection(), QStringLiteral("Fotos"));
    MediaFiles::limparParciais(m_pastaFoto);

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
    // Not resizable, so the label keeps the size applyZoom gives it and the area scrolls when a
    // zoomed picture is larger than the view.
    photoArea->setWidgetResizable(false);
    layout->addWidget(photoArea, 1);
    Trk_Zoom = new QSlider(Qt::Horizontal, m_page);
    Trk_Zoom->setObjectName(QStringLiteral("Trk_Zoom"));
    // Percent of the picture's natural size: 10 to 400, starting at 100.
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

    m_bar = openBar(m_page, QStringLiteral("Pnl_BotoesFoto"), Nvg_Fotos, QStringLiteral("Nvg_Fotos"), m_spec.dataset);
    Nvg_Fotos->firstButton()->hide();
    Nvg_Fotos->lastButton()->hide();
    Btn_IncFoto = addBarButton(m_bar, QStringLiteral("Btn_IncFoto"), m_spec.addCaption, QStringLiteral("Incluir"), QStyle::SP_FileIcon);
    Btn_ApgFoto = addBarButton(m_bar, QStringLiteral("Btn_ApgFoto"), QStringLiteral("Apagar"), QStringLiteral("Apagar"), QStyle::SP_TrashIcon);
    closeBar(m_bar);
    layout->addWidget(m_bar);

    m_tab = screen->addPage(m_page, m_spec.tabName, m_spec.tabCaption, [this] { reload(); });

    // Both handlers throw Error when they refuse or fail; each click runs them inside
    // ErrorReport::guarded.
    connect(Btn_IncFoto, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_IncFotoClick(); }); });
    connect(Btn_ApgFoto, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ApgFotoClick(); }); });
    connect(Trk_Zoom, &QSlider::valueChanged, this, [this] { applyZoom(); });
    Dataset *ds = m_spec.dataset;
    connect(ds, &Dataset::currentChanged, this, &PhotoTab::FotoDataChange);
    connect(ds, &Dataset::reset, this, &PhotoTab::FotoDataChange);
    connect(ds, &Dataset::stateChanged, this, &PhotoTab::FotoDataChange);
    // Only a whole-row change (field < 0) refreshes the page; single-field edits do not.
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
}

QString PhotoTab::guardFoto() const
{
    // A guard table that is set and differs, ignoring case, from the screen's defaults table is
    // read for the logged-in user's row. Otherwise the screen's parameter dataset answers.
    if (!m_spec.guardTable.isEmpty() && m_spec.guardTable.compare(m_screen->spec().defaultsTable, Qt::CaseInsensitive) != 0) {
        Connection *c = m_spec.dataset->connection();
        return c->scalar(QStringLiteral("SELECT GUARD_FOTO FROM %1 WHERE CDUSUARIO = :CDUSUARIO").arg(m_spec.guardTable),
                         {{QStringLiteral("CDUSUARIO"), RecordScreen::login().CodUsuario}})
            .toString()
            .trimmed();
    }
    Dataset *p = m_screen->v_Qry_Parametro();
    // A missing, closed or empty parameter dataset, or one without GUARD_FOTO, gives an empty
    // string. Btn_IncFotoClick compares with "1", so the picture is then not stored in the row.
    if (!p || !p->isActive() || p->recNo() < 0 || !p->hasField(QStringLiteral("GUARD_FOTO")))
        return {};
    return p->fieldByName(QStringLiteral("GUARD_FOTO")).asString().trimmed();
}

void PhotoTab::reload()
{
    // The area is cleared first, so the previous record's picture never stays on show, not even
    // when an edit makes the method return early.
    clearPicture();
    Dataset *ds = m_spec.dataset;
    if (ds->isEditing())
        return;
    // The pictures stay in the database until their row is on show: the list carries only whether a row
    // has one.
    const TableInfo &info = ds->connection()->tableInfo(m_spec.table);
    QStringList colunas;
    for (const QString &c : info.columnOrder)
        if (c.compare(Foto, Qt::CaseInsensitive) != 0)
            colunas.append(c);
    // When no column remains (the table has only FOTO), or nothing was dropped (the table has no
    // FOTO), the owner's rows open with all columns.
    if (colunas.isEmpty() || colunas.size() == info.columnOrder.size()) {
        openOwnerRows(ds);
        return;
    }
    // Example: columns CODIGO, TITULO, FOTO become CODIGO, TITULO and the CASE expression named
    // TEM_FOTO.
    colunas.append(QStringLiteral("CASE WHEN FOTO IS NULL THEN 0 ELSE 1 END AS ") + TemFoto);
    openOwnerRows(ds, colunas.join(QStringLiteral(", ")));
}

QByteArray PhotoTab::storedPicture()
{
    Dataset *ds = m_spec.dataset;
    // Rows opened with all columns carry the picture itself.
    if (ds->hasField(Foto))
        return ds->fieldByName(Foto).asBytes();
    // A row stored since the list was read does not know yet; ask.
    if (ds->hasField(TemFoto) && !ds->fieldByName(TemFoto).isNull() && ds->fieldByName(TemFoto).asInteger() == 0)
        return {};
    const QString codigo = ds->fieldByName(m_spec.key).asString();
    // A row without a key cannot be matched in the table, so it is treated as having no picture.
    if (codigo.isEmpty())
        return {};
    // No matching row gives an invalid QVariant, whose toByteArray is empty, so the caller falls
    // back to the file.
    return ds->connection()
        ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CODIGO").arg(Foto, m_spec.table, m_spec.key),
                 {{QStringLiteral("CODIGO"), codigo}})
        .toByteArray();
}

void PhotoTab::postWithPicture(Dataset *ds, const QByteArray &bytes)
{
    // Without bytes, or when FOTO is a column of the list, a plain post is enough: the value rides
    // along with the row.
    if (bytes.isEmpty() || ds->hasField(Foto)) {
        if (!bytes.isEmpty())
            ds->setValue(Foto, bytes);
        ds->post();
        return;
    }
    // The key is read while the row is still being inserted; the UPDATE below matches on it, so it
    // can only run after post has stored the row.
    const QString codigo = ds->fieldByName(m_spec.key).asString();
    Connection *c = ds->connection();
    UnitOfWork::run(*c, {ds}, [&] {
        ds->post();
        c->execute(QStringLiteral("UPDATE %1 SET %2 = :FOTO WHERE %3 = :CODIGO").arg(m_spec.table, Foto, m_spec.key),
                   {{QStringLiteral("FOTO"), bytes}, {QStringLiteral("CODIGO"), codigo}});
    });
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
        // A zero size leaves the scroll area nothing to scroll.
        Img_Fotos->resize(0, 0);
        return;
    }
    // Example: an 800×600 picture at 150 gives 1200×900; KeepAspectRatio keeps the proportions for
    // any slider value.
    const QSize size = m_picture.size() * (Trk_Zoom->value() / 100.0);
    Img_Fotos->setPixmap(m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The scroll area does not resize its widget, so the label takes the scaled pixmap's size
    // itself.
    Img_Fotos->resize(Img_Fotos->pixmap().size());
}

void PhotoTab::FotoDataChange()
{
    Dataset *ds = m_spec.dataset;
    // While a row is being edited or inserted the page keeps what it shows. The add and cancel
    // paths call this method themselves once the row is posted or dropped.
    if (ds->isEditing())
        return;
    const bool row = ds->isActive() && ds->recNo() >= 0;
    DbEdt_Titulo->setText(row ? ds->fieldByName(QStringLiteral("TITULO")).asString() : QString());
    DbEdt_Descricao->setText(row ? ds->fieldByName(QStringLiteral("DESCRICAO")).asString() : QString());
    QPixmap pm;
    if (row) {
        const QByteArray stored = storedPicture();
        // Bytes stored in the row win over the file. A failed decode, or a path that is not a
        // regular file, leaves pm null and the area clear.
        if (!stored.isEmpty()) {
            pm.loadFromData(stored);
        } else {
            const QString arquivo = arquivoAtual(ds, m_pastaFoto);
            if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
                pm.load(arquivo);
        }
    }
    showPicture(pm);
}

void PhotoTab::Btn_IncFotoClick()
{
    if (!mayAdd(Btn_IncFoto))
        return;
    const QString origem = DialogLayer::instance().openFileName(QString::fromUtf8(OpenTitle), pastaInicial(),
                                                                QString::fromUtf8(OpenFilter));
    if (origem.isEmpty())
        return;
    // A file that is no picture is refused before any row exists.
    QImageReader reader(origem);
    // The whole image is decoded once to prove it readable, before any folder, file or row is
    // touched.
    if (reader.read().isNull())
        throw Error(QStringLiteral("Bitmap image is not valid"));
    const QString extensao = extensaoAceita(origem, QString::fromLatin1(QImageReader::imageFormat(origem)));
    QByteArray bytes;
    // The bytes are read only when the spec always stores them or the user's trimmed GUARD_FOTO is
    // exactly "1". Otherwise they stay empty and postWithPicture makes a plain post.
    if (m_spec.alwaysStore || guardFoto() == QLatin1String("1")) {
        QFile f(origem);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Cannot open file ") + origem);
        bytes = f.readAll();
    }

    // Only this combination lets the add survive a missing file or folder; the picture is then
    // kept in the row alone.
    const bool semArquivo = m_spec.alwaysStore && m_spec.keepRowWithoutFile;
    // The folder is made here, where it is needed: one that cannot be made refuses the picture before any row
    // exists, unless the picture lives in the row.
    QString semPasta;
    try {
        // In that combination no message is passed, and a thrown Error's text is kept in semPasta
        // instead of ending the add.
        MediaFiles::exigirPasta(m_pastaFoto, semArquivo ? QString() : QStringLiteral("A Foto não foi incluída."));
    } catch (const Error &e) {
        if (!semArquivo)
            throw;
        semPasta = e.text();
    }

    Dataset *ds = m_spec.dataset;
    // The append below needs an open dataset.
    if (!ds->isActive())
        reload();
    ds->last();
    ds->append();
    QString temporario;
    try {
        const QString destino = fillNewRow(ds, extensao, m_pastaFoto);
        // A file of that name that no row names is a leftover and gives way; one that a row names is never
        // taken over by this row.
        const bool ocupado = QFileInfo::exists(destino) || QFileInfo(destino).isSymLink();
        // Replacing is allowed only for a regular file, not a link, that no photo row in the
        // listed tables names. Example: a leftover Fotos file with no row naming it gives
        // substituir true and alheio false.
        const bool substituir =
            ocupado && QFileInfo(destino).isFile() && !QFileInfo(destino).isSymLink()
            && !MediaFiles::compartilhado(ds->connection(), MediaFiles::tabelasFotos(), m_spec.table, m_spec.key,
                                          ds->fieldByName(m_spec.key).asString(),
                                          ds->fieldByName(QStringLiteral("IDENTIFICA")).asString(), extensao);
        const bool alheio = ocupado && !substituir;
        QString falhaArquivo = semPasta;
        // The failures are checked in order: folder, name taken, copy. The copy to a temporary
        // name runs only when the first two found nothing; an empty returned path means it failed.
        if (falhaArquivo.isEmpty() && alheio)
            falhaArquivo = QStringLiteral("Já existe um arquivo com esse nome na pasta Fotos: ") + destino;
        else if (falhaArquivo.isEmpty() && (temporario = MediaFiles::copiarTemporario(origem, destino)).isEmpty())
            falhaArquivo = QStringLiteral("Não foi possível copiar a Foto para a pasta Fotos: ") + destino;
        // Without semArquivo any failure ends the add here; the outer catch cancels the appended
        // row.
        if (!falhaArquivo.isEmpty() && !semArquivo)
            throw Error(falhaArquivo);

        TitlePrompt prompt;
        prompt.titulo = QStringLiteral("Identificação da Foto");
        prompt.categoria = QStringLiteral("Foto");
        prompt.captionTitulo = QStringLiteral("Titulo da Foto:");
        prompt.hintTitulo = QStringLiteral("Informe o Nome da foto (40)Caracteres");
        prompt.captionDescricao = QStringLiteral("Descrição da Foto");
        prompt.hintDescricao = QStringLiteral("Informe a Descrição (80)Caracteres");
        // The row is dropped only when the title was cancelled, the spec says Ask and the user
        // confirms. PostUntitled, or answering no, keeps the row untitled.
        if (!askTitle(ds, prompt) && m_spec.titleCancelled == PhotoTabSpec::TitleCancelled::Ask
            && Dialogs::confirm(QStringLiteral(" Cancelar a Inclusão"),
                                QStringLiteral("Isso irá Cancelar a Inclusão, Deseja Prosseguir ???"))) {
            ds->cancel();
            QFile::remove(temporario);
            FotoDataChange();
            return;
        }
        // "No" keeps the picture, untitled.
        if (semArquivo) {
            // The picture lives in the row itself: a file that cannot be put into Fotos costs only its copy
            // there, and the user is told.
            if (falhaArquivo.isEmpty()) {
                // The temporary copy is moved into place. Clearing temporario keeps the outer
                // catch from deleting a file that has already been placed.
                const bool colocado = substituir ? MediaFiles::substituir(temporario, destino)
                                                 : MediaFiles::efetivar(temporario, destino);
                temporario.clear();
                if (!colocado)
                    falhaArquivo = QStringLiteral("Não foi possível gravar a Foto na pasta Fotos: ") + destino;
            }
            // Without its file (or when the name is another row's) the row names none, so that it never shows
            // or deletes a file that is not its own.
            if (!falhaArquivo.isEmpty())
                ds->setValue(QStringLiteral("EXTENSAO"), QString());
            try {
                postWithPicture(ds, bytes);
            } catch (...) {
                // If the post fails with the row still unsaved, the file just placed is removed,
                // so it never outlives its row.
                if (falhaArquivo.isEmpty() && ds->state() == Dataset::State::Insert)
                    QFile::remove(destino);
                throw;
            }
            FotoDataChange();
            if (!falhaArquivo.isEmpty())
                Dialogs::warning(Atencao, falhaArquivo + QStringLiteral("\rA Foto foi gravada somente no banco de dados."));
            return;
        }
        // The normal path: gravarComArquivo receives the temporary copy, the target, the message
        // prefix, the post step and whether to replace.
        gravarComArquivo(ds, temporario, destino, QStringLiteral("Não foi possível gravar a Foto na pasta Fotos: "),
                         [&] { postWithPicture(ds, bytes); }, substituir);
    } catch (...) {
        // Any failure removes the temporary copy, cancels the unsaved row, refreshes the page and
        // passes the error on.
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
    DeletePrompt p;
    p.nothing = QStringLiteral("Não há Foto selecionada para apagar !!!");
    p.question = QStringLiteral("Deseja realmente apagar a Foto selecionada ???");
    p.fileTitle = QStringLiteral(" Apagar essa Foto do Sistema");
    // \r breaks the message into lines; the register's two example lines end it.
    p.fileQuestion = QStringLiteral("Apagando essa Foto, o sistema também irá apagar, nos outros\r"
                                    "movimentos onde ela estiver cadastrada ! Ex: Se ela também pertencer\r")
        + m_spec.deleteThirdLine + QLatin1Char('\r') + m_spec.deleteFourthLine;
    p.tables = &MediaFiles::tabelasFotos();
    p.pasta = m_pastaFoto;
    p.deleteFile = m_spec.deleteFile;
    // An empty file question leaves removeCurrent one question to ask.
    if (m_spec.askOnceForFile)
        p.fileQuestion.clear();
    // The page is refreshed only when removeCurrent reports a deletion.
    if (removeCurrent(m_spec.dataset, Btn_IncFoto, p))
        FotoDataChange();
}

bool PhotoTab::VerificarFotosparaSlide()
{
    Dataset *q = m_spec.slideQuery;
    q->close();
    // The FIRST(3) limit fetches at most three keys, enough to learn whether any photo exists.
    q->setSql(QStringLiteral("SELECT FIRST(3) %1 FROM %2").arg(m_spec.key, m_spec.table));
    q->open();
    // recNo() >= 0 means at least one row came back; the query is closed again either way.
    const bool any = q->recNo() >= 0;
    q->close();
    if (!any) {
        const QString texto = m_spec.slideEmptyMessage.isEmpty()
                                  ? QStringLiteral("Não há fotos de %1 para exibir slide !!!").arg(m_spec.slideNoun)
                                  : m_spec.slideEmptyMessage;
        if (m_spec.slideEmptyInformation)
            Dialogs::information(Atencao, texto);
        else
            Dialogs::warning(Atencao, texto);
    }
    return any;
}

void PhotoTab::Btn_SlideClick()
{
    // Read-only screens, specs without a slide query and kinds without photos open nothing.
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
        dia.preencherLinhas(m_spec.slideCategory, {{QStringLiteral("Número de Fotos:"), QStringLiteral("integer"),
                                                    QStringLiteral("Informe o Número de Fotos Desejado de 1 a 250"),
                                                    QStringLiteral("25")}});
        dia.executar();
        // A cancel returns silently unless slideCancelWarns is set. Then texto stays empty and the
        // warning below is shown.
        if (!dia.confirmado() && !m_spec.slideCancelWarns)
            return;
        const QString texto = dia.confirmado() ? dia.valor_linhas[0].toString().trimmed() : QString();
        if (texto.isEmpty()) {
            Dialogs::warning(Atencao, QStringLiteral("Impossivel montar o slide sem informar o número de fotos !!!"));
            return;
        }
        bool ok = false;
        quantidade = texto.toInt(&ok);
        // Non-numbers fail toInt. Example: "25" (the default) passes, "-1" and any value above
        // MaxFotosSlide are refused.
        if (!ok || quantidade < 0 || quantidade > MaxFotosSlide) {
            Dialogs::warning(Atencao, QStringLiteral("Informe um número de fotos de 0 a %1 !!!").arg(MaxFotosSlide));
            return;
        }
    }
    MontaSlide(m_spec.slideQuery, quantidade, {m_spec.slideKind});
    // The show receives the slide query, the screen's main dataset and its key; Form_Usado tells
    // it the kind.
    TFrm_Slides slides(m_spec.slideQuery, m_screen->mainDataset(), m_screen->spec().key, m_screen);
    slides.Form_Usado = m_spec.slideKind;
    DialogLayer::instance().exec(&slides);
}
