#pragma once
// The program's whole run, from the first start to the exit: shared by the program's entry and by the test that
// runs the program in a child process.
#include <functional>

namespace Programa {

// Builds the application, makes sure an installation exists, shows the login window and runs until the run
// ends; returns the exit code. `aoIniciar` runs once the application object exists, before anything is shown.
int executar(int argc, char **argv, const std::function<void()> &aoIniciar = {});

} // namespace Programa
