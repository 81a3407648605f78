// The databases built from the schema scripts hold every table and column the screens name, with keys,
// widths and shipped rows the program relies on.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "platform/db/Dataset.h"

#include <QFile>
#include <QTest>

// Every slot works on one installation, built once in initTestCase and dropped in cleanupTestCase.
class TestSchema : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;

    // "config" selects the configuration connection; any other name, "church" included, selects
    // the main connection.
    Connection &db(const QString &which)
    {
        return which == QLatin1String("config") ? *inst->conexao().ConexaoCFG : *inst->conexao().Conexao;
    }

private Q_SLOTS:
    void initTestCase() { inst = std::make_unique<TestInstallation>(); }
    void cleanupTestCase() { inst.reset(); }

    void everyNamedColumnExists_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // Each line of the file is database, tab, table, tab, and an optional comma-separated
        // column list; blank lines and lines starting with # are skipped.
        QFile f(QStringLiteral(ZAMBRE_SOURCE_DIR "/tests/support/schema_columns.tsv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QStringList parts = line.split('\t');
            // Rows are named after the table. value(2) gives an empty string when a line has no
            // third field, and SkipEmptyParts turns that, or a stray comma, into no column names
            // rather than an empty one.
            QTest::newRow(qPrintable(parts[1])) << parts[0] << parts[1] << parts.value(2).split(',', Qt::SkipEmptyParts);
        }
    }
    void everyNamedColumnExists()
    {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        // The table must exist and have a primary key before its columns are checked.
        const TableInfo &info = db(database).tableInfo(table);
        QVERIFY2(info.exists, qPrintable(table + " missing in " + database));
        QVERIFY2(!info.primaryKey.isEmpty(), qPrintable(table + " has no primary key"));
        // All absent columns are gathered before the check, so one failure names every one of
        // them.
        QStringList missing;
        for (const QString &c : columns)
            if (!info.columns.contains(c))
                missing << c;
        QVERIFY2(missing.isEmpty(), qPrintable(table + ": " + missing.join(", ")));
    }

    void keysAndPasswordsAreWideEnough()
    {
        // Widths are compared in characters, exactly for the keys and as a lower bound for the
        // passwords.
        QCOMPARE(db("config").tableInfo("CADUSUARIO").columns.value("CDUSUARIO").charLength, 5);
        QCOMPARE(db("config").tableInfo("GRUPOS").columns.value("CDGRUPO").charLength, 2);
        QCOMPARE(db("church").tableInfo("CADMEMBRO").columns.value("CDMEMBRO").charLength, 6);
        // salted hashes, not the short reversible encoding
        QVERIFY(db("config").tableInfo("CADUSUARIO").columns.value("SENHA").charLength >= 120);
        QVERIFY(db("config").tableInfo("ACIGREJA").columns.value("SENHA").charLength >= 120);
    }

    // What a query says of each text column (the width its editor stops at) is the declared width in
    // characters, collated columns too.
    void queriesReadTheDeclaredTextWidths_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        // Reads the same file as the column test but keeps only the database and the table.
        QFile f(QStringLiteral(ZAMBRE_SOURCE_DIR "/tests/support/schema_columns.tsv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QStringList parts = line.split('\t');
            QTest::newRow(qPrintable(parts[1])) << parts[0] << parts[1];
        }
    }
    void queriesReadTheDeclaredTextWidths()
    {
        QFETCH(QString, database);
        QFETCH(QString, table);
        const TableInfo &info = db(database).tableInfo(table);
        Dataset ds(&db(database));
        // FIRST 0 returns no rows but still describes every field of the table.
        ds.setSql(QStringLiteral("SELECT FIRST 0 * FROM ") + table);
        ds.open();
        QStringList wrong;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const FieldInfo &f = ds.fieldInfo(i);
            // Only text fields are compared. f.origin names the table column a field comes from,
            // so a mismatch is reported as "column query-width/declared-width".
            if (f.type == FieldType::Text && f.charLength != info.columns.value(f.origin).charLength)
                wrong << QStringLiteral("%1 %2/%3").arg(f.origin).arg(f.charLength).arg(info.columns.value(f.origin).charLength);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(table + ": " + wrong.join(", ")));
    }

    void shippedRows()
    {
        Connection &cfg = db("config");
        // The shipped user 00000 exists exactly once, and its password column is still null.
        QCOMPARE(cfg.scalar("SELECT COUNT(*) FROM CADUSUARIO WHERE CDUSUARIO = '00000'").toInt(), 1);
        QVERIFY(cfg.scalar("SELECT SENHA FROM CADUSUARIO WHERE CDUSUARIO = '00000'").isNull()); // set by the installer
        // These counts are lower bounds, so adding shipped rows later does not break the test.
        QVERIFY(cfg.scalar("SELECT COUNT(*) FROM GRUPOACESS WHERE CDGRUPO = '01'").toInt() > 40);
        QVERIFY(cfg.scalar("SELECT COUNT(*) FROM ACIGREJA").toInt() >= 1);
        QVERIFY(cfg.scalar("SELECT COUNT(*) FROM FORCA").toInt() > 100);
        QVERIFY(db("church").scalar("SELECT COUNT(*) FROM VERSINI").toInt() > 0);
    }

    void namesAreSearchedWithoutAccents()
    {
        Connection &c = db("church");
        // The row is stored with accents and capitals, and the search uses neither, so the count
        // of 1 holds only if the column's comparison ignores case and accents.
        c.execute("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'José da Conceição')");
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM CADMEMBRO WHERE FSMEMBRO = :N", {{"N", "jose da conceicao"}}).toInt(), 1);
        // The key is also looked up through a bound parameter, to check that plain equality still
        // finds the new row.
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM CADMEMBRO WHERE CDMEMBRO = :C", {{"C", "000001"}}).toInt(), 1);
    }
};

// Uses a main with no widget application, since every test here only queries the databases.
QTEST_GUILESS_MAIN(TestSchema)
#include "TestSchema.moc"
