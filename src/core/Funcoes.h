#pragma once
// The free routines every screen shares and the navigation ids through which one screen tells the next
// which record to open.
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class Dataset;
class DbError;
class QObject;
class QWidget;

// Navigation ids: the opener sets one before it creates the next screen, whose loader opens only that
// record; cleared after use.
extern QString SqlTexto;
extern QString IdMembro;
extern QString IdCulto;
extern QString IdAcampamento;
extern QString IdTitulo;
extern QString IdCampanha;
extern QString IdEncJovem;
extern QString IdEnCasal;
extern QString IdEvangelismo;
extern QString IdRetiro;
extern QString IdAcampa;
extern QString IdVigilia;
extern QString IdVisita;
extern QString IdEvento;
extern QString IdMisSocial;
extern QString IdCampo;

// Button state tags, kept in the dynamic property "tag" of a button or an action.
namespace ButtonTag {
constexpr const char *Property = "tag";
constexpr int EnabledBrowsing = 10; // enabled only while browsing
constexpr int VisibleEditing = 20;  // visible only while editing
constexpr int EnabledEditing = 30;  // enabled only while editing
constexpr int VisibleBrowsing = 40; // visible only while browsing
void set(QObject *buttonOrAction, int tag);
int of(const QObject *buttonOrAction); // 0 when untagged
} // namespace ButtonTag

// Switches the screen's buttons by their tags: Op true when browsing, false when editing. Acts on the active
// window; with a frame name, only on the buttons inside the child of that name, tags 10, 20 and 30. The
// screen's buttons are its push buttons and every button or action carrying a tag; buttons that belong to
// other widgets (navigators, tab bars, grids) and to child windows are left alone.
void fControlButtons(bool Op, const QString &Frame = {});
void fControlButtons(QWidget *form, bool Op, const QString &Frame = {});
// Read-only mode: hides every button of the active window; then shows the listed ones again.
void fInvisivelButtons();
void fInvisivelButtons(QWidget *form);
void fVisivelButtons(const QList<QObject *> &Botoes, const QList<bool> &Visivel);

// Trims Str, fills it on the left with zeros and keeps the rightmost Tam characters.
QString fZerosLeft(const QString &Str, quint16 Tam);

// The next code of a table: the greatest code ever issued for that key (or in the table) plus nInc, filled
// with zeros to the key column's declared width. Issued codes are remembered in CODIGOS_EMITIDOS of the
// query's database, so a deleted newest row does not give its code again and two PCs never get the same one;
// each is committed at once, also inside a running transaction. Closes the query; a code too wide is an error.
QString fCodDefault(Dataset *Qry, const QString &Chave, const QString &Tab, int nInc = 1, bool lZerosLeft = true);

// Further columns that hold codes of a key (an event's code in the finance registers and in CTSPAG): the
// seed of the key's issued-codes row passes them too, so a code whose row was deleted while others still
// name it is not given again.
void fCodSementes(const QString &Chave, const QString &Tab, const QList<std::pair<QString, QString>> &TabelasColunas);

// True for the engine's answers to two PCs writing the same row at once (update or lock conflict, lock
// time-out, the same new key): the loser may try again once the winner's transaction has ended.
bool isConcurrencyConflict(const DbError &e);

// Access level of a user on a screen code: 0 full, 1 read-only, 2 none (also when there is no row).
// The administrator "00000" always has 0. Qry_Rotina is a query on the configuration database.
int AcessarForm(Dataset *Qry_Rotina, const QString &CodUsuario, const QString &CodTela);

// Toggles the read-only flag of every field of the queries and of every plain line edit listed.
void SetCamposSetEstComp(const QList<Dataset *> &Qrys, const QList<QWidget *> &Componentes);

// The program's reversible text encoding (same length as the input). Passwords never go through it: they
// are stored as salted hashes (fSenhaHash).
QString fConverter(const QString &Senha, bool lUpperCase);
QString fDesConverter(const QString &Senha);

// Stored form of a program password (a salted slow hash) and its check. Letter case counts: the password is
// hashed exactly as typed.
QString fSenhaHash(const QString &Senha);
bool fSenhaConfere(const QString &Senha, const QString &Armazenada);

// The folder that holds the settings file, without a trailing separator.
QString fWindowsDirectory();

// Brazilian tax numbers. An empty text is valid; a text without digits is not. fValidCNPF accepts a valid
// CPF, or else a valid CNPJ; fValidCNPJ raises "Este CPF/CGC não é válido" for a number that is neither.
bool fValidCNPF(const QString &Numero);
bool fValidCNPJ(const QString &Numero);
// 11 digits as 000.000.000-00, 14 as 00.000.000/0000-00, any other count gives an empty text.
QString FormataCGCCPF(const QString &Numero);

// 1-based position of the first entry equal to Texto without regard to letter case; -1 when none.
int StrIndex(const QString &Texto, const QStringList &Lista);

// An amount in Brazilian Portuguese words, in reais and centavos, ending with a period.
QString fExtenso(Decimal Valor);
// 1 to 999 in words; 0 gives an empty text.
QString fExtInt999(int Valor);

// Elapsed time from DataIni to DataFim as "2 anos 3 meses 5 dias" (empty when no time passed).
QString CalculaIdade(const QDateTime &DataIni, const QDateTime &DataFim);

// Hands a saved file to the desktop; where no program is set for its type the user is told where it lies.
void AbreArquivoSalvo(const QString &arquivo);

// True when the member table has no row (so there is no member to pick). The query is left open.
bool ExisteMembro(Dataset *Qry);
