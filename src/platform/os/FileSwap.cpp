#include "platform/os/FileSwap.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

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

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }


// 0, or the errno of the failed flush.
int flushData(const QString &file)
{
    const int fd = ::open(native(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return error;
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

struct MoveFailure
{
    int error = 0;
    bool renaming = false; // the data was on the disk; the rename itself failed
    explicit operator bool() const { return error != 0; }
};

// The one move every replacement is made of. rename(2) replaces an existing `to` atomically (QFile::rename
// refuses one); `from` is left where it was when the move fails.
MoveFailure putInPlace(const QString &from, const QString &to)
{
    if (const int error = flushData(from))
        return {error, false};
    if (std::rename(native(from).constData(), native(to).constData()) != 0)
        return {errno, true};
    syncFolderOf(to);
    return {};
}

// The committed new file waits under this name until it is in place: its presence means "finish the swap".
QString readyName(const QString &target) { return target + QStringLiteral(".pronto"); }

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

void removeIfExists(const QString &path)
{
    // Looked for first: a read-only folder refuses even the unlink of a file that is not there.
    if (!exists(path))
        return;
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        throw Error(QStringLiteral("Não foi possível apagar o arquivo \"%1\": %2").arg(nome(path), systemError(errno)));
}

void renameOver(const QString &from, const QString &to)
{
    const MoveFailure failed = putInPlace(from, to);
    if (!failed)
        return;
    if (!failed.renaming)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\" no disco: %2")
                        .arg(nome(from), systemError(failed.error)));
    throw Error(QStringLiteral("Não foi possível renomear \"%1\" para \"%2\": %3")
                    .arg(nome(from), nome(to), systemError(failed.error)));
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

QString besideName(const QString &fileName)
{
    const QFileInfo target(fileName);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
           QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp");
}

QString write(const QString &fileName, const QByteArray &bytes)
{
    const QString temp = besideName(fileName);
    const QByteArray tempName = native(temp);
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return reason(errno);
    // A file being replaced keeps its permissions.
    struct stat earlier;
    if (::stat(native(fileName).constData(), &earlier) == 0)
        ::fchmod(fd, earlier.st_mode & 07777);
    int error = 0;
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(tempName.constData());
        return reason(error);
    }
    return moveOver(temp, fileName);
}

QString moveOver(const QString &finished, const QString &fileName)
{
    const MoveFailure failed = putInPlace(finished, fileName);
    if (!failed)
        return {};
    ::unlink(native(finished).constData());
    return reason(failed.error);
}

void publish(const QString &finished, const QString &fileName)
{
    if (const int error = flushData(finished))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\" no disco: %2").arg(nome(finished), systemError(error)));
    int error = 0;
    if (::renameat2(AT_FDCWD, native(finished).constData(), AT_FDCWD, native(fileName).constData(), RENAME_NOREPLACE) != 0) {
        error = errno;
        // A file system without the no-replace move: the name is checked just before a plain one.
        if (error == EINVAL || error == ENOSYS) {
            error = exists(fileName) ? EEXIST : 0;
            if (!error && std::rename(native(finished).constData(), native(fileName).constData()) != 0)
                error = errno;
        }
    }
    if (error == EEXIST)
        throw Error(QStringLiteral("O arquivo \"%1\" já existe e não será substituído.").arg(nome(fileName)));
    if (error)
        throw Error(QStringLiteral("Não foi possível renomear \"%1\" para \"%2\": %3")
                        .arg(nome(finished), nome(fileName), systemError(error)));
    syncFolderOf(fileName);
}

void makeOwnerOnly(const QString &file)
{
    if (::chmod(native(file).constData(), S_IRUSR | S_IWUSR) != 0)
        throw Error(QStringLiteral("Não foi possível proteger o arquivo \"%1\": %2").arg(nome(file), systemError(errno)));
}

void syncFile(const QString &file)
{
    if (const int error = flushData(file))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\" no disco: %2")
                        .arg(nome(file), systemError(error)));
}

void replace(const QString &staged, const QString &target, const QString &previous)
{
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

QString reason(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("Não há espaço livre no disco.");
    if (error == EACCES || error == EPERM || error == EROFS)
        return QStringLiteral("Sem permissão para gravar nesta pasta.");
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("A pasta não existe.");
    return systemError(error);
}

QString reason(const QString &systemText)
{
    for (int error : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, ENOENT, ENOTDIR})
        if (systemText.contains(systemError(error), Qt::CaseInsensitive))
            return reason(error);
    return systemText;
}

} // namespace FileSwap
