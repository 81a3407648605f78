// What the screens of the event kinds do alike, a row per kind where they differ only in values: the status
// label waits for the first change of state, the copy menu of the services grid, the names of the expense
// pages, the hints of the long-text rows, and the service window's count and a column it cannot read.
#include "ScreenTest.h"
#include "events/AbaCultos.h"
#include "events/DescricaoAcampamento.h"
#include "events/DescricaoCampanha.h"
#include "events/DescricaoEncontro.h"
#include "events/DescricaoMissao.h"
#include "events/DescricaoVigilia.h"
#include "events/DescricaoVisita.h"
#include "events/Descricoes.h"
#include "events/Unt_Evento.h"
#include "platform/db/Connection.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

// Checks the event screens one kind at a time, with each data function adding one row per kind
// that DescricoesEvento lists, or only the kinds a predicate picks. Before every test, init
// empties every existing table of every kind. Most tests then seed event 000001 with `evento`,
// open the screen with `abre` under ScriptedDialogs, and read labels, menus, the clipboard or
// hints from it. Any error collected during a test fails it in cleanup, so a test that expects an
// error must clear the list itself. Declaring the pointer type as a metatype lets `const EventKind
// *` be a QTest data column.
Q_DECLARE_METATYPE(const EventKind *)

class TestTelasEvento : public ScreenTest
{
    Q_OBJECT
    RecordingSpeechEngine speech;

    // Builds the screen for the kind on the login's connection, shows it active at a fixed size
    // and hands ownership to the caller, so the screen closes when the test's pointer goes out of
    // scope.
    std::unique_ptr<TFrm_Evento> abre(const EventKind &k)
    {
        auto t = std::make_unique<TFrm_Evento>(k, std::make_unique<TEvento>(RecordScreen::login().Conexao, k));
        showActive(t.get(), QSize(1000, 760));
        return t;
    }
    // Event 000001 of the kind, with one service copied into it whose total attendance is `publico`.
    void evento(const EventKind &k, const QVariant &publico = 47)
    {
        // The kind supplies the table and key names, so the same statement creates event 000001
        // for every kind.
        church->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('000001')").arg(k.event.table, k.event.key));
        // Only kinds with a services table get the service row, which points at event 000001
        // through the event's key. Attendance is bound as parameter P, so passing QVariant()
        // stores NULL.
        if (k.services.exists())
            church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, CDCULTO, IDENTIFICACAO, DURACAO, QTD_GERAL) "
                                           "VALUES ('000001', '000001', '000009', 'Culto de Abertura', '2h', :P)")
                                .arg(k.services.table, k.services.key, k.event.key),
                            {{QStringLiteral("P"), publico}});
    }
    // An empty `which` keeps every kind. Each row is named after the kind's caption and carries a
    // pointer to that kind.
    static void kinds(const std::function<bool(const EventKind &)> &which = {})
    {
        QTest::addColumn<const EventKind *>("kind");
        for (const EventKind *k : DescricoesEvento())
            if (!which || which(*k))
                QTest::newRow(qPrintable(k->caption)) << k;
    }
    static bool temCultos(const EventKind &k) { return k.hasTab(EventTab::Services); }
    // Kinds are compared by address, so a kind matches only if it is the very object returned by
    // DescricaoEncontroCasais or DescricaoEncontroJovens.
    static bool encontro(const EventKind &k) { return &k == &DescricaoEncontroCasais() || &k == &DescricaoEncontroJovens(); }
    // Returns the first editor among the screen's children that has the row, or nullptr when none
    // has it; callers check the result with QVERIFY.
    static RecordEditor *editorCom(TFrm_Evento &t, const QString &row)
    {
        for (RecordEditor *e : t.findChildren<RecordEditor *>())
            if (e->hasRow(row))
                return e;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { install(); }
    void cleanupTestCase() { uninstall(); }
    // Wipes every table of every kind that exists, so no row left by an earlier test or kind shows
    // up on a screen.
    void init()
    {
        for (const EventKind *k : DescricoesEvento())
            for (const EventTable *t : {&k->event, &k->information, &k->place, &k->services, &k->expense})
                if (t->exists())
                    church->execute(QStringLiteral("DELETE FROM ") + t->table);
        errors.clear();
    }
    // Any error collected during the test fails it, and the collected messages become the failure
    // text.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void statusLabelWaitsForTheFirstChange_data() { kinds(); }
    void statusLabelWaitsForTheFirstChange()
    {
        // The label stays empty when the screen opens, and only the double click on the grid sets
        // it to "Consultando " followed by the kind's noun.
        QFETCH(const EventKind *, kind);
        evento(*kind);
        ScriptedDialogs dialogs;
        auto t = abre(*kind);
        QCOMPARE(t->statusLabel()->text(), QString());
        t->GRVDblClick();
        QCOMPARE(t->statusLabel()->text(), QStringLiteral("Consultando ") + kind->noun);
    }

    // The retreat's family copies from the services grid on the tab "Cultos"; the encounters do not serve it.
    void servicesGridCopyMenu_data() { kinds(temCultos); }
    void servicesGridCopyMenu()
    {
        QFETCH(const EventKind *, kind);
        evento(*kind);
        ScriptedDialogs dialogs;
        auto t = abre(*kind);
        // The services tab must be current before its grid is read. The single row is the service
        // that `evento` seeded.
        t->pages()->setCurrentWidget(t->tab(EventTab::Services));
        ListGrid *cultos = t->cultos()->GRD_CULTO;
        QCOMPARE(cultos->rowCount(), 1);
        // Encounter kinds have no copy menu on this grid; every other kind with a services tab has
        // one.
        QCOMPARE(cultos->popupMenu() == t->copyMenu(), !encontro(*kind));
        cultos->selectRows({0});
        // The clipboard is set to other text first, so a copy that does nothing leaves no "Culto
        // de Abertura" to find.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        t->Mni_CopiarLinhaClick();
        QCOMPARE(QApplication::clipboard()->text().contains(QStringLiteral("Culto de Abertura")), !encontro(*kind));
    }

    void serviceWindowCountsAnEmptyAttendanceAsZero_data() { kinds(temCultos); }
    void serviceWindowCountsAnEmptyAttendanceAsZero()
    {
        QFETCH(const EventKind *, kind);
        // Stores the service with NULL attendance.
        evento(*kind, QVariant());
        ScriptedDialogs dialogs;
        QStringList mostrados;
        // Records the attendance label of each window that opens and rejects the window. Exactly
        // one window showing "0" must come from the single click.
        dialogs.onExec = [&mostrados](QDialog *d) {
            if (const QLabel *l = d->findChild<QLabel *>(QStringLiteral("Lbl_QTD_GERAL")))
                mostrados << l->text();
            return int(QDialog::Rejected);
        };
        auto t = abre(*kind);
        t->pages()->setCurrentWidget(t->tab(EventTab::Services));
        clickEnabled(t->button("Btn_InfCult"), "Btn_InfCult");
        QCOMPARE(mostrados, QStringList{QStringLiteral("0")});
    }

    // A services list read without a column the window shows: the user is told, and no window half empty opens.
    void serviceWindowReportsAColumnItCannotRead()
    {
        // Only the vigil is exercised. Its services dataset is reopened below with a statement
        // that leaves out DURACAO, a column the window shows.
        const EventKind &k = DescricaoVigilia();
        evento(k);
        ScriptedDialogs dialogs;
        int janelas = 0;
        dialogs.onExec = [&janelas](QDialog *) {
            ++janelas;
            return int(QDialog::Rejected);
        };
        auto t = abre(k);
        t->pages()->setCurrentWidget(t->tab(EventTab::Services));
        Dataset *servicos = t->Evento()->Servicos();
        servicos->close();
        servicos->setSql(QStringLiteral("SELECT CDCLTVIGI, CDVIGILIA, CDCULTO, IDENTIFICACAO, DTA_CULTO, QTD_GERAL FROM CLTVIGI"));
        servicos->open();
        clickEnabled(t->button("Btn_InfCult"), "Btn_InfCult");
        // No window may open. The single collected error must name the unread column, and it is
        // then cleared so cleanup does not fail on it.
        QCOMPARE(janelas, 0);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QStringLiteral("DURACAO")), qPrintable(errors[0]));
        errors.clear();
    }

    // The vigil, the camp and the campaign are the kinds with expense pages.
    // expenseFundRaisingNoteHint reuses this same selection.
    void expensePagesAreNamed_data() { kinds([](const EventKind &k) { return &k == &DescricaoVigilia() || &k == &DescricaoAcampamento() || &k == &DescricaoCampanha(); }); }
    void expensePagesAreNamed()
    {
        QFETCH(const EventKind *, kind);
        ScriptedDialogs dialogs;
        auto t = abre(*kind);
        const std::pair<const char *, const char *> paginas[] = {{"Tab_EdcDespe", "VGR_DESPESA"}, {"Tab_VlrDespesa", "VGR_VLRDESPESA"}};
        for (const auto &[pagina, editor] : paginas) {
            QWidget *p = t->findChild<QWidget *>(QLatin1String(pagina));
            QVERIFY2(p, pagina);
            QVERIFY2(p->findChild<RecordEditor *>(QLatin1String(editor)), editor);
            // A QTabWidget keeps its pages inside an internal stacked widget, so the tab widget is
            // the page's grandparent, not its parent.
            auto *abas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
            QVERIFY(abas);
            QCOMPARE(abas->objectName(), QStringLiteral("Pgc_EdcDespe"));
        }
    }

    // A long-text row shows its text as its hint only where its register gives it one.
    void longTextHints_data()
    {
        QTest::addColumn<const EventKind *>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("hint");
        // `row` is the editor row's name and `column` is the database column behind it. `hint`
        // tells whether the row's text is expected as its hint.
        QTest::addColumn<bool>("information"); // the column is the other-information record's
        const EventKind *missao = &DescricaoMissao(), *visita = &DescricaoVisita();
        QTest::newRow("mission objective") << missao << "Edr_OBJETIVO" << "OBJETIVO" << true << false;
        QTest::newRow("mission religions") << missao << "RELI_ENVOL" << "RELI_ENVOL" << false << false;
        QTest::newRow("mission announcements") << missao << "Edr_LOC_ANUNCIO" << "LOC_ANUNCIO" << false << true;
        QTest::newRow("visit description") << visita << "Edr_DES_VISITA" << "DES_VISITA" << false << false;
        QTest::newRow("visit observation") << visita << "Edr_OBSERVACAO" << "OBSERVACAO" << true << false;
        QTest::newRow("vigil announcements") << &DescricaoVigilia() << "Edr_LOC_ANUNCIO" << "LOC_ANUNCIO" << true << false;
    }
    void longTextHints()
    {
        QFETCH(const EventKind *, kind);
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(bool, hint);
        QFETCH(bool, information);
        evento(*kind);
        // For an other-information column, a row 000001 tied to event 000001 is created carrying
        // the text. Otherwise the text goes into the event row itself.
        if (information)
            church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('000001', '000001', 'um texto longo')")
                                .arg(kind->information.table, kind->information.key, kind->event.key, column));
        else
            church->execute(QStringLiteral("UPDATE %1 SET %2 = 'um texto longo'").arg(kind->event.table, column));
        ScriptedDialogs dialogs;
        auto t = abre(*kind);
        RecordEditor *e = editorCom(*t, row);
        QVERIFY(e);
        QCOMPARE(e->cellText(row), QStringLiteral("um texto longo"));
        // Where no hint is expected, the hint must be empty rather than merely different from the
        // text.
        QCOMPARE(e->rowHint(row), hint ? QStringLiteral("um texto longo") : QString());
    }

    // The expense's "Obs. Arrecadação" keeps its text as hint on the vigil and the camp, never on the campaign.
    void expenseFundRaisingNoteHint_data() { expensePagesAreNamed_data(); }
    void expenseFundRaisingNoteHint()
    {
        QFETCH(const EventKind *, kind);
        evento(*kind);
        // Expense row 000001 of event 000001 carries the note that the expense editor shows.
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, OBS_ARRECADA) VALUES ('000001', '000001', 'rifa da festa')")
                            .arg(kind->expense.table, kind->expense.key, kind->event.key));
        ScriptedDialogs dialogs;
        auto t = abre(*kind);
        t->pages()->setCurrentWidget(t->tab(EventTab::Expense));
        RecordEditor *e = t->findChild<RecordEditor *>(QStringLiteral("VGR_DESPESA"));
        QVERIFY(e);
        QCOMPARE(e->cellText(QStringLiteral("Edr_OBS_ARRECADA")), QStringLiteral("rifa da festa"));
        // The campaign's note row has no hint, while the vigil's and the camp's show their text as
        // the hint.
        QCOMPARE(e->rowHint(QStringLiteral("Edr_OBS_ARRECADA")),
                 kind == &DescricaoCampanha() ? QString() : QStringLiteral("rifa da festa"));
    }
};

QTEST_MAIN(TestTelasEvento)
#include "TestTelasEvento.moc"
