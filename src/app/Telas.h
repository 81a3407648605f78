#pragma once
// Registers the screens of every subsystem under the main window's action names.
void registrarTelas();
