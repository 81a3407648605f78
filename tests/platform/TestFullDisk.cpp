// Exports on a disk that fills up while they write: the user is told, and the file written before under
// the same name stays whole. The disk is a small tmpfs; without the right to mount one the cases skip.
#include "platform/Error.h"
#include "platform/report/BandReport.h"
#include "platform/report/GridExport.h"
#include "platform/report/ReportExport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Text that does not compress, so the zipped spreadsheet is as large as the others.
        m_model.setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Código")});
        for (int r = 0; r < 3000; ++r)
            m_model.appendRow({new QStandardItem(QUuid::createUuid().toString()), new QStandardItem(QUuid::createUuid().toString())});
    }

    void init()
    {
        if (!run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=16k", "tmpfs", m_dir.path()}))
            QSKIP("a small tmpfs cannot be mounted here");
        m_mounted = true;
    }

    void cleanup()
    {
        if (m_mounted)
            QVERIFY(run(QStringLiteral("umount"), {m_dir.path()}));
        m_mounted = false;
    }

    void aFullDiskIsReportedAndTheEarlierFileKept_data()
    {
        QTest::addColumn<QString>("format");
        for (const char *f : {"grid html", "grid txt", "grid xls", "grid xlsx", "grid pdf", "report html", "report csv"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void aFullDiskIsReportedAndTheEarlierFileKept()
    {
        QFETCH(QString, format);
        const QString file = m_dir.filePath(QStringLiteral("grade.") + format.section(' ', 1));
        const QByteArray earlier("exportação anterior");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(earlier), qint64(earlier.size()));
        }
        const GridSource grid(&m_model);
        QString message;
        try {
            if (format == QLatin1String("grid html"))
                GridExport::toHtml(grid, file, QStringLiteral("Grade"));
            else if (format == QLatin1String("grid txt"))
                GridExport::toText(grid, file);
            else if (format == QLatin1String("grid xls"))
                GridExport::toXls(grid, file);
            else if (format == QLatin1String("grid xlsx"))
                GridExport::toXlsx(grid, file);
            else if (format == QLatin1String("grid pdf"))
                GridExport::toPdf(grid, file, {});
            else {
                const ReportDocument doc = GridExport::report(grid, {})->prepare();
                if (format == QLatin1String("report html"))
                    ReportExport::toHtml(doc, file);
                else
                    ReportExport::toCsv(doc, file);
            }
        } catch (const Error &e) {
            message = e.text();
        }
        // In the user's language, whichever library wrote the file.
        QCOMPARE(message, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\rNão há espaço livre no disco.")
                              .arg(file.section('/', -1)));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), earlier);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file.section('/', -1)});
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QStandardItemModel m_model;
};

QTEST_MAIN(TestFullDisk)
#include "TestFullDisk.moc"
