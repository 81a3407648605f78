/*
 * Asks for a password through a generic dialog and turns it into a hash and a hint for storage. In
 * insert mode the dialog has three lines: password, confirmation and hint. In change mode it has
 * four: current password, new password, confirmation and hint. The keypress hook filters what can
 * be typed. After the dialog is confirmed, the answers are read back by line position and checked
 * in order. The first failing check shows its warning and the call returns nothing, so the caller
 * stores a result only when every check passed.
 */
#include "admin/PedidoSenha.h"
#include "core/Cls_Dialogo.h"
#include "core/Funcoes.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString Atencao = QStringLiteral(" Atenção");

// Letters, digits and a few signs; everything else (the blank included) is dropped from a password.
bool teclaDeSenha(QChar c)
{
    // ASCII letters and digits are accepted by range, so accented letters fall through to the sign
    // list below and are dropped.
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
        (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    // The backspace character is in this list, so erasing still works while every other control
    // key is filtered out.
    return QStringLiteral("!#$%?@\b").contains(c);
}

} // namespace

std::optional<SenhaInformada> pedirSenha(Connection *configuracao, bool inserindo, const QString &hashAtual)
{
    TDialogo d;
    d.conexao = configuracao;
    d.categorias[0] = QStringLiteral("Senha");
    const QString senha = QStringLiteral("password"), texto = QStringLiteral("String");
    const QString cat = QStringLiteral("Senha");
    if (inserindo) {
        d.titulo = QStringLiteral("Inserir Senha");
        d.preencherLinhas(cat, {{QStringLiteral("Informe a Senha:"), senha, QStringLiteral("Informe a Senha")},
                                {QStringLiteral("Confirme a Senha:"), senha, QStringLiteral("Confirme a Senha")},
                                {QStringLiteral("Dica da Senha:"), texto, QStringLiteral("Dica da Senha")}});
    } else {
        d.titulo = QStringLiteral("Alterar Senha");
        d.preencherLinhas(cat, {{QStringLiteral("Senha Atual:"), senha, QStringLiteral("Informe a Senha Atual")},
                                {QStringLiteral("Nova Senha:"), senha, QStringLiteral("Informe a Nova Senha")},
                                {QStringLiteral("Confirme a Nova Senha:"), senha, QStringLiteral("Confirme a Nova Senha")},
                                {QStringLiteral("Dica da Senha:"), texto, QStringLiteral("Dica da Senha")}});
    }
    // Runs for every key typed into any line of the dialog, the hint line included, so the hint is
    // limited to the same characters as the password.
    d.Onkeypress = [](QObject *, QChar &key) {
        if (!teclaDeSenha(key))
            key = QChar();
    };
    d.executar();
    // A cancelled dialog returns nothing and shows no message, unlike the refusals below.
    if (!d.confirmado())
        return std::nullopt;
    // Reads a line's value by its position in the preencherLinhas list. A position with no value
    // yields an empty string, which the emptiness checks below treat as unfilled.
    const auto v = [&](int i) { return d.valor_linhas.value(i).toString(); };
    const QString todas = QStringLiteral("Operação não efetuada, todas as informações tem que ser preenchidas !!!");
    if (inserindo) {
        // Only the password and its confirmation are required; an empty hint is accepted.
        if (v(0).isEmpty() || v(1).isEmpty()) {
            Dialogs::warning(Atencao, todas);
            return std::nullopt;
        }
        if (v(0) != v(1)) {
            Dialogs::warning(Atencao, QStringLiteral("Operação não efetuada, Senha e confirmação foram digitadas diferente uma da outra !!!"));
            return std::nullopt;
        }
        // Only the hash of the password is returned; the typed text is not passed back to the
        // caller.
        return SenhaInformada{fSenhaHash(v(0)), v(2)};
    }
    // In change mode the current password, the new one and its confirmation must all be filled;
    // the hint at position 3 may stay empty.
    if (v(0).isEmpty() || v(1).isEmpty() || v(2).isEmpty()) {
        Dialogs::warning(Atencao, todas);
        return std::nullopt;
    }
    // The stored password is a salted hash: the typed one is checked exactly as the login checks it.
    if (!fSenhaConfere(v(0), hashAtual)) {
        Dialogs::warning(Atencao, QStringLiteral("Operação não efetuada, Senha atual não confere com a digitada !!!"));
        return std::nullopt;
    }
    if (v(1) != v(2)) {
        Dialogs::warning(Atencao, QStringLiteral("Operação não efetuada, Senha nova e confirmação foram digitadas diferente uma da outra !!!"));
        return std::nullopt;
    }
    // The new password at position 1 is hashed, and position 3 gives the hint.
    return SenhaInformada{fSenhaHash(v(1)), v(3)};
}
