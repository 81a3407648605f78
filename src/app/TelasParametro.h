#pragma once
// The settings screen ("Act_Parametros", access code 600) and the voice settings window ("Act_UsoVoz",
// opened without the access check) under the main window's action names.
void registrarTelasParametro();
