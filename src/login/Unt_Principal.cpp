/*
 * The main window and the dispatcher of every action. A fixed table describes each action by name,
 * caption, access code and kind. From it the window builds one QAction per entry, the shortcut
 * menu and the side bar, and every route ends in executar. executar checks access through
 * AcessarForm and opens the screen through the registry. At creation the window reads the user's
 * settings, fills the reminders text, and shows it on the first activation. encerrar releases the
 * voice, queries and help objects once, whether it is reached from closing or from the destructor.
 */
#include "login/Unt_Principal.h"

#include "core/ApeErro.h"
#include "core/Icones.h"
#include "core/Cls_Ajuda.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "login/PapelParede.h"
#include "login/RegistroTelas.h"
#include "login/Unt_Login.h"
#include "login/Unt_MsgInicio.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/ShellOpen.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set by the constructor; the destructor clears it only if it still points at this window.
TFrm_Principal *Frm_Principal = nullptr;

namespace {

// Carriage return used to separate lines in the reminders text.
const QChar CR(13);

// Turns the UTF-8 literals of this file, with their accents, into QString.
QString s(const char *texto) { return QString::fromUtf8(texto); }

// Only shortcuts pass executa, the name of the action they stand for; every other entry leaves it
// empty.
DescricaoAcao A(const char *nome, const char *caption, const char *categoria, const char *codigo, TipoAcao tipo,
                const char *executa = "")
{
    return {s(nome), s(caption), s(categoria), s(codigo), tipo, s(executa)};
}

// codigo is the access code checked by AcessarForm, and an empty code skips the check. tipo picks
// the path in executar: Cadastro passes the access level to the screen, Grafico asks for a year,
// Relatorio may run a registered report, Atalho forwards, and Nenhuma does nothing.
QList<DescricaoAcao> montarTabela()
{
    using T = TipoAcao;
    QList<DescricaoAcao> t = {
        // Register screens, opened with the access level.
        A("Act_Membros", "Membros", "Cadastros", "200", T::Cadastro),
        A("Act_Cultos", "Cultos", "Movimentos", "202", T::Cadastro),
        A("Act_Campanha", "Campanhas", "Movimentos", "203", T::Cadastro),
        A("Act_Pregacao", "Pregações", "Movimentos", "204", T::Cadastro),
        A("Act_Testmunho", "Testemunhos", "Movimentos", "205", T::Cadastro),
        A("Act_EncCasal", "Encontro de Casal", "Movimentos", "206", T::Cadastro),
        A("Act_EncJovem", "Encontro de Jovem", "Movimentos", "207", T::Cadastro),
        A("Act_Vigilias", "Vigílias", "Movimentos", "208", T::Cadastro),
        A("Act_Retiro", "Retiros", "Movimentos", "209", T::Cadastro),
        A("Act_Acampto", "Acampamentos\t\t\t", "Movimentos", "210", T::Cadastro),
        A("Act_Evangelismo", "Evangelismo", "Movimentos", "211", T::Cadastro),
        A("Act_Visitas", "Visitas", "Movimentos", "212", T::Cadastro),
        A("Act_PediOracao", "Pedidos de Orações", "Movimentos", "213", T::Cadastro),
        A("Act_MisSocial", "Missão Social", "Movimentos", "214", T::Cadastro),
        A("Act_Ebd", "Escola Bíblica Dominical", "Movimentos", "215", T::Cadastro),
        A("Act_GestCelula", "Gestão de Células", "Movimentos", "216", T::Cadastro),
        A("Act_Contatos", "Contatos", "Movimentos", "217", T::Cadastro),
        A("Act_Agenda", "Agenda", "Movimentos", "218", T::Cadastro),
        A("Act_Lembretes", "Lembretes", "Movimentos", "219", T::Cadastro),
        A("Act_Dizimos", "Dizimos", "Financeiro", "400", T::Cadastro),
        A("Act_Ofertas", "Ofertas", "Financeiro", "401", T::Cadastro),
        A("Act_Doacoes", "Doações", "Financeiro", "402", T::Cadastro),
        A("Act_Arrecadcao", "Arrecadações", "Financeiro", "403", T::Cadastro),
        A("Act_CtsPagar", "Contas a Pagar", "Financeiro", "404", T::Cadastro),
        A("Act_Gastos", "Gastos Diversos", "Financeiro", "405", T::Cadastro),
        A("Act_Bancos", "Bancos, Contas", "Financeiro", "406", T::Cadastro),
        A("Act_Usuarios", "Usuários", "Configurações", "601", T::Cadastro),
        // Screens opened after the check, without a level.
        A("Act_Visualizador", "Visualizador Rápido", "Cadastros", "201", T::Tela),
        A("Act_Parametros", "Parâmetros", "Configurações", "600", T::Tela),
        A("Act_ManutBD", "Manutenção no Banco de Dados", "Sistema", "604", T::Tela),
        // Charts, for a chosen year.
        A("Act_CresMembro", "Crescimento de Membros", "Gráficos", "500", T::Grafico),
        A("Act_CresDizimistas", "Dizimos", "Gráficos", "501", T::Grafico),
        A("Act_CresOfertas", "Ofertas", "Gráficos", "502", T::Grafico),
        A("Act_CresDoacao", "Doações", "Gráficos", "503", T::Grafico),
        A("Act_CresArrecdcao", "Arrecadações", "Gráficos", "504", T::Grafico),
        A("Act_CtsPag", "Contas a Pagar", "Gráficos", "505", T::Grafico),
        A("Act_GGastos", "Gastos", "Gráficos", "506", T::Grafico),
        // Reports.
        A("Act_RMembros", "Membros", "Relatórios", "300", T::Relatorio),
        A("Act_RListAniver", "Aniversariantes", "Relatórios", "301", T::Relatorio),
        A("Act_RCultos", "Cultos", "Relatórios", "302", T::Relatorio),
        A("Act_RCampha", "Campanhas", "Relatórios", "303", T::Relatorio),
        A("Act_RRetiros", "Retiros", "Relatórios", "304", T::Relatorio),
        A("Act_RAcampto", "Acampamentos", "Relatórios", "305", T::Relatorio),
        A("Act_RDizimos", "Dizimos", "Relatórios", "306", T::Relatorio),
        A("Act_ROfertas", "Ofertas", "Relatórios", "307", T::Relatorio),
        A("Act_RDoacao", "Doações", "Relatórios", "308", T::Relatorio),
        A("Act_RArrecad", "Arrecadações", "Relatórios", "309", T::Relatorio),
        A("Act_RGastos", "Gastos", "Relatórios", "310", T::Relatorio),
        A("Act_RTitulo", "Contas a Pagar", "Relatórios", "311", T::Relatorio),
        A("Act_CarteMembro", "Carteirinha de Membro", "Fichas e Cartas", "", T::Relatorio),
        // Tools, opened without a check.
        A("Act_Biblia", "Bíblia", "Utilitários", "", T::Ferramenta),
        A("Act_Forca", "Jogo da Forca", "Utilitários", "", T::Ferramenta),
        A("Act_Editor", "Editor de Texto Avançado", "Utilitários", "", T::Ferramenta),
        A("Act_Excel", "Visualizador de Excel", "Utilitários", "", T::Ferramenta),
        A("Act_Pdf", "Visualizador de PDF", "Utilitários", "", T::Ferramenta),
        A("Act_DataHora", "Data e Hora", "Utilitários", "", T::Ferramenta),
        A("Act_InfoSys", "Informações do Computador", "Utilitários", "", T::Ferramenta),
        A("Act_UsoVoz", "Uso de Voz", "Sistema", "", T::Ferramenta),
        A("Act_ContSuporte", "Contato, Suporte", "Sistema", "", T::Ferramenta),
        A("Act_SobreSis", "Sobre o Sistema", "Sistema", "", T::Ferramenta),
        A("Act_Ajuda", "Ajuda", "Sistema", "", T::Ferramenta),
        A("Act_Calculadora", "Calculadora", "Utilitários", "", T::Interna),
        A("Act_Expandir", "Expandir Menu Lateral", "Menu Lateral", "", T::Interna),
        A("Act_Recolher", "Recolher Menu Lateral", "Menu Lateral", "", T::Interna),
        A("Act_PaParede", "Papel de Parede", "Papel de Parede", "", T::Interna),
        A("Act_Salmo121", "Salmos 121: 1-2", "Papel de Parede", "", T::Interna),
        A("Act_Mateus4", "Mateus 4:19", "Papel de Parede", "", T::Interna),
        A("Act_Leao", "Isaias 11:6 / Josué 1:9", "Papel de Parede", "", T::Interna),
        A("Act_Joao8", "João 8:12", "Papel de Parede", "", T::Interna),
        A("Act_BuscaPap", "Procurar imagem do computador", "Papel de Parede", "", T::Interna),
        A("Act_CopiaSeg", "Copia de Segurança", "Sistema", "", T::Interna),
        A("Act_RestCopiaSegu", "Restaurar Copia de Segurança", "Sistema", "", T::Interna),
        A("Act_Sair", "Sair", "Sistema", "", T::Interna),
        // Shortcuts of the application menu: the other action's check applies.
        A("Act_VisitaAtalho", "Visitas", "Atalhos", "", T::Atalho, "Act_Visitas"),
        A("Act_ContatAtalhos", "Contatos", "Atalhos", "", T::Atalho, "Act_Contatos"),
        A("Act_AgendaAtalho", "Agenda", "Atalhos", "", T::Atalho, "Act_Agenda"),
        A("Act_LembAtalho", "Lembretes", "Atalhos", "", T::Atalho, "Act_Lembretes"),
        A("Act_EditorAtalho", "Editor de Texto Avançado", "Atalhos", "", T::Atalho, "Act_Editor"),
        A("Act_InfCompAtalho", "Informações do Computador", "Atalhos", "", T::Atalho, "Act_InfoSys"),
        A("Act_SairAtalho", "Sair", "Atalhos", "", T::Atalho, "Act_Sair"),
        A("Act_DtHoraAtalho", "Data e Hora", "Atalhos", "", T::Atalho, "Act_DataHora"),
        A("Act_CalcAtalho", "Calculadora", "Atalhos", "", T::Atalho, "Act_Calculadora"),
        A("Act_JogoAtalho", "Jogo da Forca", "Atalhos", "", T::Atalho, "Act_Forca"),
        A("Act_ContSupAtalho", "Contato, Suporte", "Atalhos", "", T::Atalho, "Act_ContSuporte"),
        A("Act_AjudaAtalho", "Ajuda", "Atalhos", "", T::Atalho, "Act_Ajuda"),
        // Present in the manager, bound to nothing.
        A("Act_Tarefas", "Tarefas", "Movimentos", "", T::Nenhuma),
        A("Act_EncEvang", "Encontro de Evangelistas", "Movimentos", "", T::Nenhuma),
        A("Act_Reunioes", "Reuniões", "Movimentos", "", T::Nenhuma),
        A("Act_Eventos", "Eventos", "Movimentos", "", T::Nenhuma),
        A("Act_MisSaude", "Missão de Saude", "Movimentos", "", T::Nenhuma),
        A("Act_MisPaz", "Missão de Paz", "Movimentos", "", T::Nenhuma),
        A("Act_ObrasDiv", "Obras Diversas", "Movimentos", "", T::Nenhuma),
        A("Act_OutReceitas", "Outras Receitas", "Financeiro", "", T::Nenhuma),
        A("Act_Recibos", "Recibos", "Financeiro", "", T::Nenhuma),
        A("Act_Repasses", "Repasses", "Financeiro", "", T::Nenhuma),
        A("Act_Faturamento", "Faturamento", "Financeiro", "", T::Nenhuma),
        A("Act_FluxoCaixa", "Fluxo de Caixa", "Financeiro", "", T::Nenhuma),
        A("Act_SaldoCaixa", "Saldo de Caixa", "Financeiro", "", T::Nenhuma),
        A("Act_RAgenda", "Agenda", "Relatórios", "", T::Nenhuma),
        A("Act_REventos", "Eventos", "Relatórios", "", T::Nenhuma),
        A("Act_RFaturamento", "Faturamento", "Relatórios", "", T::Nenhuma),
        A("Act_GRepasses", "Repasses", "Gráficos", "", T::Nenhuma),
        A("Act_GFaturamento", "Faturamento", "Gráficos", "", T::Nenhuma),
        A("Act_FichaRetiro", "Ficha de Retiros", "Fichas e Cartas", "", T::Nenhuma),
        A("Act_FichaAcamp", "Ficha de Acampamentos", "Fichas e Cartas", "", T::Nenhuma),
        A("Act_FichaEvento", "Ficha de Eventos", "Fichas e Cartas", "", T::Nenhuma),
        A("Act_FichaTransf", "Ficha de Transferência", "Fichas e Cartas", "", T::Nenhuma),
        A("Act_NumBiblia", "Numeros Interessantes na Biblia", "Utilitários", "", T::Nenhuma),
        A("Act_Parabolas", "Parabolas de Jesus", "Utilitários", "", T::Nenhuma),
        A("Act_Milagres", "Milagres de Jesus", "Utilitários", "", T::Nenhuma),
        A("Act_Oracoes", "Orações de Jesus", "Utilitários", "", T::Nenhuma),
        A("Act_Religioes", "Religiões", "Utilitários", "", T::Nenhuma),
    };
    return t;
}

// Side bar: group caption, items by action name; an item without an action is given as "=Caption".
struct GrupoBarra
{
    const char *caption;
    // An entry starting with "=" becomes a caption-only row with no action.
    QStringList itens;
    // Hides the whole group; "Fichas e Cartas" is the one that is hidden.
    bool oculto = false;
    const char *cabecalho = ""; // header-only groups run this action
};

// The side bar's order. Membros and Visualizador Rápido have no items, so clicking their header
// runs the action in cabecalho.
QList<GrupoBarra> gruposBarra()
{
    return {
        {"Membros", {}, false, "Act_Membros"},
        {"Visualizador Rápido", {}, false, "Act_Visualizador"},
        {"Movimentos",
         {"Act_Cultos", "Act_Campanha", "Act_Pregacao", "Act_Testmunho", "Act_EncCasal", "Act_EncJovem", "Act_Vigilias",
          "Act_Retiro", "Act_Acampto", "Act_Evangelismo", "Act_Visitas", "Act_PediOracao", "Act_MisSocial", "Act_Ebd",
          "Act_GestCelula", "Act_Contatos", "Act_Agenda", "Act_Lembretes"}},
        {"Financeiro",
         {"Act_Dizimos", "Act_Ofertas", "Act_Doacoes", "Act_Arrecadcao", "Act_CtsPagar", "Act_Gastos", "Act_Bancos"}},
        {"Relatórios",
         {"Act_RMembros", "Act_RListAniver", "Act_RCultos", "Act_RCampha", "Act_RRetiros", "Act_RAcampto", "Act_RDizimos",
          "Act_ROfertas", "Act_RDoacao", "Act_RArrecad", "Act_RGastos", "Act_RTitulo"}},
        {"Gráficos",
         {"Act_CresMembro", "Act_CresDizimistas", "Act_CresOfertas", "Act_CresDoacao", "Act_CresArrecdcao", "Act_CtsPag",
          "Act_GGastos"}},
        {"Fichas e Cartas",
         {"Act_CarteMembro", "Act_FichaRetiro", "Act_FichaAcamp", "=Ficha de Encontros", "Act_FichaTransf"},
         true},
        {"Utilitários",
         {"Act_InfoSys", "Act_DataHora", "Act_Calculadora", "Act_Biblia", "Act_Forca", "Act_Editor", "Act_Excel", "Act_Pdf"}},
        {"Configurações", {"Act_Parametros", "Act_Usuarios", "=Mov. Personalizados", "=Rel. Personalizados"}},
        {"Sistema",
         {"Act_SobreSis", "Act_Ajuda", "Act_ContSuporte", "Act_UsoVoz", "Act_ManutBD", "Act_CopiaSeg", "Act_RestCopiaSegu",
          "Act_Sair"}},
    };
}

// Item data role holding the action name on side bar items and headers.
const int PapelAcao = Qt::UserRole + 1;

// The wallpaper fills its area without being distorted: the picture is scaled to cover it and centred.
class Parede : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's own drawing. For example, a 1600×900 picture in an 800×600 area is scaled
    // to about 1067×600 and placed at x ≈ −133, so the sides are cropped instead of the picture
    // being stretched.
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap p = pixmap();
        // With no picture set, nothing is painted.
        if (p.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize alvo = p.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect area(QPoint((width() - alvo.width()) / 2, (height() - alvo.height()) / 2), alvo);
        painter.drawPixmap(area, p);
    }
};

} // namespace

// Built once on first call and kept for the run, so pointers handed out by descricao stay valid.
const QList<DescricaoAcao> &TFrm_Principal::acoes()
{
    static const QList<DescricaoAcao> t = montarTabela();
    return t;
}

// Linear search by action name; null for an unknown name.
const DescricaoAcao *TFrm_Principal::descricao(const QString &nome)
{
    for (const DescricaoAcao &d : acoes())
        if (d.nome == nome)
            return &d;
    return nullptr;
}

// The actions must exist before the menu and the side bar, which both look them up by name;
// FormCreate comes last because it needs the whole window.
TFrm_Principal::TFrm_Principal(TFrm_Login &login) : QMainWindow(nullptr), m_login(login)
{
    // Set first, so code running during creation already finds the window.
    Frm_Principal = this;
    setObjectName(QStringLiteral("Frm_Principal"));
    setWindowTitle(QStringLiteral(" .: Zambrelinora :.         Unidade:"));

    auto *ribbon = addToolBar(QStringLiteral("Rbn_Menu"));
    ribbon->setObjectName(QStringLiteral("Rbn_Menu"));
    ribbon->setMovable(false);
    Btn_Atalhos = new QToolButton(ribbon);
    Btn_Atalhos->setObjectName(QStringLiteral("Btn_Atalhos"));
    Btn_Atalhos->setText(QStringLiteral("Atalhos Rápidos"));
    Btn_Atalhos->setToolTip(QStringLiteral("Acesso Rápido"));
    // The button only opens the shortcut menu; it has no click action of its own.
    Btn_Atalhos->setPopupMode(QToolButton::InstantPopup);
    Btn_Atalhos->setIcon(Icones::icone(Btn_Atalhos->objectName()));
    Btn_Atalhos->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ribbon->addWidget(Btn_Atalhos);
    Lbl_Ribbon = new QLabel(ribbon);
    Lbl_Ribbon->setObjectName(QStringLiteral("Lbl_Ribbon"));
    ribbon->addWidget(Lbl_Ribbon);

    BarraLateral = new QTreeWidget(this);
    BarraLateral->setObjectName(QStringLiteral("BarraLateral"));
    BarraLateral->setHeaderHidden(true);
    BarraLateral->setFixedWidth(265);
    BarraLateral->setRootIsDecorated(false);
    BarraLateral->setIconSize(QSize(48, 48));

    auto *centro = new QWidget(this);
    auto *layout = new QHBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BarraLateral);
    Img_Parede = new Parede(centro);
    Img_Parede->setObjectName(QStringLiteral("Img_Parede"));
    // Ignored lets the window's size decide the picture's area, rather than the picture's size
    // deciding the window's.
    Img_Parede->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(Img_Parede, 1);
    setCentralWidget(centro);

    StsBar_Usuario = new QStatusBar(this);
    StsBar_Usuario->setObjectName(QStringLiteral("StsBar_Usuario"));
    Pnl_Usuario = new QLabel(StsBar_Usuario);
    Pnl_Usuario->setObjectName(QStringLiteral("Pnl_Usuario"));
    Pnl_Usuario->setFixedWidth(400);
    StsBar_Usuario->addWidget(Pnl_Usuario);
    setStatusBar(StsBar_Usuario);

    montarAcoes();
    montarMenu();
    montarBarraLateral();
    FormCreate();
}

TFrm_Principal::~TFrm_Principal()
{
    encerrar();
    if (Frm_Principal == this)
        Frm_Principal = nullptr;
}

void TFrm_Principal::setTextoUsuario(const QString &texto) { Pnl_Usuario->setText(texto); }
void TFrm_Principal::setCaptionRibbon(const QString &texto) { Lbl_Ribbon->setText(texto); }

// A path to an existing file is loaded from disk, and a file that fails to load leaves the current
// picture. Otherwise the text is taken as the name of a built-in picture; an unknown name or an
// empty text changes nothing.
void TFrm_Principal::setPapelParede(const QString &arquivo)
{
    QPixmap p;
    if (arquivo.isEmpty())
        return;
    if (QFileInfo(arquivo).isFile()) {
        if (p.load(arquivo))
            Img_Parede->setPixmap(p);
    } else if (PapelParede::embutido(arquivo)) {
        Img_Parede->setPixmap(PapelParede::imagem(arquivo));
    }
}

// Writes the built-in name under the same settings key that BuscaPapel fills with a full path;
// setPapelParede accepts either form.
void TFrm_Principal::escolherPapel(const QString &nome)
{
    IniFile ArqIni(Paths::settingsFile());
    ArqIni.writeString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede"), nome);
    Img_Parede->setPixmap(PapelParede::imagem(nome));
}

void TFrm_Principal::BuscaPapel()
{
    const QString arquivo = DialogLayer::instance().openFileName(
        QStringLiteral("Localizar Papel de Parede"), QString(),
        QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif);;Todos os arquivos (*)"));
    if (arquivo.isEmpty())
        return;
    // The path is stored absolute so it still resolves when the working folder changes.
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    IniFile ArqIni(Paths::settingsFile());
    ArqIni.writeString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede"), caminho);
    PapelP = caminho;
    QPixmap p;
    // Only a file that exists and loads replaces the picture; the setting is written even when it
    // does not.
    if (QFileInfo::exists(caminho) && p.load(caminho))
        Img_Parede->setPixmap(p);
}

void TFrm_Principal::mostrarAjudaFixa(int Identificador)
{
    // A new object each time: the pop-up of an earlier backup keeps its own until it goes.
    AjudaCopia = std::make_unique<TAjuda>();
    AjudaCopia->setOuvirDados([this](QObject *sender, AlertWindow *alerta, int botao) { OuvirDados(sender, alerta, botao); });
    AjudaCopia->executar(Identificador);
}

// ---------------------------------------------------------------------------------------------------------------
// Creation

void TFrm_Principal::FormCreate()
{
    // Folders and queries come first, because the statements below run on the queries CriaQry
    // makes.
    criarPastas();
    CriaQry();
    recolherTudo();
    setWindowState(windowState() | Qt::WindowMaximized);
    // A failing statement skips the remaining steps; the window opens all the same.
    try {
        // CriaQry may have left the queries null after a connection problem, so each use checks
        // first.
        if (v_Qry_Parametro) {
            v_Qry_Parametro->close();
            v_Qry_Parametro->setSql(QStringLiteral("SELECT EXBVERINI, VOZUSAR, SKIN, USARSKIN FROM CADPARAMETRO"));
            v_Qry_Parametro->addSql(QStringLiteral("WHERE CDUSUARIO = :CDUSUARIO"));
            v_Qry_Parametro->setParam(QStringLiteral("CDUSUARIO"), m_login.CodUsuario);
            v_Qry_Parametro->open();
        }
        // Gives an empty text when the query is missing or the user has no settings row, so every
        // setting falls back to its default.
        const auto valor = [this](const char *campo) {
            return v_Qry_Parametro && !v_Qry_Parametro->isEmpty()
                       ? v_Qry_Parametro->fieldByName(QString::fromLatin1(campo)).asString()
                       : QString();
        };
        const QString vozUsar = valor("VOZUSAR").trimmed();
        // An empty or non-numeric VOZUSAR gives voice 0.
        Voz = std::make_unique<TVoz>(vozUsar.isEmpty() ? 0 : vozUsar.toInt());
        if (valor("EXBVERINI") == QLatin1String("S"))
            TFrm_MsgInicio::Exibir(m_login.Conexao, m_login.CodUsuario, this);
        // The skin name is replaced only when set, and USARSKIN can turn skins on but never off.
        if (!valor("SKIN").isEmpty())
            m_login.Skin_Uso = valor("SKIN");
        if (valor("USARSKIN") == QLatin1String("S"))
            m_login.UsaSkin = QStringLiteral("S");
        // Screens opened from here on read the skin this window settled.
        RecordScreen::setLogin({m_login.Conexao, m_login.CodUsuario, m_login.CDIGREJA, m_login.Skin_Uso, m_login.UsaSkin});

        // aviso needs Ajuda, so it is created before the reminders run.
        CriaAjuda();
        if (v_Qry_AvSis) {
            v_Qry_AvSis->close();
            v_Qry_AvSis->setSql(QStringLiteral(
                "SELECT AVANIMEMBRO, AVAGENDA, AVREUNIOES, AVEVENTOS, AVENCCASAL, AVENCJOVEM, AVENCEVANG, "
                "AVVIGILIAS, AVRETIRO, AVACAMPTO, AVVISITAS, AVTAREFAS FROM PARAMAVISOS"));
            v_Qry_AvSis->addSql(QStringLiteral("WHERE CDUSUARIO = :CDUSUARIO"));
            v_Qry_AvSis->setParam(QStringLiteral("CDUSUARIO"), m_login.CodUsuario);
            v_Qry_AvSis->open();
        }
        // The three reminders run in this order, and their lines are appended to the help text in
        // the same order.
        AvAniMembro();
        AvAgenda();
        AvEncCasal();
        // Hints take the skin only when one is named and its use is on.
        if (!m_login.Skin_Uso.isEmpty() && m_login.UsaSkin == QLatin1String("S"))
            AplicaSkinDicas(m_login.Skin_Uso, m_login.UsaSkin);
    } catch (const std::exception &e) {
        // Any failure in the steps above is reported, and the rest of creation continues after the
        // try block.
        ApeErro::ApeErroException(e);
    }
    // If creation failed before the voice was made, a default voice (0) is created so later calls
    // find one.
    if (!Voz)
        Voz = std::make_unique<TVoz>(0);
    // Likewise the help object, which FormActivate and OuvirDados use.
    if (!Ajuda)
        CriaAjuda();
}

// Makes Fotos and Videos next to the database file. mkpath also succeeds when a folder already
// exists, so only a real failure warns.
void TFrm_Principal::criarPastas()
{
    if (!m_login.Conexao || !m_login.Conexao->Conexao)
        return;
    const QString pasta = QFileInfo(m_login.Conexao->Conexao->database()).absolutePath();
    for (const char *nome : {"Fotos", "Videos"}) {
        const QString caminho = QDir(pasta).filePath(QString::fromLatin1(nome));
        if (!QDir().mkpath(caminho))
            Dialogs::error(QStringLiteral(" Atenção, Contate o Suporte"),
                           QStringLiteral("Erro em Criar a pasta %1, Contate o Suporte").arg(QString::fromLatin1(nome)));
    }
}

// The parameter and reminder queries run on the church connection, the access check on the
// configuration connection. If any connection is missing, none of the queries is made and the user
// is warned.
void TFrm_Principal::CriaQry()
{
    try {
        if (!m_login.Conexao || !m_login.Conexao->Conexao || !m_login.Conexao->ConexaoCFG)
            throw Error(QStringLiteral("Sem conexão"));
        v_Qry_Parametro = std::make_unique<Dataset>(m_login.Conexao->Conexao);
        v_Qry_AvSis = std::make_unique<Dataset>(m_login.Conexao->Conexao);
        v_Qry_VerForm = std::make_unique<Dataset>(m_login.Conexao->ConexaoCFG);
    } catch (const std::exception &) {
        Dialogs::warning(QStringLiteral(" Atenção"), QStringLiteral("Erro em Criar as QRYS, Contate o Suporte !!!"));
    }
}

void TFrm_Principal::DestroiQry()
{
    try {
        // Closes each query that exists and then frees it; v_Qry_Aviso is normally already freed
        // by aviso.
        for (auto *q : {&v_Qry_Parametro, &v_Qry_VerForm, &v_Qry_AvSis, &v_Qry_Aviso}) {
            if (*q)
                (*q)->close();
            q->reset();
        }
    } catch (const std::exception &) {
        Dialogs::warning(QStringLiteral(" Atenção"), QStringLiteral("Erro em Destruir as QRYS, Contate o Suporte !!!"));
    }
}

void TFrm_Principal::CriaAjuda()
{
    // Replaces any earlier reminders object.
    Ajuda = std::make_unique<TAjuda>();
    Ajuda->setOuvirDados([this](QObject *sender, AlertWindow *alerta, int botao) { OuvirDados(sender, alerta, botao); });
    Ajuda->setTituloAjuda(QStringLiteral("Avisos do Sistema"));
}

void TFrm_Principal::DestroiAjuda()
{
    Ajuda.reset();
    AjudaCopia.reset();
}

void TFrm_Principal::OuvirDados(QObject *, AlertWindow *AAlertWindow, int)
{
    // The pop-up read is the one whose button was pressed: the reminders or a backup help.
    if (!Voz)
        return;
    // The callback passes the pressed pop-up; without one, the reminders object's own title and
    // text are read.
    if (AAlertWindow) {
        Voz->Falar(AAlertWindow->caption());
        Voz->Falar(AAlertWindow->text());
    } else if (Ajuda) {
        Voz->Falar(Ajuda->TituloAjuda());
        Voz->Falar(Ajuda->TextoAjuda());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reminders

bool TFrm_Principal::podeAbrir(const QString &acao)
{
    // Unlike verificarAcesso, this shows no message. Levels 0 and 1 allow; any other level, an
    // unknown action or a missing query denies.
    const DescricaoAcao *d = descricao(acao);
    if (!d || !v_Qry_VerForm)
        return false;
    try {
        const int nivel = AcessarForm(v_Qry_VerForm.get(), m_login.CodUsuario, d->codigo);
        return nivel == 0 || nivel == 1;
    } catch (const Error &) {
        return false; // a level that is not a number opens nothing either
    }
}

void TFrm_Principal::aviso(const QString &coluna, const QString &acao, const QString &sql, const QStringList &titulos,
                           const std::function<QString(Dataset &)> &linha)
{
    // Does nothing without settings for the user, a reminders object or a connection.
    if (!v_Qry_AvSis || v_Qry_AvSis->isEmpty() || !Ajuda || !m_login.Conexao)
        return;
    // The column holds digits for the intervals chosen, '0' to '3' for 15, 7, 3 and 0 days. "13"
    // means a week ahead and today.
    const QString lista = v_Qry_AvSis->fieldByName(coluna).asString();
    if (lista.isEmpty())
        return;
    // Names and descriptions reach only a user who may open the screen they come from.
    if (!podeAbrir(acao))
        return;
    // Index i matches the digit and the i-th title.
    static const int dias[] = {15, 7, 3, 0};
    for (int i = 0; i < 4; ++i) {
        if (!lista.contains(QChar(u'0' + i)))
            continue;
        // Month and day only: a row of any year matches; a 29 February matches only a 29 February.
        const QDate alvo = Clock::today().addDays(dias[i]);
        // Closes and frees the per-interval query however the iteration ends: after a continue,
        // after the last row, or when the statement throws.
        struct Liberar
        {
            std::unique_ptr<Dataset> &q;
            ~Liberar()
            {
                if (q)
                    q->close();
                q.reset();
            }
        } liberar{v_Qry_Aviso};
        // A fresh query for each interval, on the church connection.
        v_Qry_Aviso = std::make_unique<Dataset>(m_login.Conexao->Conexao);
        v_Qry_Aviso->setSql(sql);
        v_Qry_Aviso->setParam(QStringLiteral("MES"), alvo.month());
        v_Qry_Aviso->setParam(QStringLiteral("DIA"), alvo.day());
        v_Qry_Aviso->open();
        if (v_Qry_Aviso->isEmpty())
            continue;
        // Makes FormActivate show the pop-up.
        TemAviso = true;
        // Appends a line break, the interval's title and a line break, then one entry per row;
        // titulos must have four entries.
        QString texto = Ajuda->TextoAjuda() + CR + titulos[i] + CR;
        for (v_Qry_Aviso->first(); !v_Qry_Aviso->eof(); v_Qry_Aviso->next())
            texto += linha(*v_Qry_Aviso) + CR;
        Ajuda->setTextoAjuda(texto);
    }
}

namespace {
// Uses the column twice. condicao("DTINICIO") gives " WHERE EXTRACT(MONTH FROM DTINICIO) = :MES
// AND EXTRACT(DAY FROM DTINICIO) = :DIA".
QString condicao(const char *campo)
{
    return QStringLiteral(" WHERE EXTRACT(MONTH FROM %1) = :MES AND EXTRACT(DAY FROM %1) = :DIA")
        .arg(QString::fromLatin1(campo));
}
} // namespace

// Birthdays are listed only for users who may open the members screen.
void TFrm_Principal::AvAniMembro()
{
    aviso(QStringLiteral("AVANIMEMBRO"), QStringLiteral("Act_Membros"),
          QStringLiteral("SELECT CDMEMBRO || ' - ' || FSMEMBRO AS MEMBRO FROM CADMEMBRO") + condicao("DT_NASCIMENTO"),
          {s("O(s) Membro(s) Faz(em) Aniversário a 15 dias."), s("O(s) Membro(s) Faz(em) Aniversário a uma semana."),
           s("O(s) Membro(s) Faz(em) Aniversário a 3 Dias."), s("O(s) Membro(s) Faz(em) Aniversario Hoje.")},
          [](Dataset &q) { return q.fieldByName(QStringLiteral("MEMBRO")).asString(); });
}

void TFrm_Principal::AvAgenda()
{
    aviso(QStringLiteral("AVAGENDA"), QStringLiteral("Act_Agenda"),
          QStringLiteral("SELECT CDAGENDA || ' - ' || AGENDAMENTO AS AGENDAMENTO, DESC_AGENDA FROM AGENDA") +
              condicao("DTINICIO"),
          {s("O(s) Agendamento(s) Ocorre(m) a 15 dias."), s("O(s) Agendamento(s) Ocorre(m)o a uma semana."),
           s("O(s) Agendamento(s) Ocorre(m) a 3 Dias."), s("O(s) Agendamento(s) Ocorre(m) Hoje.")},
          [](Dataset &q) {
              // Each appointment takes two lines: code and name, then its description.
              return q.fieldByName(QStringLiteral("AGENDAMENTO")).asString() + CR +
                     q.fieldByName(QStringLiteral("DESC_AGENDA")).asString();
          });
}

void TFrm_Principal::AvEncCasal()
{
    // Couples' encounters by their start date, for users who may open that screen.
    aviso(QStringLiteral("AVENCCASAL"), QStringLiteral("Act_EncCasal"),
          QStringLiteral("SELECT CDENCCASAL || ' - ' || ENCONTRO AS CASAL FROM ENCCASAL") + condicao("DATA_INI"),
          {s("O Encontro de Casal Acontecera em 15 dias."), s("O Encontro de Casal Acontecera a uma semana."),
           s("O Encontro de Casal Acontecera a 3 Dias."), s("O Encontro de Casal Acontecera Hoje.")},
          [](Dataset &q) { return q.fieldByName(QStringLiteral("CASAL")).asString(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Activation, keys, shutdown

bool TFrm_Principal::event(QEvent *e)
{
    // The base handles the event first; the reminders then run on window activation.
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return r;
}

void TFrm_Principal::FormActivate()
{
    // The pop-up is shown at most once, on the first activation.
    if (JaAvisou)
        return;
    JaAvisou = true;
    if (TemAviso && Ajuda) {
        if (Voz)
            Voz->Falar(QStringLiteral("Tem Avisos do Sistema"));
        Ajuda->setTituloAjuda(QStringLiteral("Avisos do Sistema"));
        Ajuda->executar(0);
    }
}

void TFrm_Principal::keyPressEvent(QKeyEvent *e)
{
    // An Alt+F4 key press is accepted and not passed on to the base.
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::AltModifier) {
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TFrm_Principal::closeEvent(QCloseEvent *e)
{
    // No confirmation: the login window ends the run when this window goes (it made it delete-on-close).
    encerrar();
    // The close is always accepted once encerrar has run.
    e->accept();
}

void TFrm_Principal::encerrar()
{
    // Runs once, whether reached from closeEvent or from the destructor.
    if (m_encerrado)
        return;
    m_encerrado = true;
    // The voice is told to stop before its object is freed.
    if (Voz)
        Voz->Destruir();
    Voz.reset();
    DestroiQry();
    DestroiAjuda();
}

// ---------------------------------------------------------------------------------------------------------------
// Actions, menu, side bar

void TFrm_Principal::montarAcoes()
{
    // Every table entry gets an action with its icon; the name is captured by value, so a trigger
    // calls executar with that entry's name.
    for (const DescricaoAcao &d : acoes()) {
        auto *a = new QAction(Icones::icone(d.nome), d.caption, this);
        a->setObjectName(d.nome);
        if (d.nome == QLatin1String("Act_Sair"))
            a->setToolTip(QStringLiteral("Sair do Sistema"));
        const QString nome = d.nome;
        connect(a, &QAction::triggered, this, [this, nome] { executar(nome); });
        m_acoes.insert(d.nome, a);
    }
}

void TFrm_Principal::montarMenu()
{
    // The application menu: the left pane's entries, then the right pane's shortcuts.
    Mnu_Aplicacao = new QMenu(Btn_Atalhos);
    Mnu_Aplicacao->setObjectName(QStringLiteral("Mnu_Aplicacao"));
    const struct { const char *caption; const char *acao; } esquerdo[] = {
        {"    &Membros", "Act_Membros"},       {"    &Cultos", "Act_Cultos"},   {"    C&ampanhas", "Act_Campanha"},
        {"    &Evangelismo", "Act_Evangelismo"}, {"    &Dizimos", "Act_Dizimos"}, {"    &Ofertas", "Act_Ofertas"},
        {"    &Biblia", "Act_Biblia"},         {"    A&juda", "Act_Ajuda"},     {"    &Parametros", "Act_Parametros"},
    };
    for (const auto &e : esquerdo) {
        // Every name in these lists is in the action table, so the lookup finds the action. Each
        // menu item forwards its trigger to that action, so the menu shares executar's checks.
        QAction *origem = m_acoes.value(QString::fromLatin1(e.acao));
        auto *item = Mnu_Aplicacao->addAction(origem->icon(), s(e.caption));
        item->setObjectName(QStringLiteral("Itm_") + origem->objectName());
        connect(item, &QAction::triggered, origem, &QAction::trigger);
        PainelEsquerdo.append(item);
    }
    Mnu_PapelParede = Mnu_Aplicacao->addMenu(Icones::icone(QStringLiteral("Act_PaParede")), QStringLiteral("    Pape&l de Parede"));
    Mnu_PapelParede->setObjectName(QStringLiteral("Mnu_PapelParede"));
    PainelEsquerdo.append(Mnu_PapelParede->menuAction());
    const struct { const char *caption; const char *acao; } papeis[] = {
        {"&Salmos 121: 1-2", "Act_Salmo121"}, {"&Mateus 4:19", "Act_Mateus4"}, {"&Isaias 11:6 / Josué 1:9", "Act_Leao"},
        {"&João 8:12", "Act_Joao8"},         {"P&rocurar imagem do computador", "Act_BuscaPap"},
    };
    for (const auto &p : papeis) {
        QAction *origem = m_acoes.value(QString::fromLatin1(p.acao));
        auto *item = Mnu_PapelParede->addAction(origem->icon(), s(p.caption));
        item->setObjectName(QStringLiteral("Itm_") + origem->objectName());
        connect(item, &QAction::triggered, origem, &QAction::trigger);
    }
    Mnu_Aplicacao->addSeparator();
    // Tooltips are set here because the table holds none; Mnu_Aplicacao shows them through
    // setToolTipsVisible.
    m_acoes.value(QStringLiteral("Act_AjudaAtalho"))->setToolTip(QStringLiteral("Ajuda do Sistema"));
    m_acoes.value(QStringLiteral("Act_SairAtalho"))->setToolTip(QStringLiteral("Sair do Sistema"));
    // The right pane uses the actions themselves, not copies.
    for (const char *nome : {"Act_Expandir", "Act_Recolher", "Act_VisitaAtalho", "Act_ContatAtalhos", "Act_AgendaAtalho",
                             "Act_LembAtalho", "Act_EditorAtalho", "Act_DtHoraAtalho", "Act_CalcAtalho", "Act_JogoAtalho",
                             "Act_InfCompAtalho", "Act_ContSupAtalho", "Act_AjudaAtalho", "Act_SairAtalho"}) {
        QAction *a = m_acoes.value(QString::fromLatin1(nome));
        Mnu_Aplicacao->addAction(a);
        PainelDireito.append(a);
    }
    Mnu_Aplicacao->setToolTipsVisible(true);
    Btn_Atalhos->setMenu(Mnu_Aplicacao);
}

void TFrm_Principal::montarBarraLateral()
{
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setBold(true);
    for (const GrupoBarra &g : gruposBarra()) {
        auto *grupo = new QTreeWidgetItem(BarraLateral, {s(g.caption)});
        grupo->setFont(0, fonte);
        // Groups with items store an empty action name, so clicking their header never runs an
        // action.
        grupo->setData(0, PapelAcao, s(g.cabecalho));
        grupo->setHidden(g.oculto);
        if (g.itens.isEmpty())
            grupo->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        for (const QString &nome : g.itens) {
            auto *item = new QTreeWidgetItem(grupo);
            // Caption-only rows store no action name, so clicking them does nothing.
            if (nome.startsWith(u'=')) {
                item->setText(0, nome.mid(1));
                continue;
            }
            QAction *a = m_acoes.value(nome);
            Q_ASSERT(a);
            item->setText(0, a->text().trimmed()); // the camps caption ends in tabs that a tree would draw
            item->setIcon(0, a->icon());
            item->setToolTip(0, a->toolTip().isEmpty() ? a->text() : a->toolTip());
            item->setData(0, PapelAcao, nome);
            // Backup items are hidden and also disabled, and BarraLateralClick does not run a
            // disabled item.
            if (nome == QLatin1String("Act_CopiaSeg") || nome == QLatin1String("Act_RestCopiaSegu")) {
                item->setHidden(true);
                item->setDisabled(true);
            }
        }
        m_grupos.append(grupo);
    }
    connect(BarraLateral, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { BarraLateralClick(item); });
    // Group headers turn red while the mouse is on them or presses them.
    BarraLateral->setMouseTracking(true);
    BarraLateral->viewport()->installEventFilter(this);
    connect(BarraLateral, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *item) { realcarGrupo(item); });
    connect(BarraLateral, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *item) { realcarGrupo(item); });
}

// Only the group under the mouse turns red. A child item or null matches no group, so every header
// returns to its normal colour.
void TFrm_Principal::realcarGrupo(QTreeWidgetItem *item)
{
    for (QTreeWidgetItem *g : std::as_const(m_grupos))
        g->setForeground(0, g == item ? QBrush(Qt::red) : QBrush());
}

bool TFrm_Principal::eventFilter(QObject *watched, QEvent *e)
{
    // Leaving the tree's viewport clears the highlight that itemEntered set.
    if (BarraLateral && watched == BarraLateral->viewport() && e->type() == QEvent::Leave)
        realcarGrupo(nullptr);
    return QMainWindow::eventFilter(watched, e);
}

void TFrm_Principal::BarraLateralClick(QTreeWidgetItem *item)
{
    BarraLateral->setFocus();
    BarraLateral->scrollToItem(item, QAbstractItemView::EnsureVisible);
    // A group header opens or closes its group; the header-only groups run their action instead.
    if (!item->parent() && item->childCount() > 0) {
        item->setExpanded(!item->isExpanded());
        return;
    }
    const QString nome = item->data(0, PapelAcao).toString();
    if (!nome.isEmpty() && !item->isDisabled())
        executar(nome);
}

void TFrm_Principal::expandirTudo()
{
    // Groups without children stay collapsed.
    for (QTreeWidgetItem *g : m_grupos)
        g->setExpanded(g->childCount() > 0);
}

void TFrm_Principal::recolherTudo()
{
    for (QTreeWidgetItem *g : m_grupos)
        g->setExpanded(false);
}

bool TFrm_Principal::verificarAcesso(const DescricaoAcao &d, int &nivel)
{
    nivel = 0;
    // An empty code skips the check and opens with level 0.
    if (d.codigo.isEmpty())
        return true;
    if (!v_Qry_VerForm)
        return false;
    nivel = AcessarForm(v_Qry_VerForm.get(), m_login.CodUsuario, d.codigo);
    // Level 2 means access is suspended and gets a message; 0 and 1 allow; any other level denies
    // without a message.
    if (nivel == 2)
        Dialogs::information(QStringLiteral("Contate o Administrador"),
                             QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador"));
    return nivel == 0 || nivel == 1;
}

void TFrm_Principal::abrirTela(const DescricaoAcao &d, int nivel)
{
    AberturaTela abertura;
    abertura.owner = this;
    // Only register screens receive the access level; every other screen gets 0.
    abertura.Acesso = d.tipo == TipoAcao::Cadastro ? nivel : 0;
    if (d.tipo == TipoAcao::Relatorio) {
        // A registered report function runs in place of a screen; if none is registered, the
        // action falls through to the screen factory.
        if (const RegistroTelas::Relatorio relatorio = RegistroTelas::relatorio(d.nome)) {
            relatorio(abertura);
            return;
        }
    }
    const RegistroTelas::Fabrica fabrica = RegistroTelas::fabrica(d.nome);
    if (!fabrica) {
        Dialogs::information(QStringLiteral("Zambrelinora"), QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        return;
    }
    // A chart first asks for its year into pAno; cancelling opens nothing.
    if (d.tipo == TipoAcao::Grafico && !PerguntaAnoGrafico(abertura.pAno))
        return;
    // The dialog is owned here and deleted when exec returns.
    std::unique_ptr<QDialog> tela(fabrica(abertura));
    if (tela) {
        Icones::aplicar(tela.get());
        DialogLayer::instance().exec(tela.get());
    }
}

void TFrm_Principal::executar(const QString &nome)
{
    const DescricaoAcao *d = descricao(nome);
    if (!d)
        return;
    try {
        switch (d->tipo) {
        case TipoAcao::Atalho:
            // Forwards to the target action, so the target's check applies; no shortcut targets
            // another shortcut, so this goes one level deep.
            executar(d->executa);
            return;
        case TipoAcao::Nenhuma:
            return;
        case TipoAcao::Interna:
            if (nome == QLatin1String("Act_Sair")) {
                close();
            } else if (nome == QLatin1String("Act_Expandir")) {
                expandirTudo();
            } else if (nome == QLatin1String("Act_Recolher")) {
                recolherTudo();
            } else if (nome == QLatin1String("Act_PaParede")) {
                // This entry only opens the wallpaper submenu; choosing a picture there runs
                // another action.
                if (Btn_Atalhos->menu())
                    Btn_Atalhos->menu()->close();
            } else if (nome == QLatin1String("Act_Salmo121")) {
                escolherPapel(QStringLiteral("Salmos"));
            } else if (nome == QLatin1String("Act_Mateus4")) {
                escolherPapel(QStringLiteral("Mateus"));
            } else if (nome == QLatin1String("Act_Leao")) {
                escolherPapel(QStringLiteral("Leao"));
            } else if (nome == QLatin1String("Act_Joao8")) {
                escolherPapel(QStringLiteral("Joao"));
            } else if (nome == QLatin1String("Act_BuscaPap")) {
                BuscaPapel();
            } else if (nome == QLatin1String("Act_Calculadora")) {
                bool iniciada = false;
                // Tries the programs in this order; the first that starts ends the loop.
                for (const char *programa : {"gnome-calculator", "kcalc", "mate-calc", "qalculate-gtk", "galculator", "xcalc"})
                    if ((iniciada = ShellOpen::startProgram(QString::fromLatin1(programa))))
                        break;
                if (!iniciada)
                    Dialogs::information(QStringLiteral(" Atenção"),
                                         QStringLiteral("Nenhuma calculadora foi encontrada neste computador. "
                                                        "Instale uma calculadora (por exemplo, a do GNOME) e tente de novo."));
            } else {
                // The remaining internal actions open through the registry with level 0 and no
                // access check.
                abrirTela(*d, 0);
            }
            return;
        default: {
            // Register, screen, chart, report and tool actions all go through the access check
            // before opening.
            int nivel = 0;
            if (!verificarAcesso(*d, nivel))
                return;
            abrirTela(*d, nivel);
        }
        }
    } catch (const std::exception &e) {
        // Failures while checking or opening are reported, and the window stays open.
        ApeErro::ApeErroException(e);
    }
}
