#pragma once
// Backup and restore through the engine's services API (in-process with the embedded engine, so a database
// the program holds open can be backed up; no external tool, no password on a command line).
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"

// True when a location names a database on a Firebird server ("host:path", "host/port:path").
bool isServerLocation(const QString &location);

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
    QStringList backupFiles; // on this computer; a server is sent the one file
    bool replace = false;
    QStringList run();
};

// Sweeps a database: the engine clears every row version no transaction can see any more.
void sweepDatabase(const QString &databaseFile, const DatabaseAccount &account);

// Full validation of a database file (as "gfix -v -full"); returns the engine's report lines, empty when clean.
QStringList validateDatabase(const QString &databaseFile, const DatabaseAccount &account);
