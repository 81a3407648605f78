// Every action of the main window, with the screens the program really registers: the access check, what
// opens and with which level.
#include "Fixture.h"
#include "app/Telas.h"
#include "core/Cls_Ajuda.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "login/RegistroTelas.h"
#include "login/Unt_BckRest.h"
#include "login/Unt_Login.h"
#include "login/Unt_Principal.h"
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
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {
const QString Recusa = QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador");
const QString Indisponivel = QStringLiteral("Esta tela ainda não está disponível nesta versão.");
const QString Usuario = QStringLiteral("00007");

// What a modal window was when the main window showed it.
struct Exibida
{
    QString classe, titulo;
    int acesso = -1; // register screens only
};
} // namespace

class TestAcoes : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    std::unique_ptr<ScriptedDialogs> dialogos;
    std::unique_ptr<RecordingSpeechEngine> voz;
    std::unique_ptr<TFrm_Login> login;
    QList<Exibida> exibidas;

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
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        RegistroTelas::limpar();
        registrarTelas();
        // Every modal window is noted and closed at once, as if the user confirmed it.
        dialogos->onExec = [this](QDialog *d) {
            Exibida e{QString::fromLatin1(d->metaObject()->className()), d->windowTitle()};
            if (auto *r = qobject_cast<RecordScreen *>(d))
                e.acesso = r->Acesso;
            exibidas.append(e);
            return int(QDialog::Accepted);
        };
    }
    void cleanup()
    {
        for (AlertWindow *a : AlertWindow::openAlerts())
            delete a;
        RegistroTelas::limpar();
        login->Conexao = nullptr; // owned by the installation
        login.reset();
        voz.reset();
        dialogos.reset();
        inst.reset();
        Clock::setFixed({});
    }

    // Each action that asks a level, by the level its rights row gives ("" for no row). `tela` is the class
    // of the last window it shows, empty while its screen is not in this version.
    void actionsFollowTheRightsRow_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("pergunta"); // title of the prompt shown before it, if any
        struct Linha { const char *acao, *codigo, *tela, *pergunta; };
        const Linha linhas[] = {
            {"Act_Membros", "200", "TFrm_Membros", ""},
            {"Act_Contatos", "217", "TFrm_Contatos", ""},
            {"Act_ContatAtalhos", "217", "TFrm_Contatos", ""},
            {"Act_Dizimos", "400", "TFrm_Dizimo", ""},
            {"Act_Ofertas", "401", "TFrm_Oferta", ""},
            {"Act_Doacoes", "402", "TFrm_Doacao", ""},
            {"Act_Arrecadcao", "403", "TFrm_Arrecadacao", ""},
            {"Act_CtsPagar", "404", "TFrm_CtsPagar", ""},
            {"Act_Usuarios", "601", "TFrm_CadUsuario", ""},
            {"Act_Cultos", "202", "", ""},
            {"Act_Agenda", "218", "TFrm_Agenda", ""},
            {"Act_AgendaAtalho", "218", "TFrm_Agenda", ""},
            {"Act_Lembretes", "219", "TFrm_Lembretes", ""},
            {"Act_LembAtalho", "219", "TFrm_Lembretes", ""},
            {"Act_PediOracao", "213", "TFrm_PedidoOra", ""},
            {"Act_Visitas", "212", "", ""},
            {"Act_VisitaAtalho", "212", "", ""},
            {"Act_Bancos", "406", "TFrm_ContasBancos", ""},
            {"Act_Gastos", "405", "TFrm_Gastos", ""},
            {"Act_Parametros", "600", "TFrm_Parametro", ""},
            {"Act_ManutBD", "604", "TFrm_Script", ""},
            {"Act_Visualizador", "201", "", ""},
            {"Act_CresMembro", "500", "TFrm_GrafMembro", "Ano para o Gráfico"},
            {"Act_CresDizimistas", "501", "TFrm_GrafDizimo", "Ano para o Gráfico"},
            {"Act_CresOfertas", "502", "TFrm_GrafOferta", "Ano para o Gráfico"},
            {"Act_CresDoacao", "503", "TFrm_GrafDoacao", "Ano para o Gráfico"},
            {"Act_CresArrecdcao", "504", "TFrm_GrafArrecadacao", "Ano para o Gráfico"},
            {"Act_CtsPag", "505", "TFrm_GrafTitulo", "Ano para o Gráfico"},
            {"Act_GGastos", "506", "TFrm_GrafGasto", "Ano para o Gráfico"},
            {"Act_RMembros", "300", "TFrm_Relatorios", ""},
            {"Act_RListAniver", "301", "TFrm_Relatorios", "Mês do Aniversário"},
            {"Act_RDizimos", "306", "TFrm_Relatorios", ""},
            {"Act_ROfertas", "307", "TFrm_Relatorios", ""},
            {"Act_RDoacao", "308", "TFrm_Relatorios", ""},
            {"Act_RArrecad", "309", "TFrm_Relatorios", ""},
            {"Act_RTitulo", "311", "TFrm_Relatorios", ""},
            {"Act_RGastos", "310", "TFrm_Relatorios", ""},
            {"Act_RCultos", "302", "", ""},
        };
        QTest::addColumn<QString>("nivel");
        for (const Linha &l : linhas)
            for (const char *nivel : {"", "0", "1", "2", "7"})
                QTest::addRow("%s level '%s'", l.acao, nivel)
                    << QString::fromLatin1(l.acao) << QString::fromLatin1(l.codigo) << QString::fromLatin1(l.tela)
                    << QString::fromUtf8(l.pergunta) << QString::fromLatin1(nivel);
    }
    void actionsFollowTheRightsRow()
    {
        QFETCH(QString, acao);
        QFETCH(QString, codigo);
        QFETCH(QString, tela);
        QFETCH(QString, pergunta);
        QFETCH(QString, nivel);
        if (!nivel.isEmpty())
            direito(codigo, nivel);
        auto w = principal(Usuario);
        w->executar(acao);

        const DescricaoAcao *d = TFrm_Principal::descricao(acao);
        if (d->tipo == TipoAcao::Atalho)
            d = TFrm_Principal::descricao(d->executa);
        QCOMPARE(d->codigo, codigo);
        if (nivel.isEmpty() || nivel == QLatin1String("2")) {
            QVERIFY(exibidas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].caption, QStringLiteral("Contate o Administrador"));
            QCOMPARE(dialogos->requests[0].text, Recusa);
            QCOMPARE(dialogos->requests[0].icon, DialogLayer::Icon::Information);
            return;
        }
        if (nivel == QLatin1String("7")) {
            QVERIFY(exibidas.isEmpty());
            QVERIFY(dialogos->requests.isEmpty());
            return;
        }
        if (tela.isEmpty()) {
            QVERIFY(exibidas.isEmpty());
            QCOMPARE(dialogos->requests.size(), 1);
            QCOMPARE(dialogos->requests[0].text, Indisponivel);
            return;
        }
        for (const auto &r : std::as_const(dialogos->requests))
            QVERIFY2(false, qPrintable(r.caption + QStringLiteral(": ") + r.text));
        QCOMPARE(exibidas.size(), pergunta.isEmpty() ? 1 : 2);
        if (!pergunta.isEmpty())
            QCOMPARE(exibidas.first().titulo, pergunta);
        QCOMPARE(exibidas.last().classe, tela);
        // Only a register screen takes the level: read-only for 1; the others open as for 0.
        if (d->tipo == TipoAcao::Cadastro)
            QCOMPARE(exibidas.last().acesso, nivel.toInt());
        else
            QCOMPARE(exibidas.last().acesso, -1);
    }

    void administratorNeverAsked()
    {
        auto w = principal(QStringLiteral("00000"));
        w->executar(QStringLiteral("Act_CtsPagar"));
        QVERIFY(dialogos->requests.isEmpty());
        QCOMPARE(exibidas.size(), 1);
        QCOMPARE(exibidas[0].acesso, 0);
    }

    // Tools open without any check, for a user without a single rights row.
    void toolsOpenWithoutCheck_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("tela");
        struct Linha { const char *acao, *tela; };
        const Linha linhas[] = {
            {"Act_DataHora", "TFrm_DtHora"},        {"Act_DtHoraAtalho", "TFrm_DtHora"},
            {"Act_InfoSys", "TFrm_InfoSys"},        {"Act_InfCompAtalho", "TFrm_InfoSys"},
            {"Act_UsoVoz", "TFrm_UsoVoz"},          {"Act_ContSuporte", "TFrm_Suporte"},
            {"Act_ContSupAtalho", "TFrm_Suporte"},  {"Act_SobreSis", "TFrm_Sobre"},
            {"Act_Ajuda", "TFrm_ImagenAjuda"},      {"Act_AjudaAtalho", "TFrm_ImagenAjuda"},
            {"Act_Excel", "TFrm_Excel"},            {"Act_Pdf", "TFrm_Pdf"},
            {"Act_CarteMembro", "TFrm_Relatorios"}, {"Act_Biblia", "TFrm_Biblia"},
            {"Act_Forca", "TFrm_Jogo"},             {"Act_JogoAtalho", "TFrm_Jogo"},
            {"Act_Editor", "TFrm_Editor"},          {"Act_EditorAtalho", "TFrm_Editor"},
        };
        for (const Linha &l : linhas)
            QTest::newRow(l.acao) << QString::fromLatin1(l.acao) << QString::fromLatin1(l.tela);
    }
    void toolsOpenWithoutCheck()
    {
        QFETCH(QString, acao);
        QFETCH(QString, tela);
        auto w = principal(Usuario);
        w->executar(acao);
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
        ShellOpen::setStarter([&](const QString &p) {
            if (!instalados.contains(p))
                return false;
            iniciados << p;
            return true;
        });
        auto w = principal(Usuario);
        w->executar(QStringLiteral("Act_CalcAtalho"));
        ShellOpen::setStarter(nullptr);
        QCOMPARE(iniciados, iniciado.isEmpty() ? QStringList() : QStringList{iniciado});
        QCOMPARE(dialogos->requests.size(), iniciado.isEmpty() ? 1 : 0);
        if (iniciado.isEmpty())
            QVERIFY(dialogos->requests[0].text.startsWith(QStringLiteral("Nenhuma calculadora")));
    }

    void actionsWithoutOperationDoNothing()
    {
        auto w = principal(Usuario);
        for (const DescricaoAcao &d : TFrm_Principal::acoes())
            if (d.tipo == TipoAcao::Nenhuma)
                w->executar(d.nome);
        QVERIFY(exibidas.isEmpty());
        QVERIFY(dialogos->requests.isEmpty());
    }

    void sideBarHeadersOpenGroupsOrRunTheirAction()
    {
        auto w = principal(QStringLiteral("00000"));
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
        QCOMPARE(exibidas.size(), 1);
        QVERIFY(dialogos->requests.isEmpty());
    }

    void memberCardPrintsNamedMembersWithTheChurch()
    {
        Connection *igreja = inst->conexao().Conexao;
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO) VALUES ('000001', 'Ana Souza')"));
        igreja->execute(QStringLiteral("INSERT INTO CADMEMBRO (CDMEMBRO) VALUES ('000002')"));
        inst->conexao().ConexaoCFG->execute(
            QStringLiteral("UPDATE OR INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA) VALUES ('001', 'Igreja da Esperança') "
                           "MATCHING (CDIGREJA)"));
        QStringList texto;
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
        QCOMPARE(IniFile(Paths::settingsFile()).readString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede")), nome);
        QVERIFY(!w->Img_Parede->pixmap().isNull());
        // The next start shows it from the stored name.
        auto outra = principal(Usuario);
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
        dialogos->fileAnswers = {sumido};
        w->executar(QStringLiteral("Act_BuscaPap"));
        QCOMPARE(papel(), sumido);
        QCOMPARE(w->Img_Parede->pixmap().size(), QSize(40, 30));
    }

    void backupShowsItsOwnHelp()
    {
        auto w = principal(Usuario);
        TAjuda *propria = w->ajuda();
        const QString titulo = propria->TituloAjuda(), texto = propria->TextoAjuda();
        int tipo = -1;
        QString arquivo;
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
        QVERIFY(arquivo.endsWith(QStringLiteral("Igreja001/ZAMBRELINORA.fbk")));
        QVERIFY(w->ajudaCopia());
        QCOMPARE(w->ajudaCopia()->TituloAjuda(), QStringLiteral("Backup (Copia de Segurança)."));
        QCOMPARE(w->ajudaCopia()->TextoAjuda(), TAjuda::textoFixo(3));
        QCOMPARE(w->ajuda(), propria);
        QCOMPARE(propria->TituloAjuda(), titulo);
        QCOMPARE(propria->TextoAjuda(), texto);

        // "Ouvir Dados" on that pop-up reads its own title and text.
        AlertWindow *alerta = w->ajudaCopia()->DxAjuda();
        QVERIFY(alerta);
        voz->clear();
        w->OuvirDados(nullptr, alerta, 0);
        const QStringList falado = voz->texts() + voz->queuedTexts();
        QVERIFY(falado.contains(QStringLiteral("Backup (Copia de Segurança).")));
    }

    void restoreWithoutBackupFileStops()
    {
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
