/*
 * Holds two process-wide tables keyed by action name, one of screen factories and one of report
 * functions. Each is a function-local static built on its first call, and remover and limpar clear
 * both.
 */
#include "app/RegistroTelas.h"

QHash<QString, RegistroTelas::Fabrica> &RegistroTelas::tabela()
{
    static QHash<QString, Fabrica> t;
    return t;
}

QHash<QString, RegistroTelas::Relatorio> &RegistroTelas::relatorios()
{
    static QHash<QString, Relatorio> t;
    return t;
}

void RegistroTelas::registrarRelatorio(const QString &acao, Relatorio relatorio)
{
    relatorios().insert(acao, std::move(relatorio));
}

RegistroTelas::Relatorio RegistroTelas::relatorio(const QString &acao)
{
    return relatorios().value(acao);
}

void RegistroTelas::registrar(const QString &acao, Fabrica fabrica)
{
    tabela().insert(acao, std::move(fabrica));
}

void RegistroTelas::remover(const QString &acao)
{
    tabela().remove(acao);
    relatorios().remove(acao);
}

bool RegistroTelas::registrada(const QString &acao)
{
    // A missing key yields an empty function, so an action registered with an empty function also
    // counts as unregistered.
    return bool(tabela().value(acao)) || bool(relatorios().value(acao));
}

RegistroTelas::Fabrica RegistroTelas::fabrica(const QString &acao)
{
    return tabela().value(acao);
}

void RegistroTelas::limpar()
{
    tabela().clear();
    relatorios().clear();
}
