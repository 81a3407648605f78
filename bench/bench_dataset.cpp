// The dataset beside the client library it runs on: opening must not grow with the table (rows come 50 at
// a time), a full fetch must stay close to a bare fetch loop, and a row posted through the dataset close to
// a bare prepared INSERT in one transaction.
#include "Fixture.h"
#include "support/Bench.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/FbApi.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <cstring>
#include <vector>

namespace {

void fill(Connection &c, const QString &table, int rows)
{
    c.execute(QString("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(18,4), DT DATE)").arg(table));
    Transaction t(c);
    c.executeScriptStatement(QString("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                      "INSERT INTO %2 VALUES (:I, 'Nome ' || :I, :I * 1.5, DATEADD(:I DAY TO DATE '2000-01-01')); I = I + 1; END END")
                  .arg(rows).arg(table));
    t.commit();
}

// Rows written as a register writes them: a code, a name, an amount, a date, a column left to its default.
const char *PostTable = "CREATE TABLE POSTS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(18,2), "
                        "DT DATE, ST CHAR(1) DEFAULT 'N')";

double postThroughDataset(Connection &c, int from, int rows)
{
    return bench::onceMs([&] {
        Transaction t(c);
        Dataset ds(&c);
        // IDs are never negative, so this query opens with no rows but still gives the columns
        // that append fills. ST is never set and keeps its default.
        ds.setSql("SELECT * FROM POSTS WHERE ID < 0");
        ds.open();
        for (int i = from; i < from + rows; ++i) {
            ds.append();
            ds.setValue(0, i);
            ds.setValue(1, QStringLiteral("Nome %1").arg(i));
            ds.setValue(2, QVariant::fromValue(Decimal::fromRaw(qint64(i) * 150)));
            ds.setValue(3, QDate(2000, 1, 1).addDays(i % 9000));
            ds.post();
        }
        t.commit();
    });
}

// The limit: one statement prepared once, its message filled by hand.
double bareInsert(Connection &c, int from, int rows)
{
    // This is the floor the dataset is measured against: one prepare, and for each row only bytes
    // copied into a fixed message buffer followed by one execute.
    return bench::onceMs([&] {
        fb::call([&](Firebird::ThrowStatusWrapper *st) {
            auto *tra = c.startWriteTransaction();
            const char *sql = "INSERT INTO POSTS (ID, NOME, VALOR, DT) VALUES (?, ?, ?, ?)";
            auto *stmt = c.attachment()->prepare(st, tra, 0, sql, SQL_DIALECT_V6, 0);
            auto *meta = stmt->getInputMetadata(st);
            // The message length and the field offsets come from the input metadata, so the layout
            // is read once, before the loop.
            QByteArray buffer(int(meta->getMessageLength(st)), '\0');
            char *b = buffer.data();
            const unsigned o[4] = {meta->getOffset(st, 0), meta->getOffset(st, 1), meta->getOffset(st, 2), meta->getOffset(st, 3)};
            // The null flags are cleared once; the loop writes only the data fields, so no
            // parameter is ever sent as NULL.
            for (unsigned i = 0; i < 4; ++i)
                *reinterpret_cast<short *>(b + meta->getNullOffset(st, i)) = 0;
            for (int i = from; i < from + rows; ++i) {
                const int32_t id = i;
                std::memcpy(b + o[0], &id, 4);
                const QByteArray nome = QStringLiteral("Nome %1").arg(i).toUtf8();
                // A VARCHAR field in the message is a 2-byte length followed by the bytes, so
                // "Nome 7" is written as 6 and then six bytes.
                const unsigned short len = static_cast<unsigned short>(nome.size());
                std::memcpy(b + o[1], &len, 2);
                std::memcpy(b + o[1] + 2, nome.constData(), len);
                // With i=7 this gives 1050/100 = 10 in integer division, which a scale-2 column
                // reads as 0.10.
                const int64_t valor = int64_t(i) * 150 / 100; // NUMERIC(18,2) travels as scaled INT64
                std::memcpy(b + o[2], &valor, 8);
                const QDate d = QDate(2000, 1, 1).addDays(i % 9000);
                // The client library's utility turns year, month and day into the engine's
                // ISC_DATE day number.
                const ISC_DATE dt = fb::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                std::memcpy(b + o[3], &dt, 4);
                stmt->execute(st, tra, meta, b, nullptr, nullptr);
            }
            // The metadata and the statement are released before the commit, inside the same
            // fb::call.
            meta->release();
            stmt->free(st);
            tra->commit(st);
        });
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TempDatabase db;
    Connection &c = db.connection();
    fill(c, "SMALL", 1000);
    fill(c, "LARGE", 100000);

    // Opening the cursor and then calling next 49 times leaves the 50th row current. Rows arrive
    // 50 at a time, so this stays in the first batch whatever the table's size.
    auto openFirst50 = [&](const char *table) {
        Dataset ds(&c);
        ds.setSql(QString("SELECT * FROM %1 ORDER BY ID").arg(table));
        ds.open();
        for (int i = 1; i < 50; ++i)
            ds.next();
    };
    const double small = bench::medianMs(15, [&] { openFirst50("SMALL"); });
    const double large = bench::medianMs(15, [&] { openFirst50("LARGE"); });
    bench::ratio("open + first 50 rows, 100,000 against 1,000 rows", large, small, 1.5);

    // The baseline fetches every row into one reused buffer and discards it, which leaves only the
    // cost of the cursor.
    const double bare = bench::medianMs(5, [&] {
        fb::call([&](Firebird::ThrowStatusWrapper *st) {
            auto *tra = c.startReadTransaction();
            auto *stmt = c.attachment()->prepare(st, tra, 0, "SELECT * FROM LARGE", SQL_DIALECT_V6,
                                                 Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            auto *meta = stmt->getOutputMetadata(st);
            QByteArray buffer(int(meta->getMessageLength(st)), '\0');
            auto *cursor = stmt->openCursor(st, tra, nullptr, nullptr, meta, 0);
            while (cursor->fetchNext(st, buffer.data()) == Firebird::IStatus::RESULT_OK) {
            }
            cursor->close(st);
            meta->release();
            stmt->free(st);
            tra->commit(st);
        });
    });
    // The peak is reset after the baseline, so the 100 MB limit holds only the dataset's fetch.
    const long rssBefore = bench::rssKb();
    bench::resetPeak();
    const double full = bench::medianMs(5, [&] {
        Dataset ds(&c);
        ds.setSql("SELECT * FROM LARGE");
        ds.open();
        ds.fetchAll();
    });
    bench::ratio("full fetch of 100,000 rows, dataset against bare fetchNext", full, bare, 1.2);
    bench::limit("memory of the 100,000 fetched rows", (bench::peakRssKb() - rssBefore) / 1024.0, 100, "MB");

    // POSTS is created once and grows across both sizes, and next keeps IDs unique across all
    // runs: with 10,000 rows the first run writes 0 to 9,999 and the second 10,000 to 19,999.
    c.execute(PostTable);
    int next = 0;
    for (int rows : {10000, 100000}) {
        // The sides take turns going first on the same growing table, so neither always meets the larger one.
        std::vector<double> bareRuns, ourRuns;
        const int runs = rows < 100000 ? 5 : 3; // the short case swings most with the machine's load
        for (int run = 0; run < runs; ++run) {
            for (int side = 0; side < 2; ++side) {
                // In even runs the bare insert goes first and in odd runs the dataset does, so
                // each side meets the larger table in turn.
                const bool bare = (side == 0) == (run % 2 == 0);
                (bare ? bareRuns : ourRuns).push_back(bare ? bareInsert(c, next, rows) : postThroughDataset(c, next, rows));
                next += rows;
            }
        }
        const double bareMs = bench::median(bareRuns), ours = bench::median(ourRuns);
        const QByteArray what = QStringLiteral("%1 rows posted in one transaction, dataset against bare INSERT").arg(rows).toUtf8();
        // The label is kept in a QByteArray that outlives the call, so the const char* passed to
        // ratio stays valid.
        bench::ratio(what.constData(), ours, bareMs, 1.5);
    }
    return bench::finish();
}
