#pragma once
// A system library opened on its first use instead of linked to the program: linked, it and every library it
// needs would be loaded and relocated at each start, before the first window can show.
#include <QLibrary>
#include <QString>

class LateLibrary
{
public:
    LateLibrary(const QString &name, int majorVersion) : m_library(name, majorVersion)
    {
        m_ok = m_library.load();
        if (!m_ok)
            m_error = m_library.errorString();
    }

    // Points f at the library's function of that name; a missing one leaves the whole library unusable.
    template <typename F>
    void bind(F &f, const char *symbol)
    {
        f = m_ok ? reinterpret_cast<F>(m_library.resolve(symbol)) : nullptr;
        if (m_ok && !f) {
            m_ok = false;
            m_error = QStringLiteral("%1: função %2 ausente").arg(m_library.fileName(), QLatin1String(symbol));
        }
    }

    bool ok() const { return m_ok; }
    QString errorString() const { return m_error; }

private:
    QLibrary m_library; // never unloaded: the functions stay bound for the whole run
    bool m_ok = false;
    QString m_error;
};
