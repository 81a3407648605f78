#pragma once
// One exception type for every failure the program reports to the user; the application's error handler
// maps its text to a Portuguese message.
#include <QString>
#include <QByteArray>
#include <exception>

class Error : public std::exception
{
public:
    explicit Error(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A failure reported by the database engine; keeps the engine's error code for callers that must tell
// a duplicate key from a lock conflict.
class DbError : public Error
{
public:
    DbError(QString text, long gdsCode = 0, int sqlCode = 0)
        : Error(std::move(text)), m_gdsCode(gdsCode), m_sqlCode(sqlCode) {}
    long gdsCode() const noexcept { return m_gdsCode; }
    int sqlCode() const noexcept { return m_sqlCode; }

private:
    long m_gdsCode;
    int m_sqlCode;
};
