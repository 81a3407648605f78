#pragma once
// Backup and restore through the engine's services API (in-process with the embedded engine, so a database
// the program holds open can be backed up; no external tool, no password on a command line).
#include <QString>
#include <QStringList>

#include "platform/Error.h"
#include "platform/db/Connection.h"

// True when a location names a database on a Firebird server ("host:path", "host/port:path").
bool isServerLocation(const QString &location);

// A service run that failed, with what the engine or the system said of it, so that a caller can tell a full
// disk from a damaged backup by the codes rather than by the words.
class ServiceError : public DbError
{
public:
    using DbError::DbError;
    QList<long> codes;     // the engine's error codes, in its order
    QStringList arguments; // the engine's text arguments: operations, file names, a server's system words
    int systemError = 0;   // errno as given with the failure, 0 when none was
    bool onThisComputer = false; // reading or writing a file on this computer failed, not the engine

    // The system's error number behind the failure: errno as given, or read from the words a server sends
    // in its place; 0 when no system call failed.
    int systemErrorNumber() const;
    // The disk being written has no room left.
    bool outOfSpace() const;
    // The engine could not read the backup as one: it ends early, what it holds is not a backup, or a row it
    // holds came out wrong.
    bool backupDamaged() const;
    // The engine failed writing the backup file.
    bool backupWriteFailed() const;
    // The file an engine's I/O error names; empty for another failure.
    QString ioFile() const;
    // The engine could not open the backup file (missing, or not to be read or written there).
    bool backupNotOpened() const;
    // Writing or creating a database file failed.
    bool databaseWriteFailed() const;
};

class BackupService
{
public:
    DatabaseAccount account;
    QString databaseFile;
    QString backupFile; // a database on a server sends its backup to this file on this computer
    // Runs to the end; raises the engine's error on failure. Returns the engine's progress lines.
    QStringList run();
};

class RestoreService
{
public:
    DatabaseAccount account;
    QString databaseFile;    // must not exist unless `replace`: restores go into a new file
    QStringList backupFiles; // the one backup, on this computer: the engine, local or a server, is sent it
    bool replace = false;
    QStringList run();
};

// Sweeps a database: the engine clears every row version no transaction can see any more.
void sweepDatabase(const QString &databaseFile, const DatabaseAccount &account);

// Full validation of a database file (as "gfix -v -full"); returns the engine's report lines, empty when clean.
QStringList validateDatabase(const QString &databaseFile, const DatabaseAccount &account);
