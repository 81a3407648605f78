/*
 * Holds screen factories and reports in two function-local static tables keyed by action name; add
 * and addReport replace any earlier entry of that name, while remove and clear act on both tables
 * at once.
 */
#include "app/ScreenRegistry.h"

QHash<QString, ScreenRegistry::Factory> &ScreenRegistry::factories()
{
    static QHash<QString, Factory> t;
    return t;
}

QHash<QString, ScreenRegistry::Report> &ScreenRegistry::reports()
{
    static QHash<QString, Report> t;
    return t;
}

void ScreenRegistry::add(const QString &action, Factory factory) { factories().insert(action, std::move(factory)); }

void ScreenRegistry::addReport(const QString &action, Report report) { reports().insert(action, std::move(report)); }

void ScreenRegistry::remove(const QString &action)
{
    factories().remove(action);
    reports().remove(action);
}

bool ScreenRegistry::contains(const QString &action)
{
    // An empty function stored under a name still counts as absent.
    return bool(factories().value(action)) || bool(reports().value(action));
}

ScreenRegistry::Factory ScreenRegistry::factory(const QString &action) { return factories().value(action); }

ScreenRegistry::Report ScreenRegistry::report(const QString &action) { return reports().value(action); }

void ScreenRegistry::clear()
{
    factories().clear();
    reports().clear();
}
