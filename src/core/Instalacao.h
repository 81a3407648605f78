#pragma once
// The files of an installation: the settings file, the database folder, the configuration database and the
// church databases, created from the schema scripts when missing.
#include <QString>

class TConexao;

namespace Instalacao {

// Database folder from the settings file ("Caminho do BD"), with a trailing separator; the default folder
// when the key is blank (and then written back, with the wallpaper default "Salmos").
QString caminhoBD();
QString arquivoConfiguracao(const QString &pasta);          // pasta + "ZAMBRE_CFG.FDB"
QString pastaIgreja(const QString &pasta, const QString &cdIgreja); // pasta + "Igreja" + code + "/"
QString arquivoIgreja(const QString &pasta, const QString &cdIgreja);

// Schema scripts compiled into the program.
QString scriptConfiguracao();
QString scriptIgreja();

// Creates a database file from a script; on any failure the half-made file is removed.
void criarBanco(const QString &arquivo, const QString &script);

} // namespace Instalacao
