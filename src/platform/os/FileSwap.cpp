#include "platform/os/FileSwap.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSwap {
namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString nome(const QString &path) { return QDir::toNativeSeparators(path); }

// The committed new file waits under this name until it is in place: its presence means "finish the swap".
QString readyName(const QString &target) { return target + QStringLiteral(".pronto"); }

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

void removeIfExists(const QString &path)
{
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        throw Error(QStringLiteral("Não foi possível apagar o arquivo \"%1\": %2")
                        .arg(nome(path), QString::fromLocal8Bit(std::strerror(errno))));
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// rename(2) replaces an existing target atomically (QFile::rename refuses an existing one).
void renameOver(const QString &from, const QString &to)
{
    if (std::rename(native(from).constData(), native(to).constData()) != 0)
        throw Error(QStringLiteral("Não foi possível renomear \"%1\" para \"%2\": %3")
                        .arg(nome(from), nome(to), QString::fromLocal8Bit(std::strerror(errno))));
    syncFolderOf(to);
}

// `previous` becomes what `target` holds now, without `target` ever going away: a hard link where the file
// system has them, a copy elsewhere, then one rename over the earlier `previous`.
void keepAsPrevious(const QString &target, const QString &previous)
{
    const QString tmp = previous + QStringLiteral(".tmp");
    removeIfExists(tmp);
    if (::link(native(target).constData(), native(tmp).constData()) != 0) {
        if (!QFile::copy(target, tmp)) {
            QFile::remove(tmp);
            throw Error(QStringLiteral("Não foi possível guardar uma cópia de \"%1\".").arg(nome(target)));
        }
        makeOwnerOnly(tmp);
        syncFile(tmp);
    }
    renameOver(tmp, previous);
}

void complete(const QString &target, const QString &previous)
{
    const QString ready = readyName(target);
    if (exists(target))
        keepAsPrevious(target, previous);
    renameOver(ready, target);
}

} // namespace

void makeOwnerOnly(const QString &file)
{
    if (::chmod(native(file).constData(), S_IRUSR | S_IWUSR) != 0)
        throw Error(QStringLiteral("Não foi possível proteger o arquivo \"%1\": %2")
                        .arg(nome(file), QString::fromLocal8Bit(std::strerror(errno))));
}

void syncFile(const QString &file)
{
    const int fd = ::open(native(file).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\" no disco: %2")
                        .arg(nome(file), QString::fromLocal8Bit(std::strerror(e))));
    }
    ::close(fd);
}

void replace(const QString &staged, const QString &target, const QString &previous)
{
    syncFile(staged);
    // The commit point: from here on the new file is the one that ends up in place.
    renameOver(staged, readyName(target));
    try {
        complete(target, previous);
    } catch (...) {
        // Not in place yet: give the replacement up, so that a failure reported now stays one.
        if (exists(readyName(target)))
            ::unlink(native(readyName(target)).constData());
        ::unlink(native(previous + QStringLiteral(".tmp")).constData());
        throw;
    }
}

bool finish(const QString &target, const QString &previous)
{
    const bool pending = exists(readyName(target));
    if (pending)
        complete(target, previous);
    removeIfExists(previous + QStringLiteral(".tmp"));
    return pending;
}

} // namespace FileSwap
