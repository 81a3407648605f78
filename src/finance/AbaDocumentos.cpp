/*
 * Builds and drives the documents tab: a read-only header and description memo above a bar holding
 * the navigator and six buttons, each click run through ErrorReport::guarded. The labels follow
 * the shared dataset through its currentChanged, reset and dataChanged signals, always by way of
 * mostraDocumento. Attaching appends a row, asks for its identification, kind, description and
 * storage in a TDialogo, and hands the row to DocsTitulo::gravarNovo to post. Changing a document
 * runs inside the EditCycle: the dialog edits the identification and kind, then the memo is
 * unlocked until Gravar or Cancelar ends the cycle. Viewing finds the file on disk, or writes the
 * stored bytes to a temporary file, and then opens it according to its kind.
 */
#include "finance/AbaDocumentos.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/EditCycle.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "finance/Cls_DocTitulo.h"
#include "finance/Cls_Titulo.h"
#include "finance/Unt_Pdf.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Navigator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
// Joins the lines of a message, as the "\r" in the other texts of these files does.
const QChar CR(13);
namespace L = ListasTitulo;

// Gives empty text when there is no dataset, it is closed, there is no current row (recNo below 0,
// as on an empty list) or the field is absent, so the labels clear instead of failing.
QString dsTexto(Dataset *ds, const QString &campo)
{
    return ds && ds->isActive() && ds->recNo() >= 0 && ds->hasField(campo) ? ds->fieldByName(campo).asString() : QString();
}

} // namespace

TAbaDocumentos::TAbaDocumentos(RecordScreen *tela, Dataset *docs, const QString &tabela, const QString &pasta,
                               bool criarPasta)
    : m_tela(tela), m_dados(docs), m_tabela(tabela), m_pasta(pasta), m_criarPasta(criarPasta)
{
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *lblIdent = new QLabel(QStringLiteral("Identificação:"), this);
    lblIdent->setObjectName(QStringLiteral("Lbl_IdentDoc"));
    DbEdt_Doc = new QLineEdit(this);
    DbEdt_Doc->setObjectName(QStringLiteral("DbEdt_Doc"));
    DbEdt_Doc->setReadOnly(true);
    auto *lblTipo = new QLabel(QStringLiteral("Documento:"), this);
    lblTipo->setObjectName(QStringLiteral("Lbl_TpDoc"));
    DbEdt_TpDoc = new QLineEdit(this);
    DbEdt_TpDoc->setObjectName(QStringLiteral("DbEdt_TpDoc"));
    DbEdt_TpDoc->setReadOnly(true);
    topo->addWidget(lblIdent);
    topo->addWidget(DbEdt_Doc, 2);
    topo->addWidget(lblTipo);
    topo->addWidget(DbEdt_TpDoc, 1);
    layout->addLayout(topo);
    auto *lblDesc = new QLabel(QStringLiteral("Descrição"), this);
    lblDesc->setObjectName(QStringLiteral("Lbl_DescDoc"));
    layout->addWidget(lblDesc);
    Mmo_DescDoc = new QPlainTextEdit(this);
    Mmo_DescDoc->setObjectName(QStringLiteral("Mmo_DescDoc"));
    Mmo_DescDoc->setReadOnly(true);
    Mmo_DescDoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Mmo_DescDoc, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Pnl_BtsDoc"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    Nvg_Documentos = new Navigator(bar);
    Nvg_Documentos->setObjectName(QStringLiteral("Nvg_Documentos"));
    Nvg_Documentos->setDataset(docs);
    barLayout->addWidget(Nvg_Documentos);
    const int browsing = ButtonTag::EnabledBrowsing, editing = ButtonTag::VisibleEditing;
    const struct
    {
        const char *name, *text, *hint;
        int tag;
        QStyle::StandardPixmap icon;
        void (TAbaDocumentos::*slot)();
    } botoes[] = {{"Btn_IncDoc", " Incluir", "", browsing, QStyle::SP_FileIcon, &TAbaDocumentos::Btn_IncDocClick},
                  {"Btn_AltDoc", " Alterar", "", browsing, QStyle::SP_FileDialogDetailedView, &TAbaDocumentos::Btn_AltDocClick},
                  {"Btn_ApagDoc", "Apagar", "", browsing, QStyle::SP_TrashIcon, &TAbaDocumentos::Btn_ApagDocClick},
                  {"Btn_GrvDoc", "Gravar", "", editing, QStyle::SP_DialogSaveButton, &TAbaDocumentos::Btn_GrvDocClick},
                  {"Btn_CancDoc", "Cancelar", "", editing, QStyle::SP_DialogCancelButton, &TAbaDocumentos::Btn_CancDocClick},
                  {"Btn_VerDocs", "", "Ver Documento", browsing, QStyle::SP_DialogOpenButton, &TAbaDocumentos::Btn_VerDocsClick}};
    // Each row of the table becomes a button. The member pointer is copied into the lambda so that
    // every button calls its own handler, and the call goes through ErrorReport::guarded, so what
    // a handler throws is handed to it.
    for (const auto &b : botoes) {
        QPushButton *p = RecordScreen::makeButton(bar, QString::fromLatin1(b.name), QString::fromUtf8(b.text),
                                                  QString::fromUtf8(b.hint), b.tag, b.icon);
        barLayout->addWidget(p);
        const auto slot = b.slot;
        connect(p, &QPushButton::clicked, this, [this, slot] { ErrorReport::guarded([this, slot] { (this->*slot)(); }); });
    }
    barLayout->addStretch();
    layout->addWidget(bar);

    // The description is edited in place: the cycle has no panel of its own.
    EditCycleSpec ciclo;
    ciclo.dataset = docs;
    ciclo.noun = QStringLiteral("Documento");
    ciclo.firstButton = QStringLiteral("Btn_IncDoc");
    // Btn_AltDocClick starts this cycle with begin; Btn_GrvDocClick and Btn_CancDocClick end it
    // with save and cancel.
    m_ciclo = new EditCycle(tela, std::move(ciclo), this);
    connect(docs, &Dataset::currentChanged, this, &TAbaDocumentos::mostraDocumento);
    connect(docs, &Dataset::reset, this, &TAbaDocumentos::mostraDocumento);
    // While a row is in edit, a field change does not redraw. Otherwise text typed into the
    // unlocked memo would be replaced by the row's old DESCRICAO before Gravar copies it in.
    connect(docs, &Dataset::dataChanged, this, [this] {
        if (!m_dados->isEditing())
            mostraDocumento();
    });
}

// Answers true when the action must stop. That happens when the screen's Verifica answers true
// (with no message from here), or when the list has no current row, after a warning that names the
// action, such as "alteração".
bool TAbaDocumentos::semDocumento(const QString &acao)
{
    if (m_tela->Verifica())
        return true;
    if (m_dados->isActive() && m_dados->recNo() >= 0)
        return false;
    Dialogs::warning(Atencao, QStringLiteral("Não há Documento selecionado para ") + acao + QStringLiteral(" !!!"));
    return true;
}

// Runs on each move, reset and non-editing change of the list, and after every action; on an empty
// list it clears all three fields.
void TAbaDocumentos::mostraDocumento()
{
    DbEdt_Doc->setText(dsTexto(m_dados, QStringLiteral("IDENTDOC")));
    DbEdt_TpDoc->setText(dsTexto(m_dados, QStringLiteral("TIPODOC")));
    Mmo_DescDoc->setPlainText(dsTexto(m_dados, QStringLiteral("DESCRICAO")));
}

// A function-local static, made on the first call and returned by reference, so assigning to it
// changes how every later PDF is shown. The default loads the file into a TFrm_Pdf and shows it
// through DialogLayer only when carregar succeeds; otherwise it warns.
std::function<void(const QString &)> &TAbaDocumentos::abrirPdf()
{
    static std::function<void(const QString &)> abrir = [](const QString &arquivo) {
        TFrm_Pdf pdf;
        if (pdf.carregar(arquivo))
            DialogLayer::instance().exec(&pdf);
        else
            Dialogs::warning(Atencao, QStringLiteral("O arquivo não é um documento PDF: ") + arquivo);
    };
    return abrir;
}


// The refusals come first (read-only screen, Verifica, focus not taken), then the file dialog,
// then the extension and size checks. Only after all of them is a row appended, so a refused file
// leaves the list untouched.
void TAbaDocumentos::Btn_IncDocClick()
{
    if (m_tela->isReadOnlyMode() || m_tela->Verifica() || !m_tela->takeFocus(m_tela->button(QStringLiteral("Btn_IncDoc"))))
        return;
    if (m_tela->Voz())
        m_tela->Voz()->PararFala();
    // The file dialog starts in the document folder only when that folder exists; otherwise it
    // opens at its default place.
    const bool temPasta = QDir(m_pasta).exists();
    const QString arquivo = DialogLayer::instance().openFileName(QStringLiteral("Selecionar Documento Para Incluir"),
                                                               temPasta ? m_pasta : QString(), QString());
    if (arquivo.isEmpty())
        return;
    if (DocsTitulo::extensaoRecusada(arquivo)) {
        Dialogs::warning(Atencao, DocsTitulo::MsgExtensao);
        return;
    }
    // TamanArqv raises an Error for a file it cannot open, which ends the click before any row
    // exists. The size is compared in bytes against 5000000, so a file of exactly that many bytes
    // passes.
    if (DocsTitulo::TamanArqv(arquivo) > DocsTitulo::TamanhoMaximo) {
        Dialogs::warning(Atencao, DocsTitulo::MsgTamanho);
        return;
    }
    Dataset *d = m_dados;
    d->append();
    // From the append on, any exception cancels the unposted row before passing on. A failed key,
    // dialog or store therefore leaves no half-filled row in the list.
    try {
        // The key is set before the dialog runs because gravarNovo names a folder copy after
        // CDDOCS.
        d->setValue(QStringLiteral("CDDOCS"), m_tela->nextCode(QStringLiteral("CDDOCS"), m_tabela));
        d->setValue(QStringLiteral("CDCONTA"), m_tela->Codigo());
        d->setValue(QStringLiteral("CAMINHO"), arquivo);

        TDialogo dia;
        dia.conexao = d->connection();
        dia.titulo = QStringLiteral("Identificação do Doc.");
        dia.categorias[0] = QStringLiteral("Documento");
        // The answers are read back by position: 0 identification, 1 kind (the combo filled by
        // itensCombo(1, ListasTitulo::TipoDocAnexo)), 2 description, 3 the store-in-database flag
        // (offered unchecked) and 4 the read-only advice.
        dia.preencherLinhas(
            QStringLiteral("Documento"),
            {{QStringLiteral("Identificação:"), QStringLiteral("String"), QStringLiteral("Informe uma Identificação para o Doc. (50)Caracteres")},
             {QStringLiteral("Tipo Documento:"), QStringLiteral("combo"), QStringLiteral("Informe o Tipo de Documento")},
             {QStringLiteral("Descrição do Documento:"), QStringLiteral("Memo"),
              QStringLiteral("Informe a Descrição do Documento, Pode ser alterado na tela")},
             {QStringLiteral("Gravar no Banco:"), QStringLiteral("boolean"),
              QStringLiteral("Se Desmarcado o Documento Ficara Somente na Pasta do Sistema."), false},
             {QStringLiteral("Gravação do Documento:"), QStringLiteral("roMemo"), QString(), DocsTitulo::TextoDialogo}});
        dia.itensCombo(1, L::TipoDocAnexo);
        dia.executar();
        // Closing the dialog without confirming cancels the appended row, so nothing is stored.
        if (!dia.confirmado()) {
            d->cancel();
            return;
        }
        // The identification is cut to 50 characters, as its hint says. An empty answer leaves its
        // field unset rather than writing an empty text.
        const QString ident = dia.valor_linhas.value(0).toString().left(50);
        const QString tipo = dia.valor_linhas.value(1).toString();
        const QString desc = dia.valor_linhas.value(2).toString();
        if (!ident.isEmpty())
            d->setValue(QStringLiteral("IDENTDOC"), ident);
        if (!tipo.isEmpty())
            d->setValue(QStringLiteral("TIPODOC"), tipo);
        if (!desc.isEmpty())
            d->setValue(QStringLiteral("DESCRICAO"), desc);
        const bool noBanco = dia.valor_linhas.value(3).toBool();

        // gravarNovo posts the row itself, either in the database or with a copy in the folder; an
        // Error from it reaches the catch below.
        DocsTitulo::gravarNovo(*d, arquivo, noBanco, m_pasta, m_criarPasta);
    } catch (...) {
        if (d->isEditing())
            d->cancel();
        throw;
    }
    mostraDocumento();
}

void TAbaDocumentos::Btn_AltDocClick()
{
    // semDocumento also runs the screen's Verifica, so there is no separate call for it here.
    if (m_tela->isReadOnlyMode() || semDocumento(QStringLiteral("alteração")))
        return;
    Dataset *d = m_dados;
    if (!m_tela->takeFocus(m_tela->button(QStringLiteral("Btn_AltDoc"))))
        return;
    // alterarDoc runs inside the cycle's begin; the row then stays in edit until Gravar or
    // Cancelar ends the cycle.
    m_ciclo->begin([this, d] { alterarDoc(d); });
}

// The dialog edits only the identification and kind, prefilled from the row; its third row just
// points to the memo. Whether or not the dialog is confirmed, the row is left in edit and the memo
// unlocked.
void TAbaDocumentos::alterarDoc(Dataset *d)
{
    d->edit();
    TDialogo dia;
    dia.conexao = d->connection();
    dia.titulo = QStringLiteral("Alteração do Doc.");
    dia.categorias[0] = QStringLiteral("Documento");
    dia.preencherLinhas(QStringLiteral("Documento"),
                        {{QStringLiteral("Identificação:"), QStringLiteral("String"),
                          QStringLiteral("Informe uma Identificação para o Doc. (50)Caracteres"), d->fieldByName(QStringLiteral("IDENTDOC")).asString()},
                         {QStringLiteral("Tipo Documento:"), QStringLiteral("combo"), QStringLiteral("Informe o Tipo de Documento"),
                          d->fieldByName(QStringLiteral("TIPODOC")).asString()},
                         {QStringLiteral("Descrição:"), QStringLiteral("roString"), QString(), QStringLiteral("Altere a Descrição do Documento na tela")}});
    dia.itensCombo(1, L::TipoDocAnexo);
    dia.executar();
    if (dia.confirmado()) {
        const QString ident = dia.valor_linhas.value(0).toString().left(50);
        const QString tipo = dia.valor_linhas.value(1).toString();
        if (!ident.isEmpty())
            d->setValue(QStringLiteral("IDENTDOC"), ident);
        if (!tipo.isEmpty())
            d->setValue(QStringLiteral("TIPODOC"), tipo);
    }
    // The row stays in editing for the description, ended by Gravar or Cancelar.
    Mmo_DescDoc->setReadOnly(false);
    Mmo_DescDoc->setFocus();
}

// Does nothing when no row is in edit. DESCRICAO is rewritten only when the memo's text differs
// from it. If the cycle's save fails, the memo stays unlocked and the row stays in edit, to be
// corrected or cancelled.
void TAbaDocumentos::Btn_GrvDocClick()
{
    Dataset *d = m_dados;
    if (!d->isEditing())
        return;
    if (Mmo_DescDoc->toPlainText() != d->fieldByName(QStringLiteral("DESCRICAO")).asString())
        d->setValue(QStringLiteral("DESCRICAO"), Mmo_DescDoc->toPlainText());
    if (!m_ciclo->save())
        return;
    Mmo_DescDoc->setReadOnly(true);
    mostraDocumento();
}

// Cancels the cycle, locks the memo again and refills it from the row, which discards any text
// typed into it.
void TAbaDocumentos::Btn_CancDocClick()
{
    m_ciclo->cancel();
    Mmo_DescDoc->setReadOnly(true);
    mostraDocumento();
}

void TAbaDocumentos::Btn_ApagDocClick()
{
    if (m_tela->isReadOnlyMode() || semDocumento(QStringLiteral("apagar")))
        return;
    Dataset *d = m_dados;
    if (m_tela->Voz())
        m_tela->Voz()->PararFala();
    if (QPushButton *inc = m_tela->button(QStringLiteral("Btn_IncDoc")); inc && inc->isEnabled())
        inc->setFocus();
    if (!Dialogs::confirm(Atencao, QStringLiteral("Deseja realmente apagar o Documento selecionado ???")))
        return;
    d->remove(); // a copy in the document folder stays on disk
    mostraDocumento();
}

// Chooses by extension. A PDF goes to the abrirPdf hook, the kinds in TiposVisualizaveis go to
// AbreArquivoSalvo, and anything else is only copied to a place the user picks.
void TAbaDocumentos::abrirArquivo(const QString &arquivo)
{
    if (DocsTitulo::ehPdf(arquivo)) {
        abrirPdf()(arquivo);
        return;
    }
    if (DocsTitulo::podeAbrir(arquivo)) {
        AbreArquivoSalvo(arquivo);
        return;
    }
    // Any other kind is never handed to the desktop, which might run it: it can only be saved.
    const QString destino = DialogLayer::instance().saveFileName(QStringLiteral("Salvar Documento"),
                                                               QFileInfo(arquivo).fileName(), QString());
    if (destino.isEmpty())
        return;
    // QFile::copy does not overwrite an existing file, so the destination already accepted in the
    // save dialog is removed first.
    QFile::remove(destino);
    if (!QFile::copy(arquivo, destino))
        throw Error(QStringLiteral("Não foi possível salvar o documento em \"%1\".").arg(destino));
    Dialogs::information(Atencao, QStringLiteral("Este tipo de arquivo não é aberto pelo sistema.") + CR
                                      + QStringLiteral("O Documento foi salvo em: ") + destino);
}

// Viewing works even on a read-only screen: it needs only the record check and a current row.
void TAbaDocumentos::Btn_VerDocsClick()
{
    if (semDocumento(QStringLiteral("Abrir")))
        return;
    Dataset *d = m_dados;
    if (!m_tela->takeFocus(m_tela->button(QStringLiteral("Btn_VerDocs"))))
        return;
    if (m_tela->Voz())
        m_tela->Voz()->PararFala();
    const QString caminho = d->fieldByName(QStringLiteral("CAMINHO")).asString();
    const bool noBanco = d->fieldByName(QStringLiteral("NOBANCO")).asString() == QLatin1String("S");
    // A row stored in the database skips the disk lookup. A folder row whose file is found here
    // (its own path, or the same name in m_pasta) opens directly. Otherwise, including a folder
    // row whose file is gone, the DOCUMENTO bytes are tried, and if there are none the path is
    // named in a warning.
    if (const QString arquivo = noBanco ? QString() : DocsTitulo::arquivoDoDocumento(caminho, m_pasta); !arquivo.isEmpty()) {
        abrirArquivo(arquivo);
        return;
    }
    const QByteArray bytes = d->fieldByName(QStringLiteral("DOCUMENTO")).asBytes();
    if (bytes.isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("O Documento não foi encontrado: ") + caminho);
        return;
    }
    // The temporary name is CDDOCS, "_" and the file's name: CDDOCS 12 with CAMINHO "boleto.pdf"
    // gives "12_boleto.pdf". Two rows whose files share a name therefore do not overwrite each
    // other, and each file is listed once for ApagarArqvAberto.
    const QString temp = DocsTitulo::gravarTemporario(
        DocsTitulo::nomeGuardado(d->fieldByName(QStringLiteral("CDDOCS")).asString(), caminho), bytes);
    if (!ArqvosAbertos.contains(temp))
        ArqvosAbertos.append(temp);
    abrirArquivo(temp);
}

// Removes every temporary file this tab wrote for viewing that still exists, then empties the
// list.
void TAbaDocumentos::ApagarArqvAberto()
{
    for (const QString &f : std::as_const(ArqvosAbertos))
        if (QFile::exists(f))
            QFile::remove(f);
    ArqvosAbertos.clear();
}
