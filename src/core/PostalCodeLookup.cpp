/*
 * Pops up a one-item menu at the mouse pointer, asks for an eight-digit postal code and looks it
 * up through TEndereco. It then writes the street, district, city, state and code into the current
 * row of the target dataset. PostalCodeTarget holds the getter for that dataset and the five
 * column names; prefixed derives all five names from one prefix. The code last entered is kept in
 * NumeroCep, so the next prompt starts from it.
 */
#include "core/PostalCodeLookup.h"
#include "core/ApeErro.h"
#include "core/Cls_Cep.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <QAction>
#include <QCursor>
#include <QInputDialog>
#include <QMenu>

// Every column name is rebuilt from the prefix, replacing the defaults: prefix "F_" gives
// F_ENDERECO, F_BAIRRO, F_CIDADE, F_ESTADO and F_CEP, and an empty prefix gives back the plain
// names.
PostalCodeTarget PostalCodeTarget::prefixed(std::function<Dataset *()> dataset, const QString &prefix)
{
    PostalCodeTarget t;
    t.dataset = std::move(dataset);
    t.street = prefix + QStringLiteral("ENDERECO");
    t.district = prefix + QStringLiteral("BAIRRO");
    t.city = prefix + QStringLiteral("CIDADE");
    t.state = prefix + QStringLiteral("ESTADO");
    t.code = prefix + QStringLiteral("CEP");
    return t;
}

PostalCodeLookup::PostalCodeLookup(QWidget *screen, PostalCodeTarget target)
    : QObject(screen), m_screen(screen), m_target(std::move(target))
{
    // The menu is parented to the screen, so Qt destroys it with the screen.
    Pmn_Cep = new QMenu(screen);
    Pmn_Cep->setObjectName(QStringLiteral("Pmn_Cep"));
    PmnBNet = Pmn_Cep->addAction(QStringLiteral("Buscar na Internet"));
    PmnBNet->setObjectName(QStringLiteral("PmnBNet"));
    // Exceptions thrown by the lookup, other than the SilentAbort caught inside it, go to
    // ErrorReport::guarded rather than out of the signal.
    connect(PmnBNet, &QAction::triggered, this, [this] { ErrorReport::guarded([this] { PmnBNetClick(); }); });
}

void PostalCodeLookup::Btn_CepClick() { Pmn_Cep->popup(QCursor::pos()); }

void PostalCodeLookup::PmnBNetClick()
{
    QInputDialog box(m_screen);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(QStringLiteral("Busca de endereço"));
    box.setLabelText(QStringLiteral("Informe o Cep:"));
    box.setTextValue(NumeroCep);
    // A cancelled prompt returns before NumeroCep is touched, so the earlier code is offered
    // again.
    if (DialogLayer::instance().exec(&box) != QDialog::Accepted)
        return;
    // The text is stored before it is checked, so a rejected entry comes back in the next prompt
    // for correction.
    NumeroCep = box.textValue();
    // The length counts characters, so "12345-678" fails here, and "1234-567" passes here but
    // fails the digit check below.
    if (NumeroCep.size() != 8) {
        Dialogs::information(QStringLiteral("Atenção"), QStringLiteral("O Cep informado Não contem 8 números"));
        return;
    }
    for (const QChar c : std::as_const(NumeroCep))
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            Dialogs::information(QStringLiteral("Atenção"), QStringLiteral("Por favor informe somente os 8 números"));
            return;
        }
    // A target without a dataset getter counts the same as having no row, and the method ends
    // without a message.
    Dataset *ds = m_target.dataset ? m_target.dataset() : nullptr;
    if (!ds || !ds->isEditing())
        return; // the button only shows while the row is being edited
    try {
        // The whole answer is in hand before anything is written: a failure leaves the row as typed.
        const TEndereco endereco(NumeroCep);
        // The code column is written last, after the four address columns that the lookup filled
        // in.
        ds->setValue(m_target.street, endereco.Logradouro());
        ds->setValue(m_target.district, endereco.Bairro());
        ds->setValue(m_target.city, endereco.Cidade());
        ds->setValue(m_target.state, endereco.UF());
        ds->setValue(m_target.code, NumeroCep);
    } catch (const SilentAbort &) {
        // The lookup has shown its warning; the row keeps what was typed.
    }
}
