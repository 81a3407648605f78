#include "platform/db/Services.h"
#include "platform/db/FbApi.h"
#include "platform/Error.h"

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

QStringList runService(const QString &location, const DatabaseAccount &account,
                       const std::function<void(ThrowStatusWrapper *, IXpbBuilder *, const QByteArray &)> &fill)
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
            const unsigned char items[] = {isc_info_svc_line};
            for (;;) {
                unsigned char buffer[16384];
                service->query(st, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
                // Reply: isc_info_svc_line, two-byte length, text; an empty line means the service is done.
                bool gotLine = false;
                const unsigned char *p = buffer;
                if (*p == isc_info_svc_line) {
                    const unsigned len = unsigned(p[1]) | (unsigned(p[2]) << 8);
                    if (len > 0 && len < sizeof buffer - 3) {
                        lines.append(QString::fromUtf8(reinterpret_cast<const char *>(p + 3), int(len)));
                        gotLine = true;
                    }
                }
                if (!gotLine)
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

QStringList BackupService::run()
{
    if (databaseFile.isEmpty() || backupFile.isEmpty())
        throw DbError(QStringLiteral("Backup sem banco de dados ou sem arquivo de destino"));
    return runService(databaseFile, account, [&](ThrowStatusWrapper *st, IXpbBuilder *b, const QByteArray &db) {
        b->insertTag(st, isc_action_svc_backup);
        b->insertString(st, isc_spb_dbname, db.constData());
        b->insertString(st, isc_spb_bkp_file, backupFile.toUtf8().constData());
        b->insertTag(st, isc_spb_verbose);
    });
}

QStringList RestoreService::run()
{
    if (databaseFile.isEmpty() || backupFiles.isEmpty())
        throw DbError(QStringLiteral("Restauração sem banco de dados ou sem arquivo de backup"));
    return runService(databaseFile, account, [&](ThrowStatusWrapper *st, IXpbBuilder *b, const QByteArray &db) {
        b->insertTag(st, isc_action_svc_restore);
        for (const QString &f : backupFiles)
            b->insertString(st, isc_spb_bkp_file, f.toUtf8().constData());
        b->insertString(st, isc_spb_dbname, db.constData());
        b->insertInt(st, isc_spb_options, isc_spb_res_create);
        b->insertTag(st, isc_spb_verbose);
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
