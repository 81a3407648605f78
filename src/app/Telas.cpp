#include "app/Telas.h"

#include "core/RecordScreen.h"
#include "core/Unt__ImagenAjuda.h"
#include "finance/Unt_GrafMembro.h"
#include "login/RegistroTelas.h"

void registrarTelas()
{
    RegistroTelas::registrar(QStringLiteral("Act_CresMembro"), [](const AberturaTela &a) {
        auto *tela = new TFrm_GrafMembro(a.owner);
        tela->pAno = a.pAno;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_Ajuda"), [](const AberturaTela &a) {
        const ScreenLogin &login = RecordScreen::login();
        return new TFrm_ImagenAjuda(login.Skin_Uso, login.UsaSkin, a.owner);
    });
}
