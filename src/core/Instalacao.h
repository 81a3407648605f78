#pragma once
// The files of an installation: the settings file, the database folder, the configuration database and the
// church databases, created from the schema scripts when missing.
#include <QString>
#include <QStringList>
#include <functional>

class TConexao;

namespace Instalacao {

// Database folder from the settings file ("Caminho do BD"), with a trailing separator; the default folder
// when the key is blank (and then written back, with the wallpaper default "Salmos").
QString caminhoBD();
QString arquivoConfiguracao(const QString &pasta);          // pasta + "ZAMBRE_CFG.FDB"
QString pastaIgreja(const QString &pasta, const QString &cdIgreja); // pasta + "Igreja" + code + "/"
QString arquivoIgreja(const QString &pasta, const QString &cdIgreja);
// The folder of this computer that holds the files a church keeps outside its database (Fotos, Videos,
// DocsTit, its backups), with a trailing separator: the church folder itself for a church on this computer;
// for a church on a Firebird server, whose folder is the server's, the church's folder in this computer's own
// database folder (Paths::defaultDatabaseFolder).
QString pastaLocalIgreja(const QString &pasta, const QString &cdIgreja);
// The same for the church database at `arquivoBanco` (arquivoIgreja of either kind of folder).
QString pastaLocalDoBanco(const QString &arquivoBanco);

// Schema scripts compiled into the program.
QString scriptConfiguracao();
QString scriptIgreja();

// Creates a database file from a script: it is built beside its name and takes it only when complete and on
// the disk, so a failure or a cut never leaves a half-made file under that name. `progresso` hears of each
// statement run (done, total).
void criarBanco(const QString &arquivo, const QString &script, const std::function<void(int, int)> &progresso = {});

// What the first start asks of whoever installs the program.
struct PrimeiroInicio
{
    QString senhaAdministrador;
    QString nomeIgreja; // empty: no church registered yet
};

// Checks the answers of the first start; returns the message to show, empty when they are good.
QString validarPrimeiroInicio(const PrimeiroInicio &respostas, const QString &confirmacao);

// What a first start makes, step by step, in the order criarInstalacao makes it (the church's steps only when a
// name is given).
QStringList etapasInstalacao(const PrimeiroInicio &respostas);
// Hears how far the installation is: the index of the step under way in etapasInstalacao, and the work done
// of the whole (a statement of a schema script is one unit).
using Progresso = std::function<void(int etapa, int feito, int total)>;

// True when `pasta` holds an installation: its configuration database is there, or a first start cut after
// its files were complete is put in place now. Otherwise what a first start cut earlier left is removed.
bool instalacaoPronta(const QString &pasta);

// Creates the configuration database (administrator password set as a salted hash) and, when a name is given,
// the first church "001" with its folder and database. All or nothing: on failure every file this call created
// is removed, and a cut leaves what the next start finishes or removes (instalacaoPronta). A church database
// already in the first church's folder is refused, never replaced.
void criarInstalacao(const QString &pasta, const PrimeiroInicio &respostas, const Progresso &progresso = {});

// On a new installation (no configuration database yet) asks the administrator's password and the first
// church's name through the dialog layer and creates both, in front of a window that shows each step as it is
// made (a new installation takes a while); false when the user gives up.
bool garantirInstalacao();

} // namespace Instalacao
