#include "platform/db/Services.h"
#include "platform/db/FbApi.h"
#include "platform/Error.h"

#include <QFile>
#include <QIODevice>
#include <memory>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

using namespace Firebird;

namespace {

ServiceError fromStatus(IStatus *status)
{
    const intptr_t *v = status->getErrors();
    ServiceError e(fb::statusText(status), v && v[0] == isc_arg_gds ? long(v[1]) : 0);
    while (v && *v != isc_arg_end) {
        const intptr_t tag = *v++;
        if (tag == isc_arg_cstring) {
            const intptr_t len = *v++;
            e.arguments << QString::fromUtf8(reinterpret_cast<const char *>(*v++), int(len));
            continue;
        }
        const intptr_t value = *v++;
        if (tag == isc_arg_gds)
            e.codes << long(value);
        else if (tag == isc_arg_string || tag == isc_arg_interpreted)
            e.arguments << QString::fromUtf8(reinterpret_cast<const char *>(value));
        else if (tag == isc_arg_unix && !e.systemError)
            e.systemError = int(value);
    }
    return e;
}

// A file of this computer that could not be read or written, just after the failed call: errno is taken
// before anything else runs. `what` holds %1 for the file's name and %2 for the system's words.
ServiceError localFailure(const char *what, const QFileDevice &file)
{
    const int error = errno;
    ServiceError e(QString::fromUtf8(what).arg(file.fileName(), file.errorString()));
    e.systemError = error;
    e.onThisComputer = true;
    return e;
}

// "host:/path" or "host/port:/path" name a server; a plain path is the embedded engine.
void splitLocation(const QString &location, QString *service, QString *file)
{
    static const QRegularExpression remote(QStringLiteral("^([^:/\\\\]+(/\\d+)?):(.+)$"));
    const auto m = remote.match(location);
    if (m.hasMatch() && m.captured(1).size() > 1) {
        *service = m.captured(1) + QStringLiteral(":service_mgr");
        *file = m.captured(3);
    } else {
        *service = QStringLiteral("service_mgr");
        *file = location;
    }
}

// Runs one service to its end. `output` receives what the service streams back (a backup to "stdout"),
// `input` feeds what it asks for (a restore from "stdin"); otherwise its text lines are returned.
QStringList runService(const QString &location, const DatabaseAccount &account,
                       const std::function<void(ThrowStatusWrapper *, IXpbBuilder *, const QByteArray &)> &fill,
                       QFileDevice *input = nullptr, QFileDevice *output = nullptr)
{
    QString serviceName, file;
    splitLocation(location, &serviceName, &file);
    const QByteArray svc = serviceName.toUtf8();
    const QByteArray dbFile = file.toUtf8();
    fb::Busy busy;
    const auto run = [&](ThrowStatusWrapper *st) {
        IXpbBuilder *spb = fb::util()->getXpbBuilder(st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(st, isc_spb_user_name, account.user.toUtf8().constData());
        if (!account.password.isEmpty())
            spb->insertString(st, isc_spb_password, account.password.toUtf8().constData());
        IService *service = fb::provider()->attachServiceManager(st, svc.constData(), spb->getBufferLength(st), spb->getBuffer(st));
        spb->dispose();
        QStringList lines;
        try {
            IXpbBuilder *start = fb::util()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0);
            fill(st, start, dbFile);
            service->start(st, start->getBufferLength(st), start->getBuffer(st));
            start->dispose();
            const unsigned char lineItems[] = {isc_info_svc_line};
            const unsigned char inputItems[] = {isc_info_svc_line, isc_info_svc_stdin};
            const unsigned char outputItems[] = {isc_info_svc_to_eof};
            const unsigned char *items = output ? outputItems : input ? inputItems : lineItems;
            const unsigned itemCount = output ? sizeof outputItems : input ? sizeof inputItems : sizeof lineItems;
            QByteArray send;
            for (;;) {
                unsigned char buffer[32768];
                service->query(st, unsigned(send.size()), reinterpret_cast<const unsigned char *>(send.constData()),
                               itemCount, items, sizeof buffer, buffer);
                send.clear();
                // Reply: clumps of tag, length, data; the service is done when it has nothing more to say,
                // to send or to ask.
                bool more = false;
                unsigned wanted = 0;
                const unsigned char *p = buffer;
                const unsigned char *end = buffer + sizeof buffer;
                while (p < end && *p != isc_info_end) {
                    const unsigned char tag = *p++;
                    if (tag == isc_info_svc_line || tag == isc_info_svc_to_eof) {
                        if (end - p < 2)
                            break;
                        const unsigned len = unsigned(p[0]) | (unsigned(p[1]) << 8);
                        p += 2;
                        if (len > unsigned(end - p))
                            break;
                        if (len > 0) {
                            more = true;
                            if (tag == isc_info_svc_line)
                                lines.append(QString::fromUtf8(reinterpret_cast<const char *>(p), int(len)));
                            else if (output->write(reinterpret_cast<const char *>(p), len) != qint64(len))
                                throw localFailure("Não foi possível gravar o arquivo %1: %2", *output);
                        }
                        p += len;
                    } else if (tag == isc_info_svc_stdin) {
                        if (end - p < 4)
                            break;
                        wanted = unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
                        p += 4;
                    } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready || tag == isc_info_svc_timeout) {
                        more = true;
                    } else {
                        break;
                    }
                }
                if (wanted > 0 && input) {
                    // At the end of the file an empty block tells the service there is no more.
                    const QByteArray block = input->read(qMin<qint64>(wanted, 32000));
                    if (block.isEmpty() && input->error() != QFileDevice::NoError)
                        throw localFailure("Não foi possível ler o arquivo %1: %2", *input);
                    send.append(char(isc_info_svc_line));
                    send.append(char(block.size() & 0xFF));
                    send.append(char((block.size() >> 8) & 0xFF));
                    send.append(block);
                    more = true;
                }
                if (!more)
                    break;
            }
        } catch (...) {
            service->release();
            throw;
        }
        service->detach(st);
        return lines;
    };
    return fb::call([&](ThrowStatusWrapper *st) {
        try {
            return run(st);
        } catch (const FbException &e) {
            // Kept whole: the codes tell a full disk from a damaged backup.
            throw fromStatus(e.getStatus());
        }
    });
}

} // namespace

int ServiceError::systemErrorNumber() const
{
    if (systemError)
        return systemError;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    for (const QString &a : arguments)
        for (int n : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, ENOENT, ENOTDIR})
            if (a == QString::fromLocal8Bit(std::strerror(n)) || (c && a == QString::fromLatin1(strerror_l(n, c))))
                return n;
    return 0;
}

bool ServiceError::outOfSpace() const
{
    const int n = systemErrorNumber();
    return n == ENOSPC || n == EDQUOT || codes.contains(isc_gbak_disk_space_ex);
}

bool ServiceError::backupDamaged() const
{
    // Besides what the backup's own reading finds wrong, a row the engine refuses to store (gds_$send failed, a
    // record that could not be restored) was read wrong from the backup: the rows it holds were all stored once.
    for (long c : {isc_gbak_inv_rec_len, isc_gbak_inv_bkup_ver, isc_gbak_inv_bkup_ver2, isc_gbak_missing_bkup_desc,
                   isc_gbak_unexp_eof, isc_gbak_xdr_len_expected, isc_gbak_read_error, isc_gbak_inv_block_fac,
                   isc_gbak_inv_skipped_bytes, isc_gbak_inv_size, isc_gbak_file_outof_sequence, isc_gbak_join_file_missing,
                   isc_gbak_bkup_corrupt, isc_gbak_invalid_metadata, isc_gbak_invalid_data, isc_gbak_rec_len_exp,
                   isc_gbak_exp_data_type, isc_gbak_string_trunc, isc_gbak_unk_rec_type, isc_gbak_decomp_len_error,
                   isc_gbak_inv_array_dim, isc_gbak_no_tbl_name, isc_gbak_send_failed, isc_gbak_cant_rest_record})
        if (codes.contains(c))
            return true;
    return false;
}

bool ServiceError::backupWriteFailed() const
{
    return codes.contains(isc_gbak_disk_space_ex) || codes.contains(isc_gbak_write_error)
        || codes.contains(isc_gbak_hdr_write_failed) || codes.contains(isc_gbak_open_bkup_error);
}

QString ServiceError::ioFile() const
{
    // The engine's I/O error carries the operation and then the file.
    return !codes.isEmpty() && codes.first() == isc_io_error && arguments.size() >= 2 ? arguments.at(1) : QString();
}

bool ServiceError::backupNotOpened() const { return codes.contains(isc_gbak_open_bkup_error); }

bool ServiceError::databaseWriteFailed() const
{
    return codes.contains(isc_io_error)
        && (codes.contains(isc_io_write_err) || codes.contains(isc_io_create_err) || codes.contains(isc_io_open_err));
}

bool isServerLocation(const QString &location)
{
    QString service, file;
    splitLocation(location, &service, &file);
    return service != QLatin1String("service_mgr");
}

QStringList BackupService::run()
{
    if (databaseFile.isEmpty() || backupFile.isEmpty())
        throw DbError(QStringLiteral("Backup sem banco de dados ou sem arquivo de destino"));
    std::unique_ptr<QFile> local;
    if (isServerLocation(databaseFile)) {
        local = std::make_unique<QFile>(backupFile);
        // Unbuffered: a failed write is the system call's own, its errno still there.
        if (!local->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw localFailure("Não foi possível criar o arquivo %1: %2", *local);
    }
    const QStringList lines = runService(databaseFile, account, [&](ThrowStatusWrapper *st, IXpbBuilder *b, const QByteArray &db) {
        b->insertTag(st, isc_action_svc_backup);
        b->insertString(st, isc_spb_dbname, db.constData());
        // A server sends the backup here rather than writing it on its own disk; the engine offers no
        // progress lines on that stream.
        b->insertString(st, isc_spb_bkp_file, local ? "stdout" : backupFile.toUtf8().constData());
        if (!local)
            b->insertTag(st, isc_spb_verbose);
    }, nullptr, local.get());
    if (local && !local->flush())
        throw localFailure("Não foi possível gravar o arquivo %1: %2", *local);
    return lines;
}

QStringList RestoreService::run()
{
    if (databaseFile.isEmpty() || backupFiles.size() != 1)
        throw DbError(QStringLiteral("Restauração sem banco de dados ou sem um só arquivo de backup"));
    // The backup is always sent as the service asks for it, never named to the engine: at the end of a file it
    // opened itself, the engine asks on the process's own terminal or standard input for the next volume and
    // waits for an answer there; at the end of what it is sent, it reports the backup cut short.
    QFile local(backupFiles.first());
    if (!local.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw localFailure("Não foi possível abrir o arquivo %1: %2", local);
    return runService(databaseFile, account, [&](ThrowStatusWrapper *st, IXpbBuilder *b, const QByteArray &db) {
        b->insertTag(st, isc_action_svc_restore);
        b->insertString(st, isc_spb_bkp_file, "stdin");
        b->insertString(st, isc_spb_dbname, db.constData());
        b->insertInt(st, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
        b->insertTag(st, isc_spb_verbose);
    }, &local);
}

void sweepDatabase(const QString &databaseFile, const DatabaseAccount &account)
{
    runService(databaseFile, account, [&](ThrowStatusWrapper *st, IXpbBuilder *b, const QByteArray &db) {
        b->insertTag(st, isc_action_svc_repair);
        b->insertString(st, isc_spb_dbname, db.constData());
        b->insertInt(st, isc_spb_options, isc_spb_rpr_sweep_db);
    });
}

QStringList validateDatabase(const QString &databaseFile, const DatabaseAccount &account)
{
    return runService(databaseFile, account, [&](ThrowStatusWrapper *st, IXpbBuilder *b, const QByteArray &db) {
        b->insertTag(st, isc_action_svc_repair);
        b->insertString(st, isc_spb_dbname, db.constData());
        b->insertInt(st, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
    });
}
