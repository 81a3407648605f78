#pragma once
// The application error handler: every failure that no screen catches ends here and is shown as one
// Portuguese message box, chosen by the error's text from an ordered table of fragments.
#include <QString>
#include <exception>

// Thrown to refuse a close, a key or a tab change without telling the user anything.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

namespace ApeErro {

struct Mensagem
{
    QString texto;
    QString titulo;
};

// The box an error text gives; the first matching row of the table wins. A text no row knows is shown
// upper-cased behind "Ocorreu o seguinte erro:" when it comes from the engine or a library, and as written
// when the program worded it for the user itself.
enum class Origem { Motor, Programa };
Mensagem mensagem(const QString &erro, Origem origem = Origem::Motor);
// The origin of a thrown error: the engine's status texts (a database error with its code) and anything
// that is not the program's own error type come from outside.
Origem origem(const std::exception &erro);

// Shows the box for an error (a silent abort shows nothing). Nothing is logged.
void ApeErroException(const std::exception &erro);
// Same, for something thrown that is not a std::exception.
void erroDesconhecido();

// Routes the failures that widgets report themselves into this handler.
void instalar();

} // namespace ApeErro
