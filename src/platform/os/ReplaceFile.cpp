/*
 * Writes whole files beside their target and renames them into place, and turns errno values into
 * messages for the user. write fills a fresh hidden file named by besideName and hands it to
 * moveOver. moveOver syncs that file, renames it over the target and then syncs the folder. Either
 * step removes the new file when it fails.
 */
#include "platform/os/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ReplaceFile {

namespace {

// Disk-full, permission and missing-folder errors get Portuguese messages of their own; any other
// error falls back to the system's text for errno.
QString reason(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("Não há espaço livre no disco.");
    if (error == EACCES || error == EPERM || error == EROFS)
        return QStringLiteral("Sem permissão para gravar nesta pasta.");
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("A pasta não existe.");
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString besideName(const QString &fileName)
{
    // For example, "/d/a.ini" gives "/d/.a.ini.<8 hex digits>.tmp", in the same folder so the
    // later rename stays on one file system.
    const QFileInfo target(fileName);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
           QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp");
}

QString write(const QString &fileName, const QByteArray &bytes)
{
    const QString temp = besideName(fileName);
    const QByteArray tempName = QFile::encodeName(temp);
    // O_EXCL refuses a name that already exists instead of writing into someone else's file; 0666
    // is further reduced by the process umask.
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return reason(errno);
    // A file being replaced keeps its permissions.
    struct stat earlier;
    if (::stat(QFile::encodeName(fileName).constData(), &earlier) == 0)
        ::fchmod(fd, earlier.st_mode & 07777);
    int error = 0;
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns zero bytes would loop forever, so it is treated as a full disk.
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    // An error reported by close also counts as failure, because a delayed write error can first
    // show up there.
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
    const QByteArray from = QFile::encodeName(finished);
    // The data reaches the disk before the name points at it.
    int error = 0;
    // If the open fails, errno is that of open; otherwise a failed fsync sets it.
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!error && std::rename(from.constData(), QFile::encodeName(fileName).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(from.constData());
        return reason(error);
    }
    // The rename has already happened, so a folder that cannot be opened or synced still reports
    // success.
    const int dir = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir); // the new name itself survives a power cut
        ::close(dir);
    }
    return {};
}

} // namespace ReplaceFile
