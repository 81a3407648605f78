// Every screen of the main window on a 1366×768 desktop: it fits in each of its views, shows its whole title under a
// window manager and every button inside it, every caption of its record editors shows its whole text, and so does
// every column header of its lists; every action and every button has its picture from the icon theme.
#include "Fixture.h"
#include "core/Aplicacao.h"
#include "core/Cls_Conexao.h"
#include "core/Icones.h"
#include "core/Unt__ImagenAjuda.h"
#include "admin/Cls_BckRest.h"
#include "admin/Unt_Login.h"
#include "app/ScreenCatalog.h"
#include "app/Unt_Principal.h"
#include "platform/os/Clock.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/AlertWindow.h"
#include "platform/ui/RecordEditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QScopeGuard>
#include <QTest>

namespace {
// The desktop less a title bar and a panel.
const QSize Cabe(1366, 768 - 60);

// Captions whose text is wider than the room their label leaves it.
QStringList legendasCortadas(const QWidget *tela)
{
    QStringList cortadas;
    // Only labels inside record editors are checked, so captions elsewhere on a screen are never
    // reported.
    for (const RecordEditor *editor : tela->findChildren<RecordEditor *>())
        for (const QLabel *l : editor->findChildren<QLabel *>()) {
            if (!l->objectName().startsWith(QLatin1String("Cap_")) || l->text().isEmpty())
                continue;
            // contentsRect leaves out the label's frame and margins: a caption 90 px wide in a 100
            // px label with 6 px margins on each side has 88 px of room and is reported.
            const int largura = l->contentsRect().width();
            if (l->fontMetrics().horizontalAdvance(l->text()) > largura)
                cortadas << l->text();
        }
    return cortadas;
}
// Column headers of the lists shown whose caption is wider than their column.
QStringList cabecalhosCortados(const QWidget *tela)
{
    QStringList cortados;
    for (const QHeaderView *h : tela->findChildren<QHeaderView *>()) {
        // Vertical headers, hidden headers and headers with no model are skipped, so row numbers
        // never count and there is always a model to read captions from.
        if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model())
            continue;
        const QFontMetrics fm(h->font());
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s))
                continue;
            const QString texto = h->model()->headerData(s, Qt::Horizontal).toString();
            // The 8 px are added to the text's advance before comparing: a caption 95 px wide is
            // reported in a 102 px section and passes in a 103 px one.
            if (!texto.isEmpty() && fm.horizontalAdvance(texto) + 8 > h->sectionSize(s))
                cortados << texto;
        }
    }
    return cortados;
}
// The innermost widgets that hold a window wider or taller than the desktop.
QStringList largos(const QWidget *tela)
{
    // A widget is large when its minimum size hint or its minimum size, whichever is bigger on
    // each axis, passes Cabe on either axis.
    const auto grande = [](const QWidget *w) {
        const QSize m = w->minimumSizeHint().expandedTo(w->minimumSize());
        return m.width() > Cabe.width() || m.height() > Cabe.height();
    };
    QStringList out;
    for (const QWidget *w : tela->findChildren<QWidget *>()) {
        if (!grande(w))
            continue;
        // A large widget is listed only if none of its direct children is large, so in a chain of
        // large widgets only the deepest one is named.
        bool filho = false;
        for (const QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            filho = filho || grande(c);
        if (!filho)
            out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
    }
    return out;
}

// A window narrower than its title needs beside a window manager's icon and three buttons, in the bold font
// most frames draw titles in.
QString tituloCortado(const QWidget *w)
{
    // An untitled window has nothing to cut, and a maximized one is not measured, so neither is
    // reported.
    if (w->windowTitle().isEmpty() || (w->windowState() & Qt::WindowMaximized))
        return {};
    QFont f = QApplication::font();
    f.setBold(true);
    // A title 180 px wide needs 280 px, so a 250 px window is reported; the need never passes
    // 1366, the desktop's width, so no title can ask for more than the screen has.
    const int precisa = std::min(QFontMetrics(f).horizontalAdvance(w->windowTitle()) + 100, 1366);
    if (w->width() >= precisa)
        return {};
    return QStringLiteral("title \"%1\" in %2 px of %3").arg(w->windowTitle()).arg(w->width()).arg(precisa);
}
// Buttons shown wholly or partly outside their window.
QStringList botoesFora(const QWidget *w)
{
    QStringList fora;
    // Each visible Btn_ button is mapped into the window's coordinates and its whole rectangle
    // must lie inside the window, so a button half past an edge is listed like one wholly outside.
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->objectName().startsWith(QLatin1String("Btn_")) && b->isVisible() &&
            !w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())))
            fora << b->objectName();
    return fora;
}

} // namespace

// Qt Test runs the private slots as tests; init and cleanup run around each test function, so each
// gets a fresh installation, dialog script, speech engine and login.
class TestLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // everyScreenFitsTheDesktop sets onExec to inspect each dialog it is handed and answer
    // Accepted; helpPicturesShowTheScreens reads back its requests.
    std::unique_ptr<ScriptedDialogs> dialogos;
    std::unique_ptr<RecordingSpeechEngine> voz;
    // The login every main window here is built from: it carries the connection, the church code
    // and the user code.
    std::unique_ptr<TFrm_Login> login;

private Q_SLOTS:
    void init()
    {
        // The icon theme is chosen before the installation and any window exist.
        Icones::usarTema();
        inst = std::make_unique<TestInstallation>();
        dialogos = std::make_unique<ScriptedDialogs>();
        voz = std::make_unique<RecordingSpeechEngine>();
        login = std::make_unique<TFrm_Login>();
        // The login borrows the installation's connection; cleanup clears this pointer before
        // destroying the login and destroys the installation last.
        login->Conexao = &inst->conexao();
        login->CDIGREJA = QStringLiteral("001");
        // A fixed time makes screens that show dates open the same way on every run.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        // The registry is emptied before the catalog registers its screens, so registrations from
        // the previous test do not pile up.
        ScreenRegistry::clear();
        ScreenCatalog::registerScreens();
        inst->conexao().Conexao->execute(
            QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, EXBVERINI) VALUES ('00000', 'N')"));
        login->CodUsuario = QStringLiteral("00000");
    }
    void cleanup()
    {
        // Alerts still open are deleted first, while the rest of the fixture still exists.
        for (AlertWindow *a : AlertWindow::openAlerts())
            delete a;
        ScreenRegistry::clear();
        login->Conexao = nullptr;
        login.reset();
        voz.reset();
        dialogos.reset();
        inst.reset();
        Clock::setFixed({});
    }

    void everyScreenFitsTheDesktop_data()
    {
        QTest::addColumn<QString>("acao");
        // The catalog is registered here as well rather than relying on init; a row is made for
        // each entry of the five kinds whose action the registry holds as a screen or as a report.
        ScreenCatalog::registerScreens();
        for (const ScreenEntry &d : ScreenCatalog::entries())
            if (d.kind == ActionKind::Register || d.kind == ActionKind::Screen || d.kind == ActionKind::Chart ||
                d.kind == ActionKind::Report || d.kind == ActionKind::Tool)
                if (ScreenRegistry::contains(d.action) || ScreenRegistry::report(d.action))
                    QTest::newRow(qPrintable(d.action)) << d.action;
    }
    void everyScreenFitsTheDesktop()
    {
        QFETCH(QString, acao);
        // The restore opens only over a backup: this fixture's login names no database folder, so the backup is
        // looked for under the working folder, the installation's own for this row.
        const QString antes = QDir::currentPath();
        // The working folder is put back however the row ends, even when a failed QVERIFY returns
        // early.
        const auto volta = qScopeGuard([&] { QDir::setCurrent(antes); });
        if (acao == QLatin1String("Act_RestCopiaSegu")) {
            QVERIFY(QDir::setCurrent(inst->folder()));
            const QString copia = TBckRest::arquivoCopia(login->pastaBD(), login->CDIGREJA);
            // The backup's folder is made first in case it is missing, then opening the file for
            // writing leaves an empty file at the path the restore looks for.
            QVERIFY(QDir().mkpath(QFileInfo(copia).absolutePath()));
            QFile f(copia);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TFrm_Principal principal(*login);
        QStringList falhas;
        int telas = 0;
        // Each dialog the action executes comes here; telas counts them so a row that opens none
        // fails at the end.
        dialogos->onExec = [&](QDialog *d) {
            ++telas;
            const QString nome = QString::fromLatin1(d->metaObject()->className());
            // The dialog is shown and given a round of events so its layout settles before sizes
            // are read.
            d->show();
            QApplication::processEvents();
            const QSize minimo = d->minimumSizeHint().expandedTo(d->minimumSize());
            if (minimo.width() > Cabe.width() || minimo.height() > Cabe.height())
                falhas << QStringLiteral("%1 cannot be smaller than %2×%3 (%4)")
                              .arg(nome).arg(minimo.width()).arg(minimo.height()).arg(largos(d).join(QLatin1Char(' ')));
            for (const QAbstractButton *b : d->findChildren<QAbstractButton *>())
                if (b->objectName().startsWith(QLatin1String("Btn_")) && b->icon().isNull())
                    falhas << nome + QStringLiteral(": no picture on ") + b->objectName();
            const QStringList cortadas = legendasCortadas(d);
            if (!cortadas.isEmpty())
                falhas << nome + QStringLiteral(" cuts: ") + cortadas.join(QStringLiteral(", "));
            if (const QString t = tituloCortado(d); !t.isEmpty())
                falhas << nome + QStringLiteral(" cuts its ") + t;
            // The dialog is unmaximized and resized to the desktop before its headers are
            // measured, so columns are judged at the size a 1366×768 screen gives it; this follows
            // the title check, which skips maximized windows.
            d->setWindowState(Qt::WindowNoState);
            d->resize(Cabe);
            QApplication::processEvents();
            const QStringList cabecalhos = cabecalhosCortados(d);
            if (!cabecalhos.isEmpty())
                falhas << nome + QStringLiteral(" cuts headers: ") + cabecalhos.join(QStringLiteral(", "));
            // cabe rechecks the minimum size and the Btn_ buttons; it runs once after the resize
            // and once more for each view.
            const auto cabe = [&](const QString &visao) {
                const QSize m = d->minimumSizeHint().expandedTo(d->minimumSize());
                if (m.width() > Cabe.width() || m.height() > Cabe.height())
                    falhas << QStringLiteral("%1 %2 cannot be smaller than %3×%4 (%5)")
                                  .arg(nome, visao).arg(m.width()).arg(m.height()).arg(largos(d).join(QLatin1Char(' ')));
                if (const QStringList fora = botoesFora(d); !fora.isEmpty())
                    falhas << nome + QLatin1Char(' ') + visao + QStringLiteral(" shows outside: ") + fora.join(QStringLiteral(", "));
            };
            cabe(QStringLiteral("as it opens"));
            // Each view of a screen's view chooser (the calendar's day, week, month…).
            for (QRadioButton *r : d->findChildren<QRadioButton *>(QRegularExpression(QStringLiteral("^Rdb_Visual")))) {
                // Clicking switches the view, which can change the layout, so events are processed
                // before the checks run again.
                r->click();
                QApplication::processEvents();
                cabe(QStringLiteral("in the view \"%1\"").arg(r->text()));
            }
            d->hide();
            // The dialog is hidden and answered Accepted, so the action carries on as if the user
            // confirmed.
            return int(QDialog::Accepted);
        };
        principal.executar(acao);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
        // A row whose action opened no dialog fails here even with no faults listed.
        QVERIFY(telas > 0);
    }

    void everyActionHasAPictureOfTheTheme()
    {
        QStringList sem;
        for (const ScreenEntry &d : ScreenCatalog::entries()) {
            if (d.action.isEmpty())
                continue;
            // An action whose icon name is empty, or missing from the current theme, is listed as
            // action=name.
            const QString n = Icones::nome(d.action);
            if (n.isEmpty() || !QIcon::hasThemeIcon(n))
                sem << d.action + QLatin1Char('=') + n;
        }
        QVERIFY2(sem.isEmpty(), qPrintable(sem.join(QLatin1Char(' '))));
        TFrm_Principal principal(*login);
        // Beyond the catalog, the built main window's own Act_Membros action must carry an icon.
        QVERIFY(!principal.acao(QStringLiteral("Act_Membros"))->icon().isNull());
    }

    // A row ending in '*' covers the names it starts; any other row only its own name.
    void buttonNamesFindTheirRow_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("icone");
        QTest::newRow("exact") << "Btn_Sair" << "system-log-out";
        QTest::newRow("prefix") << "Btn_GrvParcela" << "document-save";
        // The empty expected name means no row covers Btn_NovoX.
        QTest::newRow("exact is no prefix") << "Btn_NovoX" << "";
        // A name without the Btn_ prefix gets no icon name either.
        QTest::newRow("unknown") << "Lbl_Status" << "";
    }
    void buttonNamesFindTheirRow()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, icone);
        QCOMPARE(Icones::nome(objeto), icone);
    }

    // The help window's pictures are the program's screens drawn offscreen, not placeholders.
    void helpPicturesShowTheScreens_data()
    {
        QTest::addColumn<QString>("assunto");
        for (const char *a : {"Grade de Membros", "Parametros", "Usuarios", "Contas a Pagar", "Contas a Pagar Cubo"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void helpPicturesShowTheScreens()
    {
        QFETCH(QString, assunto);
        TFrm_Principal principal(*login);
        const QImage figura = TFrm_ImagenAjuda::retrato(assunto).toImage();
        // The portrait drawn for the subject must be larger than 600×400.
        QVERIFY(figura.width() > 600 && figura.height() > 400);
        QSet<QRgb> cores;
        // Sampling every 37th row and every 41st column, a 700×500 picture gives 14 × 18 = 252
        // samples; more than three distinct colours rules out a blank or flat fill.
        for (int y = 0; y < figura.height(); y += 37)
            for (int x = 0; x < figura.width(); x += 41)
                cores.insert(figura.pixel(x, y));
        QVERIFY2(cores.size() > 3, qPrintable(QString::number(cores.size())));
        // Any message the program asked the scripted dialogs to show while drawing fails the row
        // with its caption and text.
        for (const auto &r : std::as_const(dialogos->requests))
            QVERIFY2(false, qPrintable(r.caption + QStringLiteral(": ") + r.text));
    }

    // The kinds of window the program opens small: each is shown as wide as its title needs.
    void dialogTitlesShowWhole_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("value prompt") << "input" << "Informe o Número";
        QTest::newRow("postal code prompt") << "input" << "Busca de endereço";
        QTest::newRow("message") << "message" << ".: Manutenção de Dados :.";
        QTest::newRow("fixed-size window") << "fixed" << " .: Manutenção no Banco de Dados :.";
        QTest::newRow("title set once shown") << "retitled" << "Editor de Texto Avançado [Sem título]";
    }
    void dialogTitlesShowWhole()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        std::unique_ptr<QDialog> d;
        // input and message use Qt's own dialogs; fixed and retitled use a plain QDialog fixed at
        // 120×60, far narrower than either of their titles needs.
        if (tipo == QLatin1String("input")) {
            auto *i = new QInputDialog;
            i->setLabelText(QStringLiteral("Número"));
            d.reset(i);
        } else if (tipo == QLatin1String("message")) {
            d.reset(new QMessageBox(QMessageBox::Information, QString(), QStringLiteral("Ok."), QMessageBox::Ok));
        } else {
            d.reset(new QDialog);
            d->setFixedSize(120, 60);
        }
        // retitled is shown under a short title first, so its long title is set on a window
        // already on screen.
        if (tipo == QLatin1String("retitled")) {
            d->setWindowTitle(QStringLiteral("X"));
            d->show();
        }
        d->setWindowTitle(titulo);
        d->show();
        QApplication::processEvents();
        // The row passes only if the shown window is at least as wide as tituloCortado asks for
        // its title.
        QVERIFY2(tituloCortado(d.get()).isEmpty(), qPrintable(tituloCortado(d.get())));
    }

    void mainWindowFitsTheDesktop()
    {
        TFrm_Principal principal(*login);
        principal.show();
        QApplication::processEvents();
        // The main window's size is taken after it is shown and events are processed, the same way
        // the dialogs are measured.
        const QSize minimo = principal.minimumSizeHint().expandedTo(principal.minimumSize());
        QVERIFY2(minimo.width() <= Cabe.width() && minimo.height() <= Cabe.height(),
                 qPrintable(QStringLiteral("%1×%2").arg(minimo.width()).arg(minimo.height())));
    }
};

int main(int argc, char **argv)
{
    // The program's application object: it fits each window to its title.
    Aplicacao app(argc, argv);
    // The test object is built after app, since widgets need an application object to exist.
    TestLayout t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestLayout.moc"
