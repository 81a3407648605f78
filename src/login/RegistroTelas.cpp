/*
 * A process-wide table mapping an action name to the factory that opens its screen. The hash is a
 * function-local static made on first use, so registrations made before anything else still find
 * it. Registering a name again replaces its factory.
 */
#include "login/RegistroTelas.h"

QHash<QString, RegistroTelas::Fabrica> &RegistroTelas::tabela()
{
    static QHash<QString, Fabrica> t;
    return t;
}

void RegistroTelas::registrar(const QString &acao, Fabrica fabrica)
{
    tabela().insert(acao, std::move(fabrica));
}

void RegistroTelas::remover(const QString &acao)
{
    tabela().remove(acao);
}

bool RegistroTelas::registrada(const QString &acao)
{
    // A missing name yields an empty factory, so this is false both for unknown names and for
    // empty entries.
    return bool(tabela().value(acao));
}

RegistroTelas::Fabrica RegistroTelas::fabrica(const QString &acao)
{
    return tabela().value(acao);
}

void RegistroTelas::limpar()
{
    tabela().clear();
}
