#include "app/Programa.h"

#include "app/ScreenCatalog.h"
#include "core/ApeErro.h"
#include "core/Aplicacao.h"
#include "core/Instalacao.h"
#include "admin/Unt_CadIgreja.h"
#include "admin/Unt_ConfigurarBD.h"
#include "admin/Unt_Login.h"
#include "app/Unt_Principal.h"
#include "platform/os/Paths.h"

#include <QWidget>

namespace {

QWidget *criarPrincipal(TFrm_Login &login)
{
    auto *w = new TFrm_Principal(login);
    w->setTextoUsuario(login.textoUsuario());
    w->setCaptionRibbon(login.tituloPrincipal());
    w->setPapelParede(login.papelParede());
    return w;
}

} // namespace

int Programa::executar(int argc, char **argv, const std::function<void()> &aoIniciar)
{
    Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zambrelinora"));
    Paths::prepareEngineLockFolder();
    if (aoIniciar)
        aoIniciar();
    try {
        // A new installation asks the administrator's password and the first church before anything opens.
        if (!Instalacao::garantirInstalacao())
            return 0;
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
        return 1;
    }

    TFrm_Login login;
    ScreenCatalog::registerScreens();
    login.criarPrincipal = criarPrincipal;
    login.abrirCadIgreja = abrirCadIgreja;
    login.abrirConfigurarBD = abrirConfigurarBD;
    if (!login.FormCreate())
        return 1;
    login.show();
    return app.exec();
}
