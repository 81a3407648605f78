#pragma once
// Plain INI file with sections and "key=value" lines, keys kept as written (they contain blanks).
#include <QMap>
#include <QString>

class IniFile
{
public:
    explicit IniFile(QString path);
    QString path() const { return m_path; }
    QString readString(const QString &section, const QString &key, const QString &fallback = {}) const;
    // Writes at once; the file is created readable by its owner only.
    void writeString(const QString &section, const QString &key, const QString &value);
    bool exists() const;

private:
    void load();
    void save() const;
    QString m_path;
    QMap<QString, QMap<QString, QString>> m_sections; // keys compared without letter case
    QMap<QString, QString> m_sectionNames;
};
