// Opening cost must not grow with the table (rows come 50 at a time), and a full fetch through the dataset
// must stay close to a bare loop over the client library.
#include "Fixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/FbApi.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long rssKb()
{
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

template <typename F>
double medianMs(int runs, F &&f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void fill(Connection &c, const QString &table, int rows)
{
    c.execute(QString("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(18,4), DT DATE)").arg(table));
    Transaction t(c);
    c.executeScriptStatement(QString("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                      "INSERT INTO %2 VALUES (:I, 'Nome ' || :I, :I * 1.5, DATEADD(:I DAY TO DATE '2000-01-01')); I = I + 1; END END")
                  .arg(rows).arg(table));
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempDatabase db;
    Connection &c = db.connection();
    fill(c, "SMALL", 1000);
    fill(c, "LARGE", 100000);

    auto openFirst50 = [&](const char *table) {
        Dataset ds(&c);
        ds.setSql(QString("SELECT * FROM %1 ORDER BY ID").arg(table));
        ds.open();
        for (int i = 1; i < 50; ++i)
            ds.next();
    };
    const double small = medianMs(15, [&] { openFirst50("SMALL"); });
    const double large = medianMs(15, [&] { openFirst50("LARGE"); });

    // The limit: the client library's own fetch loop into a raw message buffer, no values made.
    const double bare = medianMs(5, [&] {
        fb::call([&](Firebird::ThrowStatusWrapper *st) {
            auto *tra = c.startReadTransaction();
            auto *stmt = c.attachment()->prepare(st, tra, 0, "SELECT * FROM LARGE", SQL_DIALECT_V6,
                                                 Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            auto *meta = stmt->getOutputMetadata(st);
            QByteArray buffer(int(meta->getMessageLength(st)), '\0');
            auto *cursor = stmt->openCursor(st, tra, nullptr, nullptr, meta, 0);
            long n = 0;
            while (cursor->fetchNext(st, buffer.data()) == Firebird::IStatus::RESULT_OK)
                ++n;
            cursor->close(st);
            meta->release();
            stmt->free(st);
            tra->commit(st);
        });
    });
    long rssBefore = rssKb(), rssPeak = 0;
    const double full = medianMs(5, [&] {
        Dataset ds(&c);
        ds.setSql("SELECT * FROM LARGE");
        ds.open();
        ds.fetchAll();
        rssPeak = std::max(rssPeak, rssKb());
    });

    std::printf("open+first 50 rows: 1,000-row table %.2f ms, 100,000-row table %.2f ms, ratio %.2f (limit 1.5)\n",
                small, large, large / small);
    std::printf("full fetch of 100,000 rows: dataset %.1f ms, bare client loop %.1f ms, ratio %.2f (limit 1.5), "
                "memory %.1f MB (limit 100)\n",
                full, bare, full / bare, (rssPeak - rssBefore) / 1024.0);
    return 0;
}
