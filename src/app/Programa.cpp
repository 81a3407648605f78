#include "app/Programa.h"

#include "app/ScreenCatalog.h"
#include "core/ApeErro.h"
#include "core/Aplicacao.h"
#include "core/Instalacao.h"
#include "admin/Unt_CadIgreja.h"
#include "admin/Unt_ConfigurarBD.h"
#include "admin/Unt_Login.h"
#include "app/Unt_Principal.h"
#include "platform/db/Dataset.h"
#include "platform/os/Paths.h"
#include "platform/os/StopSignals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OnScreen.h"

#include <QCoreApplication>
#include <QWidget>
#include <dlfcn.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

QWidget *criarPrincipal(TFrm_Login &login)
{
    auto *w = new TFrm_Principal(login);
    w->setTextoUsuario(login.textoUsuario());
    w->setCaptionRibbon(login.tituloPrincipal());
    w->setPapelParede(login.papelParede());
    return w;
}

// A logout or a shutdown ends the run as Sair does, whatever is in front: the edits in progress are dropped
// unsaved, every window's loop is left as if closed unanswered, and the windows go with their databases once
// the run is back in executar.
bool sinalOuvido = false;
void encerrarPorSinal()
{
    sinalOuvido = true;
    DialogLayer::setEnding();
    Dataset::cancelEveryEdit();
    QCoreApplication::exit(0);
}

} // namespace

int Programa::executar(int argc, char **argv, const std::function<void()> &aoIniciar)
{
    // A window program reads nothing from its standard input: whatever asks there (a library, a program it
    // starts) finds it at its end rather than waiting on the terminal or the pipe it was started from.
    if (const int nada = ::open("/dev/null", O_RDONLY); nada > STDIN_FILENO) {
        ::dup2(nada, STDIN_FILENO);
        ::close(nada);
    }
    StopSignals::install();
    // The system's font configuration is read while the application connects to the display: the first text of
    // any window waits for it, and reading it takes about as long as the connection. The font library, which Qt
    // loaded with the program, guards its own start against a second caller.
    std::thread fontes([] {
        if (const auto iniciar = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "FcInit")))
            iniciar();
    });
    Aplicacao app(argc, argv);
    fontes.join();
    QApplication::setApplicationName(QStringLiteral("Zambrelinora"));
    Paths::prepareEngineLockFolder();
    StopSignals::watch(&app, encerrarPorSinal);
    if (aoIniciar)
        aoIniciar();
    try {
        // A new installation asks the administrator's password and the first church before anything opens.
        if (!Instalacao::garantirInstalacao() || sinalOuvido)
            return 0;
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
        return 1;
    }

    TFrm_Login login;
    login.criarPrincipal = criarPrincipal;
    login.abrirCadIgreja = abrirCadIgreja;
    login.abrirConfigurarBD = abrirConfigurarBD;
    // The window shows first; the screens' catalogue, the engine and the lists come just after, before the
    // user can press a key.
    login.show();
    OnScreen::waitFor(login, 2000);
    ScreenCatalog::registerScreens();
    const bool criada = login.FormCreate();
    // A signal heard before the loop runs finds no loop to leave.
    if (sinalOuvido)
        return 0;
    if (!criada)
        return 1;
    return app.exec();
}
