#pragma once
// The screens the main window opens, by action name. The catalogue fills it at start-up; a test may put its own
// window under an action or leave an action empty, which the main window reports as not yet available.
#include <QHash>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// What the main window hands a screen when it opens it.
struct ScreenOpening
{
    QWidget *owner = nullptr;
    int Acesso = 0; // register screens: 0 full control, 1 read-only
    int pAno = 0;   // chart screens: the year to chart
};

class ScreenRegistry
{
public:
    using Factory = std::function<QDialog *(const ScreenOpening &)>;
    // Reports print themselves into the report preview and release everything they made before returning.
    using Report = std::function<void(const ScreenOpening &)>;

    static void add(const QString &action, Factory factory);
    static void addReport(const QString &action, Report report);
    static void remove(const QString &action);
    static bool contains(const QString &action);
    // An empty function when nothing is registered under that action.
    static Factory factory(const QString &action);
    static Report report(const QString &action);
    static void clear();

private:
    static QHash<QString, Factory> &factories();
    static QHash<QString, Report> &reports();
};
