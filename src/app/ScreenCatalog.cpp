/*
 * Builds the fixed catalogue of main-window actions, one row per action, and derives the access
 * rights and the screen registry from it. Each row gives its caption, group, access code, kind,
 * menu and side-bar place, and what it opens or prints. buildEntries runs once, on the first call
 * to entries, and find, rights and registerScreens all read that same static list. registerScreens
 * has to run before any action opens: it copies each row's factory and report into ScreenRegistry,
 * gives the help window its picture source and sends screens opened from other screens through the
 * registry by access code. The free functions below are the factories and reports the rows point
 * to.
 */
#include "app/ScreenCatalog.h"
#include "core/AbreTela.h"

#include "admin/Cls_Usuario.h"
#include "admin/Unt_BckRest.h"
#include "admin/Unt_CadUsuario.h"
#include "admin/Unt_DtHora.h"
#include "admin/Unt_InfoSys.h"
#include "admin/Unt_Login.h"
#include "admin/Unt_Parametro.h"
#include "admin/Unt_Script.h"
#include "admin/Unt_Suporte.h"
#include "admin/Unt_UsoVoz.h"
#include "app/Unt_Principal.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "core/Unt__ImagenAjuda.h"
#include "events/Unt_Acampamento.h"
#include "events/Unt_Campanha.h"
#include "events/Unt_DtmAcampamento.h"
#include "events/Unt_DtmCampanha.h"
#include "events/Unt_DtmRetiro.h"
#include "events/Unt_EncCasal.h"
#include "events/Unt_EncJovem.h"
#include "events/Unt_Evangelismo.h"
#include "events/Unt_MisSocial.h"
#include "events/Unt_Retiro.h"
#include "events/Unt_Visita.h"
#include "events/Unt_Vigilia.h"
#include "finance/Dtm_Gasto.h"
#include "finance/Dtm_Receita.h"
#include "finance/Dtm_Titulos.h"
#include "finance/Unt_ContasBancos.h"
#include "finance/Unt_CtsPagar.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_Doacao.h"
#include "finance/Unt_Excel.h"
#include "finance/Unt_GrafFinancas.h"
#include "finance/Unt_GrafMembro.h"
#include "finance/Unt_Gasto.h"
#include "finance/Unt_Oferta.h"
#include "finance/Unt_Pdf.h"
#include "members/Dtm_Relatorios.h"
#include "members/Unt_Contatos.h"
#include "members/Unt_Membros.h"
#include "ministries/Unt_Agenda.h"
#include "ministries/Unt_Biblia.h"
#include "ministries/Unt_Ebd.h"
#include "ministries/Unt_Editor.h"
#include "ministries/Unt_GestCelula.h"
#include "ministries/Unt_Jogo.h"
#include "ministries/Unt_Lembretes.h"
#include "ministries/Unt_PedidoOra.h"
#include "ministries/Unt_Pregacao.h"
#include "ministries/Unt_Testemunho.h"
#include "ministries/Unt_Visualizar.h"
#include "platform/db/Dataset.h"
#include "services/Unt_Cultos.h"
#include "services/Unt_DtmCulto.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSet>
#include <QTabWidget>

namespace {

// A screen made from its owner alone, with what the main window hands it: the level for a register, the year for
// a chart. The member register builds itself in FormCreate.
template <class Screen>
QDialog *openScreen(const ScreenOpening &a)
{
    // The if constexpr steps are chosen per screen type at compile time: a type without
    // FormCreate, Acesso or pAno simply skips that step, so one template serves registers, charts
    // and plain screens alike.
    auto *tela = new Screen(a.owner);
    // FormCreate runs before Acesso and pAno are assigned, so it cannot see them; a screen that
    // needs its level while building itself gets its own factory, as openUsers does.
    if constexpr (requires { tela->FormCreate(); })
        tela->FormCreate();
    if constexpr (requires { tela->Acesso = a.Acesso; })
        tela->Acesso = a.Acesso;
    if constexpr (requires { tela->pAno = a.pAno; })
        tela->pAno = a.pAno;
    return tela;
}

template <class Module>
void printIncome(const ScreenOpening &a)
{
    // The data module lives on the stack for the report's run only and is destroyed when
    // ImprimirRelReceita returns; each income report row instantiates this with its own module
    // type.
    Module modulo;
    ImprimirRelReceita(modulo, a.owner);
}

// The card prints the logged-in church's own row beside each member.
void printMemberCards(const ScreenOpening &a)
{
    const ScreenLogin &login = RecordScreen::login();
    // Without a login connection or its configuration connection the card report does nothing at
    // all, and the action returns with nothing printed.
    if (!login.Conexao || !login.Conexao->ConexaoCFG)
        return;
    // The church row comes from the configuration connection, filtered by the logged-in CDIGREJA
    // bound as a named parameter rather than spliced into the SQL text.
    Dataset igreja(login.Conexao->ConexaoCFG);
    igreja.setSql(QStringLiteral("SELECT * FROM CADIGREJA WHERE CDIGREJA = :CDIGREJA"));
    igreja.setParam(QStringLiteral("CDIGREJA"), login.CDIGREJA);
    igreja.open();
    // The open dataset is passed by address and closed only after printing returns, so
    // ImprimirCarteirinhas reads the row while it is still open.
    ImprimirCarteirinhas(&igreja, a.owner);
    igreja.close();
}

QDialog *openBackup(const ScreenOpening &a, int Tipo)
{
    // Without the login window there is no connection or database folder to hand over, so the
    // action gets a null screen.
    if (!Frm_Login)
        return nullptr;
    // Tipo comes from the catalogue rows, 0 for Act_CopiaSeg and 1 for Act_RestCopiaSegu. When a
    // screen is made and the owner is the main window, fixed help 3 is shown for a backup and 4
    // for a restore; a null screen shows no help.
    TFrm_BckRest *tela = criarBckRest(a.owner, Frm_Login->Conexao, Frm_Login->pastaBD(), Frm_Login->CDIGREJA, Tipo);
    // The warning comes up beside the window, once it is sure to open.
    if (tela)
        if (auto *principal = qobject_cast<TFrm_Principal *>(a.owner))
            principal->mostrarAjudaFixa(Tipo == 0 ? 3 : 4);
    return tela;
}

QDialog *openScripts(const ScreenOpening &a)
{
    // Scripts and the about screen both take the login window's connection, so like openBackup
    // they give a null screen until the login window exists.
    if (!Frm_Login)
        return nullptr;
    return new TFrm_Script(Frm_Login->Conexao, Frm_Login->CodUsuario, a.owner);
}

QDialog *openAbout(const ScreenOpening &a)
{
    // The about screen gets the logged-in church code along with the connection.
    if (!Frm_Login)
        return nullptr;
    return new TFrm_Sobre(Frm_Login->Conexao, Frm_Login->CDIGREJA, a.owner);
}

QDialog *openHelp(const ScreenOpening &a)
{
    // The help screen reads only the skin settings of the recorded login, with no check of the
    // login window.
    const ScreenLogin &login = RecordScreen::login();
    return new TFrm_ImagenAjuda(login.Skin_Uso, login.UsaSkin, a.owner);
}

QDialog *openUsers(const ScreenOpening &a)
{
    // The screen is owned by unique_ptr until FormCreate returns, so an exception there deletes
    // it; release hands it to the caller only once built.
    auto tela = std::make_unique<TFrm_CadUsuario>(a.owner);
    // Unlike openScreen, the level is set before FormCreate, so building the user register already
    // sees it.
    tela->Acesso = a.Acesso;
    // FormCreate takes a user object on the login connection and the rights list this catalogue
    // derives in rights.
    tela->FormCreate(std::make_unique<TUsuario>(RecordScreen::login().Conexao), ScreenCatalog::rights());
    return tela.release();
}

// The help window's pictures: the screen of each subject drawn offscreen, read-only, on the page it explains.
QPixmap screenPicture(const QString &assunto)
{
    // Each subject names the action whose screen is drawn and text to look for in a tab title; an
    // empty pagina leaves the tab the screen opened on.
    struct Assunto { const char *nome, *acao, *pagina; };
    static const Assunto assuntos[] = {
        {"Funcao dos Botoes", "Act_Membros", ""}, {"Grade de Membros", "Act_Membros", ""},
        {"Aplicando Filtros", "Act_Membros", ""}, {"Foto Status", "Act_Membros", ""},
        {"Cartoes", "Act_Membros", ""},           {"Parametros", "Act_Parametros", ""},
        {"Usuarios", "Act_Usuarios", ""},         {"Contas a Pagar", "Act_CtsPagar", ""},
        {"Contas a Pagar Cubo", "Act_CtsPagar", "Cubo"},
    };
    // Subjects match by exact name; an unknown subject, an action with no registered factory and a
    // factory that returns null each give a null picture.
    for (const Assunto &a : assuntos) {
        if (assunto != QLatin1String(a.nome))
            continue;
        const ScreenRegistry::Factory fabrica = ScreenRegistry::factory(QString::fromLatin1(a.acao));
        if (!fabrica)
            return {};
        ScreenOpening abertura;
        // Level 1 opens a register read-only, as the help shows it; the year stays 0 and the owner
        // null.
        abertura.Acesso = 1;
        // The unique_ptr deletes the screen after the grab and on the early return below.
        std::unique_ptr<QDialog> tela(fabrica(abertura));
        if (!tela)
            return {};
        // WA_DontShowOnScreen lets show lay out and paint the screen without any window appearing;
        // the fixed 1100 by 680 size gives every picture the same frame.
        tela->setAttribute(Qt::WA_DontShowOnScreen);
        tela->resize(1100, 680);
        tela->show();
        // Only record screens are searched, and only when pagina is set; every tab whose title
        // contains it is made current in turn, so the last match stays. For the Contas a Pagar
        // Cubo subject this picks the tab whose title contains Cubo.
        if (auto *r = qobject_cast<RecordScreen *>(tela.get()); r && *a.pagina)
            for (int i = 0; i < r->pages()->count(); ++i)
                if (r->pages()->tabText(i).contains(QString::fromLatin1(a.pagina)))
                    r->pages()->setCurrentIndex(i);
        // Pending events are processed so the layout and tab change take effect before grab
        // renders the widget.
        QCoreApplication::processEvents();
        const QPixmap figura = tela->grab();
        tela->close();
        return figura;
    }
    return {};
}

// One catalogue row, written as the action with its place and what it opens.
struct Row : ScreenEntry
{
    // Captions, groups, hints and right texts are read as UTF-8 since they hold accented letters;
    // actions and access codes are plain ASCII read as Latin-1. Each builder method returns the
    // row itself so calls chain.
    Row(const char *acao, const char *titulo, const char *grupo, const char *codigo, ActionKind tipo)
    {
        action = QString::fromLatin1(acao);
        caption = QString::fromUtf8(titulo);
        group = QString::fromUtf8(grupo);
        accessCode = QString::fromLatin1(codigo);
        kind = tipo;
    }
    // The factory defaults to openScreen for the named type, and the recorded class name is that
    // type's even when a custom factory such as openHelp is given.
    template <class Screen>
    Row &opens(ScreenRegistry::Factory fabrica = openScreen<Screen>)
    {
        open = std::move(fabrica);
        screenClass = QString::fromLatin1(Screen::staticMetaObject.className());
        return *this;
    }
    Row &prints(ScreenRegistry::Report relatorio)
    {
        print = std::move(relatorio);
        // A report row records the class name of the report preview, the window the report prints
        // into.
        screenClass = QString::fromLatin1(TFrm_Relatorios::staticMetaObject.className());
        return *this;
    }
    Row &side(SideBarPlace lugar = SideBarPlace::Item)
    {
        // With no argument the row becomes an ordinary side-bar item; only the two member rows use
        // Header.
        sideBar = lugar;
        return *this;
    }
    Row &inMenu(MenuPlace lugar, const char *titulo = "")
    {
        menu = lugar;
        // Menu captions keep their ampersand accelerators and, in the left pane, their leading
        // spaces.
        menuCaption = QString::fromUtf8(titulo);
        return *this;
    }
    Row &runsAction(const char *acao)
    {
        // Every Atalhos row names an action defined earlier in the list.
        runs = QString::fromLatin1(acao);
        return *this;
    }
    Row &withHint(const char *dica)
    {
        hint = QString::fromUtf8(dica);
        return *this;
    }
    Row &withRight(const char *direito)
    {
        // The right text replaces the caption only as the description in the rights list, as for
        // Membros.
        rightText = QString::fromUtf8(direito);
        return *this;
    }
    Row &onlyWithFullAccess()
    {
        // Set only on the backup and restore rows, so Act_ManutBD keeps the plain check of the
        // shared code 604.
        fullAccessOnly = true;
        return *this;
    }
};

QList<ScreenEntry> buildEntries()
{
    using K = ActionKind;
    using S = SideBarPlace;
    using M = MenuPlace;
    // Row order is kept in entries, and rights follows it: a code shared by several rows is named
    // after its first row. Rows with an empty action stay in the list but are never found or
    // registered.
    const Row rows[] = {
        // Members and ministries (access codes 200–219).
        Row("Act_Membros", "Membros", "Cadastros", "200", K::Register).opens<TFrm_Membros>().side(S::Header)
            .inMenu(M::LeftPane, "    &Membros").withRight("Cadastro de Membros"),
        Row("Act_Visualizador", "Visualizador Rápido", "Cadastros", "201", K::Screen).opens<TFrm_Visualizar>().side(S::Header),
        Row("Act_Cultos", "Cultos", "Movimentos", "202", K::Register).opens<TFrm_Cultos>().side().inMenu(M::LeftPane, "    &Cultos"),
        Row("Act_Campanha", "Campanhas", "Movimentos", "203", K::Register).opens<TFrm_Campanha>().side().inMenu(M::LeftPane, "    C&ampanhas"),
        Row("Act_Pregacao", "Pregações", "Movimentos", "204", K::Register).opens<TFrm_Pregacao>().side(),
        Row("Act_Testmunho", "Testemunhos", "Movimentos", "205", K::Register).opens<TFrm_Testemunho>().side(),
        Row("Act_EncCasal", "Encontro de Casal", "Movimentos", "206", K::Register).opens<TFrm_EncCasal>().side(),
        Row("Act_EncJovem", "Encontro de Jovem", "Movimentos", "207", K::Register).opens<TFrm_EncJovem>().side(),
        Row("Act_Vigilias", "Vigílias", "Movimentos", "208", K::Register).opens<TFrm_Vigilia>().side(),
        Row("Act_Retiro", "Retiros", "Movimentos", "209", K::Register).opens<TFrm_Retiro>().side(),
        Row("Act_Acampto", "Acampamentos\t\t\t", "Movimentos", "210", K::Register).opens<TFrm_Acampamento>().side(),
        Row("Act_Evangelismo", "Evangelismo", "Movimentos", "211", K::Register).opens<TFrm_Evangelismo>().side()
            .inMenu(M::LeftPane, "    &Evangelismo"),
        Row("Act_Visitas", "Visitas", "Movimentos", "212", K::Register).opens<TFrm_Visita>().side(),
        Row("Act_PediOracao", "Pedidos de Orações", "Movimentos", "213", K::Register).opens<TFrm_PedidoOra>().side(),
        Row("Act_MisSocial", "Missão Social", "Movimentos", "214", K::Register).opens<TFrm_MisSocial>().side(),
        Row("Act_Ebd", "Escola Bíblica Dominical", "Movimentos", "215", K::Register).opens<TFrm_Ebd>().side(),
        Row("Act_GestCelula", "Gestão de Células", "Movimentos", "216", K::Register).opens<TFrm_GestCelula>().side(),
        Row("Act_Contatos", "Contatos", "Movimentos", "217", K::Register).opens<TFrm_Contatos>().side(),
        Row("Act_Agenda", "Agenda", "Movimentos", "218", K::Register).opens<TFrm_Agenda>().side(),
        Row("Act_Lembretes", "Lembretes", "Movimentos", "219", K::Register).opens<TFrm_Lembretes>().side(),
        // Finance (400–406).
        Row("Act_Dizimos", "Dizimos", "Financeiro", "400", K::Register).opens<TFrm_Dizimo>().side()
            .inMenu(M::LeftPane, "    &Dizimos"),
        Row("Act_Ofertas", "Ofertas", "Financeiro", "401", K::Register).opens<TFrm_Oferta>().side()
            .inMenu(M::LeftPane, "    &Ofertas"),
        Row("Act_Doacoes", "Doações", "Financeiro", "402", K::Register).opens<TFrm_Doacao>().side(),
        Row("Act_Arrecadcao", "Arrecadações", "Financeiro", "403", K::Register).opens<TFrm_Arrecadacao>().side(),
        Row("Act_CtsPagar", "Contas a Pagar", "Financeiro", "404", K::Register).opens<TFrm_CtsPagar>().side(),
        Row("Act_Gastos", "Gastos Diversos", "Financeiro", "405", K::Register).opens<TFrm_Gastos>().side(),
        Row("Act_Bancos", "Bancos, Contas", "Financeiro", "406", K::Register).opens<TFrm_ContasBancos>().side(),
        // Reports (300–311).
        Row("Act_RMembros", "Membros", "Relatórios", "300", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirRelMembros(a.owner); }).side(),
        Row("Act_RListAniver", "Aniversariantes", "Relatórios", "301", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirAniversariantes(a.owner); }).side(),
        Row("Act_RCultos", "Cultos", "Relatórios", "302", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirRelCultos(a.owner); }).side(),
        Row("Act_RCampha", "Campanhas", "Relatórios", "303", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirRelCampanhas(a.owner); }).side(),
        Row("Act_RRetiros", "Retiros", "Relatórios", "304", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirRelRetiros(a.owner); }).side(),
        Row("Act_RAcampto", "Acampamentos", "Relatórios", "305", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirRelAcampamentos(a.owner); }).side(),
        Row("Act_RDizimos", "Dizimos", "Relatórios", "306", K::Report).prints(printIncome<TDtm_Dizimos>).side(),
        Row("Act_ROfertas", "Ofertas", "Relatórios", "307", K::Report).prints(printIncome<TDtm_Ofertas>).side(),
        Row("Act_RDoacao", "Doações", "Relatórios", "308", K::Report).prints(printIncome<TDtm_Doacao>).side(),
        Row("Act_RArrecad", "Arrecadações", "Relatórios", "309", K::Report).prints(printIncome<TDtm_Arrecadacao>).side(),
        Row("Act_RGastos", "Gastos", "Relatórios", "310", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirRelGasto(a.owner); }).side(),
        Row("Act_RTitulo", "Contas a Pagar", "Relatórios", "311", K::Report)
            .prints([](const ScreenOpening &a) { ImprimirRelTitulos(a.owner); }).side(),
        // Charts for a chosen year (500–506).
        Row("Act_CresMembro", "Crescimento de Membros", "Gráficos", "500", K::Chart).opens<TFrm_GrafMembro>().side(),
        Row("Act_CresDizimistas", "Dizimos", "Gráficos", "501", K::Chart).opens<TFrm_GrafDizimo>().side(),
        Row("Act_CresOfertas", "Ofertas", "Gráficos", "502", K::Chart).opens<TFrm_GrafOferta>().side(),
        Row("Act_CresDoacao", "Doações", "Gráficos", "503", K::Chart).opens<TFrm_GrafDoacao>().side(),
        Row("Act_CresArrecdcao", "Arrecadações", "Gráficos", "504", K::Chart).opens<TFrm_GrafArrecadacao>().side(),
        Row("Act_CtsPag", "Contas a Pagar", "Gráficos", "505", K::Chart).opens<TFrm_GrafTitulo>().side(),
        Row("Act_GGastos", "Gastos", "Gráficos", "506", K::Chart).opens<TFrm_GrafGasto>().side(),
        // Forms and letters.
        Row("Act_CarteMembro", "Carteirinha de Membro", "Fichas e Cartas", "", K::Report).prints(printMemberCards).side(),
        Row("Act_FichaRetiro", "Ficha de Retiros", "Fichas e Cartas", "", K::Inert).side(),
        Row("Act_FichaAcamp", "Ficha de Acampamentos", "Fichas e Cartas", "", K::Inert).side(),
        Row("", "Ficha de Encontros", "Fichas e Cartas", "", K::Inert).side(),
        Row("Act_FichaTransf", "Ficha de Transferência", "Fichas e Cartas", "", K::Inert).side(),
        Row("Act_FichaEvento", "Ficha de Eventos", "Fichas e Cartas", "", K::Inert),
        // Tools, opened without a check.
        Row("Act_InfoSys", "Informações do Computador", "Utilitários", "", K::Tool).opens<TFrm_InfoSys>().side(),
        Row("Act_DataHora", "Data e Hora", "Utilitários", "", K::Tool).opens<TFrm_DtHora>().side(),
        Row("Act_Calculadora", "Calculadora", "Utilitários", "", K::Internal).side(),
        Row("Act_Biblia", "Bíblia", "Utilitários", "", K::Tool).opens<TFrm_Biblia>().side().inMenu(M::LeftPane, "    &Biblia"),
        Row("Act_Forca", "Jogo da Forca", "Utilitários", "", K::Tool).opens<TFrm_Jogo>().side(),
        Row("Act_Editor", "Editor de Texto Avançado", "Utilitários", "", K::Tool).opens<TFrm_Editor>().side(),
        Row("Act_Excel", "Visualizador de Excel", "Utilitários", "", K::Tool).opens<TFrm_Excel>().side(),
        Row("Act_Pdf", "Visualizador de PDF", "Utilitários", "", K::Tool).opens<TFrm_Pdf>().side(),
        Row("Act_SobreSis", "Sobre o Sistema", "Sistema", "", K::Tool).opens<TFrm_Sobre>(openAbout).side(),
        Row("Act_Ajuda", "Ajuda", "Sistema", "", K::Tool).opens<TFrm_ImagenAjuda>(openHelp).side()
            .inMenu(M::LeftPane, "    A&juda"),
        Row("Act_ContSuporte", "Contato, Suporte", "Sistema", "", K::Tool).opens<TFrm_Suporte>().side(),
        Row("Act_UsoVoz", "Uso de Voz", "Sistema", "", K::Tool).opens<TFrm_UsoVoz>().side(),
        // Settings and system (600–604). Both levels that let the settings screen open allow every change.
        Row("Act_Parametros", "Parâmetros", "Configurações", "600", K::Screen).opens<TFrm_Parametro>().side()
            .inMenu(M::LeftPane, "    &Parametros"),
        Row("Act_Usuarios", "Usuários", "Configurações", "601", K::Register).opens<TFrm_CadUsuario>(openUsers).side(),
        Row("", "Mov. Personalizados", "Configurações", "602", K::Inert).side(),
        Row("", "Rel. Personalizados", "Configurações", "603", K::Inert).side(),
        Row("Act_ManutBD", "Manutenção no Banco de Dados", "Sistema", "604", K::Screen).opens<TFrm_Script>(openScripts)
            .side(),
        // A restore replaces the church's data: both run under the maintenance right, at its full level only.
        Row("Act_CopiaSeg", "Copia de Segurança", "Sistema", "604", K::Screen)
            .opens<TFrm_BckRest>([](const ScreenOpening &a) { return openBackup(a, 0); }).side().onlyWithFullAccess(),
        Row("Act_RestCopiaSegu", "Restaurar Copia de Segurança", "Sistema", "604", K::Screen)
            .opens<TFrm_BckRest>([](const ScreenOpening &a) { return openBackup(a, 1); }).side().onlyWithFullAccess(),
        Row("Act_Sair", "Sair", "Sistema", "", K::Internal).side().withHint("Sair do Sistema"),
        // The right pane of the application menu; shortcuts take the check of the action they run.
        Row("Act_Expandir", "Expandir Menu Lateral", "Menu Lateral", "", K::Internal).inMenu(M::RightPane),
        Row("Act_Recolher", "Recolher Menu Lateral", "Menu Lateral", "", K::Internal).inMenu(M::RightPane),
        Row("Act_VisitaAtalho", "Visitas", "Atalhos", "", K::Shortcut).runsAction("Act_Visitas").inMenu(M::RightPane),
        Row("Act_ContatAtalhos", "Contatos", "Atalhos", "", K::Shortcut).runsAction("Act_Contatos").inMenu(M::RightPane),
        Row("Act_AgendaAtalho", "Agenda", "Atalhos", "", K::Shortcut).runsAction("Act_Agenda").inMenu(M::RightPane),
        Row("Act_LembAtalho", "Lembretes", "Atalhos", "", K::Shortcut).runsAction("Act_Lembretes").inMenu(M::RightPane),
        Row("Act_EditorAtalho", "Editor de Texto Avançado", "Atalhos", "", K::Shortcut).runsAction("Act_Editor")
            .inMenu(M::RightPane),
        Row("Act_DtHoraAtalho", "Data e Hora", "Atalhos", "", K::Shortcut).runsAction("Act_DataHora")
            .inMenu(M::RightPane),
        Row("Act_CalcAtalho", "Calculadora", "Atalhos", "", K::Shortcut).runsAction("Act_Calculadora")
            .inMenu(M::RightPane),
        Row("Act_JogoAtalho", "Jogo da Forca", "Atalhos", "", K::Shortcut).runsAction("Act_Forca").inMenu(M::RightPane),
        Row("Act_InfCompAtalho", "Informações do Computador", "Atalhos", "", K::Shortcut).runsAction("Act_InfoSys")
            .inMenu(M::RightPane),
        Row("Act_ContSupAtalho", "Contato, Suporte", "Atalhos", "", K::Shortcut).runsAction("Act_ContSuporte")
            .inMenu(M::RightPane),
        Row("Act_AjudaAtalho", "Ajuda", "Atalhos", "", K::Shortcut).runsAction("Act_Ajuda").inMenu(M::RightPane)
            .withHint("Ajuda do Sistema"),
        Row("Act_SairAtalho", "Sair", "Atalhos", "", K::Shortcut).runsAction("Act_Sair").inMenu(M::RightPane)
            .withHint("Sair do Sistema"),
        // Wallpaper: the submenu's own action closes the menu; the pictures are stored by their short name.
        Row("Act_PaParede", "Papel de Parede", "Papel de Parede", "", K::Internal),
        Row("Act_Salmo121", "Salmos 121: 1-2", "Papel de Parede", "", K::Internal).inMenu(M::Wallpaper, "&Salmos 121: 1-2"),
        Row("Act_Mateus4", "Mateus 4:19", "Papel de Parede", "", K::Internal).inMenu(M::Wallpaper, "&Mateus 4:19"),
        Row("Act_Leao", "Isaias 11:6 / Josué 1:9", "Papel de Parede", "", K::Internal)
            .inMenu(M::Wallpaper, "&Isaias 11:6 / Josué 1:9"),
        Row("Act_Joao8", "João 8:12", "Papel de Parede", "", K::Internal).inMenu(M::Wallpaper, "&João 8:12"),
        Row("Act_BuscaPap", "Procurar imagem do computador", "Papel de Parede", "", K::Internal)
            .inMenu(M::Wallpaper, "P&rocurar imagem do computador"),
        // Present in the action manager, bound to nothing.
        Row("Act_Tarefas", "Tarefas", "Movimentos", "", K::Inert),
        Row("Act_EncEvang", "Encontro de Evangelistas", "Movimentos", "", K::Inert),
        Row("Act_Reunioes", "Reuniões", "Movimentos", "", K::Inert),
        Row("Act_Eventos", "Eventos", "Movimentos", "", K::Inert),
        Row("Act_MisSaude", "Missão de Saude", "Movimentos", "", K::Inert),
        Row("Act_MisPaz", "Missão de Paz", "Movimentos", "", K::Inert),
        Row("Act_ObrasDiv", "Obras Diversas", "Movimentos", "", K::Inert),
        Row("Act_OutReceitas", "Outras Receitas", "Financeiro", "", K::Inert),
        Row("Act_Recibos", "Recibos", "Financeiro", "", K::Inert),
        Row("Act_Repasses", "Repasses", "Financeiro", "", K::Inert),
        Row("Act_Faturamento", "Faturamento", "Financeiro", "", K::Inert),
        Row("Act_FluxoCaixa", "Fluxo de Caixa", "Financeiro", "", K::Inert),
        Row("Act_SaldoCaixa", "Saldo de Caixa", "Financeiro", "", K::Inert),
        Row("Act_RAgenda", "Agenda", "Relatórios", "", K::Inert),
        Row("Act_REventos", "Eventos", "Relatórios", "", K::Inert),
        Row("Act_RFaturamento", "Faturamento", "Relatórios", "", K::Inert),
        Row("Act_GRepasses", "Repasses", "Gráficos", "", K::Inert),
        Row("Act_GFaturamento", "Faturamento", "Gráficos", "", K::Inert),
        Row("Act_NumBiblia", "Numeros Interessantes na Biblia", "Utilitários", "", K::Inert),
        Row("Act_Parabolas", "Parabolas de Jesus", "Utilitários", "", K::Inert),
        Row("Act_Milagres", "Milagres de Jesus", "Utilitários", "", K::Inert),
        Row("Act_Oracoes", "Orações de Jesus", "Utilitários", "", K::Inert),
        Row("Act_Religioes", "Religiões", "Utilitários", "", K::Inert),
    };
    // Row adds no fields, so copying each row into the list as a ScreenEntry keeps everything the
    // builders set.
    return QList<ScreenEntry>(std::begin(rows), std::end(rows));
}

} // namespace

const QList<ScreenEntry> &ScreenCatalog::entries()
{
    // A function-local static, built on the first call; the pointers find returns point into it
    // and stay valid for the rest of the run.
    static const QList<ScreenEntry> t = buildEntries();
    return t;
}

const ScreenEntry *ScreenCatalog::find(const QString &action)
{
    // An empty action never matches, though several rows have one; otherwise the first row with
    // that exact action is returned, by a linear scan.
    if (action.isEmpty())
        return nullptr;
    for (const ScreenEntry &e : entries())
        if (e.action == action)
            return &e;
    return nullptr;
}

const QList<SideBarGroup> &ScreenCatalog::sideBarGroups()
{
    // The first two groups carry the captions of the two Header rows, not their group Cadastros;
    // the second field is set only on Fichas e Cartas.
    static const QList<SideBarGroup> t = {
        {QStringLiteral("Membros")},     {QStringLiteral("Visualizador Rápido")},
        {QStringLiteral("Movimentos")},  {QStringLiteral("Financeiro")},
        {QStringLiteral("Relatórios")},  {QStringLiteral("Gráficos")},
        {QStringLiteral("Fichas e Cartas"), true},
        {QStringLiteral("Utilitários")}, {QStringLiteral("Configurações")},
        {QStringLiteral("Sistema")},
    };
    return t;
}

QList<DireitoTela> ScreenCatalog::rights()
{
    QList<DireitoTela> l;
    // codigos keeps the codes already listed, so each code yields one right, taken from its first
    // row; rows without a code give none.
    QSet<QString> codigos;
    for (const ScreenEntry &e : entries()) {
        if (e.accessCode.isEmpty() || codigos.contains(e.accessCode))
            continue;
        codigos.insert(e.accessCode);
        // Trimming drops the trailing tabs of the Acampamentos caption. The right's text is
        // rightText when set: code 200 is named Membros and described as Cadastro de Membros, and
        // code 604 comes from Act_ManutBD alone.
        const QString nome = e.caption.trimmed();
        l.append({e.accessCode, nome, e.rightText.isEmpty() ? nome : e.rightText});
    }
    return l;
}

void ScreenCatalog::registerScreens()
{
    // The help window gets screenPicture here; it looks factories up only when a picture is asked
    // for, so it relies on the registrations made just below.
    TFrm_ImagenAjuda::setRetrato(screenPicture);
    for (const ScreenEntry &e : entries()) {
        // Rows without an action register nothing; rows with neither a factory nor a report, the
        // inert, internal and shortcut ones, register nothing either.
        if (e.action.isEmpty())
            continue;
        if (e.open)
            ScreenRegistry::add(e.action, e.open);
        if (e.print)
            ScreenRegistry::addReport(e.action, e.print);
    }
    // A screen opened from another goes through the registry too, so a test's window stands in for it.
    AbreTela::instalar([](QWidget *owner, const QString &codigo, int acesso) -> QDialog * {
        // Only Register rows are searched, by access code, and the first with a registered factory
        // opens at the caller's level with year 0. Code 404 opens Act_CtsPagar; code 604 gives
        // null, since its rows are Screen rows.
        for (const ScreenEntry &e : entries())
            if (e.kind == ActionKind::Register && e.accessCode == codigo)
                if (const ScreenRegistry::Factory f = ScreenRegistry::factory(e.action))
                    return f(ScreenOpening{owner, acesso, 0});
        return nullptr;
    });
}
