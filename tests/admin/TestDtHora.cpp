// The clock and computer information windows, their timers driven by calling the timer slots on a fixed
// clock, and the computer information read from a /proc of the test's own.
#include "admin/Unt_DtHora.h"
#include "admin/Unt_InfoSys.h"
#include "platform/os/Clock.h"

#include <QDir>
#include <QFile>
#include <QLCDNumber>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

namespace {

// Writes one file of the test's own proc tree, creating its folder first (for example "4711/" for
// a process entry).
void escrever(const QString &arquivo, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

} // namespace

class TestDtHora : public QObject
{
    Q_OBJECT
    QTemporaryDir proc;

private Q_SLOTS:
    // The Brazilian Portuguese locale gives the decimal comma and the weekday and month names
    // checked below. The proc tree holds two processor entries, the memory totals and three
    // numbered process folders.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        escrever(proc.filePath(QStringLiteral("cpuinfo")),
                 "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n\n"
                 "processor\t: 1\nmodel name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n");
        escrever(proc.filePath(QStringLiteral("meminfo")),
                 "MemTotal:        8388608 kB\nMemFree:          100000 kB\nMemAvailable:    2097152 kB\n");
        escrever(proc.filePath(QStringLiteral("1/comm")), "systemd\n");
        escrever(proc.filePath(QStringLiteral("1/status")), "Name:\tsystemd\nVmRSS:\t   12000 kB\n");
        escrever(proc.filePath(QStringLiteral("4711/comm")), "zambrelinora\n");
        escrever(proc.filePath(QStringLiteral("4711/status")), "Name:\tzambrelinora\nVmRSS:\t  1234567 kB\n");
        // Another user's process whose status cannot be read shows 0.
        escrever(proc.filePath(QStringLiteral("900/comm")), "kthreadd\n");
        // "self" is not a number and has no comm file, and the grid lists only the three numbered
        // processes.
        QDir().mkpath(proc.filePath(QStringLiteral("self")));
        // setProcRoot is static, so it stays in force across tests until cleanupTestCase clears
        // it.
        TFrm_InfoSys::setProcRoot(proc.path());
    }
    void cleanupTestCase()
    {
        TFrm_InfoSys::setProcRoot({});
        Clock::setFixed(QDateTime());
        QLocale::setDefault(QLocale::c());
    }

    // Hours are positions on a twelve-hour dial, with the minutes as a fraction. 01:30 UTC is
    // 22:30 at UTC minus three, so 22.5 − 12 = 10.5. In the third row, 09:45:12 at UTC plus nine
    // is 00:45:12 UTC and 21:45:12 at UTC minus three, which gives 9.75 whatever zone the time was
    // given in.
    void clockShowsUtcMinusThree_data()
    {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<double>("horas");
        QTest::addColumn<double>("minutos");
        QTest::addColumn<double>("segundos");
        QTest::newRow("01:30 UTC is 22:30") << QDateTime(QDate(2026, 12, 15), QTime(1, 30, 0), Qt::UTC) << 10.5 << 30.0 << 0.0;
        QTest::newRow("03:00 UTC is midnight") << QDateTime(QDate(2026, 12, 15), QTime(3, 0, 0), Qt::UTC) << 0.0 << 0.0 << 0.0;
        QTest::newRow("another time zone") << QDateTime(QDate(2026, 12, 15), QTime(9, 45, 12), QTimeZone(3600 * 9)) << 9.75 << 45.0 << 12.0;
    }
    void clockShowsUtcMinusThree()
    {
        QFETCH(QDateTime, agora);
        QFETCH(double, horas);
        QFETCH(double, minutos);
        QFETCH(double, segundos);
        Clock::setFixed(agora);
        TFrm_DtHora tela;
        // The one-second timer starts together with the window. The slot is then called directly
        // rather than waiting for a tick.
        QVERIFY(tela.Tmr_Hora->isActive());
        QCOMPARE(tela.Tmr_Hora->interval(), 1000);
        tela.Tmr_HoraTimer();
        // Scale 2 holds the hours, scale 3 the minutes and scale 1 the seconds.
        QCOMPARE(tela.Relogio->scaleValue(2), horas);
        QCOMPARE(tela.Relogio->scaleValue(3), minutos);
        QCOMPARE(tela.Relogio->scaleValue(1), segundos);
    }

    void dateLineInWordsUsesTheLocalDate()
    {
        // 00:30 UTC on the 16th is still the 15th at UTC minus three, but the date line is the computer's.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(0, 30), Qt::UTC).toLocalTime());
        TFrm_DtHora tela;
        // At UTC minus three this is still the 15th, but the label follows Clock::today(), the
        // computer's local date. It uses the weekday, day, month and year pattern with doubled
        // spaces.
        QCOMPARE(tela.Lbl_DtExt->text(), QLocale().toString(Clock::today(), QStringLiteral("dddd', 'dd'  de  'MMMM'  de  'yyyy")));
        // DataPorExtenso is static and formats with the default locale set in initTestCase.
        QCOMPARE(TFrm_DtHora::DataPorExtenso(QDate(2026, 3, 5)), QStringLiteral("quinta-feira, 05  de  março  de  2026"));
        QCOMPARE(tela.windowTitle(), QStringLiteral(".:: Data e Hora ::."));
    }

    void computerInformationFromProc()
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9)));
        TFrm_InfoSys tela;
        QCOMPARE(tela.lbProcessorInfo->text(), QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"));
        // Usage is computed from MemAvailable, not MemFree: (8388608 − 2097152) / 8388608 = 75 %.
        // The free amount is 2097152 kB / 1048576 = 2,00 GB, written with the locale's comma.
        QCOMPARE(tela.pbMemoryUsage->value(), 75);
        QCOMPARE(tela.pbMemoryUsage->text(), QStringLiteral("2,00 GB Free"));
        QCOMPARE(tela.lbComputerName->text(), QSysInfo::machineHostName());
        QVERIFY(!tela.Lbl_UsuName->text().isEmpty());
        QVERIFY(!tela.Lbl_Temppat->text().isEmpty());
        QCOMPARE(tela.gsDigital->digitCount(), 8);
        QCOMPARE(tela.tmRefesh->interval(), 5000);

        QTableWidget *g = tela.GRD_MEMORIA;
        // Rows are ordered by process number taken as a number: 1, 900, 4711. A text order would
        // put 4711 before 900. Process 900 has no status file, so its memory shows 0.
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->item(0, 0)->data(Qt::DisplayRole).toLongLong(), 1);
        QCOMPARE(g->item(0, 1)->text(), QStringLiteral("systemd"));
        QCOMPARE(g->item(0, 2)->data(Qt::DisplayRole).toLongLong(), 12000);
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("kthreadd"));
        QCOMPARE(g->item(1, 2)->data(Qt::DisplayRole).toLongLong(), 0);
        QCOMPARE(g->item(2, 2)->data(Qt::DisplayRole).toLongLong(), 1234567);
        // The total is 12000 + 0 + 1234567 = 1246567 kB, formatted by formataKilobytes.
        QCOMPARE(tela.Lbl_TotalMemoria->text(), QStringLiteral("1246 567 K"));

        // The refresh timer reads the list again: a process that ended is gone, a new one shows.
        QVERIFY(QDir(proc.filePath(QStringLiteral("900"))).removeRecursively());
        escrever(proc.filePath(QStringLiteral("5000/comm")), "espeak-ng\n");
        escrever(proc.filePath(QStringLiteral("5000/status")), "VmRSS:\t 33 kB\n");
        // Calling the slot directly rebuilds the grid. Process 900 is gone and 5000 is added after
        // 4711, so the total becomes 12000 + 1234567 + 33 = 1246600.
        tela.tmRefeshTimer();
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->item(2, 1)->text(), QStringLiteral("espeak-ng"));
        QCOMPARE(tela.Lbl_TotalMemoria->text(), QStringLiteral("1246 600 K"));
    }

    void missingFilesKeepTheDefaults()
    {
        // An empty root yields no files, so every label keeps its default and the grid stays
        // empty.
        QTemporaryDir vazio;
        TFrm_InfoSys::setProcRoot(vazio.path());
        TFrm_InfoSys tela;
        QCOMPARE(tela.lbProcessorInfo->text(), QStringLiteral("Processador"));
        QCOMPARE(tela.GRD_MEMORIA->rowCount(), 0);
        QCOMPARE(tela.Lbl_TotalMemoria->text(), QStringLiteral("0 000 K"));
        // Restores the shared root for the tests that follow.
        TFrm_InfoSys::setProcRoot(proc.path());
    }

    // formataKilobytes splits off the last three digits, zero-padded, after a single space. 12
    // gives "0 012 K", and 16777216 gives "16777 216 K" with no second separator.
    void kilobyteFormat_data()
    {
        QTest::addColumn<qint64>("kb");
        QTest::addColumn<QString>("texto");
        QTest::newRow("small") << qint64(12) << QStringLiteral("0 012 K");
        QTest::newRow("four digits") << qint64(4096) << QStringLiteral("4 096 K");
        QTest::newRow("large") << qint64(16777216) << QStringLiteral("16777 216 K");
    }
    void kilobyteFormat()
    {
        QFETCH(qint64, kb);
        QFETCH(QString, texto);
        QCOMPARE(TFrm_InfoSys::formataKilobytes(kb), texto);
    }
};

QTEST_MAIN(TestDtHora)
#include "TestDtHora.moc"
