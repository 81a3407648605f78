// The video window on the program's real media module: a short video made here plays with its sound and its
// picture under the window's list and buttons, and a file that cannot be played brings one message, after which
// the program goes on and ends normally.
#include "PrivateDisplay.h"
#include "Fixture.h"
#include "core/Unt_Videos.h"
#include "platform/media/MediaPlayer.h"

#include <QApplication>
#include <QListWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QPushButton>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

void le16(QByteArray &b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); }
void le32(QByteArray &b, quint32 v)
{
    le16(b, quint16(v & 0xffff));
    le16(b, quint16(v >> 16));
}
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray b(id, 4);
    le32(b, quint32(data.size()));
    b += data;
    if (data.size() % 2)
        b.append('\0');
    return b;
}
QByteArray list(const char *type, const QByteArray &content) { return chunk("LIST", QByteArray(type, 4) + content); }

// An AVI as a camera writes one: 32x24 JPEG frames, ten a second, and a 440 Hz tone in 8 kHz mono.
QByteArray aviVideo(int seconds)
{
    constexpr int W = 32, H = 24, Fps = 10, Rate = 8000, SamplesPerFrame = Rate / Fps;
    const int frames = seconds * Fps;
    QByteArray movi("movi"), index;
    auto add = [&](const char *id, const QByteArray &data) {
        le32(index.append(id, 4), 0x10);
        le32(index, quint32(movi.size()));
        le32(index, quint32(data.size()));
        movi += chunk(id, data);
    };
    for (int f = 0; f < frames; ++f) {
        QImage frame(W, H, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(f * 360 / frames, 255, 255));
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        frame.save(&jpeg, "JPG");
        add("00dc", jpeg.data());
        QByteArray pcm;
        for (int s = 0; s < SamplesPerFrame; ++s)
            le16(pcm, quint16(qint16(8000 * qSin(2 * M_PI * 440 * (f * SamplesPerFrame + s) / Rate))));
        add("01wb", pcm);
    }

    QByteArray avih;
    for (quint32 v : {quint32(1000000 / Fps), 0u, 0u, 0x110u, quint32(frames), 0u, 2u, 0u, quint32(W), quint32(H), 0u, 0u, 0u, 0u})
        le32(avih, v);
    auto header = [](const char *type, const char *handler, quint32 scale, quint32 rate, quint32 length, quint32 sampleSize,
                     quint16 w, quint16 h) {
        QByteArray strh(type, 4);
        strh.append(handler, 4);
        le32(strh, 0);
        le32(strh, 0); // priority, language
        for (quint32 v : {0u, scale, rate, 0u, length, 0u, 0xffffffffu, sampleSize})
            le32(strh, v);
        for (quint16 v : {quint16(0), quint16(0), w, h})
            le16(strh, v);
        return chunk("strh", strh);
    };
    QByteArray bitmap;
    le32(bitmap, 40);
    le32(bitmap, W);
    le32(bitmap, H);
    le16(bitmap, 1);
    le16(bitmap, 24);
    bitmap.append("MJPG", 4);
    for (quint32 v : {quint32(W * H * 3), 0u, 0u, 0u, 0u})
        le32(bitmap, v);
    QByteArray wave;
    le16(wave, 1);
    le16(wave, 1);
    le32(wave, Rate);
    le32(wave, Rate * 2);
    le16(wave, 2);
    le16(wave, 16);
    le16(wave, 0);
    const QByteArray hdrl = list("hdrl", chunk("avih", avih)
                                             + list("strl", header("vids", "MJPG", 1, Fps, frames, 0, W, H) + chunk("strf", bitmap))
                                             + list("strl", header("auds", "\0\0\0\0", 2, Rate * 2, frames * SamplesPerFrame, 2, 0, 0)
                                                                + chunk("strf", wave)));
    const QByteArray body = QByteArray("AVI ") + hdrl + list("movi", movi.mid(4)) + chunk("idx1", index);
    QByteArray riff("RIFF");
    le32(riff, quint32(body.size()));
    return riff + body;
}

// Whether the window was hidden: a modal window hidden is a modal window closed.
class HideWatch : public QObject
{
public:
    explicit HideWatch(QWidget *w) { w->installEventFilter(this); }
    bool hidden = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            hidden = true;
        return false;
    }
};

// The child's messages, one a line as caption|text, then the run's end once the first has come.
class PrintedDialogs : public ScriptedDialogs
{
public:
    int message(const QString &caption, const QString &text, Icon icon, int buttons, int defaultButton) override
    {
        std::printf("%s|%s\n", qPrintable(caption), qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return ScriptedDialogs::message(caption, text, icon, buttons, defaultButton);
    }
};

// The video window of a service with one video, as the program shows it, until its first message.
int playInChild(const QString &file)
{
    PrintedDialogs dialogs;
    TFrm_Videos janela({{QStringLiteral("Culto"), file}}, 0);
    janela.show();
    const int code = QCoreApplication::exec();
    janela.close();
    return code;
}


// A colour of the made video (bright and saturated), not black bars nor a widget's greys.
bool isPicture(QRgb pixel)
{
    const QColor c(pixel);
    return c.hsvSaturation() > 150 && c.value() > 150;
}

// Plays on until shown() or three seconds of the video later, long after its first frames are due.
bool playsUntil(TFrm_Videos &janela, const ScriptedDialogs &dialogs, const std::function<bool()> &shown)
{
    const qint64 start = janela.player()->position();
    while (!shown() && dialogs.requests.isEmpty() && janela.player()->position() < start + 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return shown();
}

// What the user sees of rect of w, from the window's own picture or from the screen.
using Seen = std::function<QImage(QWidget *w, const QRect &rect)>;

// The controls over the picture that show the picture instead: the list's empty lower part and the buttons,
// less their edges (corners, where the picture shows around them); the list's well inside its border, as back
// from full screen a window manager's frame leaves Qt's idea of where the window is a few pixels out.
QStringList covered(TFrm_Videos &janela, const Seen &seen)
{
    QStringList faults;
    const QRect list = janela.Lbx_Lista->rect();
    for (auto [w, r] : {std::pair<QWidget *, QRect>{janela.Lbx_Lista, list.adjusted(8, list.height() / 2, -8, -list.height() / 4)},
                        {janela.Btn_Painel, janela.Btn_Painel->rect().adjusted(4, 4, -4, -4)},
                        {janela.Btn_TelaInt, janela.Btn_TelaInt->rect().adjusted(4, 4, -4, -4)}}) {
        const QImage shown = seen(w, r).convertToFormat(QImage::Format_RGB32);
        bool picture = shown.size() != r.size();
        for (int y = 0; !picture && y < shown.height(); ++y)
            for (int x = 0; !picture && x < shown.width(); ++x)
                picture = isPicture(shown.pixel(x, y));
        if (picture)
            faults.append(w->objectName());
    }
    return faults;
}

// The video's paints since the window last moved or changed size: the window manager places and sizes it later.
class PaintsSincePlaced : public QObject
{
public:
    PaintsSincePlaced(QWidget *window, QWidget *video)
    {
        window->installEventFilter(this);
        video->installEventFilter(this);
        m_video = video;
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *o, QEvent *event) override
    {
        if (o == m_video && event->type() == QEvent::Paint)
            ++paints;
        else if (o != m_video && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            paints = 0;
        return false;
    }

private:
    QWidget *m_video;
};

// The window with its list shown, at first and after full screen and back, once the picture plays at the
// video's centre in its place; then the controls that the picture covers, as the screen shows them.
QStringList coveredOnScreen(const QString &file)
{
    ScriptedDialogs dialogs;
    TFrm_Videos janela({{QStringLiteral("Culto"), file}}, 0);
    janela.show();
    janela.Btn_Painel->click();
    const QSize normal = janela.size();
    QWidget *video = janela.findChild<QWidget *>(QStringLiteral("MediaPlayer"));
    PaintsSincePlaced placed(&janela, video);
    const Seen screen = [](QWidget *w, const QRect &r) {
        const QPoint at = w->mapToGlobal(r.topLeft());
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), r.width(), r.height()).toImage();
    };
    const auto pictureShown = [&] {
        return janela.size() == normal && !video->isWindow() && placed.paints >= 2
            && isPicture(screen(video, QRect(video->rect().center(), QSize(1, 1))).pixel(0, 0));
    };
    QStringList faults;
    for (const QString &quando : {QStringLiteral("janela"), QStringLiteral("depois da tela inteira")}) {
        if (!playsUntil(janela, dialogs, pictureShown))
            faults.append(quando + QStringLiteral(": sem imagem"));
        for (const QString &w : covered(janela, screen))
            faults.append(quando + QStringLiteral(": ") + w);
        janela.Btn_TelaInt->click();
        QTest::keyClick(video, Qt::Key_Escape);
        QTest::keyClick(&janela, Qt::Key_Escape);
    }
    for (const auto &r : dialogs.requests)
        faults.append(r.text);
    return faults;
}

// A 20-second video of the service in `dir`; empty when it could not be written.
QString escreverVideo(const QTemporaryDir &dir)
{
    QFile f(dir.filePath(QStringLiteral("culto.avi")));
    return f.open(QIODevice::WriteOnly) && f.write(aviVideo(20)) > 0 ? f.fileName() : QString();
}

} // namespace

class TestReproducao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void madeVideoPlays()
    {
        QTemporaryDir dir;
        const QString arquivo = escreverVideo(dir);
        QVERIFY(!arquivo.isEmpty());

        ScriptedDialogs dialogs;
        TFrm_Videos janela({{QStringLiteral("Culto"), arquivo}}, 0);
        janela.show();
        MediaPlayer *player = janela.player();
        QVERIFY(!dynamic_cast<RecordingMediaPlayer *>(player));
        while (player->position() <= 0 && dialogs.requests.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QVERIFY2(dialogs.requests.isEmpty(), qPrintable(dialogs.requests.value(0).text));
        QWidget *video = janela.findChild<QWidget *>(QStringLiteral("MediaPlayer"));
        const auto pictureShown = [video] { return isPicture(video->grab().toImage().pixel(video->rect().center())); };
        const Seen window = [&janela](QWidget *w, const QRect &r) {
            return janela.grab(QRect(w->mapTo(&janela, r.topLeft()), r.size())).toImage();
        };
        janela.Btn_Painel->click();
        QVERIFY(janela.Lbx_Lista->isVisible());
        QVERIFY(playsUntil(janela, dialogs, pictureShown));
        QCOMPARE(covered(janela, window), QStringList());

        // Full screen and back with Esc, the window open all along.
        HideWatch watch(&janela);
        janela.Btn_TelaInt->click();
        QVERIFY(janela.isFullScreen());
        QVERIFY(video->isFullScreen());
        QTest::keyClick(video, Qt::Key_Escape);
        QVERIFY(!video->isFullScreen());
        QTest::keyClick(&janela, Qt::Key_Escape);
        QVERIFY(!janela.isFullScreen());
        QVERIFY(!watch.hidden);
        QVERIFY(janela.isVisible());
        // Back in its place, the whole window again, under the list and the buttons.
        QCOMPARE(video->geometry(), janela.rect());
        QCOMPARE(covered(janela, window), QStringList());
        janela.close();
        QVERIFY(!janela.isVisible());
        QVERIFY(dialogs.requests.isEmpty());
    }

    // On a real X server with a window manager, where a video drawn through a native window of its own covers
    // them.
    void controlsShowOverThePictureOnScreen()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty())
            QSKIP("Xvfb or openbox is not installed");
        QTemporaryDir dir;
        const QString arquivo = escreverVideo(dir);
        QVERIFY(!arquivo.isEmpty());

        PrivateDisplay server;
        QVERIFY2(!server.name().isEmpty(), "Xvfb did not start");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.name()));
        // The window manager says when it has taken the screen over.
        QProcess manager;
        manager.setProcessEnvironment(env);
        manager.start(openbox, {QStringLiteral("--startup"), QStringLiteral("echo pronto")});
        QByteArray ready;
        while (!ready.contains("pronto") && manager.waitForReadyRead(-1))
            ready += manager.readAllStandardOutput();
        const auto stop = qScopeGuard([&] {
            manager.terminate();
            manager.waitForFinished(-1);
        });
        QVERIFY2(ready.contains("pronto"), manager.readAllStandardError().constData());

        QProcess child;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sobrepor"), arquivo});
        QVERIFY(child.waitForFinished(-1));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(err));
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), QString());
    }

    void unplayableFileIsOneMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString naoReproduzido = QStringLiteral(" Vídeo não Reproduzido.|Não foi possível reproduzir o vídeo: o arquivo está "
                                                      "vazio, danificado ou não é um vídeo. Caminho e Nome do Vídeo:  ");
        QTest::newRow("not a video") << QByteArray("Ata da reunião de 12/03\n").repeated(200) << "ata.mp4" << naoReproduzido;
        QTest::newRow("empty") << QByteArray() << "vazio.avi" << naoReproduzido;
        QTest::newRow("damaged") << aviVideo(1).left(600) << "cortado.avi" << naoReproduzido;
        QTest::newRow("missing") << QByteArray() << "" << QStringLiteral(" Vídeo não Localizado.|Não foi possível localizar o "
                                                                        "Vídeo.  Verifique se o Vídeo não foi Apagado ou Removido.  "
                                                                        "Caminho e Nome do Vídeo:  ");
    }
    void unplayableFileIsOneMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("sumiu.mp4"));
        if (!name.isEmpty()) {
            QFile f(file = dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--tocar"), file});
        QVERIFY(child.waitForFinished(-1));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(err));
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), message + file + QLatin1Char('\n'));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--tocar") == 0)
        return playInChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--gerar") == 0) { QFile f(argv[2]); f.open(QIODevice::WriteOnly); f.write(aviVideo(60)); return 0; }
    if (argc == 3 && qstrcmp(argv[1], "--sobrepor") == 0) {
        for (const QString &fault : coveredOnScreen(QString::fromLocal8Bit(argv[2])))
            std::printf("%s\n", qPrintable(fault));
        return 0;
    }
    TestReproducao test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "TestReproducao.moc"
