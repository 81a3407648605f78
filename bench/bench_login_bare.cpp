// The baseline of bench_login: a bare Qt program that shows an empty window the size of the login window and
// prints the moment of its first map (CLOCK_MONOTONIC, milliseconds).
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class Watcher : public QObject
{
public:
    explicit Watcher(QWidget *w) : m_w(w) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && o == m_w->windowHandle() && static_cast<QWindow *>(o)->isExposed()) {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            std::printf("mapped %.3f\n", double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6);
            std::fflush(stdout);
            ::_exit(0);
        }
        return false;
    }

private:
    QWidget *m_w;
};

} // namespace

int main(int argc, char **argv)
{
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        std::printf("main %.3f\n", double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6);
    }
    QApplication app(argc, argv);
    QWidget w;
    w.setFixedSize(413, 231);
    Watcher watcher(&w);
    app.installEventFilter(&watcher);
    w.show();
    return app.exec();
}
