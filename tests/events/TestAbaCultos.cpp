// The tab "Cultos" of the retreat screen: the copies of each event only, the information windows, reading
// aloud, and "Ir a este Culto" under the user's rights on the service screen.
#include "ScreenTest.h"
#include "core/AbreTela.h"
#include "core/Funcoes.h"
#include "events/AbaCultos.h"
#include "events/Unt_Retiro.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

class TestAbaCultos : public ScreenTest
{
    Q_OBJECT

    RecordingSpeechEngine speech;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The windows shown, as they were when shown: caption, height and each named label's or memo's text.
    QList<QMap<QString, QString>> janelas;

    void copia(const char *retiro, const char *sufixo)
    {
        const QVariantMap p{{"R", retiro}, {"S", sufixo}, {"K", QString::fromLatin1(retiro).right(3) + "001"}};
        church->execute("INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO, IDENTIFICACAO, DTA_CULTO, DURACAO, QTD_GERAL, OBSERVACAO) "
                        "VALUES (:K, :R, '000009', 'Culto de Abertura', '2025-03-09', '2h', 47, 'obs do culto')",
                        p);
        church->execute("INSERT INTO PREGRETI (CDPREGRETI, CDRETIRO, CDCULTO, IDENTIFICACAO, TEMA_PREG, PREGADORES, MEMBRO) "
                        "VALUES (:K, :R, '000009', 'Pregação ' || :S, 'Fé', 'Pr. João', 'Sim')",
                        p);
        church->execute("INSERT INTO OPORRETI (CDOPORRETI, CDRETIRO, CDCULTO, ORADOR, OBSOPO) VALUES (:K, :R, '000009', 'Orador ' || :S, 'longo')", p);
        church->execute("INSERT INTO TESTRETI (CDTESTRETI, CDRETIRO, CDCULTO, IDENTIFICACAO, DESC_TESTEMUNHO) "
                        "VALUES (:K, :R, '000009', 'Testemunho ' || :S, 'cura')",
                        p);
    }
    std::unique_ptr<TFrm_Retiro> abreCultos(int acesso = 0, const char *retiro = "000001")
    {
        auto t = abrir<TFrm_Retiro>(acesso);
        t->mainDataset()->locate("CDRETIRO", retiro);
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
        for (const char *t : {"RETIRO", "INFORETI", "CLTRETI", "PREGRETI", "OPORRETI", "TESTRETI", "CULTOS"})
            church->execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        inst->conexao().ConexaoCFG->execute("DELETE FROM USUARIOACESS");
        loginAs(*inst, QStringLiteral("00000"));
        church->execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, PROGRAMACAO) VALUES ('000001', 'Retiro A', 'louvor às 8h')");
        church->execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000002', 'Retiro B')");
        church->execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000003', 'Retiro sem cultos')");
        church->execute("INSERT INTO INFORETI (CDINFORETI, CDRETIRO, ATIV_LAZER, OUTRAS_ATIV) VALUES ('000001', '000001', 'trilha', 'fogueira')");
        // One service copied into two retreats.
        copia("000001", "A");
        copia("000002", "B");
        IdCulto.clear();
        errors.clear();
        speech.clear();
        janelas.clear();
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onExec = [this](QDialog *d) {
            QMap<QString, QString> j{{"caption", d->windowTitle()}, {"height", QString::number(d->height())}};
            for (QLabel *l : d->findChildren<QLabel *>())
                j.insert(l->objectName(), l->text());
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

    void eachRetreatShowsOnlyItsCopies_data()
    {
        QTest::addColumn<QString>("retiro");
        QTest::addColumn<QString>("sufixo");
        QTest::newRow("first") << "000001" << "A";
        QTest::newRow("second") << "000002" << "B";
    }
    void eachRetreatShowsOnlyItsCopies()
    {
        QFETCH(QString, retiro);
        QFETCH(QString, sufixo);
        auto t = abreCultos(0, qPrintable(retiro));
        AbaCultos *a = t->cultos();
        QCOMPARE(coluna(a->GRD_CULTO, 1), QStringList{"Culto de Abertura"});
        QCOMPARE(coluna(a->GRD_PREG, 0), QStringList{"Pregação " + sufixo});
        QCOMPARE(coluna(a->GRD_OPORTU, 0), QStringList{"Orador " + sufixo});
        QCOMPARE(coluna(a->GRD_TEST, 0), QStringList{"Testemunho " + sufixo});
    }

    void aRetreatWithoutServicesShowsNothing()
    {
        auto t = abreCultos(0, "000003");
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
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("altura");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("valor");
        QTest::newRow("sermon") << "Btn_InfPreg" << "Informações da Pregação" << 706 << "Mmo_PREGADORES" << "Pr. João";
        QTest::newRow("opportunity") << "Btn_InfOpor" << "Informações da Oportunidade" << 488 << "Mmo_OBSOPO" << "longo";
        QTest::newRow("testimony") << "Btn_InfTest" << "Informações do Testemunho" << 488 << "Mmo_DESC_TESTEMUNHO" << "cura";
        QTest::newRow("service date") << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_DTA_CULTO"
                                      << QLocale::system().toString(QDate(2025, 3, 9), QLocale::ShortFormat);
        QTest::newRow("service count") << "Btn_InfCult" << "Informações do Culto" << 398 << "Lbl_QTD_GERAL" << "47";
        QTest::newRow("programme") << "Btn_InfoProgAtiv" << "Programação e Atividades" << 706 << "Mmo_OUTRAS_ATIV" << "fogueira";
    }
    // Built again each time from the current row; what the user types there is not kept.
    void informationWindows()
    {
        QFETCH(QString, botao);
        QFETCH(QString, caption);
        QFETCH(int, altura);
        QFETCH(QString, controle);
        QFETCH(QString, valor);
        auto t = abreCultos();
        if (botao == QLatin1String("Btn_InfoProgAtiv"))
            t->pages()->setCurrentIndex(0);
        clickEnabled(t->button(botao), botao);
        clickEnabled(t->button(botao), botao);
        QCOMPARE(janelas.size(), 2);
        for (const auto &j : janelas) {
            QCOMPARE(j.value("caption"), caption);
            QCOMPARE(j.value("height").toInt(), altura);
            QCOMPARE(j.value(controle), valor);
        }
        QCOMPARE(texto("SELECT COUNT(*) FROM PREGRETI WHERE PREGADORES = 'Pr. João'"), QStringLiteral("2"));
        QCOMPARE(texto("SELECT OUTRAS_ATIV FROM INFORETI"), QStringLiteral("fogueira"));
    }

    void readingAloudSkipsEmptyFields()
    {
        auto t = abreCultos();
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
        auto t = abreCultos(acessoRetiro);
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
