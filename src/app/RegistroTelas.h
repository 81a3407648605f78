#pragma once
// The screens the main window opens, by action name. The program registers the screens of every subsystem at
// start-up, so the login folder does not depend on them; an action without a registered screen says so.
#include <QHash>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// What the main window hands a screen when it opens it.
struct AberturaTela
{
    QWidget *owner = nullptr;
    int Acesso = 0; // register screens: 0 full control, 1 read-only
    int pAno = 0;   // chart screens: the year to chart
};

class RegistroTelas
{
public:
    using Fabrica = std::function<QDialog *(const AberturaTela &)>;
    // Reports print themselves into the report preview and release everything they made before returning.
    using Relatorio = std::function<void(const AberturaTela &)>;

    static void registrar(const QString &acao, Fabrica fabrica);
    static void remover(const QString &acao);
    static bool registrada(const QString &acao);
    // An empty function when nothing is registered under that action.
    static Fabrica fabrica(const QString &acao);
    static void registrarRelatorio(const QString &acao, Relatorio relatorio);
    static Relatorio relatorio(const QString &acao);
    static void limpar();

private:
    static QHash<QString, Fabrica> &tabela();
    static QHash<QString, Relatorio> &relatorios();
};
