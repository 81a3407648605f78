#pragma once
// The system screens of the main window (maintenance scripts, backup, restore, support, about) under their
// action names.
void registrarTelasSistema();
