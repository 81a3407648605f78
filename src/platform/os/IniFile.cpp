/*
 * The whole file is read once, at construction, into a map of sections, each a map from key to
 * value. Sections are stored under their upper-cased name, and the spelling to write back is kept
 * aside. Reads and writes match sections and keys without letter case. Every write rewrites the
 * whole file from these maps.
 */
#include "platform/os/IniFile.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

IniFile::IniFile(QString path) : m_path(std::move(path)) { load(); }

bool IniFile::exists() const { return QFileInfo::exists(m_path); }

void IniFile::load()
{
    m_sections.clear();
    QFile f(m_path);
    // A missing or unreadable file leaves the maps empty; the first write then creates the file.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QString section;
    const QString text = QString::fromUtf8(f.readAll());
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        // A header such as "[ Geral ]" becomes section "Geral", stored under "GERAL". A repeated
        // header merges into the same section.
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            m_sectionNames.insert(section.toUpper(), section);
            continue;
        }
        const int eq = int(line.indexOf('='));
        // Lines with no '=' are skipped, and so are lines whose key would be empty. Keys that come
        // before any header go into a section with no name.
        if (eq <= 0)
            continue;
        // Only the first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
        m_sections[section.toUpper()].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

QString IniFile::readString(const QString &section, const QString &key, const QString &fallback) const
{
    const auto s = m_sections.constFind(section.toUpper());
    if (s == m_sections.constEnd())
        return fallback;
    for (auto it = s->constBegin(); it != s->constEnd(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return fallback;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString up = section.toUpper();
    if (!m_sectionNames.contains(up))
        m_sectionNames.insert(up, section);
    auto &s = m_sections[up];
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return save();
        }
    s.insert(key, value);
    save();
}

void IniFile::save() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes a temporary file and replaces m_path only on commit, so a failed save
    // leaves the old file whole.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2").arg(m_path, f.errorString()));
    QTextStream out(&f);
    for (auto s = m_sections.constBegin(); s != m_sections.constEnd(); ++s) {
        out << '[' << m_sectionNames.value(s.key(), s.key()) << "]\n";
        for (auto it = s->constBegin(); it != s->constEnd(); ++it)
            out << it.key() << '=' << it.value() << '\n';
        out << '\n';
    }
    out.flush();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2").arg(m_path, f.errorString()));
}
