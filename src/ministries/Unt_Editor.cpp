/*
 * A modal rich-text editor dialog. Three toolbars of actions built in montarBarras drive one
 * QTextEdit: file commands, editing, find and replace, date and time insertion, character
 * formatting, case change and alignment. Two pieces of state tie the methods together. FileName is
 * the file on disk, and an empty FileName means the text is untitled. Modificou is set by every
 * document change and cleared after a new, load or save. PerguntaSalvar guards every action that
 * would discard the text. The find and replace dialogs both send their find requests through
 * LocalizarProxima and procurar, which search only forward from the caret.
 */
#include "ministries/Unt_Editor.h"
#include "admin/Unt_DtHora.h"
#include "ministries/ImprimirTexto.h"
#include "platform/Error.h"
#include "platform/os/Clock.h"
#include "platform/text/FindReplaceDialog.h"
#include "platform/text/RtfDocument.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PasteGuard.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString Informacao = QStringLiteral("Informação");
const QString NaoEncontrado = QStringLiteral("O texto da pesquisa não foi encontrado.");

// A name typed without an extension takes the dialog's default one.
QString comExtensao(const QString &arquivo, const QString &extensao)
{
    // QFileInfo::suffix is the text after the last dot, so "ata" becomes "ata.RTF" while "ata.rtf"
    // and "ata.v2" are returned unchanged.
    return QFileInfo(arquivo).suffix().isEmpty() ? arquivo + QLatin1Char('.') + extensao : arquivo;
}
} // namespace

const QString TFrm_Editor::SemTitulo = QStringLiteral("Sem título.rtf");
const QString TFrm_Editor::FiltroRtf = QStringLiteral("Rich Text Files (*.RTF *.rtf)");
const QString TFrm_Editor::FiltroTxt = QStringLiteral("Texto Txt (*.TXT *.txt)");

TFrm_Editor::TFrm_Editor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Editor"));
    setWindowTitle(QStringLiteral("Editor de Texto Avançado [Sem título]"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The fixed size keeps the three toolbars inside the window.
    setFixedSize(823, 692);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    RichEdit = new QTextEdit(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setAcceptRichText(true);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(19);
    // This is the font of any text that carries no font of its own; Fonte uses it to fill in unset
    // properties.
    RichEdit->document()->setDefaultFont(fonte);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // RichEdit must exist before this call because the toolbar actions connect to its slots, and
    // the toolbars must exist before the layout adds them.
    montarBarras();
    raiz->addWidget(Tbr_Arquivo);
    raiz->addWidget(Tbr_Editar);
    raiz->addWidget(Tbr_Formatar);
    raiz->addWidget(RichEdit, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    Pnl_Linha = new QLabel(QStringLiteral("Linha 0"), StatusBar);
    Pnl_Linha->setMinimumWidth(90);
    Pnl_Posicao = new QLabel(QStringLiteral("Posição 0"), StatusBar);
    Pnl_Posicao->setMinimumWidth(110);
    StatusBar->addWidget(Pnl_Linha);
    StatusBar->addWidget(Pnl_Posicao);
    raiz->addWidget(StatusBar);
    // Runs only after the labels and RichEdit exist, since it reads the cursor and writes both
    // labels.
    AtualizaStatus();

    FindDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Find, this);
    ReplaceDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Replace, this);
    // Both dialogs share LocalizarProxima; the lambda passes the dialog that asked, so its own
    // text and options are used.
    connect(FindDialog, &FindReplaceDialog::findNext, this, [this] { LocalizarProxima(FindDialog); });
    connect(ReplaceDialog, &FindReplaceDialog::findNext, this, [this] { LocalizarProxima(ReplaceDialog); });
    connect(ReplaceDialog, &FindReplaceDialog::replace, this, &TFrm_Editor::SubstituirUm);
    connect(ReplaceDialog, &FindReplaceDialog::replaceAll, this, &TFrm_Editor::SubstituirTudo);

    // Every edit, including those made by load and New, sets Modificou; those callers clear it
    // again afterwards.
    connect(RichEdit->document(), &QTextDocument::contentsChanged, this, [this] {
        Modificou = true;
        AtualizaStatus();
    });
    // Both signals refresh the checked state of the format buttons and, through that, the status
    // bar.
    connect(RichEdit, &QTextEdit::cursorPositionChanged, this, &TFrm_Editor::acompanharFormato);
    connect(RichEdit, &QTextEdit::currentCharFormatChanged, this, &TFrm_Editor::acompanharFormato);
    RichEdit->setFocus();
}

TFrm_Editor::~TFrm_Editor() = default;

QAction *TFrm_Editor::acao(QToolBar *barra, const char *nome, const QString &texto, const QKeySequence &atalho)
{
    // The action is owned by the dialog and placed on the given toolbar; its object name follows
    // the C string passed in.
    auto *a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(atalho);
    barra->addAction(a);
    return a;
}

void TFrm_Editor::montarBarras()
{
    // Every bar is fixed in place and shows its captions under 32-pixel icons.
    const auto barra = [this](const char *nome, const QString &titulo) {
        auto *b = new QToolBar(titulo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMovable(false);
        return b;
    };
    const auto icone = [this](QAction *a, QStyle::StandardPixmap p) { a->setIcon(style()->standardIcon(p)); };

    Tbr_Arquivo = barra("Tbr_Arquivo", QStringLiteral("Arquivo"));
    Tbr_Arquivo->setStyleSheet(QStringLiteral("QToolBar { background: black; } QToolButton { color: yellow; }"));
    Act_Novo = acao(Tbr_Arquivo, "Act_Novo", QStringLiteral("&Novo"), QKeySequence(QStringLiteral("Ctrl+N")));
    Act_Abrir = acao(Tbr_Arquivo, "Act_Abrir", QStringLiteral("&Abrir"), QKeySequence(QStringLiteral("Ctrl+O")));
    Act_Salvar = acao(Tbr_Arquivo, "Act_Salvar", QStringLiteral("&Salvar"), QKeySequence(QStringLiteral("Ctrl+S")));
    Tbr_Arquivo->addSeparator();
    Act_Imprimir = acao(Tbr_Arquivo, "Act_Imprimir", QStringLiteral("&Imprimir"), QKeySequence(QStringLiteral("Ctrl+P")));
    Act_Exportar = acao(Tbr_Arquivo, "Act_Exportar", QStringLiteral("Exportar"));
    Act_Exportar->setToolTip(QStringLiteral("Exportar como Txt"));
    Tbr_Arquivo->addSeparator();
    Act_Sair = acao(Tbr_Arquivo, "Act_Sair", QStringLiteral("Sair"));
    icone(Act_Novo, QStyle::SP_FileIcon);
    icone(Act_Abrir, QStyle::SP_DialogOpenButton);
    icone(Act_Salvar, QStyle::SP_DialogSaveButton);
    icone(Act_Exportar, QStyle::SP_FileLinkIcon);
    icone(Act_Sair, QStyle::SP_DialogCloseButton);

    Tbr_Editar = barra("Tbr_Editar", QStringLiteral("Editar"));
    Act_Desfazer = acao(Tbr_Editar, "Act_Desfazer", QStringLiteral("Desfazer"), QKeySequence(QStringLiteral("Ctrl+Z")));
    Act_Refazer = acao(Tbr_Editar, "Act_Refazer", QStringLiteral("Refazer"));
    Tbr_Editar->addSeparator();
    Act_Recortar = acao(Tbr_Editar, "Act_Recortar", QStringLiteral("&Recortar"), QKeySequence(QStringLiteral("Ctrl+X")));
    Act_Copiar = acao(Tbr_Editar, "Act_Copiar", QStringLiteral("&Copiar"), QKeySequence(QStringLiteral("Ctrl+C")));
    Act_Colar = acao(Tbr_Editar, "Act_Colar", QStringLiteral("Col&ar"), QKeySequence(QStringLiteral("Ctrl+V")));
    Tbr_Editar->addSeparator();
    Act_Localizar = acao(Tbr_Editar, "Act_Localizar", QStringLiteral("Localizar"), QKeySequence(QStringLiteral("Ctrl+F")));
    Act_Substituir = acao(Tbr_Editar, "Act_Substituir", QStringLiteral("Substituir"), QKeySequence(Qt::Key_F8));
    Act_SelecionarTudo = acao(Tbr_Editar, "Act_SelecionarTudo", QStringLiteral("Selecionar &Tudo"), QKeySequence(QStringLiteral("Ctrl+A")));
    Act_Excluir = acao(Tbr_Editar, "Act_Excluir", QStringLiteral("&Excluir"), QKeySequence(Qt::Key_Delete));
    Tbr_Editar->addSeparator();
    Act_Hora = acao(Tbr_Editar, "Act_Hora", QStringLiteral("&Hora"), QKeySequence(QStringLiteral("Ctrl+H")));
    Act_Data = acao(Tbr_Editar, "Act_Data", QStringLiteral("&Data"), QKeySequence(QStringLiteral("Ctrl+D")));
    Act_DataExtenso = acao(Tbr_Editar, "Act_DataExtenso", QStringLiteral("Data por extenso"));
    // Two-line button captions keep the whole bar inside the window.
    Act_SelecionarTudo->setIconText(QStringLiteral("Selecionar\nTudo"));
    Act_DataExtenso->setIconText(QStringLiteral("Data por\nextenso"));
    icone(Act_Desfazer, QStyle::SP_ArrowBack);
    icone(Act_Refazer, QStyle::SP_ArrowForward);
    icone(Act_Localizar, QStyle::SP_FileDialogContentsView);
    icone(Act_Excluir, QStyle::SP_TrashIcon);

    Tbr_Formatar = barra("Tbr_Formatar", QStringLiteral("Formatar"));
    Act_Fonte = acao(Tbr_Formatar, "Act_Fonte", QStringLiteral("&Fonte"));
    Act_Cor = acao(Tbr_Formatar, "Act_Cor", QStringLiteral("Cor"));
    Act_Negrito = acao(Tbr_Formatar, "Act_Negrito", QStringLiteral("Negrito"), QKeySequence(QStringLiteral("Ctrl+B")));
    Act_Italico = acao(Tbr_Formatar, "Act_Italico", QStringLiteral("Itálico"), QKeySequence(QStringLiteral("Ctrl+I")));
    Act_Sublinhado = acao(Tbr_Formatar, "Act_Sublinhado", QStringLiteral("Sublinhado"), QKeySequence(QStringLiteral("Ctrl+U")));
    Act_Maiuscula = acao(Tbr_Formatar, "Act_Maiuscula", QStringLiteral("&Maiúscula"));
    Act_Minuscula = acao(Tbr_Formatar, "Act_Minuscula", QStringLiteral("M&inúscula"));
    Act_Esquerdo = acao(Tbr_Formatar, "Act_Esquerdo", QStringLiteral("Esquerdo"));
    Act_Centralizar = acao(Tbr_Formatar, "Act_Centralizar", QStringLiteral("Centralizar"));
    Act_Direito = acao(Tbr_Formatar, "Act_Direito", QStringLiteral("Direito"));
    // Checkable actions emit triggered with their new checked state, and the lambdas below use
    // that bool.
    for (QAction *a : {Act_Negrito, Act_Italico, Act_Sublinhado, Act_Esquerdo, Act_Centralizar, Act_Direito})
        a->setCheckable(true);

    connect(Act_Novo, &QAction::triggered, this, &TFrm_Editor::Novo);
    connect(Act_Abrir, &QAction::triggered, this, &TFrm_Editor::Abrir);
    // The lambda drops the bool result of Salvar, which only PerguntaSalvar needs.
    connect(Act_Salvar, &QAction::triggered, this, [this] { Salvar(); });
    connect(Act_Imprimir, &QAction::triggered, this, &TFrm_Editor::Imprimir);
    connect(Act_Exportar, &QAction::triggered, this, &TFrm_Editor::Exportar);
    connect(Act_Sair, &QAction::triggered, this, &QDialog::close);
    connect(Act_Desfazer, &QAction::triggered, RichEdit, &QTextEdit::undo);
    connect(Act_Refazer, &QAction::triggered, RichEdit, &QTextEdit::redo);
    connect(Act_Recortar, &QAction::triggered, RichEdit, &QTextEdit::cut);
    connect(Act_Copiar, &QAction::triggered, RichEdit, &QTextEdit::copy);
    connect(Act_Colar, &QAction::triggered, this, [this] { PasteGuard::paste(RichEdit); });
    connect(Act_SelecionarTudo, &QAction::triggered, RichEdit, &QTextEdit::selectAll);
    // This deletes only the selection; with nothing selected the text is left as it is.
    connect(Act_Excluir, &QAction::triggered, this, [this] { RichEdit->textCursor().removeSelectedText(); });
    connect(Act_Localizar, &QAction::triggered, this, &TFrm_Editor::Localizar);
    connect(Act_Substituir, &QAction::triggered, this, &TFrm_Editor::Substituir);
    // The date is inserted on its own new line in the short format of the current locale.
    connect(Act_Data, &QAction::triggered, this, [this] { InserirLinha(QLocale().toString(Clock::today(), QLocale::ShortFormat)); });
    connect(Act_Hora, &QAction::triggered, this, [this] {
        // The long time format without the zone, which a time of day does not carry.
        QString formato = QLocale().timeFormat(QLocale::LongFormat);
        formato.remove(QLatin1Char('t'));
        InserirLinha(QLocale().toString(Clock::now().time(), formato.trimmed()));
    });
    connect(Act_DataExtenso, &QAction::triggered, this, [this] { InserirLinha(TFrm_DtHora::DataPorExtenso(Clock::today())); });
    connect(Act_Fonte, &QAction::triggered, this, &TFrm_Editor::Fonte);
    connect(Act_Cor, &QAction::triggered, this, &TFrm_Editor::Cor);
    connect(Act_Negrito, &QAction::triggered, this, [this](bool on) { RichEdit->setFontWeight(on ? QFont::Bold : QFont::Normal); });
    connect(Act_Italico, &QAction::triggered, this, [this](bool on) { RichEdit->setFontItalic(on); });
    connect(Act_Sublinhado, &QAction::triggered, this, [this](bool on) { RichEdit->setFontUnderline(on); });
    connect(Act_Maiuscula, &QAction::triggered, this, [this] { MudarCaixa(true); });
    connect(Act_Minuscula, &QAction::triggered, this, [this] { MudarCaixa(false); });
    connect(Act_Esquerdo, &QAction::triggered, this, [this](bool on) { alinhar(Qt::AlignLeft, on); });
    connect(Act_Centralizar, &QAction::triggered, this, [this](bool on) { alinhar(Qt::AlignHCenter, on); });
    connect(Act_Direito, &QAction::triggered, this, [this](bool on) { alinhar(Qt::AlignRight, on); });
}

// An untitled text shows "Sem título.rtf"; a saved one shows its file name without the folder.
QString TFrm_Editor::NomeDocumento() const { return FileName.isEmpty() ? SemTitulo : QFileInfo(FileName).fileName(); }

void TFrm_Editor::setCaption() { setWindowTitle(NomeDocumento()); }

void TFrm_Editor::AtualizaStatus()
{
    const QTextCursor c = RichEdit->textCursor();
    // blockNumber and positionInBlock count from zero, so a caret at the start of the text shows "
    // Linha:   1 " and " Posição:   1 ", padded to three digits.
    Pnl_Linha->setText(QString::asprintf(" Linha: %3d ", c.blockNumber() + 1));
    Pnl_Posicao->setText(QString::asprintf(" Posição: %3d ", c.positionInBlock() + 1));
}

void TFrm_Editor::keyReleaseEvent(QKeyEvent *event)
{
    // After the base handling, the labels are refreshed on each key release.
    QDialog::keyReleaseEvent(event);
    AtualizaStatus();
}

bool TFrm_Editor::PerguntaSalvar()
{
    // Returns true when the caller may discard the text: it is unchanged, the user chose No, or
    // the save succeeded.
    if (!Modificou)
        return true;
    const int r = DialogLayer::instance().message(
        QApplication::applicationDisplayName(),
        QStringLiteral("Deseja salvar as alterações feita em \"") + NomeDocumento() + QStringLiteral("\"?"),
        DialogLayer::Icon::Question, DialogLayer::Yes | DialogLayer::No | DialogLayer::Cancel, DialogLayer::Yes);
    // If Salvar returns false because the Save dialog was cancelled, the caller stops as for
    // Cancel.
    if (r == DialogLayer::Yes)
        return Salvar();
    // Cancel, or any answer other than Yes or No, returns false.
    return r == DialogLayer::No;
}

void TFrm_Editor::reject()
{
    // The close box, "Sair" and Esc all end here.
    if (PerguntaSalvar())
        QDialog::reject();
}

void TFrm_Editor::Novo()
{
    // Clearing first fires contentsChanged, which sets Modificou; the flag is reset only after
    // that, so the blank text counts as unchanged.
    if (!PerguntaSalvar())
        return;
    RichEdit->clear();
    FileName.clear();
    Modificou = false;
    setCaption();
    AtualizaStatus();
}

void TFrm_Editor::Abrir()
{
    if (!PerguntaSalvar())
        return;
    // An empty result means the dialog was cancelled, and the current text stays.
    const QString arquivo = DialogLayer::instance().openFileName(QStringLiteral("Abrir"), QFileInfo(FileName).path(), FiltroRtf);
    if (!arquivo.isEmpty())
        carregar(arquivo);
}

void TFrm_Editor::carregar(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    const QByteArray conteudo = f.readAll();
    Rtf::read(conteudo, *RichEdit->document());
    // The undo history is cleared, so Undo cannot return to the text that was open before.
    RichEdit->document()->clearUndoRedoStacks();
    RichEdit->moveCursor(QTextCursor::Start);
    // Rtf::read changed the document and set Modificou, so the flag is cleared after reading.
    Modificou = false;
    FileName = arquivo;
    setCaption();
    AtualizaStatus();
}

void TFrm_Editor::gravar(const QString &arquivo, const QByteArray &conteudo)
{
    // Written beside and swapped in, so a failed write leaves the old file whole.
    QSaveFile f(arquivo);
    // If any step fails, commit is never reached and the target file is not replaced.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

bool TFrm_Editor::Salvar()
{
    // A named text is written to its file with no dialog; an error from gravar propagates and
    // leaves Modificou set.
    if (!FileName.isEmpty()) {
        gravar(FileName, Rtf::write(*RichEdit->document()));
        Modificou = false;
        return true;
    }
    // Returns false only when the user cancels the file dialog.
    QString arquivo = DialogLayer::instance().saveFileName(QStringLiteral("Salvar Como"), QString(), FiltroRtf);
    if (arquivo.isEmpty())
        return false;
    arquivo = comExtensao(arquivo, QStringLiteral("RTF"));
    gravar(arquivo, Rtf::write(*RichEdit->document()));
    FileName = arquivo;
    setCaption();
    Modificou = false;
    return true;
}

void TFrm_Editor::Exportar()
{
    // The suggestion drops the folder's file extension, so "/docs/ata.rtf" suggests "/docs/ata"
    // and comExtensao then adds ".TXT".
    const QString sugestao = FileName.isEmpty() ? QString() : QFileInfo(FileName).path() + QLatin1Char('/') + QFileInfo(FileName).completeBaseName();
    QString arquivo = DialogLayer::instance().saveFileName(QStringLiteral("Exportar como Txt"), sugestao, FiltroTxt);
    if (arquivo.isEmpty())
        return;
    arquivo = comExtensao(arquivo, QStringLiteral("TXT"));
    QByteArray linhas;
    // Only the plain text goes out, in UTF-8. Each paragraph is written with '\n' after it, so "a"
    // and "b" become "a\nb\n". FileName, Modificou and the caption are left as they are.
    for (const QString &linha : RichEdit->document()->toPlainText().split(QLatin1Char('\n')))
        linhas += linha.toUtf8() + '\n';
    gravar(arquivo, linhas);
}

void TFrm_Editor::Imprimir()
{
    // An empty document is not printed, and no message is shown.
    if (RichEdit->document()->isEmpty())
        return;
    ImprimirTexto(*RichEdit->document(), FileName, QStringLiteral("Não foi possível imprimir o texto."), this);
}

void TFrm_Editor::Localizar()
{
    QTextCursor c = RichEdit->textCursor();
    // Dropping the selection makes the first search start at the caret instead of after the
    // selected text.
    c.clearSelection();
    RichEdit->setTextCursor(c);
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TFrm_Editor::Substituir()
{
    // Dropping the selection means the first Replace press only finds a match, because
    // selecaoIgual sees no selection.
    QTextCursor c = RichEdit->textCursor();
    c.clearSelection();
    RichEdit->setTextCursor(c);
    ReplaceDialog->show();
    ReplaceDialog->raise();
    ReplaceDialog->activateWindow();
}

namespace {
QTextDocument::FindFlags opcoes(const FindReplaceDialog *d)
{
    // With neither option set, the search ignores case and matches inside longer words.
    QTextDocument::FindFlags f;
    if (d->matchCase())
        f |= QTextDocument::FindCaseSensitively;
    if (d->wholeWord())
        f |= QTextDocument::FindWholeWords;
    return f;
}
} // namespace

bool TFrm_Editor::procurar(FindReplaceDialog *dialogo, bool focar)
{
    BusyCursor espera;
    // Forward from the end of the selection to the end of the text.
    const QTextCursor achado = RichEdit->document()->find(dialogo->findText(), RichEdit->textCursor(), opcoes(dialogo));
    // There is no wraparound, so a match before the caret is missed and the call returns false.
    if (achado.isNull())
        return false;
    // LocalizarProxima passes true so the match is seen highlighted; SubstituirTudo passes false
    // and keeps focus in the dialog.
    if (focar)
        RichEdit->setFocus();
    RichEdit->setTextCursor(achado);
    return true;
}

void TFrm_Editor::LocalizarProxima(FindReplaceDialog *dialogo)
{
    // An empty search text is ignored without a message.
    if (dialogo->findText().isEmpty())
        return;
    if (!procurar(dialogo, true))
        Dialogs::information(Informacao, NaoEncontrado);
}

bool TFrm_Editor::selecaoIgual(FindReplaceDialog *dialogo) const
{
    const QString selecao = RichEdit->textCursor().selectedText();
    // Whole-word is not checked here, only case. With match case off, a selected "Deus" equals a
    // sought "deus"; an empty selection never matches.
    return !selecao.isEmpty()
        && selecao.compare(dialogo->findText(), dialogo->matchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

void TFrm_Editor::SubstituirUm()
{
    if (ReplaceDialog->findText().isEmpty())
        return;
    // The selection is replaced only when it is the sought text, normally left selected by the
    // previous find. The search then moves on to the next match.
    if (selecaoIgual(ReplaceDialog))
        RichEdit->textCursor().insertText(ReplaceDialog->replaceText());
    LocalizarProxima(ReplaceDialog);
}

void TFrm_Editor::SubstituirTudo()
{
    // Replacing starts at the caret, not at the top of the text, so matches before the caret are
    // left as they are.
    if (ReplaceDialog->findText().isEmpty())
        return;
    const int posicao = RichEdit->textCursor().position();
    int total = 0;
    {
        BusyCursor espera;
        QTextCursor passo = RichEdit->textCursor();
        // Every replacement falls inside one edit block on the document, so a single Undo reverts
        // them all.
        passo.beginEditBlock();
        for (;;) {
            if (selecaoIgual(ReplaceDialog)) {
                QTextCursor c = RichEdit->textCursor();
                c.insertText(ReplaceDialog->replaceText());
                // The caret is placed after the inserted text, which is where the next procurar
                // starts.
                RichEdit->setTextCursor(c);
                ++total;
            }
            // Onward from the end of the replacement, so a replacement holding the word is not met again.
            if (!procurar(ReplaceDialog, false))
                break;
        }
        passo.endEditBlock();
    }
    if (total > 0) {
        QTextCursor c = RichEdit->textCursor();
        // characterCount includes the final paragraph separator, so its value minus one is the
        // last valid position. For example, a caret at 80 in a text that shrank to 40 characters
        // moves to 39.
        c.setPosition(qMin(posicao, RichEdit->document()->characterCount() - 1));
        RichEdit->setTextCursor(c);
        Dialogs::information(Informacao, QStringLiteral("Substituido %1 ocorrências.").arg(total));
    } else {
        Dialogs::information(Informacao, NaoEncontrado);
    }
}

void TFrm_Editor::Fonte()
{
    // Properties the current format leaves unset are taken from the document's default font, so
    // the dialog opens on the font actually shown.
    QFontDialog dialogo(RichEdit->currentCharFormat().font().resolve(RichEdit->document()->defaultFont()), this);
    if (DialogLayer::instance().exec(&dialogo) != QDialog::Accepted)
        return;
    QTextCharFormat f;
    f.setFont(dialogo.currentFont());
    // Merging changes only the font properties, of the selection or, with no selection, of the
    // text typed next.
    RichEdit->mergeCurrentCharFormat(f);
}

void TFrm_Editor::Cor()
{
    QColorDialog dialogo(RichEdit->textColor(), this);
    if (DialogLayer::instance().exec(&dialogo) != QDialog::Accepted)
        return;
    // Applies to the selection, or to the text typed next when nothing is selected.
    RichEdit->setTextColor(dialogo.currentColor());
}

void TFrm_Editor::MudarCaixa(bool maiuscula)
{
    // Piece by piece in its own format, so the bold, colours and fonts of the text stay where they were.
    QTextDocument *doc = RichEdit->document();
    // The change covers the whole document, not just the selection. Fragments are gathered first
    // because editing while walking the blocks would change what is being walked.
    QList<QTextFragment> pedacos;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            pedacos << it.fragment();
    QTextCursor c(doc);
    c.beginEditBlock();
    // Going from last to first keeps the stored positions of earlier fragments valid even when a
    // case change alters the length, as uppercase "ß" becoming "SS".
    for (auto it = pedacos.crbegin(); it != pedacos.crend(); ++it) {
        const QString texto = it->text();
        const QString novo = maiuscula ? texto.toUpper() : texto.toLower();
        // Unchanged fragments are skipped, so text already in the requested case produces no edit.
        if (novo == texto)
            continue;
        c.setPosition(it->position());
        c.setPosition(it->position() + it->length(), QTextCursor::KeepAnchor);
        c.insertText(novo, it->charFormat());
    }
    // The whole change is one undo step.
    c.endEditBlock();
}

void TFrm_Editor::InserirLinha(const QString &texto)
{
    QTextCursor c = RichEdit->textCursor();
    // Any selection is kept in the text; the new line always goes after the caret's whole
    // paragraph.
    c.clearSelection();
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertBlock();
    c.insertText(texto);
    // The caret is left at the end of the inserted text.
    RichEdit->setTextCursor(c);
}

void TFrm_Editor::acompanharFormato()
{
    const QTextCharFormat f = RichEdit->currentCharFormat();
    // Weights heavier than Bold also show the button as checked.
    Act_Negrito->setChecked(f.fontWeight() >= QFont::Bold);
    Act_Italico->setChecked(f.fontItalic());
    Act_Sublinhado->setChecked(f.fontUnderline());
    const Qt::Alignment a = RichEdit->alignment() & Qt::AlignHorizontal_Mask;
    Act_Centralizar->setChecked(a & Qt::AlignHCenter);
    // Right is shown only when the alignment is not also centred.
    Act_Direito->setChecked((a & Qt::AlignRight) && !(a & Qt::AlignHCenter));
    // Left is shown when none of the other flags is set; justified text therefore leaves all three
    // buttons unchecked.
    Act_Esquerdo->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    AtualizaStatus();
}

void TFrm_Editor::alinhar(Qt::Alignment alinhamento, bool marcado)
{
    // Unchecking an alignment button falls back to left. For example, clicking a checked Direito
    // passes false, applies AlignLeft, and acompanharFormato then checks Esquerdo and unchecks
    // Direito.
    RichEdit->setAlignment(marcado ? alinhamento : Qt::AlignLeft);
    acompanharFormato();
}
