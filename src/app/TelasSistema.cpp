/*
 * Registers the maintenance-script, backup, restore, support and about windows under their action
 * names. Every factory except the support one reads the login window Frm_Login for its connection,
 * user, church or database folder, and returns null when Frm_Login is absent. Backup and restore
 * share telaBckRest and differ only in the Tipo they pass.
 */
#include "app/TelasSistema.h"

#include "app/RegistroTelas.h"
#include "admin/Unt_BckRest.h"
#include "admin/Unt_Login.h"
#include "app/Unt_Principal.h"
#include "admin/Unt_Script.h"
#include "admin/Unt_Suporte.h"

namespace {

TFrm_BckRest *telaBckRest(const AberturaTela &a, int Tipo)
{
    if (!Frm_Login)
        return nullptr;
    TFrm_BckRest *tela = criarBckRest(a.owner, Frm_Login->Conexao, Frm_Login->pastaBD(), Frm_Login->CDIGREJA, Tipo);
    // The warning comes up beside the window, once it is sure to open.
    if (tela)
        if (auto *principal = qobject_cast<TFrm_Principal *>(a.owner))
            principal->mostrarAjudaFixa(Tipo == 0 ? 3 : 4);
    return tela;
}

} // namespace

void registrarTelasSistema()
{
    RegistroTelas::registrar(QStringLiteral("Act_ManutBD"), [](const AberturaTela &a) -> QDialog * {
        if (!Frm_Login)
            return nullptr;
        return new TFrm_Script(Frm_Login->Conexao, Frm_Login->CodUsuario, a.owner);
    });
    RegistroTelas::registrar(QStringLiteral("Act_CopiaSeg"), [](const AberturaTela &a) -> QDialog * { return telaBckRest(a, 0); });
    RegistroTelas::registrar(QStringLiteral("Act_RestCopiaSegu"), [](const AberturaTela &a) -> QDialog * { return telaBckRest(a, 1); });
    RegistroTelas::registrar(QStringLiteral("Act_ContSuporte"), [](const AberturaTela &a) -> QDialog * { return new TFrm_Suporte(a.owner); });
    RegistroTelas::registrar(QStringLiteral("Act_SobreSis"), [](const AberturaTela &a) -> QDialog * {
        if (!Frm_Login)
            return nullptr;
        return new TFrm_Sobre(Frm_Login->Conexao, Frm_Login->CDIGREJA, a.owner);
    });
}
