#include "admin/Unt_Login.h"
#include "core/ApeErro.h"
#include "core/Cls_Dialogo.h"
#include "core/Funcoes.h"
#include "core/Icones.h"
#include "core/AtualizaBanco.h"
#include "core/Instalacao.h"
#include "core/RecordScreen.h"
#include "admin/Cls_BckRest.h"
#include "admin/ParametrosPadrao.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Services.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/SelectOnFocus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

TFrm_Login *Frm_Login = nullptr;

namespace {

const QChar CR(13);

QPixmap quadro(QSize tamanho, const QColor &de, const QColor &ate)
{
    QPixmap p(tamanho);
    QPainter pintor(&p);
    QLinearGradient g(0, 0, 0, tamanho.height());
    g.setColorAt(0, de);
    g.setColorAt(1, ate);
    pintor.fillRect(p.rect(), g);
    return p;
}

// The window's background with the program's name over it. The name is drawn as the window paints, so that the
// window's map does not wait for the font files it needs.
class Logo : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        QPainter pintor(this);
        QFont f(QStringLiteral("Serif"), 22, QFont::Bold);
        f.setItalic(true);
        pintor.setFont(f);
        pintor.setPen(QColor(255, 255, 255, 200));
        pintor.drawText(QRect(0, 8, width(), 50), Qt::AlignCenter, QStringLiteral("Zambrelinora"));
    }
};

// A church code names a folder: only plain characters may reach the path.
void exigirCodigoSeguro(const QString &cdIgreja)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!simples.match(cdIgreja).hasMatch())
        throw Error(QStringLiteral("Código de igreja inválido: ") + cdIgreja);
}

} // namespace

TFrm_Login::TFrm_Login(QWidget *parent) : QWidget(parent)
{
    Frm_Login = this;
    montarTela();
}

TFrm_Login::~TFrm_Login()
{
    liberar();
    if (Frm_Login == this)
        Frm_Login = nullptr;
}

void TFrm_Login::montarTela()
{
    setObjectName(QStringLiteral("Frm_Login"));
    setWindowTitle(QStringLiteral("Zambrelinora"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(413, 231);

    Img_Logo = new Logo(this);
    Img_Logo->setObjectName(QStringLiteral("Img_Logo"));
    Img_Logo->setGeometry(rect());
    Img_Logo->setScaledContents(true);
    Img_Logo->setPixmap(quadro(size(), QColor(31, 59, 99), QColor(90, 140, 190)));

    Img_Dialogo = new QLabel(this);
    Img_Dialogo->setObjectName(QStringLiteral("Img_Dialogo"));
    Img_Dialogo->hide();

    const auto rotulo = [this](const char *nome, const QString &texto, int y) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setGeometry(40, y, 70, 22);
        // White and bold through the palette and the font: a style sheet would build a style of its own first.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    Lbl_Usuario = rotulo("Lbl_Usuario", QStringLiteral("Usuário:"), 70);
    Lbl_Senha = rotulo("Lbl_Senha", QStringLiteral("Senha:"), 102);
    Lbl_Igreja = rotulo("Lbl_Igreja", QStringLiteral("Igreja:"), 134);

    Cbx_Usuario = new QComboBox(this);
    Cbx_Usuario->setObjectName(QStringLiteral("Cbx_Usuario"));
    Cbx_Usuario->setGeometry(115, 70, 255, 24);
    Cbx_Usuario->setEditable(false);
    Cbx_Usuario->setMaxVisibleItems(10);

    Edt_Senha = new QLineEdit(QStringLiteral("senha"), this);
    Edt_Senha->setObjectName(QStringLiteral("Edt_Senha"));
    Edt_Senha->setGeometry(115, 102, 255, 24);
    Edt_Senha->setEchoMode(QLineEdit::Password);
    Edt_Senha->setContextMenuPolicy(Qt::CustomContextMenu);
    SelectOnFocus::install(Edt_Senha);

    Cbx_IGREJA = new QComboBox(this);
    Cbx_IGREJA->setObjectName(QStringLiteral("Cbx_IGREJA"));
    Cbx_IGREJA->setGeometry(115, 134, 255, 24);
    Cbx_IGREJA->setEditable(false);
    Cbx_IGREJA->setMaxVisibleItems(10);

    // Their pictures come with the rest of the appearance, once the window is on screen (the icon theme is
    // read at its first use).
    const auto botao = [this](const char *nome, const QString &texto, int x) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(x, 180, 105, 30);
        return b;
    };
    Btn_OK = botao("Btn_OK", QStringLiteral("&OK"), 40);
    Btn_Cancelar = botao("Btn_Cancelar", QStringLiteral("&Cancelar"), 152);
    Btn_CadIgreja = botao("Btn_CadIgreja", QStringLiteral("&Igreja"), 264);
    Btn_OK->setDefault(true);

    Pop_Dica = new QMenu(this);
    Pop_Dica->setObjectName(QStringLiteral("Pop_Dica"));
    DicadaSenha = Pop_Dica->addAction(QStringLiteral("Dica da Senha"));
    DicadaSenha->setObjectName(QStringLiteral("DicadaSenha"));

    setTabOrder(Cbx_Usuario, Edt_Senha);
    setTabOrder(Edt_Senha, Cbx_IGREJA);
    setTabOrder(Cbx_IGREJA, Btn_OK);
    setTabOrder(Btn_OK, Btn_Cancelar);
    setTabOrder(Btn_Cancelar, Btn_CadIgreja);
    Cbx_Usuario->setFocus();

    // A failed login is reported here: an exception must not unwind through the button's own event handling.
    connect(Btn_OK, &QPushButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_OKClick(); }); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, &TFrm_Login::Btn_CancelarClick);
    connect(Btn_CadIgreja, &QPushButton::clicked, this, &TFrm_Login::Btn_CadIgrejaClick);
    connect(DicadaSenha, &QAction::triggered, this, &TFrm_Login::DicadaSenhaClick);
    connect(Edt_Senha, &QLineEdit::returnPressed, Btn_OK, &QPushButton::click);
    connect(Edt_Senha, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { Pop_Dica->popup(Edt_Senha->mapToGlobal(pos)); });

    // The window sees every key first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// The buttons' pictures and what only the value-prompt dialogs show: built once the login window is on screen,
// before any dialog opens.
void TFrm_Login::montarAparencia()
{
    if (Imagedialog.count() > 0)
        return;
    const auto figura = [this](QPushButton *b, QStyle::StandardPixmap reserva) {
        // The theme's picture when it has one: the style's would be looked up only to be replaced.
        const QIcon tema = Icones::icone(b->objectName());
        b->setIcon(tema.isNull() ? style()->standardIcon(reserva) : tema);
    };
    figura(Btn_OK, QStyle::SP_DialogOkButton);
    figura(Btn_Cancelar, QStyle::SP_DialogCancelButton);
    figura(Btn_CadIgreja, QStyle::SP_DirHomeIcon);
    Img_Dialogo->setPixmap(quadro(QSize(450, 446), QColor(31, 59, 99), QColor(120, 160, 200)));
    // Icons of the value-prompt rows, by the indexes the dialog uses.
    const QStyle::StandardPixmap icones[] = {QStyle::SP_FileIcon,          QStyle::SP_DriveHDIcon,
                                              QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogInfoView,
                                              QStyle::SP_DialogApplyButton,  QStyle::SP_FileDialogListView,
                                              QStyle::SP_FileDialogContentsView, QStyle::SP_MessageBoxWarning,
                                              QStyle::SP_ArrowDown};
    for (QStyle::StandardPixmap i : icones)
        Imagedialog.add(style()->standardIcon(i));
    TDialogo::definirAparencia(Img_Dialogo->pixmap(), Btn_OK->icon(), Btn_Cancelar->icon());
}

bool TFrm_Login::FormCreate()
{
    montarAparencia();
    try {
        Conexao = new TConexao;
    } catch (const std::exception &e) {
        // The window shows with empty lists; only leaving is useful.
        ApeErro::ApeErroException(e);
        return true;
    }

    const IniFile ini(Paths::settingsFile());
    PapelP = ini.readString(QStringLiteral("CONEXAO"), QStringLiteral("Papel de Parede"));
    Path = Instalacao::caminhoBD();
    // A folder written without its trailing separator still names the folder.
    if (!Path.endsWith(QLatin1Char('/')) && !Path.endsWith(QLatin1Char('\\')))
        Path += QLatin1Char('/');

    try {
        Conexao->ConexaoCFG->setDatabase(Instalacao::arquivoConfiguracao(Path));
        Conexao->ConexaoCFG->open();
    } catch (const std::exception &e) {
        // The program ends on this message: it stands alone, without the login window behind it.
        hide();
        const auto *erro = dynamic_cast<const Error *>(&e);
        Dialogs::error(QStringLiteral(" Atenção, Contate o Suporte"),
                       QStringLiteral("Erro de Conexão, Contate o Suporte") + CR +
                           (erro ? erro->text() : QString::fromUtf8(e.what())));
        return false;
    }

    // A configuration database made by an earlier version gets what this one reads.
    AtualizaBanco::atualizarNaEntrada(*Conexao->ConexaoCFG, Instalacao::scriptConfiguracao());

    Login = new TLogin(Conexao);
    try {
        carregarUsuarios();
        AtualizarIgrejas();
        // "host:/path" and "host/port:/path" name a database server; its folders are not ours to create.
        if (!isServerLocation(Path))
            Paths::makePrivateFolder(Path + QStringLiteral("CEPS"));
    } catch (const std::exception &e) {
        ApeErro::ApeErroException(e);
    }
    return true;
}

void TFrm_Login::carregarUsuarios()
{
    Cbx_Usuario->clear();
    Dataset *q = Login->Qry_GeralCFG();
    q->close();
    q->setSql(QStringLiteral("SELECT CDUSUARIO, NOMEENTRADA FROM CADUSUARIO"));
    q->open();
    for (q->first(); !q->eof(); q->next())
        Cbx_Usuario->addItem(q->fieldByName(QStringLiteral("NOMEENTRADA")).asString(),
                             q->fieldByName(QStringLiteral("CDUSUARIO")).asString());
    if (Cbx_Usuario->count() > 0)
        Cbx_Usuario->setCurrentIndex(0);
}

void TFrm_Login::AtualizarIgrejas()
{
    Cbx_IGREJA->clear();
    if (!Login)
        return;
    Dataset *q = Login->Qry_ConsultaCFG();
    q->close();
    q->setSql(QStringLiteral("SELECT * "));
    q->addSql(QStringLiteral("FROM CADIGREJA "));
    q->addSql(QStringLiteral("ORDER BY FSIGREJA"));
    q->open();
    // Each item keeps its church's code: two churches of the same name are still two choices.
    for (q->first(); !q->eof(); q->next())
        Cbx_IGREJA->addItem(q->fieldByName(QStringLiteral("FSIGREJA")).asString(),
                            q->fieldByName(QStringLiteral("CDIGREJA")).asString());
    q->first();
    if (Cbx_IGREJA->count() > 0)
        Cbx_IGREJA->setCurrentIndex(0);
}

void TFrm_Login::Btn_OKClick()
{
    if (Cbx_Usuario->currentText().trimmed().isEmpty() || Edt_Senha->text().trimmed().isEmpty() ||
        Cbx_IGREJA->currentText().trimmed().isEmpty()) {
        Dialogs::information(QStringLiteral(" Atenção"), QStringLiteral("Por favor, informe o usuário a senha e a Igreja !"));
        return;
    }
    if (!Conexao || !Login)
        return;

    // The chosen user's row alone, looked up by its code; the typed password is checked against its hash.
    const QString cdUsuario = Cbx_Usuario->currentData().toString();
    bool confere = false;
    {
        BusyCursor espera;
        Dataset q(Conexao->ConexaoCFG);
        q.setSql(QStringLiteral("SELECT CDUSUARIO, SENHA FROM CADUSUARIO WHERE CDUSUARIO = :CDUSUARIO"));
        q.setParam(QStringLiteral("CDUSUARIO"), cdUsuario);
        q.open();
        confere = !q.isEmpty() && fSenhaConfere(Edt_Senha->text(), q.fieldByName(QStringLiteral("SENHA")).asString());
        q.close();
    }
    if (!confere) {
        Dialogs::information(QStringLiteral(" Atenção"), QStringLiteral("Usuário e Senha não encontrado!!!"));
        // The next try replaces the refused password, whether it comes by a click into the box or by typing.
        Edt_Senha->setFocus(Qt::OtherFocusReason);
        SelectOnFocus::reselect(Edt_Senha);
        return;
    }

    const QString cdIgreja = Cbx_IGREJA->currentData().toString();
    Login->Qry_ConsultaCFG()->locate(QStringLiteral("CDIGREJA"), cdIgreja);
    exigirCodigoSeguro(cdIgreja);
    CDIGREJA = cdIgreja;

    try {
        // A backup or restore cut short (a crash, a power cut) is completed or undone before the church opens.
        TBckRest::concluirTrocas(Instalacao::arquivoIgreja(Path, CDIGREJA), TBckRest::arquivoCopia(Path, CDIGREJA));
        Conexao->Conexao->setDatabase(Instalacao::arquivoIgreja(Path, CDIGREJA));
        Conexao->Conexao->open();
    } catch (const std::exception &e) {
        const auto *erro = dynamic_cast<const Error *>(&e);
        Dialogs::error(QStringLiteral("Atenção, Contate o Suporte"),
                       QStringLiteral("Erro de Conexão, Contate o Suporte") + CR +
                           (erro ? erro->text() : QString::fromUtf8(e.what())));
        return;
    }
    // A church database made (or restored from a backup) by an earlier version gets the tables and columns
    // this one writes.
    AtualizaBanco::atualizarNaEntrada(*Conexao->Conexao, Instalacao::scriptIgreja());

    CodUsuario = cdUsuario;
    // Rows missing from an earlier, interrupted login are written now; a failure here reaches the error handler
    // and the main window is not created.
    semearParametros(*Conexao->Conexao, CodUsuario, Path);
    RecordScreen::setLogin({Conexao, CodUsuario, CDIGREJA, Skin_Uso, UsaSkin});

    abrirPrincipal();
}

void TFrm_Login::abrirPrincipal()
{
    try {
        delete Frm_Principal;
        QWidget *w = criarPrincipal ? criarPrincipal(*this) : nullptr;
        Frm_Principal = w;
        hide();
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            // Leaving the main window ends the run, once it is wholly gone: closing from inside its destruction
            // would release the connections and widgets it is still tearing down.
            connect(
                w, &QObject::destroyed, this,
                [this] {
                    if (!m_encerrando) {
                        m_encerrando = true;
                        close();
                    }
                },
                Qt::QueuedConnection);
            w->show();
        }
    } catch (const std::exception &e) {
        show();
        const auto *erro = dynamic_cast<const Error *>(&e);
        Dialogs::error(QStringLiteral("Atenção"), QStringLiteral("Erro ao criar tela principal, Contate o Suporte") + CR +
                                                      (erro ? erro->text() : QString::fromUtf8(e.what())));
    }
}

QString TFrm_Login::textoUsuario() const { return QStringLiteral("  Usuário:  ") + Cbx_Usuario->currentText(); }

QString TFrm_Login::tituloPrincipal() const
{
    return QStringLiteral(".: Zambrelinora :.           Igreja:  ") + Cbx_IGREJA->currentText();
}

void TFrm_Login::Btn_CancelarClick()
{
    m_encerrando = true;
    liberar();
    close();
    QCoreApplication::quit();
}

void TFrm_Login::Btn_CadIgrejaClick()
{
    if (!abrirCadIgreja)
        return;
    abrirCadIgreja(*this);
    AtualizarIgrejas();
}

void TFrm_Login::DicadaSenhaClick()
{
    if (!Conexao || !Conexao->ConexaoCFG->isOpen())
        return;
    Dataset q(Conexao->ConexaoCFG);
    q.setSql(QStringLiteral("SELECT DICASENHA FROM CADUSUARIO WHERE CDUSUARIO = :CDUSUARIO"));
    q.setParam(QStringLiteral("CDUSUARIO"), Cbx_Usuario->currentData().toString());
    q.open();
    const QString dica = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("DICASENHA")).asString();
    q.close();
    Dialogs::information(QStringLiteral("Dica de Senha"), QStringLiteral("A dica de senha é:") + CR + dica);
}

bool TFrm_Login::teclaDaJanela(QKeyEvent *event)
{
    if (event->modifiers() != Qt::AltModifier)
        return false;
    if (event->key() == Qt::Key_F4)
        return true; // Alt+F4 cannot close the login window
    if (event->key() == Qt::Key_F1) {
        if (abrirConfigurarBD)
            abrirConfigurarBD(*this);
        return true;
    }
    return false;
}

void TFrm_Login::keyPressEvent(QKeyEvent *event)
{
    if (teclaDaJanela(event))
        return;
    QWidget::keyPressEvent(event);
}

bool TFrm_Login::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && teclaDaJanela(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFrm_Login::closeEvent(QCloseEvent *event)
{
    // The window manager's close (Alt+F4) is refused; the program leaves through Cancelar or the main window.
    if (!m_encerrando && event->spontaneous()) {
        event->ignore();
        return;
    }
    m_encerrando = true;
    liberar();
    event->accept();
    QCoreApplication::quit();
}

void TFrm_Login::liberar()
{
    if (Frm_Principal) {
        QWidget *w = Frm_Principal;
        Frm_Principal = nullptr;
        w->disconnect(this);
        delete w;
    }
    delete Login;
    Login = nullptr;
    delete Conexao;
    Conexao = nullptr;
}
