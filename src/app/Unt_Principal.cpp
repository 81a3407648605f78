/*
 * Builds the main window: a tool bar with a quick-access menu, a side bar tree and a wallpaper
 * area, all filled from the screen catalogue's rows. Every action, menu item and side bar item
 * ends in executar, which looks up the row and runs shortcuts and internal actions itself. For
 * other rows it checks the user's access level against the row's code and opens the screen or
 * report through the screen registry. At creation the window reads the user's parameters and
 * reminder settings, gathers reminders into a help pop-up and shows it on first activation, while
 * encerrar releases voice, datasets and pop-ups once.
 */
#include "app/Unt_Principal.h"

#include "core/ApeErro.h"
#include "core/Icones.h"
#include "core/Cls_Ajuda.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/MediaFiles.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "app/PapelParede.h"
#include "app/ScreenCatalog.h"
#include "admin/Unt_Login.h"
#include "admin/Unt_MsgInicio.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Services.h"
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

// Set by the constructor, and cleared by the destructor only while it still points at this window.
TFrm_Principal *Frm_Principal = nullptr;

namespace {

// The carriage return that separates lines of the reminder text.
const QChar CR(13);

QString s(const char *texto) { return QString::fromUtf8(texto); }

// The item data role that holds the action name on side bar items and on header-only groups.
const int PapelAcao = Qt::UserRole + 1;

// The wallpaper fills its area without being distorted: the picture is scaled to cover it and centred.
class Parede : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap p = pixmap();
        if (p.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // KeepAspectRatioByExpanding gives the smallest size of the picture's shape that covers
        // the label. For example, an 800x600 picture in a 1000x500 area becomes 1000x750 and is
        // drawn at y = -125, which crops the top and bottom equally.
        const QSize alvo = p.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect area(QPoint((width() - alvo.width()) / 2, (height() - alvo.height()) / 2), alvo);
        painter.drawPixmap(area, p);
    }
};

} // namespace

// The widgets come first because montarAcoes, montarMenu and montarBarraLateral need Btn_Atalhos
// and BarraLateral, and FormCreate comes last because recolherTudo works on the groups the side
// bar made.
TFrm_Principal::TFrm_Principal(TFrm_Login &login) : QMainWindow(nullptr), m_login(login)
{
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
    // The Ignored size policy keeps the picture's size from growing the window, so the label takes
    // whatever room the side bar leaves.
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
    // encerrar returns at once if closeEvent already ran it.
    encerrar();
    if (Frm_Principal == this)
        Frm_Principal = nullptr;
}

void TFrm_Principal::setTextoUsuario(const QString &texto) { Pnl_Usuario->setText(texto); }
void TFrm_Principal::setCaptionRibbon(const QString &texto) { Lbl_Ribbon->setText(texto); }

void TFrm_Principal::setPapelParede(const QString &arquivo)
{
    QPixmap p;
    // A name that is an existing file is loaded from disk; any other name is taken as a built-in
    // picture. An empty name, an unknown name or an unreadable file all leave the wallpaper as it
    // was.
    if (arquivo.isEmpty())
        return;
    if (QFileInfo(arquivo).isFile()) {
        if (p.load(arquivo))
            Img_Parede->setPixmap(p);
    } else if (PapelParede::embutido(arquivo)) {
        Img_Parede->setPixmap(PapelParede::imagem(arquivo));
    }
}

// Stores a built-in picture's name under the same key that BuscaPapel writes a path to;
// setPapelParede later tells the two apart by whether a file of that name exists.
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
    // Cancelling the dialog leaves both the setting and the picture unchanged.
    if (arquivo.isEmpty())
        return;
    // The absolute path is stored and kept in PapelP even if the picture then fails to load; only
    // a readable file replaces the picture on screen.
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    IniFile ArqIni(Paths::settingsFile());
    ArqIni.writeString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede"), caminho);
    PapelP = caminho;
    QPixmap p;
    if (QFileInfo::exists(caminho) && p.load(caminho))
        Img_Parede->setPixmap(p);
}

void TFrm_Principal::mostrarAjudaFixa(int Identificador)
{
    // A new object each time: the pop-up of an earlier backup keeps its own until it goes.
    AjudaCopia = std::make_unique<TAjuda>();
    // The pressed button reaches OuvirDados, which reads the pop-up aloud.
    AjudaCopia->setOuvirDados([this](QObject *sender, AlertWindow *alerta, int botao) { OuvirDados(sender, alerta, botao); });
    AjudaCopia->executar(Identificador);
}

// ---------------------------------------------------------------------------------------------------------------
// Creation

void TFrm_Principal::FormCreate()
{
    // If CriaQry fails, the datasets stay null, and every step below that uses them checks for
    // that and is skipped.
    criarPastas();
    CriaQry();
    // Every side bar group starts collapsed.
    recolherTudo();
    setWindowState(windowState() | Qt::WindowMaximized);
    // A failing statement skips the remaining steps; the window opens all the same.
    try {
        if (v_Qry_Parametro) {
            v_Qry_Parametro->close();
            v_Qry_Parametro->setSql(QStringLiteral("SELECT EXBVERINI, VOZUSAR, SKIN, USARSKIN FROM CADPARAMETRO"));
            v_Qry_Parametro->addSql(QStringLiteral("WHERE CDUSUARIO = :CDUSUARIO"));
            v_Qry_Parametro->setParam(QStringLiteral("CDUSUARIO"), m_login.CodUsuario);
            v_Qry_Parametro->open();
        }
        // valor returns an empty string when there is no dataset or no parameter row. A user
        // without a row therefore gets voice 0, no start message and the login's own skin.
        const auto valor = [this](const char *campo) {
            return v_Qry_Parametro && !v_Qry_Parametro->isEmpty()
                       ? v_Qry_Parametro->fieldByName(QString::fromLatin1(campo)).asString()
                       : QString();
        };
        const QString vozUsar = valor("VOZUSAR").trimmed();
        // A blank VOZUSAR gives voice 0, and so does a non-numeric one, because toInt returns 0
        // when it fails.
        Voz = std::make_unique<TVoz>(vozUsar.isEmpty() ? 0 : vozUsar.toInt());
        if (valor("EXBVERINI") == QLatin1String("S"))
            TFrm_MsgInicio::Exibir(m_login.Conexao, m_login.CodUsuario, this);
        // These steps only ever set values: an empty SKIN keeps the login's skin, and only "S"
        // turns skin use on.
        if (!valor("SKIN").isEmpty())
            m_login.Skin_Uso = valor("SKIN");
        if (valor("USARSKIN") == QLatin1String("S"))
            m_login.UsaSkin = QStringLiteral("S");
        // Screens opened from here on read the skin this window settled.
        RecordScreen::setLogin({m_login.Conexao, m_login.CodUsuario, m_login.CDIGREJA, m_login.Skin_Uso, m_login.UsaSkin});

        // Ajuda is made before the reminders, because aviso appends to its text and returns at
        // once when it is missing.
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
        // Each reminder only adds text and may set TemAviso; FormActivate shows the pop-up later.
        AvAniMembro();
        AvAgenda();
        AvEncCasal();
        if (!m_login.Skin_Uso.isEmpty() && m_login.UsaSkin == QLatin1String("S"))
            AplicaSkinDicas(m_login.Skin_Uso, m_login.UsaSkin);
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
    }
    // If a statement threw before these objects were made, the voice falls back to 0 and the
    // reminder pop-up is still created, so the rest of the window finds both.
    if (!Voz)
        Voz = std::make_unique<TVoz>(0);
    if (!Ajuda)
        CriaAjuda();
}

void TFrm_Principal::criarPastas()
{
    // Without a connection, no folders are made.
    if (!m_login.Conexao || !m_login.Conexao->Conexao)
        return;
    // A church on a server has its folders on this computer made where they are first needed, and a folder
    // that cannot be made is said there: not at every login.
    if (isServerLocation(m_login.Conexao->Conexao->database()))
        return;
    // Fotos and Videos are made under the church's media folder. mkpath also creates missing
    // parent folders and succeeds when the folder already exists, and each failure is reported on
    // its own.
    const QString pasta = MediaFiles::pastaIgreja(m_login.Conexao->Conexao);
    for (const char *nome : {"Fotos", "Videos"}) {
        const QString caminho = QDir(pasta).filePath(QString::fromLatin1(nome));
        if (!QDir().mkpath(caminho))
            Dialogs::error(QStringLiteral(" Atenção, Contate o Suporte"),
                           QStringLiteral("Erro em Criar a pasta %1, Contate o Suporte").arg(QString::fromLatin1(nome)));
    }
}

void TFrm_Principal::CriaQry()
{
    try {
        // A missing connection leaves all three datasets null, and the user sees a warning in
        // place of an error.
        if (!m_login.Conexao || !m_login.Conexao->Conexao || !m_login.Conexao->ConexaoCFG)
            throw Error(QStringLiteral("Sem conexão"));
        v_Qry_Parametro = std::make_unique<Dataset>(m_login.Conexao->Conexao);
        v_Qry_AvSis = std::make_unique<Dataset>(m_login.Conexao->Conexao);
        // v_Qry_VerForm, the dataset handed to AcessarForm, runs on the configuration connection;
        // the parameter and reminder datasets run on the main one.
        v_Qry_VerForm = std::make_unique<Dataset>(m_login.Conexao->ConexaoCFG);
    } catch (const std::exception &) {
        Dialogs::warning(QStringLiteral(" Atenção"), QStringLiteral("Erro em Criar as QRYS, Contate o Suporte !!!"));
    }
}

void TFrm_Principal::DestroiQry()
{
    try {
        // Each dataset is closed before it is released, while a null one is only reset.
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
    // A pop-up passed in is read from its own caption and text; without one, the general
    // reminders' title and text are read.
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
    // Unlike verificarAcesso, this shows no message and ignores fullAccessOnly, so a read-only
    // level still receives the reminders.
    const ScreenEntry *d = ScreenCatalog::find(acao);
    if (!d || !v_Qry_VerForm)
        return false;
    try {
        const int nivel = AcessarForm(v_Qry_VerForm.get(), m_login.CodUsuario, d->accessCode);
        return nivel == 0 || nivel == 1;
    } catch (const Error &) {
        return false; // a level that is not a number opens nothing either
    }
}

void TFrm_Principal::aviso(const QString &coluna, const QString &acao, const QString &sql, const QStringList &titulos,
                           const std::function<QString(Dataset &)> &linha)
{
    // Nothing is added without the reminder settings row, the pop-up or a connection.
    if (!v_Qry_AvSis || v_Qry_AvSis->isEmpty() || !Ajuda || !m_login.Conexao)
        return;
    // The column holds digits: '0' asks for the 15-day notice, '1' for 7 days, '2' for 3 days and
    // '3' for the same day. For example, "03" gives only the 15-day and same-day notices.
    const QString lista = v_Qry_AvSis->fieldByName(coluna).asString();
    if (lista.isEmpty())
        return;
    // Names and descriptions reach only a user who may open the screen they come from.
    if (!podeAbrir(acao))
        return;
    static const int dias[] = {15, 7, 3, 0};
    for (int i = 0; i < 4; ++i) {
        if (!lista.contains(QChar(u'0' + i)))
            continue;
        // Month and day only: a row of any year matches; a 29 February matches only a 29 February.
        const QDate alvo = Clock::today().addDays(dias[i]);
        // Liberar closes and releases v_Qry_Aviso at the end of each pass, including on continue
        // or a thrown error, so no dataset is kept between periods.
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
        // The query text must use the MES and DIA parameters, which condicao supplies.
        v_Qry_Aviso = std::make_unique<Dataset>(m_login.Conexao->Conexao);
        v_Qry_Aviso->setSql(sql);
        v_Qry_Aviso->setParam(QStringLiteral("MES"), alvo.month());
        v_Qry_Aviso->setParam(QStringLiteral("DIA"), alvo.day());
        v_Qry_Aviso->open();
        if (v_Qry_Aviso->isEmpty())
            continue;
        TemAviso = true;
        // Each matching period appends its heading and one line per row to the text already in the
        // pop-up, so reminders of several kinds and periods pile up in call order.
        QString texto = Ajuda->TextoAjuda() + CR + titulos[i] + CR;
        for (v_Qry_Aviso->first(); !v_Qry_Aviso->eof(); v_Qry_Aviso->next())
            texto += linha(*v_Qry_Aviso) + CR;
        Ajuda->setTextoAjuda(texto);
    }
}

namespace {
// The column is substituted twice through %1, so the month and the day are both read from the same
// date.
QString condicao(const char *campo)
{
    return QStringLiteral(" WHERE EXTRACT(MONTH FROM %1) = :MES AND EXTRACT(DAY FROM %1) = :DIA")
        .arg(QString::fromLatin1(campo));
}
} // namespace

void TFrm_Principal::AvAniMembro()
{
    // Birthdays reach only users who may open Act_Membros, and each row reads as the member code
    // and name joined by " - ".
    aviso(QStringLiteral("AVANIMEMBRO"), QStringLiteral("Act_Membros"),
          QStringLiteral("SELECT CDMEMBRO || ' - ' || FSMEMBRO AS MEMBRO FROM CADMEMBRO") + condicao("DT_NASCIMENTO"),
          {s("O(s) Membro(s) Faz(em) Aniversário a 15 dias."), s("O(s) Membro(s) Faz(em) Aniversário a uma semana."),
           s("O(s) Membro(s) Faz(em) Aniversário a 3 Dias."), s("O(s) Membro(s) Faz(em) Aniversario Hoje.")},
          [](Dataset &q) { return q.fieldByName(QStringLiteral("MEMBRO")).asString(); });
}

void TFrm_Principal::AvAgenda()
{
    // Each calendar entry shows its code and title, with the description on a line of its own
    // below.
    aviso(QStringLiteral("AVAGENDA"), QStringLiteral("Act_Agenda"),
          QStringLiteral("SELECT CDAGENDA || ' - ' || AGENDAMENTO AS AGENDAMENTO, DESC_AGENDA FROM AGENDA") +
              condicao("DTINICIO"),
          {s("O(s) Agendamento(s) Ocorre(m) a 15 dias."), s("O(s) Agendamento(s) Ocorre(m)o a uma semana."),
           s("O(s) Agendamento(s) Ocorre(m) a 3 Dias."), s("O(s) Agendamento(s) Ocorre(m) Hoje.")},
          [](Dataset &q) {
              return q.fieldByName(QStringLiteral("AGENDAMENTO")).asString() + CR +
                     q.fieldByName(QStringLiteral("DESC_AGENDA")).asString();
          });
}

void TFrm_Principal::AvEncCasal()
{
    // Couples meetings are guarded by Act_EncCasal's access code; if the catalogue has no such
    // row, podeAbrir refuses and no notice is built.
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
    // The base handler runs first, so FormActivate runs with the window already activated.
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return r;
}

void TFrm_Principal::FormActivate()
{
    // The reminders are shown on the first activation only, and later activations do nothing.
    if (JaAvisou)
        return;
    JaAvisou = true;
    if (TemAviso && Ajuda) {
        // The voice announces the reminders before the pop-up opens.
        if (Voz)
            Voz->Falar(QStringLiteral("Tem Avisos do Sistema"));
        Ajuda->setTituloAjuda(QStringLiteral("Avisos do Sistema"));
        Ajuda->executar(0);
    }
}

void TFrm_Principal::keyPressEvent(QKeyEvent *e)
{
    // An Alt+F4 that reaches the window is accepted and goes no further, while Alt combined with
    // another modifier is passed on.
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
    e->accept();
}

void TFrm_Principal::encerrar()
{
    // m_encerrado turns a second call, such as the destructor's after closeEvent, into nothing.
    if (m_encerrado)
        return;
    m_encerrado = true;
    // The voice is released first, then the datasets, then the pop-ups.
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
    // Rows with no action name are only captions and get no QAction. Every other row gets one,
    // named after its action, whose trigger calls executar with that name.
    for (const ScreenEntry &d : ScreenCatalog::entries()) {
        if (d.action.isEmpty())
            continue;
        auto *a = new QAction(Icones::icone(d.action), d.caption, this);
        a->setObjectName(d.action);
        if (!d.hint.isEmpty())
            a->setToolTip(d.hint);
        const QString nome = d.action;
        connect(a, &QAction::triggered, this, [this, nome] { executar(nome); });
        m_acoes.insert(d.action, a);
    }
}

void TFrm_Principal::montarMenu()
{
    // The application menu: the left pane's entries and the wallpaper submenu, then the right pane's shortcuts.
    Mnu_Aplicacao = new QMenu(Btn_Atalhos);
    Mnu_Aplicacao->setObjectName(QStringLiteral("Mnu_Aplicacao"));
    const auto entrada = [this](QMenu *menu, const ScreenEntry &d) {
        // The item takes its icon from the row's QAction and its text from menuCaption, and
        // pressing it triggers that QAction, so it runs the same executar path.
        QAction *origem = m_acoes.value(d.action);
        auto *item = menu->addAction(origem->icon(), d.menuCaption);
        item->setObjectName(QStringLiteral("Itm_") + origem->objectName());
        connect(item, &QAction::triggered, origem, &QAction::trigger);
        return item;
    };
    for (const ScreenEntry &d : ScreenCatalog::entries())
        if (d.menu == MenuPlace::LeftPane)
            PainelEsquerdo.append(entrada(Mnu_Aplicacao, d));
    // The wallpaper submenu follows all the left-pane entries and counts as one more left-pane
    // entry itself.
    Mnu_PapelParede = Mnu_Aplicacao->addMenu(Icones::icone(QStringLiteral("Act_PaParede")), QStringLiteral("    Pape&l de Parede"));
    Mnu_PapelParede->setObjectName(QStringLiteral("Mnu_PapelParede"));
    PainelEsquerdo.append(Mnu_PapelParede->menuAction());
    for (const ScreenEntry &d : ScreenCatalog::entries())
        if (d.menu == MenuPlace::Wallpaper)
            entrada(Mnu_PapelParede, d);
    Mnu_Aplicacao->addSeparator();
    // Right-pane rows put the catalogue's own QAction in the menu, so caption, icon and tool tip
    // come from the action rather than from menuCaption.
    for (const ScreenEntry &d : ScreenCatalog::entries()) {
        if (d.menu != MenuPlace::RightPane)
            continue;
        QAction *a = m_acoes.value(d.action);
        Mnu_Aplicacao->addAction(a);
        PainelDireito.append(a);
    }
    // QMenu hides tool tips by default, so without this the hints set in montarAcoes would not
    // show.
    Mnu_Aplicacao->setToolTipsVisible(true);
    Btn_Atalhos->setMenu(Mnu_Aplicacao);
}

void TFrm_Principal::montarBarraLateral()
{
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setBold(true);
    // Groups follow sideBarGroups, and within each group the items follow catalogue order. A
    // Header row whose caption equals the group's caption gives the group its action and adds no
    // item.
    for (const SideBarGroup &g : ScreenCatalog::sideBarGroups()) {
        auto *grupo = new QTreeWidgetItem(BarraLateral, {g.caption});
        grupo->setFont(0, fonte);
        grupo->setHidden(g.hidden);
        for (const ScreenEntry &d : ScreenCatalog::entries()) {
            if (d.sideBar == SideBarPlace::Header && d.caption == g.caption) {
                grupo->setData(0, PapelAcao, d.action);
                continue;
            }
            if (d.sideBar != SideBarPlace::Item || d.group != g.caption)
                continue;
            auto *item = new QTreeWidgetItem(grupo);
            QAction *a = m_acoes.value(d.action);
            // An item row with an empty action name has no QAction, so it is shown as a plain
            // caption that runs nothing.
            if (!a) {
                item->setText(0, d.caption);
                continue;
            }
            item->setText(0, a->text().trimmed()); // the camps caption ends in tabs that a tree would draw
            item->setIcon(0, a->icon());
            item->setToolTip(0, a->toolTip().isEmpty() ? a->text() : a->toolTip());
            item->setData(0, PapelAcao, d.action);
        }
        // A group with no items shows no expand arrow, and clicking it runs its header action
        // instead.
        if (grupo->childCount() == 0)
            grupo->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        m_grupos.append(grupo);
    }
    connect(BarraLateral, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { BarraLateralClick(item); });
    // Group headers turn red while the mouse is on them or presses them.
    BarraLateral->setMouseTracking(true);
    // The viewport filter catches the mouse leaving the tree, which itemEntered does not report,
    // so the highlight can be cleared.
    BarraLateral->viewport()->installEventFilter(this);
    connect(BarraLateral, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *item) { realcarGrupo(item); });
    connect(BarraLateral, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *item) { realcarGrupo(item); });
}

void TFrm_Principal::realcarGrupo(QTreeWidgetItem *item)
{
    // Only top-level groups are recoloured: hovering a child item or passing nullptr leaves every
    // header uncoloured.
    for (QTreeWidgetItem *g : std::as_const(m_grupos))
        g->setForeground(0, g == item ? QBrush(Qt::red) : QBrush());
}

bool TFrm_Principal::eventFilter(QObject *watched, QEvent *e)
{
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
    // Groups without items stay collapsed.
    for (QTreeWidgetItem *g : m_grupos)
        g->setExpanded(g->childCount() > 0);
}

void TFrm_Principal::recolherTudo()
{
    for (QTreeWidgetItem *g : m_grupos)
        g->setExpanded(false);
}

// Levels 0 and 1 open, and level 2 refuses with a message; fullAccessOnly turns 1 into 2, and any
// other value refuses without a message. A row with no access code opens at level 0 without a
// query, while a row with a code never opens without the access dataset.
bool TFrm_Principal::verificarAcesso(const ScreenEntry &d, int &nivel)
{
    nivel = 0;
    if (d.accessCode.isEmpty())
        return true;
    if (!v_Qry_VerForm)
        return false;
    nivel = AcessarForm(v_Qry_VerForm.get(), m_login.CodUsuario, d.accessCode);
    if (nivel == 1 && d.fullAccessOnly)
        nivel = 2;
    if (nivel == 2)
        Dialogs::information(QStringLiteral("Contate o Administrador"),
                             QStringLiteral("Temporariamente sem Acesso a Tela! Contate o Administrador"));
    return nivel == 0 || nivel == 1;
}

void TFrm_Principal::abrirTela(const ScreenEntry &d, int nivel)
{
    ScreenOpening abertura;
    abertura.owner = this;
    // Only register rows pass their level on as Acesso; every other kind opens with 0.
    abertura.Acesso = d.kind == ActionKind::Register ? nivel : 0;
    // A report with a print function runs it and stops. A report without one falls through to the
    // factory table, and with neither the user is told the screen is not available.
    if (d.kind == ActionKind::Report) {
        if (const ScreenRegistry::Report relatorio = ScreenRegistry::report(d.action)) {
            relatorio(abertura);
            return;
        }
    }
    const ScreenRegistry::Factory fabrica = ScreenRegistry::factory(d.action);
    if (!fabrica) {
        Dialogs::information(QStringLiteral("Zambrelinora"), QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        return;
    }
    // The year is asked only once a factory is known to exist, and a false answer from the prompt
    // opens nothing.
    if (d.kind == ActionKind::Chart && !PerguntaAnoGrafico(abertura.pAno))
        return;
    // The window runs modally through the dialog layer and is deleted by the unique_ptr
    // afterwards. A factory that returns null, such as one needing a login window that is absent,
    // opens nothing and shows no message.
    std::unique_ptr<QDialog> tela(fabrica(abertura));
    if (tela) {
        Icones::aplicar(tela.get());
        DialogLayer::instance().exec(tela.get());
    }
}

void TFrm_Principal::executar(const QString &nome)
{
    const ScreenEntry *d = ScreenCatalog::find(nome);
    if (!d)
        return;
    try {
        // A shortcut recurses into its target, which then goes through its own kind and check.
        // Internal actions are matched by name, and an unlisted internal name falls through to
        // abrirTela at level 0 with no access check.
        switch (d->kind) {
        case ActionKind::Shortcut:
            executar(d->runs);
            return;
        case ActionKind::Inert:
            return;
        case ActionKind::Internal:
            if (nome == QLatin1String("Act_Sair")) {
                close();
            } else if (nome == QLatin1String("Act_Expandir")) {
                expandirTudo();
            } else if (nome == QLatin1String("Act_Recolher")) {
                recolherTudo();
            } else if (nome == QLatin1String("Act_PaParede")) {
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
                // Tries each listed calculator in turn and stops at the first one that starts.
                for (const char *programa : {"gnome-calculator", "kcalc", "mate-calc", "qalculate-gtk", "galculator", "xcalc"})
                    if ((iniciada = ShellOpen::startProgram(QString::fromLatin1(programa))))
                        break;
                if (!iniciada)
                    Dialogs::information(QStringLiteral(" Atenção"),
                                         QStringLiteral("Nenhuma calculadora foi encontrada neste computador. "
                                                        "Instale uma calculadora (por exemplo, a do GNOME) e tente de novo."));
            } else {
                abrirTela(*d, 0);
            }
            return;
        default: {
            int nivel = 0;
            if (!verificarAcesso(*d, nivel))
                return;
            abrirTela(*d, nivel);
        }
        }
    } catch (const std::exception &e) {
        // Any std::exception from a check or a screen is reported through ApeErro, and the main
        // window stays up.
        ApeErro::ApeErroException(e);
    }
}
