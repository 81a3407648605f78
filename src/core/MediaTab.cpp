/*
 * A base for one photo or video tab of a record screen, owned by that screen as its QObject
 * parent. The spec's table, key and owner names are checked at construction, before openOwnerRows
 * and fillNewRow place them into SQL text. An add runs through mayAdd, extensaoAceita, fillNewRow,
 * askTitle and gravarComArquivo, which uses MediaFiles' temporary copies. A delete goes through
 * removeCurrent, which removes the row before its file.
 */
#include "core/MediaTab.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/MediaFiles.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Navigator.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

const QString Atencao = QStringLiteral(" Atenção");

} // namespace

MediaTab::MediaTab(RecordScreen *screen, const MediaTabSpec &spec) : QObject(screen), m_screen(screen), m_media(spec)
{
    for (const QString &n : {m_media.table, m_media.key, m_media.owner})
        RecordScreen::requireIdentifier(n);

    // The user's folder for picking media, when it exists.
    if (Dataset *p = screen->v_Qry_Parametro(); p && p->isActive() && p->recNo() >= 0 && p->hasField(QStringLiteral("PHATFOTVID"))) {
        const QString folder = p->fieldByName(QStringLiteral("PHATFOTVID")).asString().trimmed();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            m_pastaInicial = folder;
    }
}

// True means the add must be refused. The spec's own check wins, then the screen's Verifica when
// there is no guard message; otherwise the guard warning is shown only when the main dataset has
// no current row.
bool MediaTab::recordCheck()
{
    if (m_media.recordCheck)
        return m_media.recordCheck();
    if (m_media.guardMessage.isEmpty())
        return m_screen->Verifica();
    Dataset *ds = m_screen->mainDataset();
    if (ds && ds->isActive() && ds->recNo() >= 0)
        return false;
    Dialogs::warning(Atencao, m_media.guardMessage);
    return true;
}

QString MediaTab::ownerKey() const { return m_media.ownerKey ? m_media.ownerKey() : m_screen->currentKey(); }

void MediaTab::openOwnerRows(Dataset *ds, const QString &columns)
{
    ds->close();
    // For example, "SELECT * FROM FOTOSRETI WHERE CDRETIRO = :CDRETIRO ORDER BY CDFTRETI". The
    // dataset is closed first so the new SQL and parameter apply.
    ds->setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%3 ORDER BY %4").arg(columns, m_media.table, m_media.owner, m_media.key));
    ds->setParam(m_media.owner, ownerKey());
    ds->open();
}

QWidget *MediaTab::openBar(QWidget *page, const QString &name, Navigator *&nav, const QString &navName, Dataset *ds)
{
    auto *bar = new QWidget(page);
    bar->setObjectName(name);
    bar->setFixedHeight(40);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 4, 4, 4);
    nav = new Navigator(bar);
    nav->setObjectName(navName);
    nav->setDataset(ds);
    layout->addWidget(nav);
    // `nav` is set through the reference. Buttons are added later, and closeBar's stretch then
    // packs them to the left.
    return bar;
}

QPushButton *MediaTab::addBarButton(QWidget *bar, const QString &name, const QString &caption, const QString &tip,
                                    QStyle::StandardPixmap icon)
{
    QPushButton *b = RecordScreen::makeButton(bar, name, caption, tip, ButtonTag::EnabledBrowsing, icon);
    bar->layout()->addWidget(b);
    return b;
}

// Relies on `bar` having come from openBar, whose layout is a QHBoxLayout.
void MediaTab::closeBar(QWidget *bar) { static_cast<QHBoxLayout *>(bar->layout())->addStretch(); }

bool MediaTab::mayAdd(QPushButton *add)
{
    if (m_screen->isReadOnlyMode() || recordCheck())
        return false;
    add->setFocus(Qt::OtherFocusReason);
    // An inactive window has no focus widget, so hasFocus is tested only while the window is
    // active. There, a button that could not take focus stops the add.
    if (m_screen->isActiveWindow() && !add->hasFocus())
        return false;
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    return true;
}

QString MediaTab::extensaoAceita(const QString &origem, const QString &formato)
{
    const QString extensao = MediaFiles::extensaoNova(origem, formato);
    // Thrown before any row is appended, so a refused name leaves nothing to undo.
    if (extensao.isEmpty())
        throw Error(QStringLiteral("O arquivo \"%1\" não pode ser incluído: o seu nome não termina com uma extensão "
                                   "que o sistema possa usar (como .jpg ou .mp4), sem espaço, \"\\\" ou \":\".\r"
                                   "Renomeie o arquivo e tente de novo.")
                        .arg(QFileInfo(origem).fileName()));
    return extensao;
}

QString MediaTab::fillNewRow(Dataset *ds, const QString &extensao, const QString &pasta)
{
    const QString codigo = m_screen->nextCode(m_media.key, m_media.table);
    ds->setValue(m_media.key, codigo);
    ds->setValue(m_media.owner, ownerKey());
    ds->setValue(QStringLiteral("EXTENSAO"), extensao);
    ds->setValue(QStringLiteral("CAMINHO"), pasta);
    // With prefix "FtReti", code "12" and ".jpg", IDENTIFICA is "FtReti12" and the result is pasta
    // + "FtReti12.jpg". CAMINHO only records the folder at the time of the add.
    ds->setValue(QStringLiteral("IDENTIFICA"), m_media.prefix + codigo);
    return pasta + m_media.prefix + codigo + extensao;
}

bool MediaTab::askTitle(Dataset *ds, const TitlePrompt &p)
{
    TDialogo dia;
    dia.titulo = p.titulo;
    dia.conexao = ds->connection();
    dia.categorias[0] = p.categoria;
    dia.preencherLinhas(p.categoria, {{p.captionTitulo, QStringLiteral("String"), p.hintTitulo},
                                      {p.captionDescricao, p.descricaoMemo ? QStringLiteral("Memo") : QStringLiteral("String"),
                                       p.hintDescricao}});
    dia.executar();
    if (!dia.confirmado())
        return false;
    // valor_linhas follows the order of preencherLinhas: title first, then description. A blank
    // answer leaves its column as it was.
    const QString titulo = dia.valor_linhas[0].toString();
    const QString descricao = dia.valor_linhas[1].toString();
    if (!titulo.isEmpty())
        ds->setValue(QStringLiteral("TITULO"), cut(ds, QStringLiteral("TITULO"), titulo));
    if (!descricao.isEmpty())
        ds->setValue(QStringLiteral("DESCRICAO"), p.descricaoMemo ? descricao : cut(ds, QStringLiteral("DESCRICAO"), descricao));
    return true;
}

bool MediaTab::removeCurrent(Dataset *ds, QPushButton *add, const DeletePrompt &p)
{
    if (m_screen->isReadOnlyMode())
        return false;
    // Without a current row the code is empty, and the call warns and stops.
    const QString codigo = ds->isActive() && ds->recNo() >= 0 ? ds->fieldByName(m_media.key).asString() : QString();
    if (codigo.isEmpty()) {
        Dialogs::warning(Atencao, p.nothing);
        return false;
    }
    if (TVoz *voz = m_screen->Voz())
        voz->PararFala();
    if (add->isEnabled())
        add->setFocus();
    if (!Dialogs::confirm(Atencao, p.question))
        return false;
    // The second question is asked only when a file would be deleted and a text for it is given.
    if (p.deleteFile && !p.fileQuestion.isEmpty() && !Dialogs::confirm(p.fileTitle, p.fileQuestion))
        return false;
    // The row's file columns are read while it is still current, because remove takes it away.
    const QString nome = ds->fieldByName(QStringLiteral("IDENTIFICA")).asString();
    const QString ext = ds->fieldByName(QStringLiteral("EXTENSAO")).asString();
    const QString arquivo = arquivoAtual(ds, p.pasta);
    // The row goes first: a refused delete leaves row and file together.
    ds->remove();
    Connection *c = ds->connection();
    // True is returned once the row is gone, whether or not the file could be removed.
    if (p.deleteFile && !arquivo.isEmpty()
        && !MediaFiles::compartilhado(c, *p.tables, m_media.table, m_media.key, codigo, nome, ext))
        MediaFiles::apagarDentroDaIgreja(c, arquivo);
    return true;
}

QString MediaTab::arquivoAtual(Dataset *ds, const QString &pasta)
{
    // Empty also when MediaFiles::arquivo refuses the row's name, so that name never reaches a
    // delete.
    if (!ds->isActive() || ds->recNo() < 0)
        return {};
    return MediaFiles::arquivo(pasta, ds->fieldByName(QStringLiteral("IDENTIFICA")).asString(),
                               ds->fieldByName(QStringLiteral("EXTENSAO")).asString());
}

QString MediaTab::cut(Dataset *ds, const QString &field, const QString &text)
{
    const int f = ds->fieldIndex(field);
    // A field that is missing or has no known width leaves the text whole. With a width of 50,
    // only the first 50 characters are kept.
    const int width = f >= 0 ? ds->fieldInfo(f).charLength : 0;
    return width > 0 ? text.left(width) : text;
}

void MediaTab::gravarComArquivo(Dataset *ds, QString &temporario, const QString &destino, const QString &erro,
                                const std::function<void()> &gravar, bool substituir)
{
    // The file goes into place before its row is stored: a stop in between leaves a file that no row
    // names, never a row naming a missing file.
    const bool colocado = substituir ? MediaFiles::substituir(temporario, destino) : MediaFiles::efetivar(temporario, destino);
    // On either outcome the temporary copy no longer exists (renamed, or removed by efetivar or
    // substituir), so the caller must not remove it again.
    temporario.clear();
    if (!colocado)
        throw Error(erro + destino);
    try {
        if (gravar)
            gravar();
        else
            ds->post();
    } catch (...) {
        // Still inserting: the row was refused, so the file is nobody's.
        if (ds->state() == Dataset::State::Insert)
            QFile::remove(destino);
        throw;
    }
}
