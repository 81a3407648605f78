// Every action of the main window, read from the screen catalogue, with the screens the program really
// registers: the access check, what opens and with which level.
#include "Fixture.h"
#include "app/ScreenCatalog.h"
#include "core/Cls_Ajuda.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "admin/Unt_BckRest.h"
#include "admin/Unt_Login.h"
#include "app/Unt_Principal.h"
#include "events/Descricoes.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/ShellOpen.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/AlertWindow.h"

#include <QAction>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>

namespace {
// The refusal text shown when a rights row is missing or gives no access.
const QString Recusa = QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador");
// The text shown when an action's row names no screen class.
const QString Indisponivel = QStringLiteral("Esta tela ainda não está disponível nesta versão.");
// An ordinary user, who is checked against rights rows, unlike "00000", who is never asked.
const QString Usuario = QStringLiteral("00007");
// Reports that ask something before they print, by the title of their prompt.
const QHash<QString, QString> PerguntaDoRelatorio = {{QStringLiteral("Act_RListAniver"), QStringLiteral("Mês do Aniversário")}};

// The row an action runs: a shortcut's target, or the action's own.
const ScreenEntry &executada(const QString &acao)
{
    // The action must be in the catalogue. A shortcut is followed one step, to the row named by
    // its runs field.
    const ScreenEntry *e = ScreenCatalog::find(acao);
    return e->kind == ActionKind::Shortcut ? *ScreenCatalog::find(e->runs) : *e;
}

// The actions, shortcuts included, whose row `quais` picks.
QStringList acoesDoCatalogo(const std::function<bool(const ScreenEntry &)> &quais)
{
    // Rows without an action are skipped. The filter sees the row actually run, so a shortcut is
    // listed whenever its target matches.
    QStringList l;
    for (const ScreenEntry &e : ScreenCatalog::entries())
        if (!e.action.isEmpty() && quais(executada(e.action)))
            l << e.action;
    return l;
}

// What a modal window was when the main window showed it.
struct Exibida
{
    // classe comes from the dialog's meta-object and titulo from its window title at the moment it
    // was executed.
    QString classe, titulo;
    // Stays -1 when the dialog has neither a RecordScreen Acesso member nor an "Acesso" property.
    int acesso = -1; // register screens only
};
} // namespace

// init builds a new installation, dialog recorder, speech engine and login for each test, fixes
// the clock, and re-registers the program's screens. cleanup undoes all of this, so no rights row
// or wallpaper setting reaches the next test.
class TestAcoes : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Its onExec replaces each modal run, so no dialog waits for a user.
    std::unique_ptr<ScriptedDialogs> dialogos;
    std::unique_ptr<RecordingSpeechEngine> voz;
    std::unique_ptr<TFrm_Login> login;
    QList<Exibida> exibidas;

    // Replaces the user's CADPARAMETRO row with one where EXBVERINI is 'N', so calling it twice in
    // one test leaves a single row. The requests and windows recorded while the main window was
    // built are then cleared, so only what the action shows gets counted.
    std::unique_ptr<TFrm_Principal> principal(const QString &usuario)
    {
        Connection *igreja = inst->conexao().Conexao;
        igreja->execute(QStringLiteral("DELETE FROM CADPARAMETRO WHERE CDUSUARIO = :U"), {{"U", usuario}});
        igreja->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, EXBVERINI) VALUES (:U, 'N')"), {{"U", usuario}});
        login->CodUsuario = usuario;
        auto w = std::make_unique<TFrm_Principal>(*login);
        dialogos->requests.clear();
        exibidas.clear();
        return w;
    }
    // The rights row is always written for Usuario, in the configuration database, with the level
    // as text.
    void direito(const QString &codigo, const QString &nivel)
    {
        inst->conexao().ConexaoCFG->execute(
            QStringLiteral("INSERT INTO USUARIOACESS (CDUSUARIO, CODTELA, ACESSO) VALUES (:U, :C, :A)"),
            {{"U", Usuario}, {"C", codigo}, {"A", nivel}});
    }

private Q_SLOTS:
    void init()
    {
        inst = std::make_unique<TestInstallation>();
        dialogos = std::make_unique<ScriptedDialogs>();
        voz = std::make_unique<RecordingSpeechEngine>();
        login = std::make_unique<TFrm_Login>();
        login->Conexao = &inst->conexao();
        login->CDIGREJA = QStringLiteral("001");
        // A fixed date and time, so anything that reads the clock gives the same result on every
        // run.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        // Clearing first means the registry holds only what registerScreens adds for this test.
        ScreenRegistry::clear();
        ScreenCatalog::registerScreens();
        // Every modal window is noted and closed at once, as if the user confirmed it.
        dialogos->onExec = [this](QDialog *d) {
            Exibida e{QString::fromLatin1(d->metaObject()->className()), d->windowTitle()};
            // A register screen carries its level in Acesso; other dialogs may carry it as a
            // dynamic "Acesso" property.
            if (auto *r = qobject_cast<RecordScreen *>(d))
                e.acesso = r->Acesso;
            else if (const QVariant a = d->property("Acesso"); a.isValid())
                e.acesso = a.toInt();
            exibidas.append(e);
            // Accepted is returned without running the dialog's event loop, as if the user had
            // confirmed it.
            return int(QDialog::Accepted);
        };
    }
    void cleanup()
    {
        // Alert pop-ups opened by the test, such as the help window, are deleted so they do not
        // pile up between tests.
        for (AlertWindow *a : AlertWindow::openAlerts())
            delete a;
        ScreenRegistry::clear();
        login->Conexao = nullptr; // owned by the installation
        login.reset();
        voz.reset();
        dialogos.reset();
        inst.reset();
        Clock::setFixed({});
    }

    // Each action that asks a level, by the level its rights row gives ("" for no row). What shows last is the
    // class its row names, or the notice while this version has no screen for it.
    void actionsFollowTheRightsRow_data()
    {
        // Each action with an access code gets five rows: "" for no rights row, "0", "1" and "2",
        // and "7", a level outside those three.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("nivel");
        for (const QString &acao : acoesDoCatalogo([](const ScreenEntry &e) { return !e.accessCode.isEmpty(); }))
            for (const char *nivel : {"", "0", "1", "2", "7"})
                QTest::addRow("%s level '%s'", qPrintable(acao), nivel) << acao << QString::fromLatin1(nivel);
    }
    void actionsFollowTheRightsRow()
    {
        QFETCH(QString, acao);
        QFETCH(QString, nivel);
        const ScreenEntry &d = executada(acao);
        if (!nivel.isEmpty())
            direito(d.accessCode, nivel);
        auto w = principal(Usuario);
        w->executar(acao);

        // Backup and restore take no read-only level.
        const bool recusado = nivel.isEmpty() || nivel == QLatin1String("2") || (nivel == QLatin1String("1") && d.fullAccessOnly);
        // For example, level "1" on a row marked fullAccessOnly, such as backup, is refused just
        // like level "2".
        if (recusado) {
            QVERIFY(exibidas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].caption, QStringLiteral("Contate o Administrador"));
            QCOMPARE(dialogos->requests[0].text, Recusa);
            QCOMPARE(dialogos->requests[0].icon, DialogLayer::Icon::Information);
            return;
        }
        // Level "7" is neither refused nor opened: no window and no message.
        if (nivel == QLatin1String("7")) {
            QVERIFY(exibidas.isEmpty());
            QVERIFY(dialogos->requests.isEmpty());
            return;
        }
        if (d.screenClass.isEmpty()) {
            QVERIFY(exibidas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].text, Indisponivel);
            return;
        }
        if (d.action == QLatin1String("Act_RestCopiaSegu")) {
            // Let through, it looks for the backup, which this installation has not made.
            QVERIFY(exibidas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].text, QStringLiteral("Não foi possivel localizar o arquivo."));
            return;
        }
        // Past this point any dialog request fails the test, with its caption and text as the
        // failure message.
        for (const auto &r : std::as_const(dialogos->requests))
            QVERIFY2(false, qPrintable(r.caption + QStringLiteral(": ") + r.text));
        // Charts first ask for the year, and the reports listed in PerguntaDoRelatorio ask their
        // own prompt. In those cases the prompt is the first window and the screen the second; for
        // example Act_RListAniver shows two windows, the first titled "Mês do Aniversário".
        const QString pergunta = d.kind == ActionKind::Chart ? QStringLiteral("Ano para o Gráfico")
                                                             : PerguntaDoRelatorio.value(d.action);
        QCOMPARE(exibidas.size(), pergunta.isEmpty() ? 1 : 2);
        if (!pergunta.isEmpty())
            QCOMPARE(exibidas.first().titulo, pergunta);
        QCOMPARE(exibidas.last().classe, d.screenClass);
        // Only a register screen takes the level: read-only for 1; the others open as for 0.
        if (d.kind == ActionKind::Register)
            QCOMPARE(exibidas.last().acesso, nivel.toInt());
        else
            QCOMPARE(exibidas.last().acesso, -1);
    }

    // Each register, shown as the program shows it, closes through Sair and through its window's close button,
    // its data let go, and is then destroyed: in the sanitizer build nothing of the screen (its money, media
    // and child-row tabs) may touch that data once it went.
    void registerClosesEveryWay_data()
    {
        // Two rows for every register action that has a screen class: one closing through Sair and
        // one through the window's close button.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("sair");
        for (const ScreenEntry &e : ScreenCatalog::entries())
            if (e.kind == ActionKind::Register && !e.action.isEmpty() && !e.screenClass.isEmpty())
                for (const bool sair : {true, false})
                    QTest::addRow("%s %s", qPrintable(e.action), sair ? "Sair" : "close button") << e.action << sair;
    }
    void registerClosesEveryWay()
    {
        QFETCH(QString, acao);
        QFETCH(bool, sair);
        // Level "0" gives full access, so the screen opens and can be closed either way.
        direito(executada(acao).accessCode, QStringLiteral("0"));
        auto w = principal(Usuario);
        bool fechada = false;
        // Here the dialog is really shown and closed, either by clicking Btn_Sair or by closing
        // its window handle, instead of being answered at once.
        dialogos->onExec = [&](QDialog *d) {
            d->show();
            auto *botao = d->findChild<QPushButton *>(QStringLiteral("Btn_Sair"));
            if (sair && botao)
                botao->click();
            else
                d->windowHandle()->close();
            auto *r = qobject_cast<RecordScreen *>(d);
            // fechada is true only if the window is hidden, a Sair row found a Btn_Sair button,
            // and a register screen no longer holds its data object.
            fechada = (botao || !sair) && !d->isVisible() && (!r || !r->dataObject());
            // The result left by the close is passed back as the modal result.
            return d->result();
        };
        w->executar(acao);
        for (const auto &r : std::as_const(dialogos->requests))
            QVERIFY2(false, qPrintable(r.caption + QStringLiteral(": ") + r.text));
        QVERIFY(fechada);
    }

    // Every event kind opens through its own class, the one its description names.
    void everyEventKindOpensItsOwnClass()
    {
        // For each event kind, the class of the last register row with the same access code must
        // equal the one its description names; with no such row, the class stays empty.
        for (const EventKind *k : DescricoesEvento()) {
            QString classe;
            for (const ScreenEntry &e : ScreenCatalog::entries())
                if (e.kind == ActionKind::Register && e.accessCode == k->accessCode)
                    classe = e.screenClass;
            QCOMPARE(classe, k->screenClass);
        }
    }

    void administratorNeverAsked()
    {
        // The administrator has no rights row at all, and the screen still opens at level 0
        // without any message.
        auto w = principal(QStringLiteral("00000"));
        w->executar(QStringLiteral("Act_CtsPagar"));
        QVERIFY(dialogos->requests.isEmpty());
        QCOMPARE(exibidas.size(), 1);
        QCOMPARE(exibidas[0].acesso, 0);
    }

    // Tools and the reports without a code open without any check, for a user without a single rights row.
    void toolsOpenWithoutCheck_data()
    {
        QTest::addColumn<QString>("acao");
        // Only rows without an access code, of kind Tool or Report, are picked, and these are run
        // for a user who has no rights rows.
        for (const QString &acao : acoesDoCatalogo([](const ScreenEntry &e) {
                 return e.accessCode.isEmpty() && (e.kind == ActionKind::Tool || e.kind == ActionKind::Report);
             }))
            QTest::newRow(qPrintable(acao)) << acao;
    }
    void toolsOpenWithoutCheck()
    {
        QFETCH(QString, acao);
        const QString tela = executada(acao).screenClass;
        auto w = principal(Usuario);
        w->executar(acao);
        // As for coded actions, a row without a screen class only shows the unavailable notice.
        if (tela.isEmpty()) {
            QVERIFY(exibidas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].text, Indisponivel);
            return;
        }
        for (const auto &r : std::as_const(dialogos->requests))
            QVERIFY2(false, qPrintable(r.caption + QStringLiteral(": ") + r.text));
        QCOMPARE(exibidas.size(), 1);
        QCOMPARE(exibidas[0].classe, tela);
    }

    // The first calculator of the desktop that starts; none installed is said, not silently ignored.
    void calculatorStartsOrSaysItIsMissing_data()
    {
        // instalados lists the programs the fake starter accepts; iniciado is the one expected to
        // start, or "" when none should.
        QTest::addColumn<QStringList>("instalados");
        QTest::addColumn<QString>("iniciado");
        QTest::newRow("gnome") << QStringList{"gnome-calculator", "xcalc"} << "gnome-calculator";
        QTest::newRow("only xcalc") << QStringList{"xcalc"} << "xcalc";
        QTest::newRow("none") << QStringList{} << "";
    }
    void calculatorStartsOrSaysItIsMissing()
    {
        QFETCH(QStringList, instalados);
        QFETCH(QString, iniciado);
        QStringList iniciados;
        // The starter fails for any program that is not listed, so the window moves on to its next
        // candidate. The "gnome" row shows that gnome-calculator is tried before xcalc.
        ShellOpen::setStarter([&](const QString &p) {
            if (!instalados.contains(p))
                return false;
            iniciados << p;
            return true;
        });
        auto w = principal(Usuario);
        w->executar(QStringLiteral("Act_CalcAtalho"));
        // The real starter is restored before the checks, so a failing comparison, which returns
        // early, cannot leave the fake in place.
        ShellOpen::setStarter(nullptr);
        QCOMPARE(iniciados, iniciado.isEmpty() ? QStringList() : QStringList{iniciado});
        // Exactly one message, and only when no calculator started.
        QCOMPARE(dialogos->requests.size(), iniciado.isEmpty() ? 1 : 0);
        if (iniciado.isEmpty())
            QVERIFY(dialogos->requests[0].text.startsWith(QStringLiteral("Nenhuma calculadora")));
    }

    void actionsWithoutOperationDoNothing()
    {
        auto w = principal(Usuario);
        // Every Inert row is run in turn, and none of them may show a window or a message.
        for (const ScreenEntry &d : ScreenCatalog::entries())
            if (d.kind == ActionKind::Inert)
                w->executar(d.action);
        QVERIFY(exibidas.isEmpty());
        QVERIFY(dialogos->requests.isEmpty());
    }

    void sideBarHeadersOpenGroupsOrRunTheirAction()
    {
        auto w = principal(QStringLiteral("00000"));
        // Top-level item 4 is a group header: the first click expands it, the second collapses it,
        // and neither opens anything. Item 0 runs its action directly.
        QTreeWidgetItem *relatorios = w->BarraLateral->topLevelItem(4);
        emit w->BarraLateral->itemClicked(relatorios, 0);
        QVERIFY(relatorios->isExpanded());
        QVERIFY(exibidas.isEmpty());
        emit w->BarraLateral->itemClicked(relatorios, 0);
        QVERIFY(!relatorios->isExpanded());
        emit w->BarraLateral->itemClicked(w->BarraLateral->topLevelItem(0), 0);
        QCOMPARE(exibidas.size(), 1);
        QCOMPARE(exibidas[0].classe, QStringLiteral("TFrm_Membros"));
        // An item without an action does nothing.
        emit w->BarraLateral->itemClicked(w->BarraLateral->topLevelItem(8)->child(2), 0);
        // Child 2 of item 8 has no action, so the count stays at 1 and no message appears.
        QCOMPARE(exibidas.size(), 1);
        QVERIFY(dialogos->requests.isEmpty());
    }

    // The side bar's backup item, clicked by the administrator or by a user at a level of the maintenance right.
    void backupFromTheSideBarFollowsTheMaintenanceRight_data()
    {
        // The rows cover the administrator without rights rows, each level on code 604, and a user
        // with no row at all.
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nivel"); // on code 604; empty for no rights row
        QTest::addColumn<bool>("abre");
        QTest::newRow("administrator") << "00000" << "" << true;
        QTest::newRow("full access") << Usuario << "0" << true;
        QTest::newRow("read-only") << Usuario << "1" << false;
        QTest::newRow("no access") << Usuario << "2" << false;
        QTest::newRow("no rights row") << Usuario << "" << false;
    }
    void backupFromTheSideBarFollowsTheMaintenanceRight()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nivel);
        QFETCH(bool, abre);
        if (!nivel.isEmpty())
            direito(QStringLiteral("604"), nivel);
        auto w = principal(usuario);
        // The backup item is found under top-level item 9 by its text, so a change in the order of
        // that group's children does not matter.
        QTreeWidgetItem *sistema = w->BarraLateral->topLevelItem(9);
        QTreeWidgetItem *copia = nullptr;
        for (int i = 0; i < sistema->childCount(); ++i)
            if (sistema->child(i)->text(0) == QStringLiteral("Copia de Segurança"))
                copia = sistema->child(i);
        QVERIFY(copia);
        emit w->BarraLateral->itemClicked(copia, 0);
        if (abre) {
            QVERIFY(dialogos->requests.isEmpty());
            QCOMPARE(exibidas.size(), 1);
            QCOMPARE(exibidas[0].classe, QStringLiteral("TFrm_BckRest"));
            QCOMPARE(exibidas[0].titulo, QStringLiteral("Cópia de Segurança"));
        } else {
            QVERIFY(exibidas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].text, Recusa);
            QVERIFY(!w->ajudaCopia()); // nothing of the backup started
        }
    }

    // A member with a name is printed and a member without one is left out. The church name comes
    // from CADIGREJA code "001", the same code set on login in init.
    void memberCardPrintsNamedMembersWithTheChurch()
    {
        Connection *igreja = inst->conexao().Conexao;
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Ana Souza')"));
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO) VALUES ('000002')"));
        // UPDATE OR INSERT with MATCHING sets the name whether or not the installation already has
        // a row for church 001.
        inst->conexao().ConexaoCFG->execute(
            QStringLiteral("UPDATE OR INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES ('001', 'Igreja da Esperança') "
                           "MATCHING (CDIGREJA)"));
        QStringList texto;
        // Collects the text of every page in the report preview, then accepts the dialog.
        dialogos->onExec = [&](QDialog *d) {
            if (auto *preview = qobject_cast<TFrm_Relatorios *>(d))
                for (int i = 0; i < preview->Visao->document().pageCount(); ++i)
                    texto += preview->Visao->document().pageTexts(i);
            return int(QDialog::Accepted);
        };
        auto w = principal(Usuario);
        w->executar(QStringLiteral("Act_CarteMembro"));
        QVERIFY(dialogos->requests.isEmpty());
        QVERIFY2(texto.contains(QStringLiteral("Ana Souza")), qPrintable(texto.join(QLatin1Char('|'))));
        QVERIFY(texto.contains(QStringLiteral("Igreja da Esperança")));
        QVERIFY(!texto.contains(QStringLiteral("000002")));
    }

    void builtInWallpaperStoresItsShortName_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("nome");
        QTest::newRow("Salmos") << "Act_Salmo121" << "Salmos";
        QTest::newRow("Mateus") << "Act_Mateus4" << "Mateus";
        QTest::newRow("Leao") << "Act_Leao" << "Leao";
        QTest::newRow("Joao") << "Act_Joao8" << "Joao";
    }
    void builtInWallpaperStoresItsShortName()
    {
        QFETCH(QString, acao);
        QFETCH(QString, nome);
        auto w = principal(Usuario);
        w->executar(acao);
        // Only the short name is stored in the settings file under CONEXAO, not a path.
        QCOMPARE(IniFile(Paths::settingsFile()).readString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede")), nome);
        QVERIFY(!w->Img_Parede->pixmap().isNull());
        // The next start shows it from the stored name.
        auto outra = principal(Usuario);
        // A second main window built from the stored name must show the same picture, compared
        // pixel by pixel.
        outra->setPapelParede(nome);
        QCOMPARE(outra->Img_Parede->pixmap().toImage(), w->Img_Parede->pixmap().toImage());
    }

    void wallpaperFromAFile()
    {
        auto w = principal(Usuario);
        const QString arquivo = inst->folder() + QStringLiteral("parede.png");
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(arquivo));
        const auto papel = [] {
            return IniFile(Paths::settingsFile()).readString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede"));
        };

        // An empty answer is a cancelled file dialog: the setting and the picture stay empty.
        dialogos->fileAnswers = {QString()}; // cancelled: nothing changes
        w->executar(QStringLiteral("Act_BuscaPap"));
        QVERIFY(papel().isEmpty());
        QVERIFY(w->Img_Parede->pixmap().isNull());

        dialogos->fileAnswers = {arquivo};
        w->executar(QStringLiteral("Act_BuscaPap"));
        QCOMPARE(papel(), arquivo);
        QCOMPARE(w->PapelP, arquivo);
        QCOMPARE(w->Img_Parede->pixmap().size(), QSize(40, 30));

        // A file gone by now is still written; the picture stays.
        const QString sumido = inst->folder() + QStringLiteral("sumido.png");
        // A path that does not exist is still stored, while the picture keeps the last image that
        // loaded.
        dialogos->fileAnswers = {sumido};
        w->executar(QStringLiteral("Act_BuscaPap"));
        QCOMPARE(papel(), sumido);
        QCOMPARE(w->Img_Parede->pixmap().size(), QSize(40, 30));
    }

    // Backup gets its own help object. The main window's help keeps its title and text, and
    // ajuda() still returns the same object.
    void backupShowsItsOwnHelp()
    {
        direito(QStringLiteral("604"), QStringLiteral("0"));
        auto w = principal(Usuario);
        TAjuda *propria = w->ajuda();
        const QString titulo = propria->TituloAjuda(), texto = propria->TextoAjuda();
        int tipo = -1;
        QString arquivo;
        // Records the backup window's Tipo and ArqFbK, then returns Rejected so the backup itself
        // never runs.
        dialogos->onExec = [&](QDialog *d) {
            auto *b = qobject_cast<TFrm_BckRest *>(d);
            if (b) {
                tipo = b->Tipo;
                arquivo = b->ArqFbK;
                exibidas.append({QStringLiteral("TFrm_BckRest"), d->windowTitle()});
            }
            return int(QDialog::Rejected);
        };
        w->executar(QStringLiteral("Act_CopiaSeg"));
        QCOMPARE(exibidas.size(), 1);
        QCOMPARE(exibidas[0].titulo, QStringLiteral("Cópia de Segurança"));
        QCOMPARE(tipo, 0);
        // The backup file lies under a folder named after church code "001".
        QVERIFY(arquivo.endsWith(QStringLiteral("Igreja001/ZAMBRELINORA.fbk")));
        QVERIFY(w->ajudaCopia());
        QCOMPARE(w->ajudaCopia()->TituloAjuda(), QStringLiteral("Backup (Copia de Segurança)."));
        QCOMPARE(w->ajudaCopia()->TextoAjuda(), TAjuda::textoFixo(3));
        QCOMPARE(w->ajuda(), propria);
        QCOMPARE(propria->TituloAjuda(), titulo);
        QCOMPARE(propria->TextoAjuda(), texto);

        // "Ouvir Dados" on that pop-up reads its own title and text.
        AlertWindow *alerta = w->ajudaCopia()->DxAjuda();
        // Ouvir Dados is called with the backup help's alert window as its source.
        QVERIFY(alerta);
        voz->clear();
        // The title may be spoken at once or queued, so both lists are searched together.
        w->OuvirDados(nullptr, alerta, 0);
        const QStringList falado = voz->texts() + voz->queuedTexts();
        QVERIFY(falado.contains(QStringLiteral("Backup (Copia de Segurança).")));
    }

    // With rights but no backup file, the restore stops with a message, opens no window and
    // creates no backup help.
    void restoreWithoutBackupFileStops()
    {
        direito(QStringLiteral("604"), QStringLiteral("0"));
        auto w = principal(Usuario);
        w->executar(QStringLiteral("Act_RestCopiaSegu"));
        QVERIFY(exibidas.isEmpty());
        QCOMPARE(dialogos->requests.size(), 1);
        QCOMPARE(dialogos->requests[0].text, QStringLiteral("Não foi possivel localizar o arquivo."));
        QCOMPARE(dialogos->requests[0].caption, QStringLiteral("Contate o Suporte"));
        QVERIFY(!w->ajudaCopia());
    }
};

QTEST_MAIN(TestAcoes)
#include "TestAcoes.moc"
