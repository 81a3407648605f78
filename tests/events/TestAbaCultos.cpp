// The tab "Cultos" of the event screens that take services: the copies of each event only, the information
// windows, reading aloud, and "Ir a este Culto" under the user's rights on the service screen.
#include "ScreenTest.h"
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
#include "platform/ui/ListGrid.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

struct Tipo
{
    const char *nome;
    const EventKind &(*descricao)();
};
const Tipo Tipos[] = {{"retreat", DescricaoRetiro},           {"vigil", DescricaoVigilia},
                      {"camp", DescricaoAcampamento},         {"campaign", DescricaoCampanha},
                      {"couples", DescricaoEncontroCasais},   {"youth", DescricaoEncontroJovens}};

} // namespace

class TestAbaCultos : public ScreenTest
{
    Q_OBJECT

    RecordingSpeechEngine speech;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The windows shown, as they were when shown: caption, height and each named label's or memo's text;
    // "touching" names the headings whose value starts before the heading ends.
    QList<QMap<QString, QString>> janelas;

    static void addKinds() { QTest::addColumn<int>("tipo"); }
    static const EventKind &kind()
    {
        QFETCH(int, tipo);
        return Tipos[tipo].descricao();
    }
    // One service copied into the kind's event `evento`, its sermon, opportunity and testimony named by `sufixo`.
    void copia(const EventKind &k, const char *evento, const char *sufixo)
    {
        const QVariantMap p{{"E", evento}, {"S", sufixo}, {"K", QString::fromLatin1(evento).right(3) + "001"}};
        const QString e = k.event.key;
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
        for (const char *e : {"000001", "000002", "000003"})
            church->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:E)").arg(k.event.table, k.event.key), {{"E", e}});
        copia(k, "000001", "A");
        copia(k, "000002", "B");
    }
    std::unique_ptr<TFrm_Evento> abreCultos(const EventKind &k, int acesso = 0, const char *evento = "000001")
    {
        auto t = std::make_unique<TFrm_Evento>(k, std::make_unique<TEvento>(RecordScreen::login().Conexao, k));
        t->Acesso = acesso;
        showActive(t.get(), QSize(1000, 760));
        t->mainDataset()->locate(k.event.key, evento);
        t->pages()->setCurrentWidget(t->tab(EventTab::Services));
        return t;
    }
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
                if (l->objectName().startsWith(QLatin1String("Lbl_Cab_"))) {
                    const QLabel *v = d->findChild<QLabel *>(QStringLiteral("Lbl_") + l->objectName().mid(8));
                    if (!v || v->x() <= l->geometry().right() || v->geometry().right() >= d->width())
                        j["touching"] += l->text();
                }
            }
            for (QPlainTextEdit *m : d->findChildren<QPlainTextEdit *>()) {
                j.insert(m->objectName(), m->toPlainText());
                m->setPlainText("mudado pelo usuário");
            }
            janelas.append(j);
            return int(QDialog::Rejected);
        };
    }
    void cleanup()
    {
        AbreTela::instalar(nullptr);
        dialogs.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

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
        QCOMPARE(coluna(a->GRD_CULTO, 1), QStringList{"Culto de Abertura"});
        QCOMPARE(coluna(a->GRD_PREG, 0), QStringList{"Pregação " + sufixo});
        QCOMPARE(coluna(a->GRD_OPORTU, 0), QStringList{"Orador " + sufixo});
        QCOMPARE(coluna(a->GRD_TEST, 0), QStringList{"Testemunho " + sufixo});
    }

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
            QTest::addRow("%s service date", n) << i << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_DTA_CULTO" << data;
            QTest::addRow("%s service count", n) << i << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_QTD_GERAL" << "47";
        }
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
        if (&k == &DescricaoRetiro()) {
            church->execute("UPDATE RETIRO SET PROGRAMACAO = 'louvor às 8h' WHERE CDRETIRO = '000001'");
            church->execute("INSERT INTO INFORETI (CDINFORETI, CDRETIRO, ATIV_LAZER, OUTRAS_ATIV) VALUES ('000001', '000001', 'trilha', 'fogueira')");
        }
        auto t = abreCultos(k);
        if (botao == QLatin1String("Btn_InfoProgAtiv"))
            t->pages()->setCurrentIndex(0);
        clickEnabled(t->button(botao), botao);
        clickEnabled(t->button(botao), botao);
        QCOMPARE(janelas.size(), 2);
        for (const auto &j : janelas) {
            QCOMPARE(j.value("caption"), caption);
            QCOMPARE(j.value("height").toInt(), altura);
            QCOMPARE(j.value(controle), valor);
            QCOMPARE(j.value("touching"), QString());
        }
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
        t->cultos()->Informacao(AbaCultos::Programacao);
        QVERIFY(janelas.isEmpty());
    }

    void readingAloudSkipsEmptyFields()
    {
        eventos(DescricaoRetiro());
        auto t = abreCultos(DescricaoRetiro());
        clickEnabled(t->button("Btn_OuvCulto"), "Btn_OuvCulto");
        QCOMPARE(speech.texts(), (QStringList{"Culto", "Culto de Abertura", "Data", "09/03/2025", "Tempo", "2h", "Quantidade de Pessoas",
                                              "47", "Observação", "obs do culto"}));
        speech.clear();
        clickEnabled(t->button("Btn_OuvPreg"), "Btn_OuvPreg");
        QCOMPARE(speech.texts(), (QStringList{"Pregação", "Pregação A", "Pregador", "Pr. João", "É Membro", "Sim"}));
    }

    // The service screen opens under the user's own rights on it, never above the event screen's.
    void goingToTheService_data()
    {
        QTest::addColumn<QString>("nivel202");
        QTest::addColumn<int>("acessoRetiro");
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
        cfg->execute("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES ('00007', '202', :A)", {{"A", nivel202}});
        loginAs(*inst, QStringLiteral("00007"));
        int nivel = -1;
        QString codigo, idNaAbertura;
        AbreTela::instalar([&](QWidget *, const QString &c, int acesso) {
            codigo = c;
            nivel = acesso;
            idNaAbertura = IdCulto;
            return new QDialog;
        });
        auto t = abreCultos(DescricaoRetiro(), acessoRetiro);
        QCOMPARE(t->button("Btn_IrCulto")->isHidden(), acessoRetiro == 1);
        t->cultos()->Btn_IrCultoClick();
        QCOMPARE(nivel, aberta);
        if (aberta >= 0) {
            QCOMPARE(codigo, QStringLiteral("202"));
            QCOMPARE(idNaAbertura, QStringLiteral("000009"));
        } else {
            QCOMPARE(dialogs->requests.last().text, AbreTela::textoRecusa());
        }
        QVERIFY(IdCulto.isEmpty());
    }
};

QTEST_MAIN(TestAbaCultos)
#include "TestAbaCultos.moc"
