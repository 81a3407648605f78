// Dataset behaviour on the embedded engine, and (ZAMBRE_TEST_SERVER=1) the same cases through a Firebird
// server on 127.0.0.1, which is how several PCs of one church office share a database.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/FbApi.h"
#include "platform/db/Script.h"
#include "platform/db/Services.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/Transaction.h"
#include "platform/Error.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// PESSOA's OBRIG is NOT NULL with no default, so every insert below has to fill it. ST defaults to
// 'N', which several tests expect to see after a post. SEMCHAVE has no key at all, and MUITAS
// holds bulk rows keyed by ID.
const char *Schema = R"(
CREATE TABLE PESSOA (CD VARCHAR(6) NOT NULL, NOME VARCHAR(60) COLLATE UNICODE_CI_AI, VALOR NUMERIC(18,4),
  NASC DATE, OBS BLOB SUB_TYPE TEXT, FOTO BLOB SUB_TYPE BINARY, QTD INTEGER, ST CHAR(1) DEFAULT 'N',
  OBRIG VARCHAR(10) NOT NULL, CONSTRAINT PK_PESSOA PRIMARY KEY (CD));
CREATE TABLE GRUPO (CD VARCHAR(6) NOT NULL, NOME VARCHAR(60), CONSTRAINT PK_GRUPO PRIMARY KEY (CD));
CREATE TABLE SEMCHAVE (TIPO VARCHAR(6), NOME VARCHAR(60));
CREATE TABLE MUITAS (ID INTEGER NOT NULL, TXT VARCHAR(40), CONSTRAINT PK_MUITAS PRIMARY KEY (ID));
)";

// Holds one fresh database per test in its own temporary folder, created in the constructor.
// connect() opens further connections on it, each standing for another PC.
class Database
{
public:
    Database()
    {
        Paths::prepareEngineLockFolder();
        // Server mode takes its password, and optionally the host, from the environment; embedded
        // mode uses a plain file path.
        server = qEnvironmentVariable("ZAMBRE_TEST_SERVER") == QLatin1String("1");
        if (server) {
            account.password = qEnvironmentVariable("ZAMBRE_FB_PASSWORD");
            // The server runs as its own user: it needs a folder it may write.
            QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
            // The location takes the form host/port:path, defaulting to port 3050 on the local
            // machine.
            location = qEnvironmentVariable("ZAMBRE_FB_HOST", QStringLiteral("127.0.0.1/3050")) + ':' + dir.path() + "/t.fdb";
        } else {
            location = dir.path() + "/t.fdb";
        }
        // The creating connection is destroyed when the constructor returns; tests work only
        // through connections made by connect().
        Connection c;
        c.setAccount(account);
        c.createDatabase(location);
        Script(&c).run(QString::fromUtf8(Schema));
    }
    // This returns an already opened connection that the caller owns.
    std::unique_ptr<Connection> connect()
    {
        auto c = std::make_unique<Connection>();
        c->setAccount(account);
        c->setDatabase(location);
        c->open();
        return c;
    }
    bool server = false;
    QTemporaryDir dir;
    QString location;
    DatabaseAccount account;
};

// OBRIG is given 'x' because the column is NOT NULL and has no default.
void insertPessoa(Connection &c, const QString &cd, const QString &nome)
{
    c.execute("INSERT INTO PESSOA (CD, NOME, OBRIG) VALUES (:CD, :NOME, 'x')", {{"CD", cd}, {"NOME", nome}});
}

} // namespace

class TestDataset : public QObject
{
    Q_OBJECT
    std::unique_ptr<Database> db;
    // This is the main connection of every test, made fresh in init.
    std::unique_ptr<Connection> conn;

private Q_SLOTS:
    void init()
    {
        // init runs before every test, so this skips all of them when server mode has no password.
        if (qEnvironmentVariable("ZAMBRE_TEST_SERVER") == QLatin1String("1") && qEnvironmentVariableIsEmpty("ZAMBRE_FB_PASSWORD"))
            QSKIP("no Firebird server configured (ZAMBRE_FB_PASSWORD)");
        // Each test gets a new, empty database, so no test sees another's rows.
        db = std::make_unique<Database>();
        conn = db->connect();
    }
    void cleanup()
    {
        // The connection is released before the Database, so it is closed before its temporary
        // folder is removed.
        conn.reset();
        db.reset();
    }

    void fetchesOnDemand()
    {
        {
            // All 3000 inserts run in one transaction and are committed together.
            Transaction t(*conn);
            for (int i = 0; i < 3000; ++i)
                conn->execute("INSERT INTO MUITAS (ID, TXT) VALUES (:ID, :T)", {{"ID", i}, {"T", QString::number(i)}});
            t.commit();
        }
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM MUITAS ORDER BY ID");
        ds.open();
        // Opening reads only the first batch of 50 rows.
        QCOMPARE(ds.fetchedCount(), 50);
        QVERIFY(!ds.allFetched());
        // After 50 calls to next the dataset stands on the 51st row, with ID 50, which lies past
        // the first batch.
        for (int i = 0; i < 50; ++i)
            ds.next();
        QCOMPARE(ds.fetchedCount(), 100); // reaching row 51 fetched the next 50
        QCOMPARE(ds.fieldByName("ID").asInteger(), 50);
        // recordCount needs every row, so it fetches the rest.
        QCOMPARE(ds.recordCount(), 3000);
        QVERIFY(ds.allFetched());
        ds.last();
        QCOMPARE(ds.fieldByName("ID").asInteger(), 2999);
    }

    void postsAreVisibleToOtherDatasets()
    {
        // Both datasets share one connection, so b sees what a posted without any reload.
        Dataset a(conn.get()), b(conn.get());
        a.setSql("SELECT * FROM PESSOA");
        a.open();
        a.append();
        a.fieldByName("CD").setValue("000001");
        a.fieldByName("NOME").setValue("Ana");
        a.fieldByName("OBRIG").setValue("x");
        a.post();
        // The 'N' shown comes from the column default, because the post never set ST.
        QCOMPARE(a.fieldByName("ST").asString(), QStringLiteral("N")); // column default shown after post
        b.setSql("SELECT NOME FROM PESSOA WHERE CD = :CD");
        b.setParam("CD", "000001");
        b.open();
        QCOMPARE(b.fieldByName("NOME").asString(), QStringLiteral("Ana"));
        // another connection (another PC) sees it committed
        auto other = db->connect();
        // A count of 1 on a separate connection shows that the post was committed, not just held
        // in a transaction.
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 1);
    }

    void hooksRunInOrderAndCanAbort()
    {
        insertPessoa(*conn, "000001", "Ana");
        QStringList calls;
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM PESSOA");
        bool refuse = true;
        // Throwing from beforePost is how a hook refuses a save.
        ds.beforePost = [&](Dataset &) {
            calls << "beforePost";
            if (refuse)
                throw Error("recusado");
        };
        ds.afterPost = [&](Dataset &) { calls << "afterPost"; };
        ds.beforeDelete = [&](Dataset &) { calls << "beforeDelete"; };
        ds.afterDelete = [&](Dataset &) { calls << "afterDelete"; };
        // Each state change is logged by its numeric value, and the expected list below relies on
        // these numbers.
        connect(&ds, &Dataset::stateChanged, this, [&](Dataset::State s) { calls << QStringLiteral("state%1").arg(int(s)); });
        ds.open();
        // Calls made while opening are dropped, so only the edits below are compared.
        calls.clear();
        ds.edit();
        ds.fieldByName("NOME").setValue("Beatriz");
        QVERIFY_THROWS_EXCEPTION(Error, ds.post());
        QCOMPARE(ds.state(), Dataset::State::Edit); // refused: still editing, value kept
        QCOMPARE(ds.fieldByName("NOME").asString(), QStringLiteral("Beatriz"));
        ds.cancel();
        QCOMPARE(ds.fieldByName("NOME").asString(), QStringLiteral("Ana"));
        // Only the buffer held "Beatriz"; the table was never written.
        QCOMPARE(conn->scalar("SELECT NOME FROM PESSOA").toString(), QStringLiteral("Ana"));
        refuse = false;
        ds.edit();
        ds.fieldByName("NOME").setValue("Carla");
        ds.post();
        ds.remove();
        // The trace runs as follows. edit logs state2. The refused post logs only beforePost, and
        // cancel logs state1. Then edit logs state2, and the good post logs beforePost, state1 and
        // afterPost. remove logs no state change.
        QCOMPARE(calls, QStringList({"state2", "beforePost", "state1", "state2", "beforePost", "state1", "afterPost",
                                     "beforeDelete", "afterDelete"}));
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 0);
    }

    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("valor");
        // The rows reach the edges of NUMERIC(18,4): four places at the smallest, and 14+4=18
        // digits at the largest.
        QTest::newRow("smallest") << "0.0001";
        QTest::newRow("largest") << "12345678901234.5678";
        QTest::newRow("negative") << "-98765.4321";
        QTest::newRow("negative small") << "-0.0001";
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, valor);
        // The dereference assumes every row's text parses.
        const Decimal d = *Decimal::parse(valor);
        const QString nome = QStringLiteral("Ação São João Müller ç");
        // The 5 MiB picture is filled with a pattern, so a blob that was cut short or shifted
        // would not compare equal.
        QByteArray foto(5 * 1024 * 1024, '\0');
        for (int i = 0; i < foto.size(); ++i)
            foto[i] = char((i * 131) ^ (i >> 7));
        // Repeating the text 2000 times makes the note far longer than a single short string.
        const QString obs = QStringLiteral("linha 1\nlinha 2 — acentuação").repeated(2000);
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM PESSOA");
        ds.open();
        ds.append();
        ds.setValue("CD", "000007");
        ds.setValue("NOME", nome);
        ds.setValue("VALOR", QVariant::fromValue(d));
        // A leap day checks that dates are not normalised on the way in or out.
        ds.setValue("NASC", QDate(1980, 2, 29));
        ds.setValue("OBS", obs);
        ds.setValue("FOTO", foto);
        ds.setValue("OBRIG", "x");
        ds.post();
        Dataset back(conn.get());
        back.setSql("SELECT * FROM PESSOA WHERE VALOR = :V");
        back.setParam("V", QVariant::fromValue(d)); // exact match: no double on the way
        back.open();
        QCOMPARE(back.recordCount(), 1);
        // raw() compares the exact stored digits, not a rounded double.
        QCOMPARE(back.fieldByName("VALOR").asDecimal().raw(), d.raw());
        QCOMPARE(back.fieldByName("NOME").asString(), nome);
        QCOMPARE(back.fieldByName("NASC").asDate(), QDate(1980, 2, 29));
        QCOMPARE(back.fieldByName("OBS").asString(), obs);
        QCOMPARE(back.fieldByName("FOTO").asBytes(), foto);
        // accent- and case-insensitive search on the name column
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM PESSOA WHERE NOME LIKE :N", {{"N", "acao sao%"}}).toInt(), 1);
    }

    void badInputGivesClearErrors()
    {
        insertPessoa(*conn, "000001", "Ana");
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM PESSOA");
        ds.open();
        try {
            // An unknown field name throws at once instead of returning an empty field.
            ds.fieldByName("NAOEXISTE");
            QFAIL("unknown field accepted");
        } catch (const Error &e) {
            QCOMPARE(e.text(), QStringLiteral("Field 'NAOEXISTE' not found"));
        }
        ds.edit();
        // An impossible date and a non-numeric text are refused by setValue itself, before any
        // post.
        QVERIFY_THROWS_EXCEPTION(Error, ds.setValue("NASC", "31/02/2020"));
        QVERIFY_THROWS_EXCEPTION(Error, ds.setValue("VALOR", "doze"));
        // The null is accepted for now; the required-field check happens at post.
        ds.setValue("OBRIG", QVariant());
        try {
            ds.post();
            QFAIL("required field accepted");
        } catch (const Error &e) {
            QCOMPARE(e.text(), QStringLiteral("Field 'OBRIG' must have a value"));
        }
        ds.cancel();
        // duplicate key: the engine's wording, the row stays in insert state, nothing written
        ds.append();
        ds.setValue("CD", "000001");
        ds.setValue("OBRIG", "x");
        try {
            ds.post();
            QFAIL("duplicate key accepted");
        } catch (const DbError &e) {
            // The engine's own message is passed through unchanged.
            QVERIFY2(e.text().contains("violation of PRIMARY or UNIQUE KEY"), qPrintable(e.text()));
        }
        // A failed insert keeps the row in Insert state, with its values, so the user can fix it
        // and post again.
        QCOMPARE(ds.state(), Dataset::State::Insert);
        ds.cancel();
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 1);
        // syntax error
        Dataset bad(conn.get());
        bad.setSql("SELEC * FROM PESSOA");
        try {
            bad.open();
            QFAIL("syntax error accepted");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("Token unknown"), qPrintable(e.text()));
        }
        // A failed open leaves the dataset closed, not half-open.
        QVERIFY(!bad.isActive());
        // closed dataset
        Dataset closed(conn.get());
        try {
            closed.next();
            QFAIL("closed dataset moved");
        } catch (const Error &e) {
            QCOMPARE(e.text(), QStringLiteral("Cannot perform this operation on a closed dataset"));
        }
    }

    void missingDatabaseAndUnwritableFolder()
    {
        // The folder checks below need direct access to the files, which only embedded mode has.
        if (db->server)
            QSKIP("file paths are checked on the server's side");
        Connection c;
        c.setDatabase(db->dir.path() + "/nao-existe.fdb");
        try {
            c.open();
            QFAIL("missing database opened");
        } catch (const DbError &e) {
            QVERIFY2(!e.text().isEmpty(), "no cause");
        }
        // A failed open must not create the missing file.
        QVERIFY(!QFile::exists(db->dir.path() + "/nao-existe.fdb"));
        // a folder that cannot hold files (a plain file stands in the way: the same for root and users)
        QFile blocker(db->dir.path() + "/arquivo");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Connection d;
        // The target's parent path is a plain file, so no database can be created there.
        QVERIFY_THROWS_EXCEPTION(DbError, d.createDatabase(db->dir.path() + "/arquivo/novo.fdb"));
        // A failed create leaves the connection closed.
        QVERIFY(!d.isOpen());
    }

    void updatesTouchExactlyOneRow()
    {
        conn->execute("INSERT INTO SEMCHAVE VALUES ('A', 'um')");
        conn->execute("INSERT INTO SEMCHAVE VALUES ('A', 'dois')");
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM SEMCHAVE");
        ds.open();
        ds.edit();
        ds.setValue("NOME", "tres");
        // With no primary key and no key fields set, the dataset refuses to write at all.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.post()); // no key: refused
        ds.cancel();
        ds.setKeyFields({"TIPO"}); // a key that is not unique touches two rows: refused and rolled back
        ds.edit();
        ds.setValue("NOME", "tres");
        try {
            ds.post();
            QFAIL("two-row update accepted");
        } catch (const DbError &e) {
            // The message gives how many rows the update would have touched.
            QVERIFY2(e.text().contains("2 linhas"), qPrintable(e.text()));
        }
        ds.cancel();
        // Neither SEMCHAVE row was changed, which shows the two-row update was rolled back.
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM SEMCHAVE WHERE NOME = 'tres'").toInt(), 0);
    }

    // Two PCs hold the same rows; the other one saves first. A save over a row changed or deleted since it
    // was read is refused and writes nothing; saves of other rows go through, again and again.
    void saveOverARowChangedSinceReadIsRefused_data()
    {
        // otherPc is run on a second connection after ds has read the rows. refused says whether
        // the later save of NOME on row 000001 must fail.
        QTest::addColumn<QString>("otherPc");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same field") << "UPDATE PESSOA SET NOME = 'Bia' WHERE CD = '000001'" << true;
        QTest::newRow("another field") << "UPDATE PESSOA SET QTD = 7 WHERE CD = '000001'" << true;
        QTest::newRow("picture") << "UPDATE PESSOA SET FOTO = X'0102' WHERE CD = '000001'" << true;
        QTest::newRow("deleted") << "DELETE FROM PESSOA WHERE CD = '000001'" << true;
        QTest::newRow("another row") << "UPDATE PESSOA SET NOME = 'Bia' WHERE CD = '000002'" << false;
        // Writing a value that equals what was read does not count as a change.
        QTest::newRow("same values written") << "UPDATE PESSOA SET NOME = 'Ana' WHERE CD = '000001'" << false;
    }
    void saveOverARowChangedSinceReadIsRefused()
    {
        QFETCH(QString, otherPc);
        QFETCH(bool, refused);
        // Row 000001 has values in most columns, so the check for changes covers many column
        // types.
        conn->execute("INSERT INTO PESSOA (CD, NOME, VALOR, NASC, OBS, QTD, ST, OBRIG) VALUES "
                      "('000001', 'Ana', 12.5, DATE '1990-05-01', 'nota', 3, 'S', 'x')");
        insertPessoa(*conn, "000002", "Caio");
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM PESSOA ORDER BY CD");
        ds.open();
        auto otherConnection = db->connect();
        otherConnection->execute(otherPc);
        // This keeps NOME as the other PC sees it, to prove that a refused save wrote nothing.
        const QVariant before = otherConnection->scalar("SELECT NOME FROM PESSOA WHERE CD = '000001'");

        ds.edit();
        ds.setValue("NOME", "Duda");
        if (refused) {
            try {
                ds.post();
                QFAIL("save over a changed row accepted");
            } catch (const DbError &e) {
                QVERIFY2(e.text().contains("outro usuário") && e.text().contains("recarregue"), qPrintable(e.text()));
            }
            // A refused save leaves the row in Edit, so the user can cancel and reload.
            QCOMPARE(ds.state(), Dataset::State::Edit);
            ds.cancel();
            QCOMPARE(otherConnection->scalar("SELECT NOME FROM PESSOA WHERE CD = '000001'"), before);
            return;
        }
        ds.post();
        QCOMPARE(otherConnection->scalar("SELECT NOME FROM PESSOA WHERE CD = '000001'").toString(), QStringLiteral("Duda"));
        // The row now read is what was saved: the next saves of this PC go through.
        for (const QVariant &valor : {QVariant("7,12345"), QVariant(QString("1.5"))}) {
            ds.edit();
            ds.setValue("VALOR", valor);
            ds.setValue("ST", "N");
            ds.post();
        }
        // A row this PC inserted, edited at once.
        ds.append();
        ds.setValue("CD", "000003");
        // The new row has trailing spaces and more decimal places than VALOR keeps. The edit right
        // after the insert must still be accepted.
        ds.setValue("NOME", "Eva  ");
        ds.setValue("VALOR", "0,00015");
        ds.setValue("OBRIG", "y");
        ds.post();
        ds.edit();
        ds.setValue("QTD", 4);
        ds.post();
        QCOMPARE(otherConnection->scalar("SELECT QTD FROM PESSOA WHERE CD = '000003'").toInt(), 4);
    }

    void textColumnsKnowTheirLengthInCharacters()
    {
        Dataset ds(conn.get());
        ds.setSql("SELECT CD, NOME, ST, OBS FROM PESSOA");
        ds.open();
        // charLength counts characters, not bytes, and is 0 for a text blob.
        QCOMPARE(ds.fieldByName("CD").info().charLength, 6);
        QCOMPARE(ds.fieldByName("NOME").info().charLength, 60); // a collated column
        QCOMPARE(ds.fieldByName("ST").info().charLength, 1);
        QCOMPARE(ds.fieldByName("OBS").info().charLength, 0);
    }

    // A whole number is stored as typed or refused with the column's range, never cut to the column's width.
    void wholeNumbersOutsideTheirColumnAreRefused_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("gravado"); // empty: refused
        // INTEGER holds -2147483648 to 2147483647, so -2147483649 is one below its range. SMALLINT
        // stops at 32767, so 40000 and 70000 are over it. The 20-digit value is beyond any 64-bit
        // integer.
        QTest::newRow("integer, largest") << "NUM" << QVariant("2147483647") << "2147483647";
        QTest::newRow("integer, typed too large") << "NUM" << QVariant("99999999999") << "";
        QTest::newRow("integer, number too large") << "NUM" << QVariant(qint64(99999999999)) << "";
        QTest::newRow("integer, too small") << "NUM" << QVariant("-2147483649") << "";
        QTest::newRow("smallint, largest") << "PEQ" << QVariant(32767) << "32767";
        QTest::newRow("smallint, too large") << "PEQ" << QVariant("40000") << "";
        QTest::newRow("smallint, decimal too large") << "PEQ" << QVariant::fromValue(Decimal::fromInt(70000)) << "";
        QTest::newRow("bigint, large") << "G" << QVariant("99999999999") << "99999999999";
        QTest::newRow("bigint, beyond 64 bits") << "G" << QVariant("99999999999999999999") << "";
    }
    void wholeNumbersOutsideTheirColumnAreRefused()
    {
        QFETCH(QString, coluna);
        QFETCH(QVariant, valor);
        QFETCH(QString, gravado);
        // RECREATE gives each data row an empty table.
        conn->executeScriptStatement("RECREATE TABLE NUMS (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, NUM INTEGER, G BIGINT)");
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM NUMS");
        ds.open();
        ds.append();
        ds.setValue("ID", 1);
        QString erro;
        try {
            ds.setValue(coluna, valor);
            ds.post();
        } catch (const Error &e) {
            erro = e.text();
        }
        if (gravado.isEmpty()) {
            // The message must name the column and its range, so no digit cutting can pass
            // silently.
            QVERIFY2(erro.startsWith("O número ") && erro.contains(" não cabe no campo " + coluna + ": informe um número inteiro de "),
                     qPrintable(erro));
            ds.cancel();
            // A refused value leaves no row behind.
            QCOMPARE(conn->scalar("SELECT COUNT(*) FROM NUMS").toInt(), 0);
        } else {
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
            QCOMPARE(conn->scalar("SELECT " + coluna + " FROM NUMS").toString(), gravado);
        }
    }

    // Fetched rows are kept as the engine's bytes and read on demand: what a row reads must be exactly what
    // the statement itself reads, for every column type, nulls, padding and blobs, long after the cursor's
    // transaction ended, in the statement's order and in a sorted one.
    void fetchedRowsReadAsTheStatementReadsThem()
    {
        // This covers every column kind the dataset decodes, including text and octet character
        // sets, fixed and variable length, and both blob kinds.
        conn->executeScriptStatement(
            "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, P2 NUMERIC(4,2), I2 NUMERIC(9,3), "
            "G BIGINT, G4 NUMERIC(18,4), F FLOAT, D DOUBLE PRECISION, DT DATE, HR TIME, TS TIMESTAMP, B BOOLEAN, "
            "C CHAR(5), CU CHAR(3) CHARACTER SET UTF8, CO CHAR(4) CHARACTER SET OCTETS, V VARCHAR(300), "
            "VO VARCHAR(8) CHARACTER SET OCTETS, T BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY)");
        const QString longText = QStringLiteral("memória ").repeated(9000); // several blob segments
        {
            Transaction t(*conn);
            // Row 3 has only its ID, so every other column reads as null.
            conn->executeScriptStatement("INSERT INTO TIPOS (ID) VALUES (3)"); // every other column null
            // Row 2's V is an empty string and row 1's keeps trailing spaces, so empty, padded and
            // null values are all compared.
            for (int id : {2, 1})
                conn->execute("INSERT INTO TIPOS VALUES (:ID, -7, 12.34, -123456.789, 9000000000123, -0.0001, 1.5, "
                              "2.25, '2024-02-29', '23:59:58.123', '2000-01-02 03:04:05.678', TRUE, 'ab', 'çã', "
                              "x'00200041', :V, x'0102', :T, x'00FF00')",
                              {{"ID", id}, {"V", id == 1 ? QStringLiteral("São João  ") : QString()}, {"T", longText}});
            t.commit();
        }
        const QString sql = QStringLiteral("SELECT * FROM TIPOS ORDER BY ID");
        QVector<QVector<QVariant>> expected;
        {
            // The reference rows come straight from SqlStatement on a read transaction of their
            // own, with no Dataset involved.
            SqlStatement stmt(*conn, sql);
            Firebird::ITransaction *tra = conn->startReadTransaction();
            stmt.prepare(tra);
            stmt.openCursor(tra);
            QVector<QVariant> row;
            while (stmt.fetch(tra, row))
                expected.append(row);
            stmt.free();
            fb::call([&](Firebird::ThrowStatusWrapper *st) { tra->commit(st); });
        }
        QCOMPARE(expected.size(), 3);
        // With ORDER BY ID, expected[0] is ID 1. Column 18 is BIN and column 17 is T.
        QCOMPARE(expected[0].value(18).toByteArray(), QByteArray("\x00\xFF\x00", 3));
        QCOMPARE(expected[0].value(17).toString(), longText);
        auto sameRows = [&](Dataset &ds, const QVector<int> &order) {
            QCOMPARE(ds.recordCount(), expected.size());
            for (int r = 0; r < order.size(); ++r)
                for (int f = 0; f < ds.fieldCount(); ++f) {
                    const QVariant got = ds.valueAt(r, f), want = expected[order[r]][f];
                    // Type, value and null-ness must all agree, so a null of the right type and a
                    // typed empty value are told apart.
                    QVERIFY2(got.metaType() == want.metaType() && got == want && got.isNull() == want.isNull(),
                             qPrintable(QStringLiteral("row %1 %2: %3 / %4").arg(r).arg(ds.fieldInfo(f).name,
                                                                                    got.toString(), want.toString())));
                }
        };
        Dataset ds(conn.get());
        // A fetch size of 1 makes each row a separate fetch, which gives the most boundaries
        // between batches.
        ds.setFetchSize(1);
        ds.setSql(sql);
        ds.open();
        ds.fetchAll(); // the read transaction ends here
        QVERIFY(ds.allFetched());
        sameRows(ds, {0, 1, 2});
        ds.close();
        // With this sort the first row is ID 3, so the expected order is reversed.
        ds.setSort({{"ID", true}});
        ds.open();
        sameRows(ds, {2, 1, 0});
        // an edit of a row that was read, cancelled, gives the row as it was read
        ds.first();
        ds.edit();
        ds.setValue("V", "outro");
        // The cancelled edit must restore the row exactly as it was first read.
        ds.cancel();
        sameRows(ds, {2, 1, 0});
    }

    // Dates read as the engine's own calendar says, from the first year to the last, across the calendar's
    // reform, the engine's day zero and leap days.
    void datesReadAsTheEngineCountsThem()
    {
        conn->executeScriptStatement("CREATE TABLE DIAS (D DATE)");
        {
            Transaction t(*conn);
            // The loop adds a date every 997 days from 0001-01-01, about 3664 dates, plus the
            // fixed dates at the edges checked.
            conn->executeScriptStatement(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                "WHILE (I < 3653000) DO BEGIN INSERT INTO DIAS VALUES (DATEADD(:I DAY TO DATE '0001-01-01')); I = I + 997; END "
                "INSERT INTO DIAS VALUES (DATE '9999-12-31'); INSERT INTO DIAS VALUES (DATE '1582-10-04'); "
                "INSERT INTO DIAS VALUES (DATE '1582-10-15'); INSERT INTO DIAS VALUES (DATE '1858-11-16'); "
                "INSERT INTO DIAS VALUES (DATE '1858-11-17'); INSERT INTO DIAS VALUES (DATE '1900-02-28'); "
                "INSERT INTO DIAS VALUES (DATE '1900-03-01'); INSERT INTO DIAS VALUES (DATE '2000-02-29'); END");
            t.commit();
        }
        Dataset ds(conn.get());
        ds.setSql("SELECT D, EXTRACT(YEAR FROM D) AS A, EXTRACT(MONTH FROM D) AS M, EXTRACT(DAY FROM D) AS DIA, "
                  "CAST(D AS TIMESTAMP) AS TS FROM DIAS");
        ds.open();
        ds.fetchAll();
        QVERIFY(ds.recordCount() > 3000);
        for (int r = 0; r < ds.recordCount(); ++r) {
            // The engine's own EXTRACT values build the expected date, so the engine decides what
            // each stored day means.
            const QDate want(ds.valueAt(r, 1).toInt(), ds.valueAt(r, 2).toInt(), ds.valueAt(r, 3).toInt());
            QCOMPARE(ds.valueAt(r, 0).toDate(), want);
            // A date cast to a timestamp must read as midnight on that same day.
            QCOMPARE(ds.valueAt(r, 4).toDateTime(), QDateTime(want, QTime(0, 0)));
        }
    }

    // Inserts leaving different columns out share one dataset: each set of columns gets its own statement,
    // and each row shows the defaults the database filled.
    void insertsLeavingColumnsOutGetTheirDefaults()
    {
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM PESSOA ORDER BY CD");
        ds.open();
        // ST and QTD are left null or set in each combination. A null ST gets the default 'N'; QTD
        // has no default and stays null.
        const struct { const char *cd; QVariant st, qtd; } rows[] = {
            {"000001", QVariant(), 4}, {"000002", "S", QVariant()}, {"000003", QVariant(), QVariant()}, {"000004", "S", 9}};
        for (const auto &r : rows) {
            ds.append();
            ds.setValue("CD", r.cd);
            ds.setValue("OBRIG", "x");
            ds.setValue("ST", r.st);
            ds.setValue("QTD", r.qtd);
            ds.post();
            // The row shown right after the post already holds the value the database filled in.
            QCOMPARE(ds.value("ST").toString(), r.st.isNull() ? QStringLiteral("N") : r.st.toString());
            QCOMPARE(ds.value("QTD"), r.qtd.isNull() ? QVariant() : QVariant(r.qtd.toInt()));
        }
        Dataset saved(conn.get());
        // COALESCE turns a null QTD into '-', so "000002S-" means QTD was stored as null.
        saved.setSql("SELECT CD || ST || COALESCE(QTD, '-') FROM PESSOA ORDER BY CD");
        saved.open();
        QStringList stored;
        for (; !saved.eof(); saved.next())
            stored.append(saved.value(0).toString());
        QCOMPARE(stored, QStringList({"000001N4", "000002S-", "000003N-", "000004S9"}));
    }

    // A new row shows every default as the database wrote it, whether the value was known beforehand (plain
    // constants) or had to be read back (expressions, the current date, identities, a trigger's change).
    void newRowsShowTheDefaultsTheDatabaseWrote()
    {
        // DEFS covers constant, expression, domain, identity and user defaults. TRIG's trigger
        // overwrites ST and changes QTD during the insert.
        Script(conn.get()).run(R"(
            CREATE DOMAIN D_SN CHAR(1) DEFAULT 'S';
            CREATE TABLE DEFS (ID INTEGER NOT NULL PRIMARY KEY, A CHAR(3) DEFAULT 'N', B VARCHAR(5) DEFAULT 'a''b ',
              C NUMERIC(18,2) DEFAULT 1.5, D NUMERIC(9,3) DEFAULT -0.125, E INTEGER DEFAULT -3, F SMALLINT DEFAULT 7,
              G BIGINT DEFAULT 9000000000, H BOOLEAN DEFAULT TRUE, I VARCHAR(5) DEFAULT NULL, J DATE DEFAULT CURRENT_DATE,
              K TIMESTAMP DEFAULT 'NOW', L D_SN, M D_SN DEFAULT 'X', N DOUBLE PRECISION DEFAULT 0.1,
              O VARCHAR(31) DEFAULT USER, P CHAR(2) DEFAULT '  ', Q INTEGER GENERATED BY DEFAULT AS IDENTITY,
              R NUMERIC(18,4) DEFAULT 2, T INTEGER);
            CREATE TABLE TRIG (ID INTEGER NOT NULL PRIMARY KEY, ST CHAR(1) DEFAULT 'N', QTD INTEGER DEFAULT 0);
            SET TERM ^ ;
            CREATE TRIGGER TRIG_BI FOR TRIG BEFORE INSERT AS BEGIN NEW.ST = 'T'; NEW.QTD = NEW.QTD + 1; END^
            SET TERM ; ^
        )");
        for (const char *table : {"DEFS", "TRIG"}) {
            Dataset ds(conn.get());
            ds.setSql(QStringLiteral("SELECT * FROM %1").arg(table));
            ds.open();
            for (int id = 1; id <= 2; ++id) { // the second row goes through the statement prepared for the first
                ds.append();
                ds.setValue("ID", id);
                ds.post();
                Dataset stored(conn.get());
                stored.setSql(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(table).arg(id));
                stored.open();
                QCOMPARE(stored.fieldCount(), ds.fieldCount());
                for (int f = 0; f < ds.fieldCount(); ++f) {
                    // Each value shown in the dataset after the post must match, in value,
                    // null-ness and type, what a fresh read of the stored row returns.
                    const QVariant shown = ds.value(f), saved = stored.value(f);
                    const FieldType type = ds.fieldInfo(f).type;
                    const QByteArray what = QByteArray(table) + '.' + ds.fieldInfo(f).name.toUtf8() + ": shown '"
                                            + Dataset::displayText(shown, type).toUtf8() + "', saved '"
                                            + Dataset::displayText(saved, type).toUtf8() + "'";
                    QVERIFY2(shown == saved && shown.isNull() == saved.isNull() && shown.typeId() == saved.typeId(), what.constData());
                }
            }
        }
    }

    // Large lists reuse the memory of lists closed before them: each still reads its own rows, whether it
    // was read while another stayed open or after another closed.
    void largeListsKeepTheirOwnRows()
    {
        // 20000 rows make each list large; both lists read the same table with different prefixes
        // and orders.
        conn->executeScriptStatement("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
                                     "INSERT INTO MUITAS VALUES (:I, 'linha ' || :I); I = I + 1; END END");
        auto openAll = [&](const char *prefix, bool descending) {
            auto ds = std::make_unique<Dataset>(conn.get());
            ds->setSql(QStringLiteral("SELECT ID, '%1' || TXT FROM MUITAS ORDER BY ID %2").arg(prefix, descending ? "DESC" : "ASC"));
            ds->open();
            ds->fetchAll();
            return ds;
        };
        auto holds = [](Dataset &ds, const char *prefix, bool descending) {
            QCOMPARE(ds.recordCount(), 20000);
            for (int r = 0; r < 20000; ++r) {
                const int id = descending ? 19999 - r : r;
                // Each row must carry both its own prefix and its expected ID, so rows from
                // another list would be caught.
                if (ds.valueAt(r, 0).toInt() != id || ds.valueAt(r, 1).toString() != QStringLiteral("%1linha %2").arg(prefix).arg(id))
                    QFAIL(qPrintable(QStringLiteral("row %1 of list %2: %3").arg(r).arg(prefix, ds.valueAt(r, 1).toString())));
            }
        };
        auto first = openAll("a", false);
        auto second = openAll("b", true); // read while the first stays open
        holds(*first, "a", false);
        // Releasing the first list frees its memory before the third is read.
        first.reset();
        auto third = openAll("c", false); // read into what the first gave back
        holds(*second, "b", true);
        holds(*third, "c", false);
    }

    void filterDecidesWhatEveryoneSees()
    {
        // Every third of the 120 rows is named "Três", so the filter should leave 40.
        for (int i = 1; i <= 120; ++i)
            insertPessoa(*conn, QStringLiteral("%1").arg(i, 6, 10, QChar('0')), i % 3 == 0 ? "Três" : "Outro");
        Dataset ds(conn.get());
        ds.setSql("SELECT CD, NOME FROM PESSOA ORDER BY CD");
        ds.open();
        const int nome = ds.fieldIndex("NOME");
        // The filter reads buffered values by row and never queries the database.
        ds.setFilter([nome](const Dataset &d, int row) { return d.bufferValue(row, nome).toString() == QStringLiteral("Três"); });
        QCOMPARE(ds.recordCount(), 40);
        ds.first();
        QCOMPARE(ds.fieldByName("CD").asString(), QStringLiteral("000003"));
        // locate searches only the rows that pass the filter.
        QVERIFY(ds.locate("CD", "000006"));
        QVERIFY(!ds.locate("CD", "000007")); // filtered out
        ds.clearFilter();
        // Clearing the filter shows all the rows again without reopening.
        QCOMPARE(ds.recordCount(), 120);
    }

    void explicitTransactionRollsBackUnlessCommitted()
    {
        {
            Transaction t(*conn);
            insertPessoa(*conn, "000001", "Ana");
            Dataset inside(conn.get());
            inside.setSql("SELECT * FROM PESSOA");
            inside.open(); // reads its own uncommitted row
            QCOMPARE(inside.recordCount(), 1);
        }
        // The transaction was left without commit, so its insert was rolled back.
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 0);
        Transaction t(*conn);
        insertPessoa(*conn, "000002", "Bia");
        t.commit();
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 1);
    }

    // A transaction beside the running one commits at once, and the running one carries on; closing the
    // connection in between ends both.
    void besideTransactionCommitsAtOnce()
    {
        auto other = db->connect();
        {
            Transaction t(*conn);
            insertPessoa(*conn, "000001", "Ana");
            {
                Transaction beside(*conn, Transaction::Beside::Yes);
                // While it lives, the beside transaction is the one that new statements on conn
                // use.
                QCOMPARE(conn->activeTransaction(), &beside);
                insertPessoa(*conn, "000002", "Bia");
                beside.commit();
            }
            QCOMPARE(conn->activeTransaction(), &t);
            // The other connection sees only the beside row: it was committed, while t is still
            // open.
            QCOMPARE(other->scalar("SELECT LIST(CD) FROM PESSOA").toString(), QString("000002"));
            insertPessoa(*conn, "000003", "Caio");
        }
        // t ended without commit, so 000001 and 000003 were rolled back, and only the beside row
        // remains.
        QCOMPARE(conn->scalar("SELECT LIST(CD) FROM PESSOA").toString(), QString("000002"));
        Transaction t(*conn);
        Transaction beside(*conn, Transaction::Beside::Yes);
        insertPessoa(*conn, "000004", "Dora");
        // Closing the connection while both transactions are open ends them without commit.
        conn->close();
        QVERIFY(!conn->activeTransaction());
        QVERIFY(!t.isActive() && !beside.isActive());
        // 000004 was never committed, so the count is still the single beside row.
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM PESSOA").toInt(), 1);
    }

    void scriptsRunAtomicallyOrPerStatement()
    {
        Script s(conn.get());
        // run returns the number of statements run; the comment and the SET TERM lines are not
        // counted, leaving 2.
        const int ran = s.run(R"(
            -- comment; with a semicolon
            SET TERM ^ ;
            CREATE PROCEDURE P_DOBRO (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = :X * 2; SUSPEND; END^
            SET TERM ; ^
            INSERT INTO GRUPO VALUES ('01', 'it''s; fine');
        )");
        QCOMPARE(ran, 2);
        QCOMPARE(conn->scalar("SELECT Y FROM P_DOBRO(21)").toInt(), 42);
        QCOMPARE(conn->scalar("SELECT NOME FROM GRUPO").toString(), QStringLiteral("it's; fine"));
        try {
            // In Atomic mode the third insert fails, and the first two are undone with it.
            s.run("INSERT INTO GRUPO VALUES ('02', 'a'); INSERT INTO GRUPO VALUES ('03', 'b'); INSERT INTO NADA VALUES (1);",
                  Script::Mode::Atomic);
            QFAIL("failing script accepted");
        } catch (const DbError &e) {
            // The error names the failing statement by its position in the script.
            QVERIFY2(e.text().contains("comando 3"), qPrintable(e.text()));
        }
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM GRUPO").toInt(), 1); // nothing of the failed script stayed
    }

    void twoConnectionsInsertAtOnce()
    {
        std::atomic<int> failures{0};
        // Each thread uses its own connection. The IDs 0–299 and 100000–100299 cannot collide.
        auto worker = [&](int offset) {
            try {
                auto c = db->connect();
                for (int i = 0; i < 300; ++i)
                    c->execute("INSERT INTO MUITAS (ID, TXT) VALUES (:ID, 'x')", {{"ID", offset + i}});
            } catch (...) {
                ++failures;
            }
        };
        std::thread a(worker, 0), b(worker, 100000);
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(conn->scalar("SELECT COUNT(*) FROM MUITAS").toInt(), 600);
        auto other = db->connect();
        try {
            // ID 5 was inserted by the first worker, so this insert must break the primary key.
            other->execute("INSERT INTO MUITAS (ID, TXT) VALUES (5, 'dup')");
            QFAIL("duplicate accepted");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("violation of PRIMARY or UNIQUE KEY"), qPrintable(e.text()));
        }
    }

    void backupWhileOpenAndRestoreIntoNewFile()
    {
        if (db->server)
            QSKIP("backups are taken on the embedded engine, in the program's own process");
        insertPessoa(*conn, "000001", "Ação");
        BackupService backup{db->account, db->location, db->dir.path() + "/t.fbk"};
        // The backup is taken while conn still has the database open.
        backup.run(); // the database stays open in this process meanwhile
        QVERIFY(QFile::exists(db->dir.path() + "/t.fbk"));
        RestoreService restore{db->account, db->dir.path() + "/restaurado.fdb", {db->dir.path() + "/t.fbk"}};
        restore.run();
        Connection back;
        back.setDatabase(db->dir.path() + "/restaurado.fdb");
        QCOMPARE(back.scalar("SELECT NOME FROM PESSOA").toString(), QStringLiteral("Ação"));
        back.close(); // validation needs the file to itself
        // An empty result from validateDatabase means no problems were found.
        QVERIFY(validateDatabase(db->dir.path() + "/restaurado.fdb", db->account).isEmpty());
        // restoring over an existing file is refused, never overwritten
        QVERIFY_THROWS_EXCEPTION(DbError, restore.run());
        BackupService nowhere{db->account, db->location, db->dir.path() + "/nao/existe/t.fbk"};
        // A backup into a folder that does not exist fails instead of creating the folder.
        QVERIFY_THROWS_EXCEPTION(DbError, nowhere.run());
    }

    void closingTheConnectionClosesItsDatasets()
    {
        insertPessoa(*conn, "000001", "Ana");
        Dataset ds(conn.get());
        ds.setSql("SELECT * FROM PESSOA");
        ds.open();
        conn->close();
        // Closing the connection deactivates the datasets that use it.
        QVERIFY(!ds.isActive());
        ds.open(); // reconnects on the database it was last given
        QCOMPARE(ds.recordCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "TestDataset.moc"
