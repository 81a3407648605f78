/*
 * Shows a frameless, translucent dialog painted as a parchment, with one verse from VERSINI not
 * yet marked as shown and its reference, and can read both aloud through TVoz. The constructor
 * builds the widgets and then calls FormCreate. FormCreate opens three Datasets on one connection:
 * the voice setting, the user's CADPARAMETRO row whose EXBVERINI and OUVIRVERINI switches the
 * check box and menu item edit, and the verse query. Switch changes stay pending in the open row
 * until FormClose posts them. FormClose runs once, from done() or from the destructor, as tracked
 * by m_fechado. Exibir builds the window on the stack and runs it only when a verse was chosen.
 */
#include "admin/Unt_MsgInicio.h"

#include "core/Cls_Conexao.h"
#include "core/Cls_Voz.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

// Set by the constructor; the destructor clears it only while it still points at the instance
// being destroyed, so a newer window keeps its pointer.
TFrm_MsgInicio *Frm_MsgInicio = nullptr;

namespace {
// Every position in the window comes from these sizes; for example the close button sits at x =
// 832 - 96 = 736.
constexpr int largura = 832, altura = 620;
// Text spans 832 - 2 * 96 = 640 pixels, starting 144 pixels from the top.
constexpr int topoPalavra = 144, margemTexto = 96;

// Draws on a transparent pixmap: a shaded sheet inset 40 pixels on every side, with a roller over
// its top and bottom edges; the uncovered corners stay transparent.
QPixmap pergaminho()
{
    QPixmap p(largura, altura);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Centred at (416, 310) with radius about 516, so the sheet corner at (40, 40), about 463
    // away, lies near 0.9 of the gradient, between the two darker stops.
    QRadialGradient fundo(largura / 2.0, altura / 2.0, largura * 0.62);
    fundo.setColorAt(0.0, QColor(0xf8, 0xec, 0xc8));
    fundo.setColorAt(0.7, QColor(0xec, 0xd6, 0x9f));
    fundo.setColorAt(1.0, QColor(0xc4, 0x9a, 0x58));
    g.fillRect(QRect(40, 40, largura - 80, altura - 80), fundo);
    // The two rolled ends.
    for (int y : {14, altura - 66}) {
        // Each roller is 52 pixels tall: y 14 to 66 at the top and 554 to 606 at the bottom.
        QLinearGradient rolo(0, y, 0, y + 52);
        rolo.setColorAt(0.0, QColor(0x9c, 0x6f, 0x32));
        rolo.setColorAt(0.5, QColor(0xe9, 0xcf, 0x95));
        rolo.setColorAt(1.0, QColor(0x8a, 0x5e, 0x28));
        g.setBrush(rolo);
        g.setPen(QColor(0x6e, 0x48, 0x1c));
        // A corner radius of 26, half the height, makes the roller's ends fully round.
        g.drawRoundedRect(QRectF(20, y, largura - 40, 52), 26, 26);
    }
    return p;
}
} // namespace

TFrm_MsgInicio::TFrm_MsgInicio(TConexao *Conexao, const QString &CodUsuario, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    Frm_MsgInicio = this;
    setFixedSize(largura, altura);
    // Together with the frameless flag, this lets the pixmap's transparent corners show what lies
    // behind the window.
    setAttribute(Qt::WA_TranslucentBackground);

    Img_Pegaminho = new QLabel(this);
    Img_Pegaminho->setObjectName(QStringLiteral("Img_Pegaminho"));
    Img_Pegaminho->setGeometry(0, 0, largura, altura);
    Img_Pegaminho->setPixmap(pergaminho());

    Lbl_Palavra = new QLabel(this);
    Lbl_Palavra->setObjectName(QStringLiteral("Lbl_Palavra"));
    QFont palavra(QStringLiteral("Constantia"));
    palavra.setPixelSize(35);
    palavra.setBold(true);
    Lbl_Palavra->setFont(palavra);
    Lbl_Palavra->setWordWrap(true);
    Lbl_Palavra->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Starts with height 0; escolheVersiculo sizes it once the verse text is known.
    Lbl_Palavra->setGeometry(margemTexto, topoPalavra, largura - 2 * margemTexto, 0);

    Lbl_Versiculo = new QLabel(this);
    Lbl_Versiculo->setObjectName(QStringLiteral("Lbl_Versiculo"));
    QFont referencia(QStringLiteral("Palatino Linotype"));
    referencia.setPixelSize(21);
    referencia.setBold(true);
    Lbl_Versiculo->setFont(referencia);
    Lbl_Versiculo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DBChkBx = new QCheckBox(QStringLiteral("Exibir Tela ao Iniciar"), this);
    DBChkBx->setObjectName(QStringLiteral("DBChkBx"));
    // Placed at y = 620 - 112 = 508, below the verse area and above the bottom roller.
    DBChkBx->move(margemTexto, altura - 112);
    DBChkBx->adjustSize();

    Btn_Fechar = new QToolButton(this);
    Btn_Fechar->setObjectName(QStringLiteral("Btn_Fechar"));
    Btn_Fechar->setToolTip(QStringLiteral("Fechar"));
    Btn_Fechar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Btn_Fechar->setAutoRaise(true);
    Btn_Fechar->setGeometry(largura - 96, 76, 32, 32);
    connect(Btn_Fechar, &QToolButton::clicked, this, &TFrm_MsgInicio::Btn_FecharClick);

    Btn_Ouvir = new QToolButton(this);
    Btn_Ouvir->setObjectName(QStringLiteral("Btn_Ouvir"));
    Btn_Ouvir->setToolTip(QStringLiteral("Ouvir Versiculo"));
    Btn_Ouvir->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    Btn_Ouvir->setIconSize(QSize(28, 28));
    Btn_Ouvir->setAutoRaise(true);
    Btn_Ouvir->setGeometry(largura - 104, altura - 120, 40, 40);
    connect(Btn_Ouvir, &QToolButton::clicked, this, &TFrm_MsgInicio::Btn_OuvirClick);

    Pmn_Ouvir = new QMenu(this);
    ItmOuvir = Pmn_Ouvir->addAction(QStringLiteral("Sempre Ouvir o Versiculo"));
    ItmOuvir->setCheckable(true);
    connect(ItmOuvir, &QAction::triggered, this, &TFrm_MsgInicio::ItmOuvirClick);
    // A right click on the listen button opens the menu at the click point, converted to screen
    // coordinates.
    Btn_Ouvir->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Btn_Ouvir, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &onde) { Pmn_Ouvir->popup(Btn_Ouvir->mapToGlobal(onde)); });

    // Runs last because it fills the labels, check box and menu item created above.
    FormCreate(Conexao, CodUsuario);
}

// If done() never ran, pending switch edits are posted here before the datasets are deleted; m_voz
// is freed by its unique_ptr.
TFrm_MsgInicio::~TFrm_MsgInicio()
{
    if (!m_fechado)
        FormClose();
    delete v_DS_Atualizar;
    delete v_Qry_Versiculo;
    delete v_Qry_Atualizar;
    delete v_Qry_Parametro;
    if (Frm_MsgInicio == this)
        Frm_MsgInicio = nullptr;
}

bool TFrm_MsgInicio::Exibir(TConexao *Conexao, const QString &CodUsuario, QWidget *parent)
{
    TFrm_MsgInicio janela(Conexao, CodUsuario, parent);
    // Without a verse the window is destroyed without being shown, and Exibir returns false.
    if (!janela.temVersiculo())
        return false;
    DialogLayer::instance().exec(&janela);
    return true;
}

void TFrm_MsgInicio::FormCreate(TConexao *Conexao, const QString &CodUsuario)
{
    // All three datasets share this connection.
    Connection *igreja = Conexao->Conexao;
    // 1. The voice.
    v_Qry_Parametro = new Dataset(igreja);
    v_Qry_Parametro->setSql(QStringLiteral("SELECT P.VOZUSAR FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO"));
    v_Qry_Parametro->setParam(QStringLiteral("CDUSUARIO"), CodUsuario);
    v_Qry_Parametro->open();
    // No row or an empty VOZUSAR gives voice 0; otherwise QString::toInt, which also gives 0 for
    // text that is not a number.
    const QString voz = v_Qry_Parametro->isEmpty() ? QString() : v_Qry_Parametro->fieldByName(QStringLiteral("VOZUSAR")).asString();
    m_voz = std::make_unique<TVoz>(voz.isEmpty() ? 0 : voz.toInt());

    // 2. The switches the window edits.
    v_Qry_Atualizar = new Dataset(igreja);
    v_Qry_Atualizar->setSql(QStringLiteral("SELECT CDUSUARIO, EXBVERINI, OUVIRVERINI FROM CADPARAMETRO WHERE CDUSUARIO = :CDUSUARIO"));
    v_Qry_Atualizar->setParam(QStringLiteral("CDUSUARIO"), CodUsuario);
    v_Qry_Atualizar->open();
    v_DS_Atualizar = new DataSource(v_Qry_Atualizar);
    // Needs the query to be open and to hold the user's row.
    if (temParametro()) {
        // The stored text is kept as it is; only "S" turns reading on.
        Ouvir = v_Qry_Atualizar->fieldByName(QStringLiteral("OUVIRVERINI")).asString();
        DBChkBx->setChecked(v_Qry_Atualizar->fieldByName(QStringLiteral("EXBVERINI")).asString() == QLatin1String("S"));
    } else {
        // Without a settings row there is nothing to switch.
        DBChkBx->setEnabled(false);
        ItmOuvir->setEnabled(false);
    }
    // Connected after the stored value is loaded, so loading the check box does not put the row
    // into editing.
    connect(DBChkBx, &QCheckBox::toggled, this, [this](bool marcado) {
        gravaOpcao(QStringLiteral("EXBVERINI"), marcado ? QStringLiteral("S") : QStringLiteral("N"));
    });

    // 3 to 7. The verse.
    v_Qry_Versiculo = new Dataset(igreja);
    // A failure while choosing or reading the verse only shows a warning; if it came before
    // m_titulo was set, temVersiculo stays false and Exibir does not show the window.
    try {
        // Reads the verse first and then its reference, and only when a verse was chosen and the
        // stored switch is "S".
        if (escolheVersiculo() && Ouvir == QLatin1String("S")) {
            // 9. Read aloud at every start.
            m_voz->Falar(Lbl_Palavra->text());
            m_voz->Falar(Lbl_Versiculo->text());
        }
    } catch (const std::exception &) {
        Dialogs::warning(QStringLiteral(" Contate o Suporte."), QStringLiteral("Erro em Exibir o Versículo !!!"));
    }
    // Mirrors the stored switch; with no settings row Ouvir is empty, so the item is left
    // unchecked.
    ItmOuvir->setChecked(Ouvir == QLatin1String("S"));
}

// Picks one random verse that has not been shown and has a reference, fills the labels, marks it
// shown and lays out the labels. Returns false only when no verse with a reference exists at all.
bool TFrm_MsgInicio::escolheVersiculo()
{
    // Only verses with a reference take part: a verse is marked by its reference, and a blank one would
    // restart the cycle before every verse had been shown.
    const QString escolha = QStringLiteral(
        "SELECT FIRST(1) * FROM VERSINI WHERE (JAFOI IS NULL OR JAFOI <> 'S') "
        "AND COALESCE(TRIM(TITULO), '') <> '' ORDER BY RAND()");
    v_Qry_Versiculo->setSql(escolha);
    v_Qry_Versiculo->open();
    // Once every verse is marked 'S', all marks are reset to 'N' and the same query runs again,
    // which then picks from the whole set.
    if (v_Qry_Versiculo->isEmpty()) {
        v_Qry_Versiculo->close();
        v_Qry_Versiculo->setSql(QStringLiteral("UPDATE VERSINI SET JAFOI = 'N'"));
        v_Qry_Versiculo->execute();
        v_Qry_Versiculo->setSql(escolha);
        v_Qry_Versiculo->open();
        if (v_Qry_Versiculo->isEmpty())
            return false;
    }
    m_titulo = v_Qry_Versiculo->fieldByName(QStringLiteral("TITULO")).asString();
    Lbl_Palavra->setText(v_Qry_Versiculo->fieldByName(QStringLiteral("VERSICULO")).asString());
    Lbl_Versiculo->setText(m_titulo);
    v_Qry_Versiculo->close();
    // Marks by reference, so every row with the same TITULO counts as shown at once.
    v_Qry_Versiculo->setSql(QStringLiteral("UPDATE VERSINI SET JAFOI = 'S' WHERE TITULO = :TITULO"));
    v_Qry_Versiculo->setParam(QStringLiteral("TITULO"), m_titulo);
    v_Qry_Versiculo->execute();

    // The label keeps its 640 width and takes the height its wrapped text needs. For example, a
    // verse 120 pixels tall puts the reference at y = 144 + 120 + 6 = 270, 32 pixels high.
    const int larguraTexto = Lbl_Palavra->width();
    Lbl_Palavra->resize(larguraTexto, Lbl_Palavra->heightForWidth(larguraTexto));
    Lbl_Versiculo->setGeometry(margemTexto, topoPalavra + Lbl_Palavra->height() + 6, larguraTexto, 32);
    return true;
}

// False before FormCreate creates the query, after FormClose closes it, or when the user has no
// CADPARAMETRO row.
bool TFrm_MsgInicio::temParametro() const { return v_Qry_Atualizar && v_Qry_Atualizar->isActive() && !v_Qry_Atualizar->isEmpty(); }

// Puts the row into editing on the first change and leaves it there, so FormClose posts every
// change together. Without a settings row nothing is written.
void TFrm_MsgInicio::gravaOpcao(const QString &coluna, const QString &valor)
{
    if (!temParametro())
        return;
    if (!v_Qry_Atualizar->isEditing())
        v_Qry_Atualizar->edit();
    v_Qry_Atualizar->setValue(coluna, valor);
}

void TFrm_MsgInicio::Btn_OuvirClick()
{
    // m_voz is empty after a successful FormClose.
    if (!m_voz)
        return;
    m_voz->Falar(Lbl_Palavra->text());
    m_voz->Falar(Lbl_Versiculo->text());
}

// Flips the value held in the row, including any pending edit, not the menu item's own check
// state. For example, a field holding "S" becomes "N" and the item is unchecked; any other value,
// empty included, becomes "S".
void TFrm_MsgInicio::ItmOuvirClick()
{
    if (!temParametro())
        return;
    Ouvir = v_Qry_Atualizar->fieldByName(QStringLiteral("OUVIRVERINI")).asString();
    const bool liga = Ouvir != QLatin1String("S");
    ItmOuvir->setChecked(liga);
    gravaOpcao(QStringLiteral("OUVIRVERINI"), liga ? QStringLiteral("S") : QStringLiteral("N"));
}

// Sets m_fechado before anything else, so a failed close is not retried by done() or the
// destructor. Posts the pending switch edit and closes the three datasets; on an exception it
// warns and returns false, keeping the voice.
bool TFrm_MsgInicio::FormClose()
{
    m_fechado = true;
    try {
        if (v_Qry_Atualizar && v_Qry_Atualizar->isEditing())
            v_Qry_Atualizar->post();
        for (Dataset *q : {v_Qry_Versiculo, v_Qry_Atualizar, v_Qry_Parametro})
            if (q)
                q->close();
    } catch (const std::exception &) {
        Dialogs::warning(QStringLiteral("Atenção"),
                         QStringLiteral("Erro ao Liberar o Versículo !!!") + QChar(13) + QStringLiteral("Contate o Suporte."));
        return false;
    }
    m_voz.reset();
    return true;
}

// Runs the close steps before the dialog finishes, however it is dismissed (close button, Esc or
// accept), so switch changes are posted at that point.
void TFrm_MsgInicio::done(int result)
{
    if (!m_fechado)
        FormClose();
    QDialog::done(result);
}

void TFrm_MsgInicio::keyPressEvent(QKeyEvent *event)
{
    // Swallows Alt+F4 only when Alt is the sole modifier; the window closes through its button or
    // Esc.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrm_MsgInicio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the window on the usable area of its screen each time it is shown.
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}
