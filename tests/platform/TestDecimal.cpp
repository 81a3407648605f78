/*
 * Checks the fixed-point Decimal, whose raw integer is the value times 10,000, so 12.5 is raw
 * 125000. Parse rows pair a text with its expected raw value or a rejection. The other slots
 * compare formatted strings, rounding to cents, scale conversions and exact, overflow-checked
 * arithmetic.
 */
#include "platform/db/Decimal.h"
#include "platform/Error.h"

#include <QTest>

class TestDecimal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "12.5" << qint64(125000) << true;
        QTest::newRow("comma") << "12,5" << qint64(125000) << true;
        QTest::newRow("grouped br") << "1.234,56" << qint64(12345600) << true;
        QTest::newRow("currency") << "R$ 1.234,56" << qint64(12345600) << true;
        QTest::newRow("smallest") << "0,0001" << qint64(1) << true;
        // 0,00005 is exactly half of the smallest step, and the tie goes up to raw 1.
        QTest::newRow("rounds half up") << "0,00005" << qint64(1) << true;
        QTest::newRow("negative") << "-0,0001" << qint64(-1) << true;
        QTest::newRow("big") << "12345678901234.5678" << qint64(123456789012345678) << true;
        QTest::newRow("letters") << "12a" << qint64(0) << false;
        QTest::newRow("empty") << "" << qint64(0) << false;
        QTest::newRow("two commas") << "1,2,3" << qint64(0) << false;
        // Only ASCII digits are accepted; other Unicode digits make the whole text invalid.
        QTest::newRow("fullwidth digits") << QStringLiteral("１００,50") << qint64(0) << false;
        QTest::newRow("arabic-indic digits") << QStringLiteral("١٢,٥") << qint64(0) << false;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        QFETCH(bool, ok);
        const auto d = Decimal::parse(text);
        QCOMPARE(d.has_value(), ok);
        // For a rejected text the raw column is not compared.
        if (ok)
            QCOMPARE(d->raw(), raw);
    }

    void format()
    {
        QCOMPARE(Decimal::fromRaw(12345600).toCurrencyString(), QStringLiteral("R$ 1.234,56"));
        QCOMPARE(Decimal::fromRaw(-5).toLocaleString(), QStringLiteral("0,00")); // no "-0,00"
        QCOMPARE(Decimal::fromRaw(-15000).toLocaleString(), QStringLiteral("-1,50"));
        QCOMPARE(Decimal::fromRaw(123456789012345678).toString(), QStringLiteral("12345678901234.5678"));
        // Raw 125 is 1.25 cents and becomes one cent (raw 100); raw -150 is -1.5 cents and becomes
        // -2 cents (raw -200).
        QCOMPARE(Decimal::fromRaw(125).roundedToCents().raw(), qint64(100));
        QCOMPARE(Decimal::fromRaw(-150).roundedToCents().raw(), qint64(-200));
    }

    void arithmeticIsExactAndChecked()
    {
        // 0.1 + 0.2 is exactly 0.3, unlike binary floating point
        QCOMPARE((*Decimal::parse("0,1") + *Decimal::parse("0,2")).raw(), qint64(3000));
        QCOMPARE((*Decimal::parse("2,5") * *Decimal::parse("0,3333")).raw(), qint64(8333)); // 0.83325 rounds up
        QCOMPARE(Decimal::fromScaled(12345, -2).raw(), qint64(1234500));
        // Raw 1234567 is 123.4567, that is 12345.67 hundredths, which rounds to 12346.
        QCOMPARE(Decimal::fromRaw(1234567).toScaled(-2), qint64(12346));
        // Going past the 64-bit range throws Error rather than wrapping around.
        QVERIFY_THROWS_EXCEPTION(Error, Decimal::fromRaw(std::numeric_limits<int64_t>::max()) + Decimal::fromRaw(1));
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "TestDecimal.moc"
