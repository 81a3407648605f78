/*
 * Exercises the main window against a test installation's databases: reminder pop-ups built from
 * PARAMAVISOS and the member, calendar and couples' encounter rows, the verse and skin settings of
 * CADPARAMETRO, the access check made before a registered screen opens, and the side bar and panel
 * layout. Each test writes its rows first and only then calls principal(), because the window
 * reads them while it is constructed. Speech, dialogs and alerts are captured by the speech
 * recorder, the scripted dialogs and AlertWindow::openAlerts(). The clock is fixed at 09:00 on 10
 * March unless a test moves it, so every lead time is counted from that day.
 */
#include "Fixture.h"
#include "core/Cls_Ajuda.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "app/ScreenCatalog.h"
#include "admin/Unt_Login.h"
#include "admin/Unt_MsgInicio.h"
#include "app/Unt_Principal.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/AlertWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {
// Carriage return, the separator the expected reminder texts use between titles and lines.
const QString CR(QChar(13));
// Builds one reminder block as the window writes it: a CR, the title, a CR, then each line
// followed by a CR. For example, bloco("T", {"a"}) gives "\rT\ra\r", and an empty line adds a lone
// CR.
QString bloco(const QString &titulo, const QStringList &linhas)
{
    QString t = CR + titulo + CR;
    for (const QString &l : linhas)
        t += l + CR;
    return t;
}
} // namespace

class TestPrincipal : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<ScriptedDialogs> dialogos;
    std::unique_ptr<RecordingSpeechEngine> voz;
    std::unique_ptr<TFrm_Login> login;
    // The installation's church connection, not owned here; reminder, parameter and member rows
    // are written through it before a window is built.
    Connection *igreja = nullptr;

    // Replaces the user's reminder settings. Each argument is a check list in which digits select
    // lead times. A null QString is stored as SQL NULL, so the null-list case reaches the window
    // as NULL rather than as an empty string. The meetings list is always '0123'.
    void avisos(const QString &membro, const QString &agenda = {}, const QString &casal = {}, const QString &usuario = QStringLiteral("00001"))
    {
        igreja->execute(QStringLiteral("DELETE FROM PARAMAVISOS WHERE CDUSUARIO = :U"), {{"U", usuario}});
        igreja->execute(QStringLiteral("INSERT INTO PARAMAVISOS (CDUSUARIO, AVANIMEMBRO, AVAGENDA, AVENCCASAL, AVREUNIOES) "
                                       "VALUES (:U, :M, :A, :C, '0123')"),
                        {{"U", usuario},
                         {"M", membro.isNull() ? QVariant() : QVariant(membro)},
                         {"A", agenda.isNull() ? QVariant() : QVariant(agenda)},
                         {"C", casal.isNull() ? QVariant() : QVariant(casal)}});
    }
    // Replaces the user's CADPARAMETRO row: exibir goes to EXBVERINI, skin to SKIN and usar to
    // USARSKIN. Deleting first keeps a single row per user, so a second call in the same test
    // takes effect.
    void parametro(const QString &exibir, const QString &skin, const QString &usar, const QString &usuario = QStringLiteral("00001"))
    {
        igreja->execute(QStringLiteral("DELETE FROM CADPARAMETRO WHERE CDUSUARIO = :U"), {{"U", usuario}});
        igreja->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, EXBVERINI, SKIN, USARSKIN) VALUES (:U, :E, :S, :K)"),
                        {{"U", usuario}, {"E", exibir}, {"S", skin}, {"K", usar}});
    }
    // The name is a QVariant so that a test can store a member with a NULL name.
    void membro(const QString &codigo, const QVariant &nome, const QDate &nascimento)
    {
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, DT_NASCIMENTO) VALUES (:C, :N, :D)"),
                        {{"C", codigo}, {"N", nome}, {"D", nascimento}});
    }
    // Rights live in the configuration database, not the church one; codigo is a screen code and
    // nivel the access level the main window reads.
    void direito(const QString &usuario, const QString &codigo, const QString &nivel)
    {
        inst->conexao().ConexaoCFG->execute(
            QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES (:U, :C, :A)"),
            {{"U", usuario}, {"C", codigo}, {"A", nivel}});
    }
    // Fixes the program's clock at 09:00 of the given day, the "today" from which reminder lead
    // times and the chart's default year are counted.
    static void hoje(const QDate &d) { Clock::setFixed(QDateTime(d, QTime(9, 0))); }
    // Builds a new main window for the given user code on the shared login object. The constructor
    // reads reminders, parameters and rights, so their rows must exist before this call.
    std::unique_ptr<TFrm_Principal> principal(const QString &usuario = QStringLiteral("00001"))
    {
        login->CodUsuario = usuario;
        return std::make_unique<TFrm_Principal>(*login);
    }

private Q_SLOTS:
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        igreja = inst->conexao().Conexao;
        dialogos = std::make_unique<ScriptedDialogs>();
        voz = std::make_unique<RecordingSpeechEngine>();
        login = std::make_unique<TFrm_Login>();
        login->Conexao = &inst->conexao();
        login->CDIGREJA = QStringLiteral("001");
        // With this day, 15 days ahead is 25 March, a week ahead is 17 March and 3 days ahead is
        // 13 March.
        hoje(QDate(2025, 3, 10));
        // The registry starts empty, so only screens that a test registers itself can open.
        ScreenRegistry::clear();
        // The reminder tests' user may open the members, calendar and couples' encounter screens.
        for (const char *codigo : {"200", "218", "206"})
            direito(QStringLiteral("00001"), QString::fromLatin1(codigo), QStringLiteral("0"));
    }
    void cleanup()
    {
        // Open alert windows are deleted first so that none outlives the test that raised it.
        for (AlertWindow *a : AlertWindow::openAlerts())
            delete a;
        login->Conexao = nullptr; // owned by the installation
        login.reset();
        voz.reset();
        dialogos.reset();
        inst.reset();
        // Clears the fixed time so it does not carry into the next test.
        Clock::setFixed({});
        ScreenRegistry::clear();
    }

    // With today at 10 March, the members fall 15, 7, 3, 0 and 1 day ahead. The digits 0, 1, 2 and
    // 3 select the 15-day, week, 3-day and today blocks. Eva, one day ahead, never appears because
    // no digit covers one day.
    void birthdayBlocksFollowTheCheckList_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("texto");
        const QString b15 = bloco(QStringLiteral("O(s) Membro(s) Faz(em) Aniversário a 15 dias."), {QStringLiteral("000001 - Ana")});
        const QString b7 = bloco(QStringLiteral("O(s) Membro(s) Faz(em) Aniversário a uma semana."), {QStringLiteral("000002 - Bia")});
        const QString b3 = bloco(QStringLiteral("O(s) Membro(s) Faz(em) Aniversário a 3 Dias."), {QStringLiteral("000003 - Caio")});
        const QString b0 = bloco(QStringLiteral("O(s) Membro(s) Faz(em) Aniversario Hoje."),
                                 {QStringLiteral("000004 - Davi"), QString()});
        // Blocks come out in lead-time order whatever order the digits are written in.
        QTest::newRow("all four, in lead-time order") << ";3,2,1,0" << b15 + b7 + b3 + b0;
        QTest::newRow("seeded") << ";1,3" << b7 + b0;
        // Digits count wherever they stand, before or after the semicolon; the repeated 2 still
        // gives a single 3-day block.
        QTest::newRow("digits anywhere") << "0123;2" << b15 + b7 + b3 + b0;
        QTest::newRow("only 3 days") << ";2" << b3;
        // No digit means no block and no reminder, whether the column holds an empty string or
        // NULL.
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("null") << QString() << QString();
    }
    void birthdayBlocksFollowTheCheckList()
    {
        QFETCH(QString, lista);
        QFETCH(QString, texto);
        parametro("N", {}, {});
        membro("000001", "Ana", QDate(1980, 3, 25));
        membro("000002", "Bia", QDate(1990, 3, 17));
        membro("000003", "Caio", QDate(2001, 3, 13));
        membro("000004", "Davi", QDate(1975, 3, 10));
        membro("000005", "Eva", QDate(1970, 3, 11));
        membro("000006", QVariant(), QDate(1999, 3, 10)); // no name: an empty line
        avisos(lista);
        auto w = principal();
        QCOMPARE(w->ajuda()->TextoAjuda(), texto);
        // A reminder exists exactly when some block was written; the title is set even when the
        // text is empty.
        QCOMPARE(w->temAviso(), !texto.isEmpty());
        QCOMPARE(w->ajuda()->TituloAjuda(), QStringLiteral("Avisos do Sistema"));
    }

    // Members, calendar and couples' encounters give their blocks in that order, and rows from
    // earlier years match by day and month alone.
    void kindsComeInOrderAndEarlierYearsMatch()
    {
        parametro("N", {}, {});
        membro("000001", "Ana", QDate(1980, 3, 10));
        // An entry with a description puts it on its own line after the code and name. One without
        // a description ends its line with a bare CR, which appears in the expected text as the
        // name followed by CR.
        igreja->execute(QStringLiteral("INSERT INTO AGENDA (CDAGENDA, AGENDAMENTO, DESC_AGENDA, DTINICIO) VALUES "
                                       "('000007', 'Reunião de obreiros', 'Trazer a pauta', '2019-03-17')"));
        igreja->execute(QStringLiteral("INSERT INTO AGENDA (CDAGENDA, AGENDAMENTO, DTINICIO) VALUES ('000008', 'Sem texto', '2019-03-17')"));
        // 25 March is 15 days ahead and is listed; 26 March is 16 days ahead, which no lead time
        // covers, so 000004 is absent.
        igreja->execute(QStringLiteral("INSERT INTO ENCCASAL (CDENCCASAL, ENCONTRO, DATA_INI) VALUES ('000003', 'Casais 2020', '2020-03-25')"));
        igreja->execute(QStringLiteral("INSERT INTO ENCCASAL (CDENCCASAL, ENCONTRO, DATA_INI) VALUES ('000004', 'Outro dia', '2020-03-26')"));
        avisos(";0,1,2,3", ";0,1,2,3", ";0,1,2,3");
        auto w = principal();
        const QString esperado =
            bloco(QStringLiteral("O(s) Membro(s) Faz(em) Aniversario Hoje."), {QStringLiteral("000001 - Ana")}) +
            bloco(QStringLiteral("O(s) Agendamento(s) Ocorre(m)o a uma semana."),
                  {QStringLiteral("000007 - Reunião de obreiros") + CR + QStringLiteral("Trazer a pauta"),
                   QStringLiteral("000008 - Sem texto") + CR}) +
            bloco(QStringLiteral("O Encontro de Casal Acontecera em 15 dias."), {QStringLiteral("000003 - Casais 2020")});
        QCOMPARE(w->ajuda()->TextoAjuda(), esperado);
    }

    // A member born on 29 February is only reminded on days that count to a real 29 February: on
    // the day itself in a leap year, or 15 days or a week before it. In a common year neither 28
    // February nor 1 March stands in for it.
    void leapDayBirthday_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("29 Feb in a leap year") << QDate(2024, 2, 29) << ";3" << true;
        QTest::newRow("28 Feb of a common year") << QDate(2025, 2, 28) << ";3" << false;
        QTest::newRow("1 Mar of a common year") << QDate(2025, 3, 1) << ";3" << false;
        // 14 February plus 15 days is 29 February in 2024 but 1 March in 2025, which is why the
        // next row finds nothing.
        QTest::newRow("15 days before a 29 Feb") << QDate(2024, 2, 14) << ";0" << true;
        QTest::newRow("15 days before 1 Mar, common year") << QDate(2025, 2, 14) << ";0" << false;
        QTest::newRow("a week before, across the leap day") << QDate(2024, 2, 22) << ";1" << true;
    }
    void leapDayBirthday()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, lista);
        QFETCH(bool, avisa);
        hoje(dia);
        parametro("N", {}, {});
        membro("000001", "Bissexto", QDate(2000, 2, 29));
        avisos(lista);
        auto w = principal();
        QCOMPARE(w->temAviso(), avisa);
        QCOMPARE(w->ajuda()->TextoAjuda().contains(QStringLiteral("000001 - Bissexto")), avisa);
    }

    // Each kind of reminder by the user's rights on the screen it comes from: members "200", calendar "218",
    // couples' encounters "206" (level 0 or 1 opens the screen; 2, another number or no row does not).
    void remindersFollowTheScreenRights_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("direitos"); // code=level
        QTest::addColumn<QStringList>("vistos");   // the names that reach the pop-up
        const QString ana = QStringLiteral("000001 - Ana"), reuniao = QStringLiteral("000007 - Reunião secreta"),
                      casais = QStringLiteral("000003 - Casais");
        // User 00000 sees all three kinds without any rights rows; 00008 starts with none, since
        // init only gives rights to 00001.
        QTest::newRow("administrator, without rows") << "00000" << QStringList() << QStringList{ana, reuniao, casais};
        QTest::newRow("no rights rows") << "00008" << QStringList() << QStringList();
        QTest::newRow("members only") << "00008" << QStringList{"200=0"} << QStringList{ana};
        QTest::newRow("calendar read-only") << "00008" << QStringList{"218=1"} << QStringList{reuniao};
        QTest::newRow("refused members, open encounters") << "00008" << QStringList{"200=2", "218=2", "206=0"}
                                                          << QStringList{casais};
        // Level 7 and the non-number x both hide their reminder, as level 2 does.
        QTest::newRow("unknown and broken levels") << "00008" << QStringList{"200=7", "218=x"} << QStringList();
    }
    void remindersFollowTheScreenRights()
    {
        QFETCH(QString, usuario);
        QFETCH(QStringList, direitos);
        QFETCH(QStringList, vistos);
        // Each "code=level" entry becomes a rights row for this test's user.
        for (const QString &d : direitos)
            direito(usuario, d.section(QLatin1Char('='), 0, 0), d.section(QLatin1Char('='), 1));
        parametro("N", {}, {}, usuario);
        membro("000001", "Ana", QDate(1980, 3, 10));
        igreja->execute(QStringLiteral("INSERT INTO AGENDA (CDAGENDA, AGENDAMENTO, DESC_AGENDA, DTINICIO) VALUES "
                                       "('000007', 'Reunião secreta', 'Pauta', '2025-03-10')"));
        igreja->execute(QStringLiteral("INSERT INTO ENCCASAL (CDENCCASAL, ENCONTRO, DATA_INI) VALUES ('000003', 'Casais', '2025-03-10')"));
        // All three rows fall on the fixed day and every list is ";3", so each kind gives a today
        // block when the rights allow it.
        avisos(";3", ";3", ";3", usuario);
        auto w = principal(usuario);
        const QString texto = w->ajuda()->TextoAjuda();
        for (const QString &nome : {QStringLiteral("000001 - Ana"), QStringLiteral("000007 - Reunião secreta"),
                                    QStringLiteral("000003 - Casais")})
            QVERIFY2(texto.contains(nome) == vistos.contains(nome), qPrintable(nome + QStringLiteral(" in: ") + texto));
        // The calendar description travels with its entry, so it is hidden whenever the entry is.
        QVERIFY(!texto.contains(QStringLiteral("Pauta")) || vistos.contains(QStringLiteral("000007 - Reunião secreta")));
        QCOMPARE(w->temAviso(), !vistos.isEmpty());
        // Nothing to show: no speech and no pop-up.
        w->FormActivate();
        QCOMPARE(AlertWindow::openAlerts().isEmpty(), vistos.isEmpty());
        QCOMPARE(voz->log.isEmpty(), vistos.isEmpty());
        QVERIFY(dialogos->requests.isEmpty());
    }

    // Building the window prepares the reminder but does not announce it. The first activation
    // speaks once and opens one alert, and later activations repeat neither.
    void announcedOnceOnFirstActivation()
    {
        parametro("N", {}, {});
        membro("000001", "Ana", QDate(1980, 3, 10));
        avisos(";1,3");
        auto w = principal();
        QVERIFY(voz->log.isEmpty());
        QVERIFY(AlertWindow::openAlerts().isEmpty());
        w->FormActivate();
        QCOMPARE(voz->texts(), QStringList{QStringLiteral("Tem Avisos do Sistema")});
        QCOMPARE(AlertWindow::openAlerts().size(), 1);
        AlertWindow *alerta = AlertWindow::openAlerts().first();
        QCOMPARE(alerta->caption(), QStringLiteral("Avisos do Sistema"));
        QCOMPARE(alerta->text(), w->ajuda()->TextoAjuda());
        // A second activation adds no speech and no alert, and jaAvisou reports that the
        // announcement was already made.
        w->FormActivate();
        QCOMPARE(voz->log.size(), 1);
        QCOMPARE(AlertWindow::openAlerts().size(), 1);
        QVERIFY(w->jaAvisou());

        // "Ouvir Dados" reads the title, then the text.
        voz->clear();
        alerta->button(0)->click();
        QCOMPARE(voz->texts(), (QStringList{QStringLiteral("Avisos do Sistema"), w->ajuda()->TextoAjuda()}));
    }

    void nothingFoundMeansSilence()
    {
        parametro("N", {}, {});
        // This member is born one day after the fixed day, and no lead time in ";0,1,2,3" reaches
        // it.
        membro("000001", "Ana", QDate(1980, 3, 11));
        avisos(";0,1,2,3", ";0,1,2,3", ";0,1,2,3");
        auto w = principal();
        w->FormActivate();
        QVERIFY(!w->temAviso());
        QVERIFY(voz->log.isEmpty());
        QVERIFY(AlertWindow::openAlerts().isEmpty());
        // Also for a user without any reminder row or parameter row.
        auto outro = principal(QStringLiteral("00009"));
        outro->FormActivate();
        QVERIFY(voz->log.isEmpty());
        QVERIFY(AlertWindow::openAlerts().isEmpty());
    }

    // Two windows are built in turn on the same login: the first reads EXBVERINI N, skin Azul and
    // USARSKIN N; the second reads EXBVERINI S, an empty skin and USARSKIN S. The counter counts
    // the opening-verse dialogs executed.
    void verseAndSkinSettings()
    {
        int exibidas = 0;
        dialogos->onExec = [&](QDialog *d) {
            if (qobject_cast<TFrm_MsgInicio *>(d))
                ++exibidas;
            return int(QDialog::Accepted);
        };
        login->Skin_Uso = QStringLiteral("Antigo");
        login->UsaSkin = QStringLiteral("S");
        parametro("N", QStringLiteral("Azul"), QStringLiteral("N"));
        // The window is discarded at once; only its effects on the shared login are checked.
        principal();
        QCOMPARE(exibidas, 0);
        QCOMPARE(login->Skin_Uso, QStringLiteral("Azul"));
        QCOMPARE(login->UsaSkin, QStringLiteral("S")); // "N" leaves it as it was
        // RecordScreen::login() reports the same skin as the login object held here.
        QCOMPARE(RecordScreen::login().Skin_Uso, QStringLiteral("Azul"));

        login->UsaSkin = QStringLiteral("N");
        parametro("S", QString(), QStringLiteral("S"));
        principal();
        QCOMPARE(exibidas, 1);
        QCOMPARE(login->Skin_Uso, QStringLiteral("Azul")); // an empty skin keeps the current one
        QCOMPARE(login->UsaSkin, QStringLiteral("S"));
        QCOMPARE(RecordScreen::login().UsaSkin, QStringLiteral("S"));
    }

    // Each row pairs a user and an optional level on screen 200 with the action to trigger. aberta
    // is the Acesso value the screen factory receives, and mensagem is the expected refusal, if
    // any.
    void accessCheckGuardsTheScreens_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nivel"); // rights row for code 200, null for none
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("aberta");    // -1 none
        QTest::addColumn<QString>("mensagem");
        const QString recusa = QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador");
        QTest::newRow("no rights row") << "00007" << QString() << "Act_Membros" << -1 << recusa;
        QTest::newRow("level 2") << "00007" << "2" << "Act_Membros" << -1 << recusa;
        QTest::newRow("level 1 read-only") << "00007" << "1" << "Act_Membros" << 1 << QString();
        QTest::newRow("level 0") << "00007" << "0" << "Act_Membros" << 0 << QString();
        // An unknown level neither opens the screen nor shows the refusal.
        QTest::newRow("unknown level does nothing") << "00007" << "5" << "Act_Membros" << -1 << QString();
        QTest::newRow("administrator") << "00000" << QString() << "Act_Membros" << 0 << QString();
        // User 00007 has no rights rows at all, so the shortcut is refused just as its action
        // would be.
        QTest::newRow("shortcut takes the check of its action") << "00007" << QString() << "Act_VisitaAtalho" << -1 << recusa;
    }
    void accessCheckGuardsTheScreens()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nivel);
        QFETCH(QString, acao);
        QFETCH(int, aberta);
        QFETCH(QString, mensagem);
        if (!nivel.isNull())
            inst->conexao().ConexaoCFG->execute(
                QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES (:U, '200', :A)"),
                {{"U", usuario}, {"A", nivel}});
        int recebido = -1, exibidas = 0;
        // Both factories record the access level they are given and return a plain dialog; onExec
        // counts how many of these dialogs are executed.
        for (const char *nome : {"Act_Membros", "Act_Visitas"})
            ScreenRegistry::add(QString::fromLatin1(nome), [&](const ScreenOpening &a) {
                recebido = a.Acesso;
                return new QDialog(a.owner);
            });
        dialogos->onExec = [&](QDialog *) { ++exibidas; return int(QDialog::Accepted); };
        parametro("N", {}, {}, usuario);
        auto w = principal(usuario);
        // Messages raised while building the window are dropped so that only the trigger's
        // messages are counted.
        dialogos->requests.clear();
        w->acao(acao)->trigger();
        QCOMPARE(recebido, aberta);
        QCOMPARE(exibidas, aberta >= 0 ? 1 : 0);
        if (mensagem.isEmpty()) {
            QVERIFY(dialogos->requests.isEmpty());
        } else {
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].caption, QStringLiteral("Contate o Administrador"));
            QCOMPARE(dialogos->requests[0].text, mensagem);
        }
    }

    // Nothing is registered after init clears the registry, so each action, the chart included,
    // gives the same single notice.
    void unregisteredScreenSaysSo()
    {
        parametro("N", {}, {}, QStringLiteral("00000"));
        auto w = principal(QStringLiteral("00000"));
        dialogos->requests.clear();
        for (const char *nome : {"Act_Membros", "Act_Biblia", "Act_RMembros", "Act_CresMembro"}) {
            w->executar(QString::fromLatin1(nome));
            QCOMPARE(dialogos->requests.size(), 1);
            // takeFirst empties the list, so each round checks exactly one new notice.
            QCOMPARE(dialogos->requests.takeFirst().text, QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        }
    }

    // The chart's action asks for a year before opening, and the factory records the year it
    // receives.
    void chartAsksTheYear()
    {
        int ano = 0;
        ScreenRegistry::add(QStringLiteral("Act_CresMembro"), [&](const ScreenOpening &a) {
            ano = a.pAno;
            auto *d = new QDialog(a.owner);
            d->setObjectName(QStringLiteral("Grafico"));
            return d;
        });
        parametro("N", {}, {}, QStringLiteral("00000"));
        auto w = principal(QStringLiteral("00000"));
        // Cancelling the prompt opens nothing.
        dialogos->onExec = [](QDialog *) { return int(QDialog::Rejected); };
        w->executar(QStringLiteral("Act_CresMembro"));
        // With the prompt rejected, the factory never runs and ano keeps 0.
        QCOMPARE(ano, 0);
        // Confirming the shown value charts the current year.
        dialogos->onExec = [](QDialog *) { return int(QDialog::Accepted); };
        w->executar(QStringLiteral("Act_CresMembro"));
        // 2025 is the year of the clock fixed in init.
        QCOMPARE(ano, 2025);
    }

    // Checks the side bar's groups and entries, the two panels' actions and the wallpaper menu,
    // then that every catalog action exists in the window.
    void menuAndSideBarLayout()
    {
        parametro("N", {}, {});
        auto w = principal();
        QStringList grupos;
        for (int i = 0; i < w->BarraLateral->topLevelItemCount(); ++i)
            grupos << w->BarraLateral->topLevelItem(i)->text(0);
        QCOMPARE(grupos, (QStringList{"Membros", "Visualizador Rápido", "Movimentos", "Financeiro", "Relatórios", "Gráficos",
                                      "Fichas e Cartas", "Utilitários", "Configurações", "Sistema"}));
        // Group 6, "Fichas e Cartas", is hidden, and all ten groups start collapsed.
        QVERIFY(w->BarraLateral->topLevelItem(6)->isHidden());
        for (int i = 0; i < 10; ++i)
            QVERIFY(!w->BarraLateral->topLevelItem(i)->isExpanded());
        QTreeWidgetItem *sistema = w->BarraLateral->topLevelItem(9);
        // "Sistema" has eight entries; backup and restore are its children 5 and 6.
        QCOMPARE(sistema->childCount(), 8);
        // Backup and restore are there to be used: shown, enabled, with their actions' pictures.
        for (const auto &[i, acao] : {std::pair{5, "Act_CopiaSeg"}, {6, "Act_RestCopiaSegu"}}) {
            QVERIFY(!sistema->child(i)->isHidden() && !sistema->child(i)->isDisabled());
            // Equal cache keys mean the entry uses the very icon of its action.
            QCOMPARE(sistema->child(i)->icon(0).cacheKey(), w->acao(QString::fromLatin1(acao))->icon().cacheKey());
        }
        QCOMPARE(w->BarraLateral->topLevelItem(3)->child(6)->text(0), QStringLiteral("Bancos, Contas"));
        // The groups whose order differs from the codes', and the entries that are only captions.
        const auto itens = [&](int grupo) {
            QStringList l;
            for (int i = 0; i < w->BarraLateral->topLevelItem(grupo)->childCount(); ++i)
                l << w->BarraLateral->topLevelItem(grupo)->child(i)->text(0);
            return l;
        };
        // The "Membros" group has no children.
        QCOMPARE(itens(0), QStringList());
        QCOMPARE(itens(6), (QStringList{"Carteirinha de Membro", "Ficha de Retiros", "Ficha de Acampamentos",
                                        "Ficha de Encontros", "Ficha de Transferência"}));
        QCOMPARE(itens(7), (QStringList{"Informações do Computador", "Data e Hora", "Calculadora", "Bíblia",
                                        "Jogo da Forca", "Editor de Texto Avançado", "Visualizador de Excel",
                                        "Visualizador de PDF"}));
        QCOMPARE(itens(8), (QStringList{"Parâmetros", "Usuários", "Mov. Personalizados", "Rel. Personalizados"}));
        QCOMPARE(itens(9), (QStringList{"Sobre o Sistema", "Ajuda", "Contato, Suporte", "Uso de Voz",
                                        "Manutenção no Banco de Dados", "Copia de Segurança",
                                        "Restaurar Copia de Segurança", "Sair"}));
        // The "Visualizador Rápido" group item itself carries an action name in UserRole + 1.
        QCOMPARE(w->BarraLateral->topLevelItem(1)->data(0, Qt::UserRole + 1).toString(), QStringLiteral("Act_Visualizador"));
        QCOMPARE(sistema->child(7)->toolTip(0), QStringLiteral("Sair do Sistema"));
        // Only group 2 is checked to show that expanding and collapsing take effect.
        w->executar(QStringLiteral("Act_Expandir"));
        QVERIFY(w->BarraLateral->topLevelItem(2)->isExpanded());
        w->executar(QStringLiteral("Act_Recolher"));
        QVERIFY(!w->BarraLateral->topLevelItem(2)->isExpanded());

        QStringList direito;
        for (QAction *a : w->PainelDireito)
            direito << a->text();
        QCOMPARE(direito, (QStringList{"Expandir Menu Lateral", "Recolher Menu Lateral", "Visitas", "Contatos", "Agenda",
                                       "Lembretes", "Editor de Texto Avançado", "Data e Hora", "Calculadora", "Jogo da Forca",
                                       "Informações do Computador", "Contato, Suporte", "Ajuda", "Sair"}));
        QStringList esquerdo;
        for (QAction *a : w->PainelEsquerdo)
            esquerdo << a->text();
        QCOMPARE(esquerdo, (QStringList{"    &Membros", "    &Cultos", "    C&ampanhas", "    &Evangelismo", "    &Dizimos",
                                        "    &Ofertas", "    &Biblia", "    A&juda", "    &Parametros",
                                        "    Pape&l de Parede"}));
        // Left-panel items are named "Itm_" followed by their action's name.
        QCOMPARE(w->PainelEsquerdo[7]->objectName(), QStringLiteral("Itm_Act_Ajuda"));
        QStringList papeis;
        for (QAction *a : w->Mnu_PapelParede->actions())
            papeis << a->objectName();
        QCOMPARE(papeis, (QStringList{"Itm_Act_Salmo121", "Itm_Act_Mateus4", "Itm_Act_Leao", "Itm_Act_Joao8",
                                      "Itm_Act_BuscaPap"}));
        QCOMPARE(w->acao(QStringLiteral("Act_AjudaAtalho"))->toolTip(), QStringLiteral("Ajuda do Sistema"));

        // Every action of the table is reachable by name, once.
        QSet<QString> nomes;
        // Entries without an action are skipped, and a shortcut's runs must name another catalog
        // entry.
        for (const ScreenEntry &d : ScreenCatalog::entries()) {
            if (d.action.isEmpty())
                continue;
            QVERIFY2(!nomes.contains(d.action), qPrintable(d.action));
            nomes.insert(d.action);
            QVERIFY2(w->acao(d.action), qPrintable(d.action));
            if (d.kind == ActionKind::Shortcut)
                QVERIFY2(ScreenCatalog::find(d.runs), qPrintable(d.runs));
        }
    }

    // Alt+F4 sent straight to the window leaves it visible. Sair hides the window and releases its
    // speech engine and help object, so both are null afterwards.
    void altF4IsIgnoredAndSairEnds()
    {
        parametro("N", {}, {});
        auto w = principal();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
        QApplication::sendEvent(w.get(), &alt);
        QVERIFY(w->isVisible());
        QVERIFY(w->voz());
        w->executar(QStringLiteral("Act_SairAtalho"));
        QVERIFY(!w->isVisible());
        QVERIFY(!w->voz());
        QVERIFY(!w->ajuda());
    }
};

QTEST_MAIN(TestPrincipal)
#include "TestPrincipal.moc"
