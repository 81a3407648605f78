#pragma once
// Fresh databases for a test: a temporary folder that stands for an installation (settings file and
// database folder), with a configuration database and a church database built from the schema scripts.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QProcess;

#include "platform/db/Connection.h"

class TConexao;

class TestInstallation
{
public:
    // Church code of the church database made beside the configuration database.
    explicit TestInstallation(const QString &cdIgreja = QStringLiteral("001"));
    ~TestInstallation();

    QString folder() const { return m_dir.path() + '/'; }
    QString databaseFolder() const { return folder() + QStringLiteral("dados/"); }
    QString configFile() const;
    QString churchFile() const;
    // The connection object with both databases opened.
    TConexao &conexao();

private:
    QTemporaryDir m_dir;
    QString m_cdIgreja;
    std::unique_ptr<TConexao> m_conexao;
};

// Which of the page writes 1..total a fault-injection sweep kills at: `padrao` points spread over them by
// default, every one when ZAMBRE_KILL_SWEEP is "all", that many spread points when it is a number, or the
// writes from A to B when it is "A-B" (to go back over one point).
QList<int> killSweepPoints(int total, int padrao);

// `program` run under strace, which counts the system call `call` of each thread apart, its kill at the n-th
// call (when=N) too: a kill aims at every N up to the count of the thread that makes the call most often.
// The engine's background threads take over a few of the main thread's page writes, more or fewer from run
// to run, so a kill past `busiest - others` may find the program already ended.
struct CallCount
{
    int busiest = 0;  // the calls of the thread that makes the most
    int others = 0;   // the calls of every other thread
    int exitCode = -1;
};
CallCount countCalls(const QString &call, const QString &program, const QStringList &arguments);
// Starts strace with `arguments` in `p`. The leak checker cannot stop a traced process's threads and
// would end it in its own fatal error, so the traced child runs without it.
void startTraced(QProcess &p, const QStringList &arguments);
// `program` killed as one of its threads enters its n-th `call`; false when it ended before.
bool killedAtCall(const QString &call, int n, const QString &program, const QStringList &arguments);

// An empty database in a temporary folder, for tests of the database layer.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &script = {});
    QString file() const { return m_dir.path() + QStringLiteral("/test.fdb"); }
    QString folder() const { return m_dir.path(); }
    Connection &connection() { return *m_connection; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_connection;
};

// The dialog answerer that tests install: records every request and answers from a queue.
#include "platform/ui/Dialogs.h"
#include <QList>
#include <functional>

class ScriptedDialogs : public DialogLayer
{
public:
    struct Request { QString caption, text; Icon icon; int buttons; };
    ScriptedDialogs() { DialogLayer::install(this); }
    ~ScriptedDialogs() override { DialogLayer::install(nullptr); }

    QList<Request> requests;
    QList<int> answers;                 // buttons to press, in order; Ok/Yes... default when empty
    QStringList fileAnswers;            // file names to return, in order; empty string cancels
    std::function<int(QDialog *)> onExec; // drives a modal window; rejects when unset

    int message(const QString &caption, const QString &text, Icon icon, int buttons, int defaultButton) override;
    QString openFileName(const QString &, const QString &, const QString &) override;
    QString saveFileName(const QString &, const QString &, const QString &) override;
    QString folderName(const QString &, const QString &) override;
    int exec(QDialog *dialog) override;
};
