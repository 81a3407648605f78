#pragma once
// Where the media files of a church live and how they are placed and removed: copies go into the Fotos and
// Videos of the church's folder on this computer (Instalacao::pastaLocalDoBanco), are written under a
// temporary name and renamed into place before their row is stored, never replace a file, and are deleted
// only inside the church folder and only when no other row of any media table names them.
#include <QString>
#include <QStringList>

class Connection;

namespace MediaFiles {

// The church's folder on this computer (Instalacao::pastaLocalDoBanco of its database), with a trailing
// separator.
QString pastaIgreja(Connection *igreja);
// The church folder's Fotos/ or Videos/ (an attempt is made to create it when missing), with a trailing
// separator.
QString pasta(Connection *igreja, const QString &nome);
// Makes a folder of the church folder (pasta's result, or DocsTit/) when missing, with this user's rights and
// readable by this user only; when it cannot, raises an Error in Portuguese that names it, followed by
// `consequencia` ("A Foto não foi incluída.").
void exigirPasta(const QString &pasta, const QString &consequencia = {});

// The file a row names: the folder (the church's Fotos/ or Videos/) + IDENTIFICA + EXTENSAO. Empty when the
// name or extension is missing or could lead out of the folder (a separator, "..", a drive). The row's
// CAMINHO is not used: it is where the file was when the row was added, maybe on another machine.
QString arquivo(const QString &pasta, const QString &identifica, const QString &extensao);

// The extension a new row gets for the file `origem`: its own ("." + suffix) when a row naming it finds the
// file again (no blank at its ends, no separator, drive or "..", within the column's ten characters);
// otherwise "." + `formato` (the picture's format read from its content) when given; empty when neither.
QString extensaoNova(const QString &origem, const QString &formato = {});

// Every table of the system whose rows name a photo (or video) file.
const QStringList &tabelasFotos();
const QStringList &tabelasVideos();

// Copies source to a temporary name beside destino; the temporary path, or an empty text on failure.
QString copiarTemporario(const QString &origem, const QString &destino);
// Renames the temporary copy to its final name; false (and the copy removed) when it cannot, such as when
// a file of that name already exists.
bool efetivar(const QString &temporario, const QString &destino);
// Same, replacing in one step a file of that name that no row names (left by an add cut short or a delete
// that could not remove it).
bool substituir(const QString &temporario, const QString &destino);
// Removes the temporary copies an interrupted add left in the folder. A copy written to within the last
// hour is left alone: another open program may still be adding it.
void limparParciais(const QString &pasta);

// Whether a row other than (tabela, chave = valorChave) among the tables names this file (by IDENTIFICA and
// EXTENSAO: the folder is the same for all of them).
bool compartilhado(Connection *igreja, const QStringList &tabelas, const QString &tabela, const QString &chave,
                   const QString &valorChave, const QString &identifica, const QString &extensao);
// Deletes the file when it lies inside the church folder; false when it was left in place.
bool apagarDentroDaIgreja(Connection *igreja, const QString &arquivo);

} // namespace MediaFiles
