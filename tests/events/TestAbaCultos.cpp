// The tab "Cultos" of the event screens that take services: the copies of each event only, the information
// windows, reading aloud, and "Ir a este Culto" under the user's rights on the service screen.
#include "ScreenTest.h"
#include "TelaDoTipo.h"
#include "core/AbreTela.h"
#include "core/Funcoes.h"
#include "events/AbaCultos.h"
#include "events/DescricaoAcampamento.h"
#include "events/DescricaoCampanha.h"
#include "events/DescricaoEncontro.h"
#include "events/DescricaoRetiro.h"
#include "events/DescricaoVigilia.h"
#include "events/Unt_Evento.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/GridPopup.h"
#include "platform/ui/ListGrid.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Pairs a data-row label with the function that returns a kind's description; the "tipo" column of
// each data table holds an index into Tipos.
struct Tipo
{
    const char *nome;
    // The descriptions are compared by address in informationWindows, so each function is expected
    // to return the same object on every call.
    const EventKind &(*descricao)();
};
// The data functions refer to these entries by index: 0 is the retreat, 4 the couples' encounter
// and 5 the youth encounter, so reordering this array changes which kind each row tests.
const Tipo Tipos[] = {{"retreat", DescricaoRetiro},           {"vigil", DescricaoVigilia},
                      {"camp", DescricaoAcampamento},         {"campaign", DescricaoCampanha},
                      {"couples", DescricaoEncontroCasais},   {"youth", DescricaoEncontroJovens}};

} // namespace

class TestAbaCultos : public ScreenTest
{
    Q_OBJECT

    RecordingSpeechEngine speech;
    // Recreated in init, so each test starts with no recorded requests and with onExec bound to
    // the current janelas.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The windows shown, as they were when shown: caption, height and each named label's or memo's text;
    // "touching" names the headings whose value starts before the heading ends.
    QList<QMap<QString, QString>> janelas;

    // Must run first in any data function whose test calls kind(), because kind() fetches the
    // "tipo" column.
    static void addKinds() { QTest::addColumn<int>("tipo"); }
    static const EventKind &kind()
    {
        QFETCH(int, tipo);
        return Tipos[tipo].descricao();
    }
    // One service copied into the kind's event `evento`, its sermon, opportunity and testimony named by `sufixo`.
    void copia(const EventKind &k, const char *evento, const char *sufixo)
    {
        // K is the event code's last three characters plus "001", for example "000002" becomes
        // "002001", so the copies of the two events never share a key. S reaches the text through
        // SQL concatenation, giving values such as "Pregação B". Every row uses CDCULTO 000009,
        // which goingToTheService expects to find in IdCulto.
        const QVariantMap p{{"E", evento}, {"S", sufixo}, {"K", QString::fromLatin1(evento).right(3) + "001"}};
        const QString e = k.event.key;
        // Table and column names come from the kind and are formatted into the SQL; the row values
        // are bound from p.
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, CDCULTO, IDENTIFICACAO, DTA_CULTO, DURACAO, QTD_GERAL, OBSERVACAO) "
                                       "VALUES (:K, :E, '000009', 'Culto de Abertura', '2025-03-09', '2h', 47, 'obs do culto')")
                            .arg(k.services.table, k.services.key, e),
                        p);
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, CDCULTO, IDENTIFICACAO, TEMA_PREG, PREGADORES, MEMBRO, CONVIDADO) "
                                       "VALUES (:K, :E, '000009', 'Pregação ' || :S, 'Fé', 'Pr. João', 'Sim', 'Não')")
                            .arg(k.sermons.table, k.sermons.key, e),
                        p);
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, CDCULTO, ORADOR, OBSOPO, MEMBRO) VALUES (:K, :E, '000009', 'Orador ' || :S, 'longo', 'Não')")
                            .arg(k.opportunities.table, k.opportunities.key, e),
                        p);
        church->execute(QStringLiteral("INSERT INTO %1 (%2, %3, CDCULTO, IDENTIFICACAO, DESC_TESTEMUNHO, MEMBRO) "
                                       "VALUES (:K, :E, '000009', 'Testemunho ' || :S, 'cura', 'Sim')")
                            .arg(k.testimonies.table, k.testimonies.key, e),
                        p);
    }
    // Events 000001 and 000002 hold a copy of the same service, 000003 none.
    void eventos(const EventKind &k)
    {
        // The event rows hold only their key; the later tests add every other column they need
        // themselves.
        for (const char *e : {"000001", "000002", "000003"})
            church->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:E)").arg(k.event.table, k.event.key), {{"E", e}});
        copia(k, "000001", "A");
        copia(k, "000002", "B");
    }
    // Sets the access level before the screen is shown, then moves to the event and switches to
    // the services tab. By default it opens event 000001 with full access, level 0.
    std::unique_ptr<TFrm_Evento> abreCultos(const EventKind &k, int acesso = 0, const char *evento = "000001")
    {
        auto t = abreTipo(k);
        t->Acesso = acesso;
        showActive(t.get(), QSize(1000, 760));
        t->mainDataset()->locate(k.event.key, evento);
        t->pages()->setCurrentWidget(t->tab(EventTab::Services));
        return t;
    }
    // Returns the display text of column c for every row, in grid order.
    static QStringList coluna(ListGrid *g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->displayText(r, c);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { install(QStringLiteral("00000")); }
    void cleanupTestCase() { uninstall(); }
    // Empties all six tables of every kind, the services and the user rights, then logs back in as
    // 00000. It also clears the global IdCulto, the errors, the speech log and the recorded
    // windows. It then installs a dialog hook that records each window instead of running it.
    void init()
    {
        for (const Tipo &t : Tipos) {
            const EventKind &k = t.descricao();
            for (const EventTable *e : {&k.event, &k.information, &k.services, &k.sermons, &k.opportunities, &k.testimonies})
                church->execute(QStringLiteral("DELETE FROM ") + e->table);
        }
        church->execute("DELETE FROM CULTOS");
        inst->conexao().ConexaoCFG->execute("DELETE FROM USUARIOACESS");
        loginAs(*inst, QStringLiteral("00000"));
        IdCulto.clear();
        errors.clear();
        speech.clear();
        janelas.clear();
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onExec = [this](QDialog *d) {
            QMap<QString, QString> j{{"caption", d->windowTitle()}, {"height", QString::number(d->height())}};
            for (QLabel *l : d->findChildren<QLabel *>()) {
                j.insert(l->objectName(), l->text());
                // A heading named Lbl_Cab_X is paired with its value label Lbl_X; mid(8) strips
                // the eight-character prefix. The heading is marked as touching when the value
                // label is missing, starts at or before the heading's right edge, or reaches the
                // dialog's right border.
                if (l->objectName().startsWith(QLatin1String("Lbl_Cab_"))) {
                    const QLabel *v = d->findChild<QLabel *>(QStringLiteral("Lbl_") + l->objectName().mid(8));
                    if (!v || v->x() <= l->geometry().right() || v->geometry().right() >= d->width())
                        j["touching"] += l->text();
                }
            }
            for (QPlainTextEdit *m : d->findChildren<QPlainTextEdit *>()) {
                j.insert(m->objectName(), m->toPlainText());
                // The memos are overwritten so that later checks can prove the edit was neither
                // saved nor carried into the next window.
                m->setPlainText("mudado pelo usuário");
            }
            janelas.append(j);
            // Every window is dismissed as if cancelled, so the screen takes its cancel path.
            return int(QDialog::Rejected);
        };
    }
    // Removes the screen-opening hook so it cannot outlive the lambda captures of the test that
    // set it, then fails the test on any recorded error.
    void cleanup()
    {
        AbreTela::instalar(nullptr);
        dialogs.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // Each kind gets one row per event holding a copy; event 000003 is covered only for the
    // retreat.
    void eachEventShowsOnlyItsCopies_data()
    {
        addKinds();
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("sufixo");
        for (int i = 0; i < int(std::size(Tipos)); ++i) {
            QTest::addRow("%s, first", Tipos[i].nome) << i << "000001" << "A";
            QTest::addRow("%s, second", Tipos[i].nome) << i << "000002" << "B";
        }
    }
    void eachEventShowsOnlyItsCopies()
    {
        const EventKind &k = kind();
        QFETCH(QString, evento);
        QFETCH(QString, sufixo);
        eventos(k);
        auto t = abreCultos(k, 0, qPrintable(evento));
        AbaCultos *a = t->cultos();
        QVERIFY(a);
        // A single row in each grid shows that the other event's copy of the same service is
        // filtered out.
        QCOMPARE(coluna(a->GRD_CULTO, 1), QStringList{"Culto de Abertura"});
        QCOMPARE(coluna(a->GRD_PREG, 0), QStringList{"Pregação " + sufixo});
        QCOMPARE(coluna(a->GRD_OPORTU, 0), QStringList{"Orador " + sufixo});
        QCOMPARE(coluna(a->GRD_TEST, 0), QStringList{"Testemunho " + sufixo});
    }

    // Event 000003 has no copies, so every grid is empty and every button has nothing to act on.
    void aRetreatWithoutServicesShowsNothing()
    {
        eventos(DescricaoRetiro());
        auto t = abreCultos(DescricaoRetiro(), 0, "000003");
        AbaCultos *a = t->cultos();
        for (ListGrid *g : {a->GRD_CULTO, a->GRD_OPORTU, a->GRD_PREG, a->GRD_TEST})
            QCOMPARE(g->rowCount(), 0);
        // Reading and the windows do nothing; going to a service says there is none.
        for (const char *b : {"Btn_OuvCulto", "Btn_InfCult", "Btn_InfPreg", "Btn_OuvPreg"})
            clickEnabled(t->button(b), b);
        QVERIFY(janelas.isEmpty());
        QVERIFY(speech.texts().isEmpty());
        QVERIFY(dialogs->requests.isEmpty());
        bool aberta = false;
        // The hook only records whether a screen would open; the warning appears instead, and the
        // hook must stay uncalled.
        AbreTela::instalar([&aberta](QWidget *, const QString &, int) { aberta = true; return new QDialog; });
        clickEnabled(t->button("Btn_IrCulto"), "Btn_IrCulto");
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests[0].text, QStringLiteral("Não há Culto para Acessar a Tela !!!"));
        QCOMPARE(dialogs->requests[0].caption, QStringLiteral(" Atenção Sem Culto"));
        QVERIFY(!aberta);
    }

    void informationWindows_data()
    {
        addKinds();
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("altura");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("valor");
        const QString data = QLocale().toString(QDate(2025, 3, 9), QLocale::ShortFormat); // the program sets pt_BR as the default
        for (int i : {0, 4, 5}) { // the retreat and the two encounters build the same four windows
            const char *n = Tipos[i].nome;
            QTest::addRow("%s sermon", n) << i << "Btn_InfPreg" << "Informações da Pregação" << 706 << "Mmo_PREGADORES" << "Pr. João";
            QTest::addRow("%s sermon guest", n) << i << "Btn_InfPreg" << "Informações da Pregação" << 706 << "Lbl_CONVIDADO" << "Não";
            QTest::addRow("%s opportunity", n) << i << "Btn_InfOpor" << "Informações da Oportunidade" << 488 << "Mmo_OBSOPO" << "longo";
            QTest::addRow("%s testimony", n) << i << "Btn_InfTest" << "Informações do Testemunho" << 488 << "Mmo_DESC_TESTEMUNHO" << "cura";
            // The expected date is formatted at run time with the default locale, in the same
            // short format the window uses.
            QTest::addRow("%s service date", n) << i << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_DTA_CULTO" << data;
            QTest::addRow("%s service count", n) << i << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_QTD_GERAL" << "47";
        }
        // Only the retreat has this row; its values come from the INFORETI row that the test
        // inserts.
        QTest::newRow("retreat programme") << 0 << "Btn_InfoProgAtiv" << "Programação e Atividades" << 706 << "Mmo_OUTRAS_ATIV" << "fogueira";
    }
    // Built again each time from the current row; what the user types there is not kept; no heading runs
    // into its value, whatever font stands in for Tahoma.
    void informationWindows()
    {
        const EventKind &k = kind();
        QFETCH(QString, botao);
        QFETCH(QString, caption);
        QFETCH(int, altura);
        QFETCH(QString, controle);
        QFETCH(QString, valor);
        eventos(k);
        // Kinds are identified by the address of their description, not by name.
        if (&k == &DescricaoRetiro()) {
            church->execute("UPDATE RETIRO SET PROGRAMACAO = 'louvor às 8h' WHERE CDRETIRO = '000001'");
            church->execute("INSERT INTO INFORETI (CDINFORETI, CDRETIRO, ATIV_LAZER, OUTRAS_ATIV) VALUES ('000001', '000001', 'trilha', 'fogueira')");
        }
        auto t = abreCultos(k);
        // The programme button is not on the services tab, so the test returns to the first page
        // before clicking it.
        if (botao == QLatin1String("Btn_InfoProgAtiv"))
            t->pages()->setCurrentIndex(0);
        // Clicking twice shows that the window is rebuilt each time: the second record must still
        // show the stored text even though onExec overwrote the memos in the first window.
        clickEnabled(t->button(botao), botao);
        clickEnabled(t->button(botao), botao);
        QCOMPARE(janelas.size(), 2);
        for (const auto &j : janelas) {
            QCOMPARE(j.value("caption"), caption);
            QCOMPARE(j.value("height").toInt(), altura);
            QCOMPARE(j.value(controle), valor);
            QCOMPARE(j.value("touching"), QString());
        }
        // Two matching rows each, one per event, show that the text typed into the memos was never
        // written back.
        QCOMPARE(texto(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PREGADORES = 'Pr. João'").arg(k.sermons.table)), QStringLiteral("2"));
        QCOMPARE(texto(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OBSOPO = 'longo'").arg(k.opportunities.table)), QStringLiteral("2"));
        if (&k == &DescricaoRetiro())
            QCOMPARE(texto("SELECT OUTRAS_ATIV FROM INFORETI"), QStringLiteral("fogueira"));
    }

    // The encounters have no programme window and no button for it.
    void encountersHaveNoProgrammeWindow_data()
    {
        addKinds();
        QTest::newRow("couples") << 4;
        QTest::newRow("youth") << 5;
    }
    void encountersHaveNoProgrammeWindow()
    {
        const EventKind &k = kind();
        eventos(k);
        auto t = abreCultos(k);
        QVERIFY(!t->button("Btn_InfoProgAtiv"));
        // Calling the programme action directly on an encounter opens no window.
        t->cultos()->Informacao(AbaCultos::Programacao);
        QVERIFY(janelas.isEmpty());
    }

    // Each list speaks its kind's columns under its kind's captions, skipping the empty ones.
    void readingAloudSkipsEmptyFields_data()
    {
        addKinds();
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QStringList>("falado");
        const QStringList cultoRetiro{"Culto", "Culto de Abertura", "Data", "09/03/2025", "Tempo", "2h",
                                      "Quantidade de Pessoas", "47", "Observação", "obs do culto"};
        const QStringList cultoEncontro{"Culto", "Culto de Abertura", "Data", "09/03/2025", "Duração", "2h",
                                        "Quantidade de Participantes", "47", "Observação", "obs do culto"};
        QTest::newRow("retreat service") << 0 << "Btn_OuvCulto" << cultoRetiro;
        QTest::newRow("retreat sermon") << 0 << "Btn_OuvPreg" << QStringList{"Pregação", "Pregação A", "Pregador", "Pr. João", "É Membro", "Sim"};
        QTest::newRow("retreat opportunity") << 0 << "Btn_OuvOportu"
                                             << QStringList{"Orador da Oportunidade", "Orador A", "É Membro", "Não", "Observação", "longo"};
        QTest::newRow("retreat testimony") << 0 << "Btn_OuvTest"
                                           << QStringList{"Testemunho", "Testemunho A", "É Membro", "Sim", "Descrição do Testemunho", "cura"};
        for (int i : {4, 5}) {
            const char *n = Tipos[i].nome;
            QTest::addRow("%s service", n) << i << "Btn_OuvCulto" << cultoEncontro;
            QTest::addRow("%s sermon", n) << i << "Btn_OuvPreg"
                                          << QStringList{"Pregação", "Pregação A", "Tema da Pregação", "Fé", "Pregador", "Pr. João"};
            QTest::addRow("%s opportunity", n) << i << "Btn_OuvOportu" << QStringList{"Orador", "Orador A", "Faz Parte dos Membros", "Não"};
            QTest::addRow("%s testimony", n) << i << "Btn_OuvTest" << QStringList{"Testemunho", "Testemunho A", "É Membro", "Sim"};
        }
    }
    // Every text the engine received, in order, must equal the expected caption and value list,
    // and no warning may appear.
    void readingAloudSkipsEmptyFields()
    {
        const EventKind &k = kind();
        QFETCH(QString, botao);
        QFETCH(QStringList, falado);
        eventos(k);
        auto t = abreCultos(k);
        clickEnabled(t->button(botao), qPrintable(botao));
        QCOMPARE(speech.texts(), falado);
        QVERIFY(dialogs->requests.isEmpty());
    }

    // With no event at all, the encounters' opportunity, sermon and testimony buttons say so; the services'
    // button, and every button of the retreat, ask only for a row of their own list and stay silent.
    void emptyListAsksForAnEvent_data()
    {
        // A warning is expected only for an encounter (index other than 0) on a button other than
        // Btn_OuvCulto. For example, youth with Btn_OuvPreg warns, while the retreat never warns.
        addKinds();
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("avisa");
        for (int i : {0, 4, 5})
            for (const char *b : {"Btn_OuvCulto", "Btn_OuvOportu", "Btn_OuvPreg", "Btn_OuvTest"})
                QTest::addRow("%s %s", Tipos[i].nome, b) << i << b << (i != 0 && qstrcmp(b, "Btn_OuvCulto") != 0);
    }
    void emptyListAsksForAnEvent()
    {
        const EventKind &k = kind();
        QFETCH(QString, botao);
        QFETCH(bool, avisa);
        // eventos() is not called, so the screen opens with no event at all.
        auto t = abreCultos(k);
        clickEnabled(t->button(botao), qPrintable(botao));
        QVERIFY(speech.texts().isEmpty());
        QStringList textos;
        for (const auto &r : dialogs->requests)
            textos << r.caption + '|' + r.text;
        QCOMPARE(textos, avisa ? QStringList{" Atenção|" + k.messages.recordCheck} : QStringList{});
        if (avisa)
            QCOMPARE(k.messages.recordCheck, QStringLiteral("Não há Encontro cadastrado para esta operação !!!"));
    }

    // The grid pop-up follows the tab's grid and then whichever of the four grids takes the focus.
    void gridPopupFollowsTheGridInUse_data()
    {
        addKinds();
        QTest::addColumn<QString>("nome");
        QTest::newRow("retreat") << 0 << "PopGrd_Retiro";
        QTest::newRow("couples") << 4 << "PopGrd_Casal";
        QTest::newRow("youth") << 5 << "PopGrd_Jovem";
    }
    void gridPopupFollowsTheGridInUse()
    {
        const EventKind &k = kind();
        QFETCH(QString, nome);
        eventos(k);
        auto t = abreCultos(k);
        // Each kind's pop-up has its own object name and is looked up on the screen.
        auto *pop = t->findChild<GridPopup *>(nome);
        QVERIFY(pop);
        AbaCultos *a = t->cultos();
        QCOMPARE(pop->grid(), a->GRD_CULTO);
        // The loop ends on GRD_CULTO so that every grid takes the focus after another one; QTRY
        // waits for the event loop to deliver the focus change.
        for (ListGrid *g : {a->GRD_OPORTU, a->GRD_PREG, a->GRD_TEST, a->GRD_CULTO}) {
            g->view()->setFocus();
            QTRY_COMPARE(pop->grid(), g);
        }
        // Leaving the services tab hands the pop-up back to the screen's main grid.
        t->pages()->setCurrentIndex(0);
        QCOMPARE(pop->grid(), t->grid());
    }

    // Each list takes half the tab's width and half its column's height, by whole-number division, the
    // right column flush with the tab's right edge; the participants' six panels a third by a half.
    void panelsTakeTheirShareOfTheTab()
    {
        const EventKind &k = DescricaoEncontroCasais();
        eventos(k);
        auto t = abreCultos(k);
        // The odd size makes the halves and thirds round down. For a content width of 1001, w is
        // 500: the left column covers 0–499 and the right column starts at 1001 − 500 = 501,
        // ending flush at 1001.
        t->resize(1011, 707);
        QWidget *aba = t->tab(EventTab::Services);
        QTRY_VERIFY(aba->width() > 0);
        const QSize c = aba->contentsRect().size();
        const int w = c.width() / 2, h = c.height() / 2;
        // A panel that is not found yields an empty rectangle, so the comparison fails instead of
        // dereferencing null.
        const auto geometria = [&t](const char *nome) {
            QWidget *p = t->findChild<QWidget *>(QLatin1String(nome));
            return p ? QRect(p->mapTo(t.get(), QPoint(0, 0)), p->size()) : QRect();
        };
        const QPoint o = aba->mapTo(t.get(), aba->contentsRect().topLeft());
        QCOMPARE(geometria("Pnl_OporCulto"), QRect(o, QSize(w, c.height())));
        QCOMPARE(geometria("Pnl_PregTest"), QRect(o + QPoint(c.width() - w, 0), QSize(w, c.height())));
        QCOMPARE(geometria("Pnl_GrdCulto"), QRect(o, QSize(w, h)));
        QCOMPARE(geometria("Pnl_GrdOportu"), QRect(o + QPoint(0, h), QSize(w, h)));
        QCOMPARE(geometria("Pnl_GrdPreg"), QRect(o + QPoint(c.width() - w, 0), QSize(w, h)));
        QCOMPARE(geometria("Pnl_GrdTest"), QRect(o + QPoint(c.width() - w, h), QSize(w, h)));

        t->pages()->setCurrentWidget(t->tab(EventTab::Participants));
        QWidget *part = t->tab(EventTab::Participants);
        const QSize p = part->contentsRect().size();
        const int terco = p.width() / 3, metade = p.height() / 2;
        const QPoint op = part->mapTo(t.get(), part->contentsRect().topLeft());
        const char *paineis[] = {"Pnl_Parti", "Pnl_Outparti", "Pnl_Muscora", "Pnl_MusHin", "Pnl_Objetivo", "Pnl_Obs"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(geometria(paineis[i]), QRect(op + QPoint(i % 3 * terco, i / 3 * metade), QSize(terco, metade)));
    }

    // The service screen opens under the user's own rights on it, never above the event screen's.
    void goingToTheService_data()
    {
        QTest::addColumn<QString>("nivel202");
        QTest::addColumn<int>("acessoRetiro");
        // nivel202 is the user's stored right on screen 202; going by the row names, "0" is full,
        // "1" read-only and "2" none.
        QTest::addColumn<int>("aberta"); // the level it opens at; -1 refused
        QTest::newRow("full") << "0" << 0 << 0;
        QTest::newRow("read-only") << "1" << 0 << 1;
        QTest::newRow("none") << "2" << 0 << -1;
        QTest::newRow("from a read-only retreat") << "0" << 1 << 1;
    }
    void goingToTheService()
    {
        QFETCH(QString, nivel202);
        QFETCH(int, acessoRetiro);
        QFETCH(int, aberta);
        eventos(DescricaoRetiro());
        Connection *cfg = inst->conexao().ConexaoCFG;
        // Rights are stored on the configuration connection for user 00007, who then logs in.
        cfg->execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00007', '202', :A)", {{"A", nivel202}});
        loginAs(*inst, QStringLiteral("00007"));
        int nivel = -1;
        QString codigo, idNaAbertura;
        // The hook captures the screen code, the level and IdCulto at the moment of opening,
        // because IdCulto must be empty again once the click returns.
        AbreTela::instalar([&](QWidget *, const QString &c, int acesso) {
            codigo = c;
            nivel = acesso;
            idNaAbertura = IdCulto;
            return new QDialog;
        });
        auto t = abreCultos(DescricaoRetiro(), acessoRetiro);
        // A read-only event screen hides the button; the test still calls its handler directly to
        // check the level applied.
        QCOMPARE(t->button("Btn_IrCulto")->isHidden(), acessoRetiro == 1);
        t->cultos()->Btn_IrCultoClick();
        // The level passed is the more restrictive of the user's right and the event screen's:
        // full rights from a read-only retreat open at 1. A refusal leaves nivel at -1 and shows
        // the refusal text.
        QCOMPARE(nivel, aberta);
        if (aberta >= 0) {
            QCOMPARE(codigo, QStringLiteral("202"));
            QCOMPARE(idNaAbertura, QStringLiteral("000009"));
        } else {
            QCOMPARE(dialogs->requests.last().text, AbreTela::textoRecusa());
        }
        // IdCulto is cleared after the click, whether the screen was opened or refused.
        QVERIFY(IdCulto.isEmpty());
    }
};

QTEST_MAIN(TestAbaCultos)
#include "TestAbaCultos.moc"
