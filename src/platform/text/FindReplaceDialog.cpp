/*
 * Builds one dialog for both find and replace: the mode decides the title, the object name and
 * whether the replacement row and the two replace buttons are shown. The buttons only emit
 * findNext, replace and replaceAll; whoever receives them reads the search through the accessors,
 * which query the widgets each time.
 */
#include "platform/text/FindReplaceDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FindReplaceDialog::FindReplaceDialog(Mode mode, QWidget *parent) : QDialog(parent), m_mode(mode)
{
    const bool substituir = mode == Mode::Replace;
    setObjectName(substituir ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(substituir ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    // Non-modal, so the editor stays usable while the dialog is open.
    setModal(false);

    auto *campos = new QFormLayout;
    Edt_Localizar = new QLineEdit(this);
    Edt_Localizar->setObjectName(QStringLiteral("Edt_Localizar"));
    campos->addRow(QStringLiteral("&Localizar:"), Edt_Localizar);
    // Created in both modes and only hidden in Find mode, so replaceText and setReplaceText work
    // whatever the mode.
    Edt_Substituir = new QLineEdit(this);
    Edt_Substituir->setObjectName(QStringLiteral("Edt_Substituir"));
    if (substituir)
        campos->addRow(QStringLiteral("Substituir &por:"), Edt_Substituir);
    else
        Edt_Substituir->hide();
    Chk_PalavraInteira = new QCheckBox(QStringLiteral("Somente palavras &inteiras"), this);
    Chk_Maiusculas = new QCheckBox(QStringLiteral("&Diferenciar maiúsculas e minúsculas"), this);
    campos->addRow(Chk_PalavraInteira);
    campos->addRow(Chk_Maiusculas);

    auto *botoes = new QVBoxLayout;
    Btn_Localizar = new QPushButton(QStringLiteral("Localizar &Próxima"), this);
    // Enter in a field presses this button.
    Btn_Localizar->setDefault(true);
    Btn_Substituir = new QPushButton(QStringLiteral("&Substituir"), this);
    Btn_SubstituirTudo = new QPushButton(QStringLiteral("Substituir &Tudo"), this);
    Btn_Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(Btn_Localizar);
    botoes->addWidget(Btn_Substituir);
    botoes->addWidget(Btn_SubstituirTudo);
    botoes->addWidget(Btn_Cancelar);
    botoes->addStretch();
    // In Find mode the replace buttons still exist, only hidden, and are still enabled and
    // disabled with the find text.
    Btn_Substituir->setVisible(substituir);
    Btn_SubstituirTudo->setVisible(substituir);

    auto *raiz = new QHBoxLayout(this);
    raiz->addLayout(campos, 1);
    raiz->addLayout(botoes);

    // Nothing to look for, nothing to do.
    const auto habilita = [this] {
        const bool ha = !Edt_Localizar->text().isEmpty();
        Btn_Localizar->setEnabled(ha);
        Btn_Substituir->setEnabled(ha);
        Btn_SubstituirTudo->setEnabled(ha);
    };
    connect(Edt_Localizar, &QLineEdit::textChanged, this, habilita);
    // Run once so the buttons start disabled while the find field is empty.
    habilita();
    // The dialog does not search; each button only emits its signal.
    connect(Btn_Localizar, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(Btn_Substituir, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(Btn_SubstituirTudo, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    // Without WA_DeleteOnClose, which this constructor does not set, close only hides the dialog,
    // so its fields keep their values for the next time it is shown.
    connect(Btn_Cancelar, &QPushButton::clicked, this, &QDialog::close);
}

// Each accessor reads or sets its widget directly; the dialog keeps no copy of the search.
QString FindReplaceDialog::findText() const { return Edt_Localizar->text(); }
void FindReplaceDialog::setFindText(const QString &text) { Edt_Localizar->setText(text); }
QString FindReplaceDialog::replaceText() const { return Edt_Substituir->text(); }
void FindReplaceDialog::setReplaceText(const QString &text) { Edt_Substituir->setText(text); }
bool FindReplaceDialog::matchCase() const { return Chk_Maiusculas->isChecked(); }
void FindReplaceDialog::setMatchCase(bool on) { Chk_Maiusculas->setChecked(on); }
bool FindReplaceDialog::wholeWord() const { return Chk_PalavraInteira->isChecked(); }
void FindReplaceDialog::setWholeWord(bool on) { Chk_PalavraInteira->setChecked(on); }
