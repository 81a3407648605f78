/*
 * A non-modal notepad for one file. Carregar reads the file as Windows-1252 lines into the editor
 * and keeps the text in TextoAtual, Alterada compares the editor against that copy, and Salvar
 * writes the text back with CRLF line ends and updates the copy. ConfirmarSalvar and reject tie
 * these to closing: the window closes only when the text is unchanged, the user declines to save,
 * or the save succeeds. A custom context menu replaces the editor's own.
 */
#include "ministries/Unt_Notas.h"
#include "platform/Error.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PasteGuard.h"

#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

TFrm_Notas::TFrm_Notas(const QString &nome, const QString &arquivo, QWidget *parent)
    : QDialog(parent), ArquAtual(arquivo)
{
    setObjectName(QStringLiteral("Frm_Notas"));
    setWindowTitle(QStringLiteral("Notas de ") + nome);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(538, 506);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Mmo_Nota = new QPlainTextEdit(this);
    Mmo_Nota->setObjectName(QStringLiteral("Mmo_Nota"));
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(21);
    Mmo_Nota->setFont(fonte);
    Mmo_Nota->setStyleSheet(QStringLiteral("color: navy;"));
    Mmo_Nota->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    raiz->addWidget(Mmo_Nota);

    Pmn_Nota = new QMenu(this);
    Pmn_Nota->setObjectName(QStringLiteral("Pmn_Nota"));
    connect(Pmn_Nota->addAction(QStringLiteral("Desfazer")), &QAction::triggered, Mmo_Nota, &QPlainTextEdit::undo);
    connect(Pmn_Nota->addAction(QStringLiteral("Refazer")), &QAction::triggered, Mmo_Nota, &QPlainTextEdit::redo);
    connect(Pmn_Nota->addAction(QStringLiteral("Copiar")), &QAction::triggered, Mmo_Nota, &QPlainTextEdit::copy);
    connect(Pmn_Nota->addAction(QStringLiteral("Colar")), &QAction::triggered, this, [this] { PasteGuard::paste(Mmo_Nota); });
    connect(Pmn_Nota->addAction(QStringLiteral("Selecionar Tudo")), &QAction::triggered, Mmo_Nota,
            &QPlainTextEdit::selectAll);
    Mmo_Nota->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Mmo_Nota, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { Pmn_Nota->popup(Mmo_Nota->viewport()->mapToGlobal(p)); });
}

void TFrm_Notas::Carregar()
{
    QFile f(ArquAtual);
    // A missing file is not an error; the editor stays empty and the note starts new.
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(ArquAtual, f.errorString()));
        QStringList linhas;
        while (!f.atEnd()) {
            QByteArray linha = f.readLine();
            // Both LF and CRLF endings are stripped, so "abc\r\n" becomes "abc".
            while (linha.endsWith('\n') || linha.endsWith('\r'))
                linha.chop(1);
            linhas << Windows1252::decode(linha);
        }
        Mmo_Nota->setPlainText(linhas.join(QLatin1Char('\n')));
    }
    // The undo history is cleared so Desfazer cannot go back past the loaded text, and TextoAtual
    // is taken after the load so an untouched note is not Alterada.
    Mmo_Nota->document()->clearUndoRedoStacks();
    TextoAtual = Mmo_Nota->toPlainText();
}

bool TFrm_Notas::Alterada() const { return Mmo_Nota->toPlainText() != TextoAtual; }

void TFrm_Notas::Salvar()
{
    QByteArray conteudo;
    // Every line gets CRLF, the last too: "a\nb" is written as "a\r\nb\r\n", which Carregar reads
    // back as "a\nb".
    for (const QString &linha : Mmo_Nota->toPlainText().split(QLatin1Char('\n')))
        conteudo += Windows1252::encode(linha) + "\r\n";
    QSaveFile f(ArquAtual);
    // A short write or failed commit throws, and the uncommitted QSaveFile leaves the old file in
    // place.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(ArquAtual, f.errorString()));
    TextoAtual = Mmo_Nota->toPlainText();
}

bool TFrm_Notas::ConfirmarSalvar()
{
    if (!Alterada())
        return true;
    // Answering no still returns true, so the window closes without writing.
    if (!Dialogs::confirm(QStringLiteral("Salvar as Alterações"), QStringLiteral("Deseja Salvar as Alterações ?"), true))
        return true;
    try {
        Salvar();
    } catch (const Error &e) {
        // The window stays open with the text, so nothing typed is lost.
        Dialogs::warning(QStringLiteral("Contate o Suporte."), QStringLiteral("Erro em gravar a nota:\n") + e.text());
        return false;
    }
    return true;
}

void TFrm_Notas::reject()
{
    // The close box and Esc end here.
    if (!ConfirmarSalvar())
        return;
    // Changes the user chose not to save are dropped; the next opening reads the file again.
    TextoAtual = Mmo_Nota->toPlainText();
    QDialog::reject();
}
