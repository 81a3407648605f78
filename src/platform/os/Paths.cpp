/*
 * Works out where an installation keeps its settings, data and lock files, and creates private
 * folders. When ZAMBRELINORA_HOME is set and not empty, it replaces both the settings folder and
 * the root of the default database folder.
 */
#include "platform/os/Paths.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace Paths {

QString settingsFolder()
{
    const QString home = qEnvironmentVariable("ZAMBRELINORA_HOME");
    // cleanPath drops a trailing slash and dot segments, so "/srv/z/" gives "/srv/z" and the
    // appended names never hold a doubled separator.
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QDir::homePath() + QStringLiteral("/.config/Zambrelinora");
}

QString settingsFile() { return settingsFolder() + QStringLiteral("/ZAMBRELINORA.INI"); }

QString defaultDatabaseFolder()
{
    const QString home = qEnvironmentVariable("ZAMBRELINORA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home) + QStringLiteral("/dados/");
    return QDir::homePath() + QStringLiteral("/.local/share/Zambrelinora/");
}

QString programFolder()
{
    // applicationDirPath needs a QCoreApplication; before one exists, the current folder is used
    // instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath() + '/';
    return QDir::currentPath() + '/';
}

void makePrivateFolder(const QString &path)
{
    // A folder that already exists is returned as is, and its permissions are not changed.
    if (QFileInfo(path).isDir())
        return;
    // mkpath creates any missing parents too, but only the last folder is given owner-only
    // permissions.
    if (!QDir().mkpath(path))
        throw Error(QStringLiteral("UNABLE TO CREATE DIRECTORY %1").arg(path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void prepareEngineLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    // The shared lock folder belongs to whoever created it first; when we cannot use it, keep our own.
    const QString shared = QDir::tempPath() + QStringLiteral("/firebird");
    const QFileInfo info(shared);
    // A shared folder that does not exist yet is left for the engine to create. One that exists as
    // a directory we can read, write and enter is used as is.
    if (!info.exists() || (info.isDir() && access(shared.toLocal8Bit().constData(), R_OK | W_OK | X_OK) == 0))
        return;
    const QString own = QDir::homePath() + QStringLiteral("/.cache/Zambrelinora/firebird-lock");
    QDir().mkpath(own);
    // Setting the variable only affects code that reads the environment after this call.
    qputenv("FIREBIRD_LOCK", own.toLocal8Bit());
}

} // namespace Paths
