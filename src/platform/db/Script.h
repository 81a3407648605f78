#pragma once
// Runs SQL scripts: comments, "SET TERM" terminator changes, "COMMIT" lines.
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

class Script
{
public:
    enum class Mode {
        CommitEach, // every statement commits by itself (schema scripts with DDL)
        Atomic      // one transaction: a failure anywhere leaves the database as it was
    };
    explicit Script(Connection *connection = nullptr) : m_connection(connection) {}
    void setConnection(Connection *c) { m_connection = c; }

    // Statements of a script text, in order, without terminators and comments around them.
    static QStringList split(const QString &text);
    // Runs every statement; returns how many ran. A failure raises an error naming the statement's number
    // and its first line, followed by the engine's message.
    int run(const QString &text, Mode mode = Mode::CommitEach);
    // Called after each statement of a run with the statements done and the script's total, so that a long
    // script can show how far it is.
    void setProgress(std::function<void(int done, int total)> progress) { m_progress = std::move(progress); }

private:
    Connection *m_connection;
    std::function<void(int, int)> m_progress;
};

// Runs "EXECUTE PROCEDURE name(params...)".
class StoredProcedure
{
public:
    explicit StoredProcedure(Connection *connection = nullptr) : m_connection(connection) {}
    void setConnection(Connection *c) { m_connection = c; }
    QString procedureName;
    void execute(const QVariantList &params = {});

private:
    Connection *m_connection;
};
