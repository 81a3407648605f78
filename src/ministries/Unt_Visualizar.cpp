/*
 * Builds a modal, maximized dialog with three parts: a close strip, two coloured bars, and a
 * scrolling canvas at the design size that holds the headings and one picture panel per kind of
 * TVisualizar. The constructor only lays out the widgets. FormCreate then loads each permitted
 * panel's rows, shows the first one and starts the panels' five-second timers. On each timeout,
 * tick moves a panel to its next row, and dataChange copies that row's pictures and column values
 * into the panel's widgets. A click stops that panel's timer, opens the record it shows, and
 * starts the timer again. Closing the dialog stops every timer.
 */
#include "ministries/Unt_Visualizar.h"

#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "core/AbreTela.h"
#include "platform/os/ClockTimer.h"

#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Display fonts installed with the system stand in for the decorative ones.
QFont fonte(const QStringList &familias, int pixels, bool negrito = false)
{
    // setFamilies makes Qt try each family in turn, so the last one, a common system font, is used
    // when the decorative fonts are not installed.
    QFont f;
    f.setFamilies(familias);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}
QFont fonteLegenda() { return fonte({QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans")}, 13, true); }
QFont fonteTitulo() { return fonte({QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("DejaVu Serif")}, 26); }
QFont fonteRodape() { return fonte({QStringLiteral("URW Bookman"), QStringLiteral("DejaVu Serif")}, 18, true); }
QFont fonteNome() { return fonte({QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")}, 20, true); }

// The canvas has no layout, so every label is owned by its parent and placed at absolute
// coordinates of the 1302x700 design.
QLabel *rotulo(QWidget *parent, const QString &texto, const QFont &f, const QRect &r, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(texto, parent);
    l->setFont(f);
    l->setGeometry(r);
    l->setAlignment(a);
    return l;
}

// Dates and date-times show as day/month/year with no time. Every other value uses QVariant's own
// conversion, so a null value shows as empty.
QString texto(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Where each panel stands at the design size, and the captions before its fields.
struct Lugar
{
    QRect picture, title;
    QStringList captions; // one per shown column, "" when the value stands alone
};

} // namespace

ViewerPicture::ViewerPicture(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::Box);
}

// The image is cleared first, so empty or unreadable data leaves only the frame rather than the
// previous row's photo.
void ViewerPicture::setPicture(const QByteArray &data)
{
    m_image = QImage();
    if (!data.isEmpty())
        m_image.loadFromData(data);
    update();
}

// QLabel draws the frame. The image is then scaled to the largest size that keeps its proportions
// inside the contents rectangle, and centred there. For example, an 800x600 photo in a 362x404
// area becomes about 362x271, with about 66 pixels free above and below.
void ViewerPicture::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize s = m_image.size().scaled(contentsRect().size(), Qt::KeepAspectRatio);
    QRect alvo(QPoint(0, 0), s);
    alvo.moveCenter(contentsRect().center());
    p.drawImage(alvo, m_image);
}

// Only the left button emits clicked. The press still goes on to QLabel.
void ViewerPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QLabel::mousePressEvent(event);
}

// Only the widgets are built here. No rows are read until FormCreate runs.
TFrm_Visualizar::TFrm_Visualizar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Visualizar"));
    setWindowTitle(QStringLiteral("Visualizador Inteligente"));
    setModal(true);
    buildWindow();
}

TFrm_Visualizar::~TFrm_Visualizar() = default;

void TFrm_Visualizar::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_BotaoSair"));
    top->setFixedHeight(35);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    topLayout->addStretch();
    auto *sair = new QPushButton(top);
    sair->setObjectName(QStringLiteral("Btn_Sair"));
    sair->setToolTip(QStringLiteral("Sair"));
    sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    sair->setAutoDefault(false);
    // Closing goes through closeEvent, which stops the panel timers.
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    topLayout->addWidget(sair);
    root->addWidget(top);
    // A 3-pixel green bar and a 4-pixel black bar sit under the 35-pixel button strip. Together
    // they make the 42 pixels by which every picture box is raised.
    for (const auto &[altura, cor] : {std::pair{3, QColor(0, 128, 0)}, std::pair{4, QColor(Qt::black)}}) {
        auto *f = new QFrame(this);
        f->setFixedHeight(altura);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, cor);
        f->setPalette(p);
        root->addWidget(f);
    }

    // The design size; the window scrolls on a smaller screen.
    auto *area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    // The canvas is created without a parent because setWidget gives it to the scroll area. With a
    // resizable widget the canvas grows with the window, and its minimum makes the area scroll on
    // a smaller screen.
    m_canvas = new QWidget;
    m_canvas->setMinimumSize(1302, 700);
    area->setWidget(m_canvas);
    area->setWidgetResizable(true);
    root->addWidget(area, 1);

    QLabel *h = rotulo(m_canvas, QStringLiteral("Membros"), fonteTitulo(), QRect(29, 40, 366, 40), Qt::AlignCenter);
    h = rotulo(m_canvas, QStringLiteral("Cultos"), fonteTitulo(), QRect(436, 40, 366, 40), Qt::AlignCenter);
    h = rotulo(m_canvas, QStringLiteral("Retiro e Encontros"), fonteTitulo(), QRect(806, 40, 440, 40), Qt::AlignCenter);
    // At this point only the three headings exist on the canvas, so only they turn navy. Panel
    // labels are created later and keep the default palette.
    for (QLabel *l : m_canvas->findChildren<QLabel *>()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
    }
    (void)h;
    // The design places every picture lower; the top strip takes the window's first 42 pixels.
    const int d = -42;
    // Box i holds panel i's picture. The loop below runs to TVisualizar::Paineis, so this array
    // must have at least that many entries.
    const QRect caixas[] = {
        {29, 134 + d, 364, 406}, {436, 134 + d, 364, 406}, {811, 113 + d, 188, 204},
        {1054, 112 + d, 188, 204}, {806, 395 + d, 188, 204}, {1054, 399 + d, 188, 204},
    };
    for (int i = 0; i < TVisualizar::Paineis; ++i)
        buildPanel(i, m_canvas, caixas[i]);
    auto *rodape = rotulo(m_canvas, QStringLiteral("Se desejar Abrir o Registro Clique sobre o Item"), fonteRodape(),
                          QRect(0, 660, 1302, 30), Qt::AlignCenter);
    rodape->setObjectName(QStringLiteral("Lbl_Rodape"));
}

// The order in which value labels are appended to p.texts is the contract with dataChange:
// texts[c] shows the panel's c-th shown column.
void TFrm_Visualizar::buildPanel(int i, QWidget *parent, const QRect &box)
{
    const ViewerKind &k = TVisualizar::tipos().at(i);
    Panel &p = m_panels[i];
    p.picture = new ViewerPicture(parent);
    p.picture->setObjectName(QStringLiteral("Img_") + k.name);
    p.picture->setGeometry(box);
    connect(p.picture, &ViewerPicture::clicked, this, [this, i] { click(i); });
    const QFont negrito = fonte({QStringLiteral("DejaVu Sans")}, 12, true);
    // Only the member and service panels get a dark title band and the wider 366-pixel fields.
    const bool grande = i == TVisualizar::Membro || i == TVisualizar::Culto;
    if (grande) {
        // The band sits in the 22 pixels above the box and is 366 wide, one pixel past the
        // 364-pixel box on each side.
        p.title = rotulo(parent, {}, negrito, QRect(box.left() - 1, box.top() - 22, 366, 22), Qt::AlignCenter);
        p.title->setObjectName(QStringLiteral("Lbl_Titulo") + k.name);
        p.title->setAutoFillBackground(true);
        QPalette pal = p.title->palette();
        pal.setColor(QPalette::Window, QColor(40, 40, 40));
        pal.setColor(QPalette::WindowText, Qt::white);
        p.title->setPalette(pal);
    }
    // campo captures y by reference, so each call places its row at the current y. The cases below
    // move y down 22 pixels per row.
    int y = box.bottom() + 6;
    // A caption takes 110 pixels, and its value starts right after it. An empty caption lets the
    // value start at x. Each value is named after its index in texts, which is also its column
    // index.
    const auto campo = [&](const QString &legenda, int x, int largura) {
        if (!legenda.isEmpty())
            rotulo(parent, legenda, fonteLegenda(), QRect(x, y, 110, 20));
        QLabel *v = rotulo(parent, {}, negrito, QRect(x + (legenda.isEmpty() ? 0 : 110), y, largura, 20));
        v->setObjectName(QStringLiteral("Lbl_") + k.name + QString::number(p.texts.size()));
        p.texts << v;
        return v;
    };
    switch (i) {
    case TVisualizar::Membro: {
        p.face = new ViewerPicture(parent);
        p.face->setObjectName(QStringLiteral("Img_Rosto"));
        // A 76-pixel face centred under the 364-pixel box: (364 - 76) / 2 = 144. The name goes 88
        // pixels below the box: 6 + 76 + 6.
        p.face->setGeometry(box.left() + 144, box.bottom() + 6, 76, 76);
        connect(p.face, &ViewerPicture::clicked, this, [this, i] { click(i); });
        y = box.bottom() + 88;
        // The member panel has a single text, texts[0], which dataChange fills with the name
        // column only.
        QLabel *nome = campo({}, box.left(), 366);
        nome->setFont(fonteNome());
        nome->setAlignment(Qt::AlignCenter);
        nome->setFixedHeight(26);
        break;
    }
    case TVisualizar::Culto:
        campo(QStringLiteral("Culto:"), box.left(), 60);
        p.texts.last()->setGeometry(box.left() + 110, y, 60, 20);
        {
            // This unnamed label becomes texts[1], so the service panel's columns land in this
            // order: number, this label, date, people count, campaign.
            QLabel *id = rotulo(parent, {}, negrito, QRect(box.left() + 170, y, 196, 20));
            p.texts << id;
        }
        y += 22;
        campo(QStringLiteral("Data:"), box.left(), 80);
        // The caption starts at x + 200 and the value at x + 310, so a 56-pixel value ends at 366,
        // the panel's width.
        campo(QStringLiteral("Qtd. Pessoas:"), box.left() + 200, 56);
        p.texts.last()->setGeometry(box.left() + 310, y, 56, 20);
        y += 22;
        campo(QStringLiteral("Campanha:"), box.left(), 256);
        break;
    default: {
        // Each small panel has three rows: a 110-pixel caption with a 78-pixel value (110 + 78 =
        // 188, the box width), a full-width uncaptioned value, and the date.
        static const char *legendas[] = {"", "", "Retiro:", "Enc. Casal:", "Enc. Jovem:", "Campanha:"};
        campo(QString::fromUtf8(legendas[i]), box.left(), 78);
        y += 22;
        campo({}, box.left(), 188);
        y += 22;
        campo(QStringLiteral("Data:"), box.left(), 78);
        break;
    }
    }
    // Each panel has its own timer, so panels advance independently. None starts until FormCreate
    // has loaded every panel.
    p.timer = new ClockTimer(this);
    p.timer->setObjectName(QStringLiteral("Tmr_") + k.name);
    p.timer->setInterval(5000);
    connect(p.timer, &ClockTimer::timeout, this, [this, i] { tick(i); });
}

void TFrm_Visualizar::FormCreate()
{
    // Each panel's rows are read once here. A later tick only moves through this list and never
    // reads again.
    m_dados = std::make_unique<TVisualizar>(RecordScreen::login().Conexao);
    for (int i = 0; i < TVisualizar::Paineis; ++i) {
        Panel &p = m_panels[i];
        // A kind whose screen the user may not open (read-only opens it) stays blank: none of its rows is read.
        const bool permitido = AbreTela::nivel(TVisualizar::tipos().at(i).accessCode) <= 1;
        p.rows = permitido ? m_dados->carrega(i) : QList<ViewerRow>();
        // pos is -1 for an empty selection, so dataChange blanks the panel and tick leaves it
        // alone.
        p.pos = p.rows.isEmpty() ? -1 : 0;
        p.eof = false;
        dataChange(i);
    }
    for (Panel &p : m_panels)
        p.timer->start();
    // The skin is applied last, after every panel widget exists.
    AplicaSkin(this, RecordScreen::login().Skin_Uso, RecordScreen::login().UsaSkin);
}

void TFrm_Visualizar::dataChange(int i)
{
    const ViewerKind &k = TVisualizar::tipos().at(i);
    Panel &p = m_panels[i];
    // With no row, every picture and text is cleared and codigo becomes empty. A click on such a
    // panel then opens the screen with an empty key.
    const ViewerRow *r = p.pos >= 0 && p.pos < p.rows.size() ? &p.rows[p.pos] : nullptr;
    p.codigo = r ? r->key : QString();
    p.picture->setPicture(r ? r->foto : QByteArray());
    if (p.face)
        p.face->setPicture(r ? r->rosto : QByteArray());
    const auto valor = [&](const QString &c) { return r ? texto(r->values.value(c)) : QString(); };
    if (p.title)
        p.title->setText(valor(QStringLiteral("TITULO")));
    // The shown columns after the member's key (its name only) or every column of the others.
    QStringList campos = k.columns;
    if (i == TVisualizar::Membro)
        campos = {QStringLiteral("FSMEMBRO")};
    // The loop stops at the shorter of the two lists. Labels past the end of the column list are
    // never written.
    for (int c = 0; c < p.texts.size() && c < campos.size(); ++c)
        p.texts[c]->setText(valor(campos[c]));
}

// With three rows the sequence is 0, 1, 2, then 2 again (eof set), then 0. The last row therefore
// shows for ten seconds and the others for five.
void TFrm_Visualizar::tick(int i)
{
    Panel &p = m_panels[i];
    if (p.rows.isEmpty())
        return;
    // Moving on from the last row only marks the end, so the last photo stays two intervals.
    if (p.eof) {
        p.pos = 0;
        p.eof = false;
    } else if (p.pos + 1 < p.rows.size()) {
        ++p.pos;
    } else {
        p.eof = true;
        return;
    }
    dataChange(i);
}

// The timer is stopped for the length of the call and started again once abrirRegistro returns.
void TFrm_Visualizar::click(int i)
{
    const ViewerKind &k = TVisualizar::tipos().at(i);
    Panel &p = m_panels[i];
    p.timer->stop();
    // Read-only, and never more than the user's own level on that screen; an empty key opens every record.
    AbreTela::abrirRegistro(this, k.accessCode, k.navigationId, p.codigo, 1);
    p.timer->start();
}

// Every panel is repainted from its current position each time the dialog is shown, before it is
// maximized.
void TFrm_Visualizar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (int i = 0; i < TVisualizar::Paineis; ++i)
        dataChange(i);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Timers are stopped first so no tick repaints a dialog that is closing.
void TFrm_Visualizar::closeEvent(QCloseEvent *event)
{
    for (Panel &p : m_panels)
        p.timer->stop();
    QDialog::closeEvent(event);
}
