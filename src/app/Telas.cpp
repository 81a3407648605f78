#include "app/Telas.h"

#include "core/RecordScreen.h"
#include "core/Unt__ImagenAjuda.h"
#include "finance/Unt_CtsPagar.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_GrafMembro.h"
#include "finance/Unt_Oferta.h"
#include "login/RegistroTelas.h"
#include "login/TelasParametro.h"
#include "login/TelasSistema.h"
#include "login/Unt_CadUsuario.h"
#include "login/Unt_DtHora.h"
#include "login/Unt_InfoSys.h"
#include "members/Unt_Contatos.h"
#include "members/Unt_Membros.h"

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
    RegistroTelas::registrar(QStringLiteral("Act_Contatos"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Contatos(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_Membros"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Membros(a.owner);
        tela->FormCreate();
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_DataHora"), [](const AberturaTela &a) { return new TFrm_DtHora(a.owner); });
    RegistroTelas::registrar(QStringLiteral("Act_InfoSys"), [](const AberturaTela &a) { return new TFrm_InfoSys(a.owner); });
    // Finance registers open with the access level the main window asked for.
    RegistroTelas::registrar(QStringLiteral("Act_Dizimos"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Dizimo(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_Ofertas"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Oferta(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_CtsPagar"), [](const AberturaTela &a) {
        auto *tela = new TFrm_CtsPagar(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    registrarCadUsuario();
    registrarTelasSistema();
    registrarTelasParametro();
}
