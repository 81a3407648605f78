#include "login/TelasParametro.h"

#include "login/RegistroTelas.h"
#include "login/Unt_Parametro.h"
#include "login/Unt_UsoVoz.h"

void registrarTelasParametro()
{
    // Both access levels that let the main window open the settings screen allow every change.
    RegistroTelas::registrar(QStringLiteral("Act_Parametros"), [](const AberturaTela &a) -> QDialog * {
        return new TFrm_Parametro(a.owner);
    });
    RegistroTelas::registrar(QStringLiteral("Act_UsoVoz"), [](const AberturaTela &a) -> QDialog * {
        return new TFrm_UsoVoz(a.owner);
    });
}
