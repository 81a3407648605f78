#include "platform/db/Services.h"
#include "platform/db/FbApi.h"
#include "platform/Error.h"

#include <QFile>
#include <QIODevice>
#include <memory>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Firebird;

namespace {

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
                       QIODevice *input = nullptr, QIODevice *output = nullptr)
{
    QString serviceName, file;
    splitLocation(location, &serviceName, &file);
    const QByteArray svc = serviceName.toUtf8();
    const QByteArray dbFile = file.toUtf8();
    fb::Busy busy;
    return fb::call([&](ThrowStatusWrapper *st) {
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
                                throw DbError(QStringLiteral("Não foi possível gravar a cópia de segurança: %1").arg(output->errorString()));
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
    });
}

} // namespace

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
        if (!local->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw DbError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(backupFile, local->errorString()));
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
        throw DbError(QStringLiteral("Não foi possível gravar a cópia de segurança: %1").arg(local->errorString()));
    return lines;
}

QStringList RestoreService::run()
{
    if (databaseFile.isEmpty() || backupFiles.isEmpty())
        throw DbError(QStringLiteral("Restauração sem banco de dados ou sem arquivo de backup"));
    std::unique_ptr<QFile> local;
    if (isServerLocation(databaseFile)) {
        if (backupFiles.size() != 1)
            throw DbError(QStringLiteral("Restauração num servidor a partir de um só arquivo"));
        local = std::make_unique<QFile>(backupFiles.first());
        if (!local->open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(backupFiles.first(), local->errorString()));
    }
    return runService(databaseFile, account, [&](ThrowStatusWrapper *st, IXpbBuilder *b, const QByteArray &db) {
        b->insertTag(st, isc_action_svc_restore);
        if (local)
            b->insertString(st, isc_spb_bkp_file, "stdin"); // the backup is on this computer: sent as asked
        else
            for (const QString &f : backupFiles)
                b->insertString(st, isc_spb_bkp_file, f.toUtf8().constData());
        b->insertString(st, isc_spb_dbname, db.constData());
        b->insertInt(st, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
        b->insertTag(st, isc_spb_verbose);
    }, local.get());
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
