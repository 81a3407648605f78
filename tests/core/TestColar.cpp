// Pasting into the program's multi-line text boxes on the X11 platform, where a clipboard that holds nothing
// comes as data without any format: the rich-text editor (its "Colar" and the keys), the Bible notes (keys
// and menu), the support message and a tithe's people, by key, menu and middle click. Nothing is pasted and
// the program goes on; what the clipboard really holds is pasted as before. The test runs on its own Xvfb
// display, on which nothing was ever copied.
#include "PrivateDisplay.h"
#include "ScreenTest.h"
#include "admin/Unt_Suporte.h"
#include "core/Aplicacao.h"
#include "finance/Unt_Dizimo.h"
#include "ministries/Unt_Editor.h"
#include "ministries/Unt_Notas.h"
#include "platform/ui/RecordEditor.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <unistd.h>

namespace {

QByteArray displayName;

QString textOf(QWidget *box)
{
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->toPlainText();
    return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
}

QAction *menuAction(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// One way of pasting into one box of one window.
struct Box
{
    std::unique_ptr<QWidget> window;
    QWidget *box = nullptr;
    std::function<void()> paste;
};

} // namespace

class TestColar : public ScreenTest
{
    Q_OBJECT
    QTemporaryDir notes;

    static std::function<void()> keys(QWidget *box, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        return [box, key, modifiers] { QTest::keyClick(box, key, modifiers); };
    }

    Box open(const QString &window, const QString &way)
    {
        Box b;
        if (window == QLatin1String("editor")) {
            auto *w = new TFrm_Editor;
            b.window.reset(w);
            b.box = w->RichEdit;
            if (way == QLatin1String("colar"))
                b.paste = [w] { w->Act_Colar->trigger(); };
        } else if (window == QLatin1String("notas")) {
            auto *w = new TFrm_Notas(QStringLiteral("João Capítulo 3"), notes.filePath(QStringLiteral("João Capítulo 3.txt")));
            b.window.reset(w);
            b.box = w->Mmo_Nota;
            if (way == QLatin1String("colar"))
                b.paste = [w] { menuAction(w->Pmn_Nota, QStringLiteral("Colar"))->trigger(); };
        } else if (window == QLatin1String("suporte")) {
            auto *w = new TFrm_Suporte(ConfiguracaoSuporte{});
            b.window.reset(w);
            b.box = w->MmoEmail;
        }
        showActive(b.window.get());
        b.box->setFocus();
        if (way == QLatin1String("ctrl+v"))
            b.paste = keys(b.box, Qt::Key_V, Qt::ControlModifier);
        else if (way == QLatin1String("shift+insert"))
            b.paste = keys(b.box, Qt::Key_Insert, Qt::ShiftModifier);
        else if (way == QLatin1String("meio"))
            b.paste = [box = b.box] {
                QWidget *viewport = static_cast<QAbstractScrollArea *>(box)->viewport();
                QTest::mouseClick(viewport, Qt::MiddleButton, {}, QPoint(10, 10));
            };
        return b;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (displayName.isEmpty())
            QSKIP("Xvfb não foi encontrado: o teste do colar precisa de um display X11 próprio (tools/install-deps "
                  "instala o pacote xvfb).");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        install(QStringLiteral("00000"), QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    }
    void cleanupTestCase() { uninstall(); }
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void emptyClipboardPastesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        // First of all, on a display where nothing was ever copied: the editor's own "Colar".
        for (const char *way : {"colar", "ctrl+v", "shift+insert", "meio"})
            QTest::addRow("editor %s", way) << "editor" << way;
        for (const char *way : {"colar", "ctrl+v", "meio"})
            QTest::addRow("notas %s", way) << "notas" << way;
        QTest::newRow("suporte ctrl+v") << "suporte" << "ctrl+v";
    }
    void emptyClipboardPastesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        Box b = open(window, way);
        const QClipboard::Mode mode = way == QLatin1String("meio") ? QClipboard::Selection : QClipboard::Clipboard;
        // What the display hands over: data without any format.
        QVERIFY(QGuiApplication::clipboard()->mimeData(mode));
        QVERIFY(QGuiApplication::clipboard()->mimeData(mode)->formats().isEmpty());
        const QString before = textOf(b.box);
        b.paste();
        QCOMPARE(textOf(b.box), before);

        // What the clipboard holds is pasted as before.
        QGuiApplication::clipboard()->setText(QStringLiteral("Salmo 23"), mode);
        b.paste();
        QVERIFY2(textOf(b.box).contains(QLatin1String("Salmo 23")), qPrintable(textOf(b.box)));
    }

    // The tithe being typed survives the paste key in its people's memo and is saved whole.
    void titheKeepsWhatWasTyped()
    {
        QGuiApplication::clipboard()->clear();
        auto f = abrir<TFrm_Dizimo>();
        f->button(QStringLiteral("Btn_Incluir"))->click();
        RecordEditor *ed = f->editor(0);
        ed->setCellText(QStringLiteral("Edr_IDENTDIZIMO"), QStringLiteral("Dízimo de março"));
        ed->setCellText(QStringLiteral("Edr_VL_DIZIMO"), QStringLiteral("150,00"));
        QWidget *pessoas = ed->cellWidget(QStringLiteral("Edr_PES_DIZIMO"));
        QVERIFY(qobject_cast<QPlainTextEdit *>(pessoas));
        pessoas->setFocus();
        QTest::keyClick(pessoas, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(pessoas, QStringLiteral("Maria e Pedro"));
        f->button(QStringLiteral("Btn_Gravar"))->click();
        QCOMPARE(texto(QStringLiteral("SELECT IDENTDIZIMO || '|' || PES_DIZIMO FROM DIZIMO")),
                 QStringLiteral("Dízimo de março|Maria e Pedro"));
    }
};

int main(int argc, char **argv)
{
    PrivateDisplay display;
    displayName = display.name();
    if (!displayName.isEmpty()) {
        qputenv("DISPLAY", displayName);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Aplicacao app(argc, argv);
    TestColar t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestColar.moc"
