// Start-up: from the program's start to the first map of its login window, beside a bare Qt program's start
// to the first map of an empty window of the same size; the login must come within 1.6 times. Each start runs
// in a process of its own on an installed church, the median of several runs each; the time until the lists
// are filled is printed too. Run it under a display (Xvfb) to measure what a user sees; offscreen otherwise.
#include "support/Bench.h"
#include "admin/Unt_Login.h"
#include "app/Programa.h"
#include "core/Instalacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

double monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

void say(const char *what, double at)
{
    std::printf("%s %.3f\n", what, at);
    std::fflush(stdout);
}

// Child side: notes the login window's first map, then the moment its lists hold their rows, and leaves.
class Watcher : public QObject
{
public:
    Watcher() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(20000, qApp, [] {
            say("empty", monotonicMs());
            ::_exit(2);
        });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!m_mapped && e->type() == QEvent::Expose && Frm_Login && Frm_Login->windowHandle() == o &&
            static_cast<QWindow *>(o)->isExposed()) {
            m_mapped = true;
            say("mapped", monotonicMs());
            if (!filled())
                connect(Frm_Login->Cbx_IGREJA->model(), &QAbstractItemModel::rowsInserted, this, [] { (void)filled(); });
        }
        return false;
    }

private:
    static bool filled()
    {
        if (!Frm_Login || Frm_Login->Cbx_Usuario->count() == 0 || Frm_Login->Cbx_IGREJA->count() == 0)
            return false;
        say("filled", monotonicMs());
        ::_exit(0);
    }
    bool m_mapped = false;
};

struct Start
{
    double main = -1, mapped = -1, filled = -1;
};

Start run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double started = monotonicMs();
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    Start s;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const double at = parts[1].toDouble() - started;
        if (parts[0] == "mapped")
            s.mapped = at;
        else if (parts[0] == "filled")
            s.filled = at;
        else if (parts[0] == "main")
            s.main = at;
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--login") == 0) {
        say("main", monotonicMs());
        return Programa::executar(argc, argv, [] { new Watcher; });
    }

    QApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAMBRELINORA_HOME"), home.path());
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qputenv("ZAMBRELINORA_HOME", home.path().toLocal8Bit());
    Instalacao::criarInstalacao(Instalacao::caminhoBD(), {QStringLiteral("segredo1"), QStringLiteral("Igreja da Paz")});

    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_login_bare");
    constexpr int Runs = 7;
    std::vector<double> bareMaps, loginMaps, loginFilled, bareMains, loginMains;
    (void)run(self, {QStringLiteral("--login")}, env); // the engine's files into the page cache
    for (int i = 0; i < Runs; ++i) {
        const Start b = run(bare, {}, env);
        const Start l = run(self, {QStringLiteral("--login")}, env);
        if (b.mapped < 0 || l.mapped < 0 || l.filled < 0) {
            std::printf("a start did not map its window or fill its lists (bare %.1f, login %.1f, filled %.1f)\n", b.mapped,
                        l.mapped, l.filled);
            return 1;
        }
        bareMaps.push_back(b.mapped);
        loginMaps.push_back(l.mapped);
        loginFilled.push_back(l.filled);
        bareMains.push_back(b.main);
        loginMains.push_back(l.main);
    }
    const double filled = bench::median(loginFilled);
    // What the loader and the static initialisers take, before main() runs.
    std::printf("main() reached %.1f ms after the start (bare Qt window %.1f ms)\n", bench::median(loginMains),
                bench::median(bareMains));
    std::printf("login lists filled %.1f ms after the start (%s)\n", filled,
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("display ") + env.value("DISPLAY"))));
    bench::ratio("login window's first map against a bare Qt window's", bench::median(loginMaps), bench::median(bareMaps), 1.6);
    return bench::finish();
}
