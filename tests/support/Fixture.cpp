/*
 * Builds the test fixtures. TestInstallation points ZAMBRELINORA_HOME at its temporary folder and
 * fills that folder with copies of a configuration database and a church database, each built once
 * per process from the schema scripts; conexao() opens both only when first asked. countCalls and
 * killedAtCall both start a program under strace through startTraced: the first counts one system
 * call per thread, and the second kills the program at the n-th call, with killSweepPoints
 * choosing which n values to try. TempDatabase makes one empty database, and ScriptedDialogs
 * answers dialogs from queues.
 */
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Instalacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "platform/os/Paths.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Building the full schema takes a while; each test process builds it once and copies the files.
QString templateFile(const QString &name, const QString &script)
{
    // The static folder and mutex live until the process ends, so later tests still find the built
    // templates, and two threads never build the same file at once.
    static QTemporaryDir cache;
    static QMutex lock;
    QMutexLocker guard(&lock);
    const QString path = cache.path() + '/' + name;
    // Files are keyed by name only, so a later call with the same name and another script returns
    // the first build.
    if (!QFile::exists(path))
        Instalacao::criarBanco(path, script);
    return path;
}

QString strace()
{
    // qFatal ends the whole test process when strace is missing, since neither counting nor
    // killing can run without it.
    const QString s = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (s.isEmpty())
        qFatal("strace is not installed (tools/install-deps installs it)");
    return s;
}

void copyInto(const QString &from, const QString &to)
{
    // QFile::copy will not overwrite an existing target, so any old file is removed first. The
    // copy is then given owner read and write so it can be modified.
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s to %s", qPrintable(from), qPrintable(to));
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

TestInstallation::TestInstallation(const QString &cdIgreja) : m_cdIgreja(cdIgreja)
{
    // Code that reads ZAMBRELINORA_HOME now sees this temporary installation until the destructor
    // unsets it.
    Paths::prepareEngineLockFolder();
    qputenv("ZAMBRELINORA_HOME", m_dir.path().toLocal8Bit());
    copyInto(templateFile(QStringLiteral("cfg.fdb"), Instalacao::scriptConfiguracao()), configFile());
    copyInto(templateFile(QStringLiteral("church.fdb"), Instalacao::scriptIgreja()), churchFile());
}

TestInstallation::~TestInstallation()
{
    // Closes the connection first, while ZAMBRELINORA_HOME still names this folder and before
    // m_dir deletes the open files.
    m_conexao.reset();
    qunsetenv("ZAMBRELINORA_HOME");
}

QString TestInstallation::configFile() const { return Instalacao::arquivoConfiguracao(databaseFolder()); }
QString TestInstallation::churchFile() const { return Instalacao::arquivoIgreja(databaseFolder(), m_cdIgreja); }

TConexao &TestInstallation::conexao()
{
    // Opened once, configuration database before church database; later calls return the same
    // object.
    if (!m_conexao) {
        m_conexao = std::make_unique<TConexao>();
        m_conexao->ConexaoCFG->setDatabase(configFile());
        m_conexao->ConexaoCFG->open();
        m_conexao->Conexao->setDatabase(churchFile());
        m_conexao->Conexao->open();
    }
    return *m_conexao;
}

QList<int> killSweepPoints(int total, int padrao)
{
    // A range such as "3-5" with total 4 gives 3 and 4, and "0-2" starts at 1. A value with a
    // leading '-' is not a range; it parses as a negative number and falls back to padrao.
    const QByteArray v = qgetenv("ZAMBRE_KILL_SWEEP");
    if (const int traco = v.indexOf('-'); traco > 0) {
        QList<int> faixa;
        for (int n = qMax(1, v.left(traco).toInt()); n <= qMin(total, v.mid(traco + 1).toInt()); ++n)
            faixa << n;
        return faixa;
    }
    const int quantos = v == "all" ? total : (v.toInt() > 0 ? v.toInt() : padrao);
    QList<int> out;
    for (int i = 0; i < quantos && total > 0; ++i) {
        // With total 10 and quantos 4 the points are 1, 4, 7 and 10 (1 + i*9/3). With quantos at
        // least total, every write from 1 up is listed. The qint64 keeps i*(total-1) from
        // overflowing, and qMax avoids dividing by zero when quantos is 1.
        const int n = quantos >= total ? i + 1 : 1 + int(qint64(i) * (total - 1) / qMax(1, quantos - 1));
        if (n <= total && (out.isEmpty() || out.last() != n))
            out << n;
    }
    return out;
}

void startTraced(QProcess &p, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // detect_leaks=0 is appended only when ASAN_OPTIONS is already set; otherwise the environment
    // passes unchanged.
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(strace(), arguments);
}

CallCount countCalls(const QString &call, const QString &program, const QStringList &arguments)
{
    QTemporaryDir dir;
    const QString log = dir.path() + QStringLiteral("/chamadas");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -f follows every thread, -qq silences attach and exit notes, and the trace goes to the log
    // rather than the merged output.
    startTraced(p, QStringList{"-f", "-qq", "-o", log, "-e", "trace=" + call, program} + arguments);
    // Waits up to five minutes. A timeout or a crash of the counted run aborts the test process.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        qFatal("counting child failed");
    CallCount count;
    count.exitCode = p.exitCode();
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no strace log");
    // With -f every line starts with the number of the thread that made the call, padded with spaces.
    const QByteArray entra = call.toLatin1() + '(';
    QHash<QByteArray, int> porThread;
    int todas = 0;
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine();
        int i = 0;
        while (i < linha.size() && linha.at(i) >= '0' && linha.at(i) <= '9')
            ++i;
        const QByteArray thread = linha.left(i);
        while (i < linha.size() && linha.at(i) == ' ')
            ++i;
        if (linha.indexOf(entra, i) == i) {
            count.busiest = qMax(count.busiest, ++porThread[thread]);
            ++todas;
        }
    }
    // Example: 7 calls in all with 5 in the busiest thread leaves others at 2.
    count.others = todas - count.busiest;
    return count;
}

bool killedAtCall(const QString &call, int n, const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The inject rule sends SIGKILL when the n-th traced call is entered; the trace itself is
    // thrown away.
    startTraced(p, QStringList{"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                               QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(n), program} +
                       arguments);
    if (!p.waitForFinished(300000))
        qFatal("child did not end");
    // CrashExit separates a killed run from one that ended on its own before reaching n calls.
    return p.exitStatus() == QProcess::CrashExit;
}

TempDatabase::TempDatabase(const QString &script)
{
    Paths::prepareEngineLockFolder();
    // createDatabase makes the file before the optional script runs on it.
    m_connection = std::make_unique<Connection>(QStringLiteral("Teste"));
    m_connection->createDatabase(file());
    if (!script.isEmpty())
        Script(m_connection.get()).run(script);
}

int ScriptedDialogs::message(const QString &caption, const QString &text, Icon icon, int buttons, int defaultButton)
{
    // Every request is recorded, even when a queued answer is used. With no answer left,
    // defaultButton is returned, or Ok when it is zero.
    requests.append({caption, text, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return defaultButton ? defaultButton : Ok;
}

QString ScriptedDialogs::openFileName(const QString &, const QString &, const QString &)
{
    // Open, save and folder requests all take from the same fileAnswers queue, in call order.
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedDialogs::saveFileName(const QString &, const QString &, const QString &)
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedDialogs::folderName(const QString &, const QString &)
{
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

// With no onExec set, every modal window counts as rejected.
int ScriptedDialogs::exec(QDialog *dialog) { return onExec ? onExec(dialog) : int(QDialog::Rejected); }
