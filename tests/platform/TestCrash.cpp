// A program killed in the middle of its work must leave every committed row behind and a sound file.
#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <signal.h>

namespace {
// Child mode: insert rows one by one, reporting each commit, until killed.
int childMain(const QString &file)
{
    // The row's number is printed only after execute returns, so every number the parent reads
    // stands for a row that must still be in the file after the kill.
    Connection c;
    c.setDatabase(file);
    c.open();
    // The loop has no exit. The child ends only when the parent kills it, or when a call throws,
    // in which case the parent sees the process stop before 300 rows.
    for (int i = 0;; ++i) {
        c.execute("INSERT INTO T (ID, TXT) VALUES (:ID, :TXT)", {{"ID", i}, {"TXT", QString(200, QChar('x'))}});
        std::printf("%d\n", i);
        // A pipe is fully buffered, so without the flush the numbers would sit in the child's
        // buffer and the parent could wait long after those rows were committed.
        std::fflush(stdout);
    }
}
} // namespace

class TestCrash : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWriterLosesNothingCommitted()
    {
        // The folder and the database file in it are removed when the test ends.
        QTemporaryDir dir;
        const QString file = dir.path() + "/crash.fdb";
        {
            // This connection is scoped so that it is gone before the child opens the same file.
            Connection c;
            c.createDatabase(file);
            Script(&c).run("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(200));");
        }
        QProcess child;
        // This runs this same test program again with --child, which main routes to childMain.
        child.start(QCoreApplication::applicationFilePath(), {"--child", file});
        QVERIFY(child.waitForStarted());
        int lastCommitted = -1;
        QByteArray pending;
        // The loop waits until the child has reported row 300 or has exited on its own.
        while (lastCommitted < 300 && child.state() == QProcess::Running) {
            // A timeout here is not an error; the loop checks the child's state and reads again.
            child.waitForReadyRead(5000);
            pending += child.readAllStandardOutput();
            // Only whole lines are parsed, and a partial number stays in pending. For example,
            // "12\n13\n1" gives 13, and "1" waits for the rest of its line.
            const int nl = int(pending.lastIndexOf('\n'));
            if (nl >= 0) {
                const QList<QByteArray> lines = pending.left(nl).split('\n');
                lastCommitted = lines.last().trimmed().toInt();
                pending = pending.mid(nl + 1);
            }
        }
        // If the child stopped early, its standard error becomes the failure message.
        QVERIFY2(lastCommitted >= 300, child.readAllStandardError().constData());
        ::kill(pid_t(child.processId()), SIGKILL);
        // This waits for the killed child to be reaped before the parent opens the file.
        child.waitForFinished();

        {
            Connection c;
            c.setDatabase(file);
            c.open();
            // IDs start at 0, so reporting row N means N+1 rows. The child may have committed more
            // rows that it never got to print.
            const int rows = c.scalar("SELECT COUNT(*) FROM T").toInt();
            QVERIFY2(rows >= lastCommitted + 1, qPrintable(QString("%1 rows, %2 reported").arg(rows).arg(lastCommitted + 1)));
            // MAX(ID) equals rows-1 only if IDs 0 to rows-1 are all present.
            QCOMPARE(c.scalar("SELECT MAX(ID) FROM T").toInt(), rows - 1); // no gap: every reported row is there
        }
        const QString gfix = QStandardPaths::findExecutable("gfix");
        if (gfix.isEmpty())
            QSKIP("gfix not installed");
        QProcess check;
        // The gfix output is searched for "rror" so that both "Error" and "error" fail the test.
        check.start(gfix, {"-v", "-full", "-user", "SYSDBA", file});
        QVERIFY(check.waitForFinished(120000));
        const QByteArray out = check.readAllStandardOutput() + check.readAllStandardError();
        QVERIFY2(check.exitCode() == 0 && !out.contains("rror"), out.constData());
    }
};

int main(int argc, char **argv)
{
    // Both modes need the lock folder ready before any engine call.
    Paths::prepareEngineLockFolder();
    // Child mode needs exactly two arguments, the flag and the database file.
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return childMain(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestCrash t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestCrash.moc"
