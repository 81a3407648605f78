#include "app/TelasParametro.h"

#include "app/RegistroTelas.h"
#include "admin/Unt_Parametro.h"
#include "admin/Unt_UsoVoz.h"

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
