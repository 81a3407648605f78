/*
 * Registers the screens and reports of the finance, member, ministry and help subsystems under
 * action names, then calls the user, system and settings registration functions. Each screen is a
 * factory that builds the window with the opening's owner and copies either the access level into
 * Acesso or the year into pAno, where that screen takes one. Reports construct their data module
 * or dataset on the stack and print it. The help window also gets a function that pictures a
 * screen offscreen for a named help subject.
 */
#include "app/Telas.h"

#include "core/RecordScreen.h"
#include "core/Unt__ImagenAjuda.h"
#include "core/Cls_Conexao.h"
#include "finance/Dtm_Receita.h"
#include "finance/Dtm_Gasto.h"
#include "finance/Dtm_Titulos.h"
#include "finance/Unt_ContasBancos.h"
#include "finance/Unt_CtsPagar.h"
#include "finance/Unt_Dizimo.h"
#include "finance/Unt_Doacao.h"
#include "finance/Unt_GrafFinancas.h"
#include "finance/Unt_GrafMembro.h"
#include "finance/Unt_Excel.h"
#include "finance/Unt_Gasto.h"
#include "finance/Unt_Oferta.h"
#include "finance/Unt_Pdf.h"
#include "login/RegistroTelas.h"
#include "login/TelasParametro.h"
#include "login/TelasSistema.h"
#include "login/Unt_CadUsuario.h"
#include "login/Unt_DtHora.h"
#include "login/Unt_InfoSys.h"
#include "platform/db/Dataset.h"
#include "members/Dtm_Relatorios.h"
#include "members/Unt_Contatos.h"
#include "members/Unt_Membros.h"
#include "ministries/Unt_Agenda.h"
#include "ministries/Unt_Biblia.h"
#include "ministries/Unt_Editor.h"
#include "ministries/Unt_Jogo.h"
#include "ministries/Unt_Lembretes.h"
#include "ministries/Unt_PedidoOra.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>

namespace {

// An income register opened with the access level the main window asked for, and its list report.
template <class Tela>
void registrarReceita(const char *acao)
{
    // The factory hands the new window to its caller, and Tela must have a writable Acesso member.
    RegistroTelas::registrar(QString::fromLatin1(acao), [](const AberturaTela &a) {
        auto *tela = new Tela(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
}
// Reports get no window: the data module lives on the stack only for the print call and is
// destroyed when the lambda returns.
template <class Modulo>
void registrarRelReceita(const char *acao)
{
    RegistroTelas::registrarRelatorio(QString::fromLatin1(acao), [](const AberturaTela &a) {
        Modulo modulo;
        ImprimirRelReceita(modulo, a.owner);
    });
}

// The help window's pictures: the screen of each subject drawn offscreen, read-only, on the page it explains.
QPixmap retratoDaTela(const QString &assunto)
{
    // Each subject names the action whose screen is pictured and, optionally, text that the wanted
    // page's tab caption contains; an empty page text leaves the screen on its opening page.
    struct Assunto { const char *nome, *acao, *pagina; };
    static const Assunto assuntos[] = {
        {"Funcao dos Botoes", "Act_Membros", ""}, {"Grade de Membros", "Act_Membros", ""},
        {"Aplicando Filtros", "Act_Membros", ""}, {"Foto Status", "Act_Membros", ""},
        {"Cartoes", "Act_Membros", ""},           {"Parametros", "Act_Parametros", ""},
        {"Usuarios", "Act_Usuarios", ""},         {"Contas a Pagar", "Act_CtsPagar", ""},
        {"Contas a Pagar Cubo", "Act_CtsPagar", "Cubo"},
    };
    // A subject not in the table, an action with no factory, or a factory that returns null all
    // yield a null pixmap.
    for (const Assunto &a : assuntos) {
        if (assunto != QLatin1String(a.nome))
            continue;
        const RegistroTelas::Fabrica fabrica = RegistroTelas::fabrica(QString::fromLatin1(a.acao));
        if (!fabrica)
            return {};
        AberturaTela abertura;
        abertura.Acesso = 1;
        // The unique_ptr deletes the window on every return path once the picture is taken.
        std::unique_ptr<QDialog> tela(fabrica(abertura));
        if (!tela)
            return {};
        // WA_DontShowOnScreen lets show() lay the window out without it ever appearing, and the
        // fixed resize gives every picture the same size.
        tela->setAttribute(Qt::WA_DontShowOnScreen);
        tela->resize(1100, 680);
        tela->show();
        // Only a RecordScreen has pages to pick from. Each tab whose caption contains the page
        // text is made current in turn, so with several matches the last one wins; for "Contas a
        // Pagar Cubo", a tab whose caption contains Cubo is chosen.
        if (auto *r = qobject_cast<RecordScreen *>(tela.get()); r && *a.pagina)
            for (int i = 0; i < r->pages()->count(); ++i)
                if (r->pages()->tabText(i).contains(QString::fromLatin1(a.pagina)))
                    r->pages()->setCurrentIndex(i);
        // Lets pending layout and paint events run, so that grab() captures the finished screen,
        // including the tab just chosen.
        QCoreApplication::processEvents();
        const QPixmap figura = tela->grab();
        // The pixmap already holds the picture, so closing here only sends the window its close
        // before the unique_ptr deletes it.
        tela->close();
        return figura;
    }
    return {};
}

} // namespace

void registrarTelas()
{
    // retratoDaTela looks the factory up only when a picture is asked for, so setting it before
    // the registrations below still lets it find them.
    TFrm_ImagenAjuda::setRetrato(retratoDaTela);
    RegistroTelas::registrar(QStringLiteral("Act_CresMembro"), [](const AberturaTela &a) {
        auto *tela = new TFrm_GrafMembro(a.owner);
        tela->pAno = a.pAno;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_Ajuda"), [](const AberturaTela &a) {
        // The help window takes the skin from RecordScreen's login at the moment it opens, so it
        // follows whatever the main window last passed to setLogin.
        const ScreenLogin &login = RecordScreen::login();
        return new TFrm_ImagenAjuda(login.Skin_Uso, login.UsaSkin, a.owner);
    });
    RegistroTelas::registrar(QStringLiteral("Act_Contatos"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Contatos(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_Membros"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Membros(a.owner);
        // Only the member screen in this file gets this extra step, and it runs before Acesso is
        // assigned.
        tela->FormCreate();
        tela->Acesso = a.Acesso;
        return tela;
    });
    // The date-and-time and system-information windows take neither a level nor a year.
    RegistroTelas::registrar(QStringLiteral("Act_DataHora"), [](const AberturaTela &a) { return new TFrm_DtHora(a.owner); });
    RegistroTelas::registrar(QStringLiteral("Act_InfoSys"), [](const AberturaTela &a) { return new TFrm_InfoSys(a.owner); });
    // Finance registers open with the access level the main window asked for.
    RegistroTelas::registrar(QStringLiteral("Act_Dizimos"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Dizimo(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_Ofertas"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Oferta(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_CtsPagar"), [](const AberturaTela &a) {
        auto *tela = new TFrm_CtsPagar(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    // Money charts: the year the main window asked.
    const auto grafico = [](const QString &acao, auto criar) {
        RegistroTelas::registrar(acao, [criar](const AberturaTela &a) {
            TFrm_Grafico *tela = criar(a.owner);
            tela->pAno = a.pAno;
            return tela;
        });
    };
    // Each creator states the TFrm_Grafico * return type, so the shared body sees one base type
    // whatever chart it builds.
    grafico(QStringLiteral("Act_CresDizimistas"), [](QWidget *o) -> TFrm_Grafico * { return new TFrm_GrafDizimo(o); });
    grafico(QStringLiteral("Act_CresOfertas"), [](QWidget *o) -> TFrm_Grafico * { return new TFrm_GrafOferta(o); });
    grafico(QStringLiteral("Act_CresDoacao"), [](QWidget *o) -> TFrm_Grafico * { return new TFrm_GrafDoacao(o); });
    grafico(QStringLiteral("Act_CresArrecdcao"), [](QWidget *o) -> TFrm_Grafico * { return new TFrm_GrafArrecadacao(o); });
    grafico(QStringLiteral("Act_CtsPag"), [](QWidget *o) -> TFrm_Grafico * { return new TFrm_GrafTitulo(o); });
    grafico(QStringLiteral("Act_GGastos"), [](QWidget *o) -> TFrm_Grafico * { return new TFrm_GrafGasto(o); });
    // Ministries: calendar, reminders and prayer requests open with the access level the main window asked for.
    RegistroTelas::registrar(QStringLiteral("Act_Agenda"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Agenda(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_Lembretes"), [](const AberturaTela &a) {
        auto *tela = new TFrm_Lembretes(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    RegistroTelas::registrar(QStringLiteral("Act_PediOracao"), [](const AberturaTela &a) {
        auto *tela = new TFrm_PedidoOra(a.owner);
        tela->Acesso = a.Acesso;
        return tela;
    });
    // TFrm_Excel and TFrm_Pdf open with neither a level nor a year.
    RegistroTelas::registrar(QStringLiteral("Act_Excel"), [](const AberturaTela &a) { return new TFrm_Excel(a.owner); });
    RegistroTelas::registrar(QStringLiteral("Act_Pdf"), [](const AberturaTela &a) { return new TFrm_Pdf(a.owner); });
    // Ministry tools: no access level.
    RegistroTelas::registrar(QStringLiteral("Act_Forca"), [](const AberturaTela &a) { return new TFrm_Jogo(a.owner); });
    RegistroTelas::registrar(QStringLiteral("Act_Editor"), [](const AberturaTela &a) { return new TFrm_Editor(a.owner); });
    RegistroTelas::registrar(QStringLiteral("Act_Biblia"), [](const AberturaTela &a) { return new TFrm_Biblia(a.owner); });

    // Reports print into the report preview and release what they made.
    RegistroTelas::registrarRelatorio(QStringLiteral("Act_RMembros"), [](const AberturaTela &a) { ImprimirRelMembros(a.owner); });
    RegistroTelas::registrarRelatorio(QStringLiteral("Act_RListAniver"),
                                      [](const AberturaTela &a) { ImprimirAniversariantes(a.owner); });
    RegistroTelas::registrarRelatorio(QStringLiteral("Act_CarteMembro"), [](const AberturaTela &a) {
        // The card prints the logged-in church's own row beside each member.
        const ScreenLogin &login = RecordScreen::login();
        // Without a configuration connection the card prints nothing, and the action ends with no
        // message.
        if (!login.Conexao || !login.Conexao->ConexaoCFG)
            return;
        // The church row is read from the configuration connection for the logged-in CDIGREJA,
        // into a dataset that lives on the stack.
        Dataset igreja(login.Conexao->ConexaoCFG);
        igreja.setSql(QStringLiteral("SELECT * FROM CADIGREJA WHERE CDIGREJA = :CDIGREJA"));
        igreja.setParam(QStringLiteral("CDIGREJA"), login.CDIGREJA);
        igreja.open();
        // The open dataset is passed by pointer, so it stays open until ImprimirCarteirinhas
        // returns and is closed only after that.
        ImprimirCarteirinhas(&igreja, a.owner);
        igreja.close();
    });
    RegistroTelas::registrarRelatorio(QStringLiteral("Act_RTitulo"), [](const AberturaTela &a) { ImprimirRelTitulos(a.owner); });
    // Tithes and offerings follow the same pattern as registrarRelReceita, written inline.
    RegistroTelas::registrarRelatorio(QStringLiteral("Act_RDizimos"), [](const AberturaTela &a) {
        TDtm_Dizimos modulo;
        ImprimirRelReceita(modulo, a.owner);
    });
    RegistroTelas::registrarRelatorio(QStringLiteral("Act_ROfertas"), [](const AberturaTela &a) {
        TDtm_Ofertas modulo;
        ImprimirRelReceita(modulo, a.owner);
    });

    // Fund-raising and donations.
    registrarReceita<TFrm_Arrecadacao>("Act_Arrecadcao");
    registrarReceita<TFrm_Doacao>("Act_Doacoes");
    registrarRelReceita<TDtm_Arrecadacao>("Act_RArrecad");
    registrarRelReceita<TDtm_Doacao>("Act_RDoacao");
    // Expenses, banks and accounts, and the full expense report.
    registrarReceita<TFrm_Gastos>("Act_Gastos");
    registrarReceita<TFrm_ContasBancos>("Act_Bancos");
    RegistroTelas::registrarRelatorio(QStringLiteral("Act_RGastos"), [](const AberturaTela &a) { ImprimirRelGasto(a.owner); });

    // The user, system and settings screens are registered by their own functions, after every
    // screen above.
    registrarCadUsuario();
    registrarTelasSistema();
    registrarTelasParametro();
}
