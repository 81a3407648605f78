/*
 * Builds the help dialog: a read-only text box filled with a fixed help text, a button that speaks
 * that text through a TVoz made for the given voice number, a button that applies a chosen font to
 * the selected text, and a close button. The voice is released when the dialog finishes.
 */
#include "core/Unt_Ajuda.h"

#include "core/Cls_Ajuda.h"
#include "core/Cls_Voz.h"
#include "platform/ui/Dialogs.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

TFrm_Ajuda::TFrm_Ajuda(int VozUsar, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ajuda do Sistema"));
    resize(820, 620);
    Rch_Ajuda = new QTextEdit;
    Rch_Ajuda->setObjectName(QStringLiteral("Rch_Ajuda"));
    Rch_Ajuda->setReadOnly(true);
    Rch_Ajuda->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Rch_Ajuda->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    // Carriage returns in the stored text become line feeds, so the plain-text box breaks the
    // lines.
    Rch_Ajuda->setPlainText(QString(TAjuda::textoFixo(5)).replace(QChar(13), QChar('\n')));

    Btn_Ouvir = new QPushButton(QStringLiteral("Ouvir Dados"));
    Btn_Fonte = new QPushButton(QStringLiteral("Selecione o Texto e Mude a Fonte"));
    Btn_Sair = new QPushButton(QStringLiteral("Sair"));
    Btn_Ouvir->setObjectName(QStringLiteral("Btn_Ouvir"));
    Btn_Fonte->setObjectName(QStringLiteral("Btn_Fonte"));
    Btn_Sair->setObjectName(QStringLiteral("Btn_Sair"));
    connect(Btn_Ouvir, &QPushButton::clicked, this, &TFrm_Ajuda::Btn_OuvirClick);
    connect(Btn_Fonte, &QPushButton::clicked, this, &TFrm_Ajuda::Btn_FonteClick);
    connect(Btn_Sair, &QPushButton::clicked, this, &QDialog::close);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Btn_Ouvir);
    botoes->addWidget(Btn_Fonte);
    botoes->addStretch(1);
    botoes->addWidget(Btn_Sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Rch_Ajuda, 1);
    layout->addLayout(botoes);

    // Created last; done() releases it, after which Btn_OuvirClick does nothing.
    m_voz = std::make_unique<TVoz>(VozUsar);
}

TFrm_Ajuda::~TFrm_Ajuda() = default;

void TFrm_Ajuda::Btn_OuvirClick()
{
    if (m_voz)
        m_voz->Falar(Rch_Ajuda->toPlainText());
}

void TFrm_Ajuda::Btn_FonteClick()
{
    QTextCursor cursor = Rch_Ajuda->textCursor();
    QFontDialog dialogo(cursor.charFormat().font(), this);
    dialogo.setWindowTitle(QStringLiteral("Fonte"));
    // A cancelled font dialog or an empty selection changes nothing; otherwise the font is merged
    // only into the selected characters.
    if (DialogLayer::instance().exec(&dialogo) != QDialog::Accepted || !cursor.hasSelection())
        return;
    QTextCharFormat formato;
    formato.setFont(dialogo.currentFont());
    cursor.mergeCharFormat(formato);
}

// Sair, Escape, accept and reject all end here, so Destruir runs on the voice before it is reset.
void TFrm_Ajuda::done(int result)
{
    if (m_voz)
        m_voz->Destruir();
    m_voz.reset();
    QDialog::done(result);
}
