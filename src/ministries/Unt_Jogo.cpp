/*
 * Runs a hangman game in a fixed-size dialog. The constructor draws the gallows and the figure's
 * parts as same-size transparent pictures stacked at one spot, builds a clickable label for each
 * letter and hidden word slots, and gets the player's name through TJogo. NovoJogo draws a word
 * and its category from TJogo and shows one slot per character. Each letter click goes through
 * Adivinhar, which fills the matching slots and then either tests for a win or reveals the next
 * hidden figure part. An empty Palavra means no game is running, which the letter and hint
 * handlers check before doing anything.
 */
#include "ministries/Unt_Jogo.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "ministries/Cls_Jogo.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <QToolButton>

namespace {

// Dialog width, used to centre the gallows, the lamp and the message rows.
constexpr int Largura = 567;
// Every figure sheet has this size, so the parts line up when stacked at the gallows' origin.
constexpr QSize TamanhoForca(220, 230);

// Pictures of our own, drawn once: the gallows and each part of the figure on a transparent sheet of the
// same size, laid over the gallows.
QPixmap folha()
{
    QPixmap p(TamanhoForca);
    p.fill(Qt::transparent);
    return p;
}

// Each picture starts on a blank sheet with a black 4-pixel round pen; the stroke function may
// change the pen, as forca does.
QPixmap desenhar(const std::function<void(QPainter &)> &traco)
{
    QPixmap p = folha();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    traco(g);
    return p;
}

QPixmap forca()
{
    return desenhar([](QPainter &g) {
        g.setPen(QPen(QColor(110, 70, 30), 8, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(20, 220, 120, 220);
        g.drawLine(50, 220, 50, 10);
        g.drawLine(50, 10, 150, 10);
        g.drawLine(50, 45, 85, 10);
        g.setPen(QPen(Qt::darkGray, 3));
        g.drawLine(150, 10, 150, 40);
    });
}

// The rope ends at (150, 40); the head's centre at y 58 with radius 18 spans 40 to 76, where the
// body line begins.
QPixmap cabeca() { return desenhar([](QPainter &g) { g.drawEllipse(QPoint(150, 58), 18, 18); }); }
QPixmap corpo() { return desenhar([](QPainter &g) { g.drawLine(150, 76, 150, 145); }); }
QPixmap bracoD() { return desenhar([](QPainter &g) { g.drawLine(150, 90, 120, 125); }); }
QPixmap bracoE() { return desenhar([](QPainter &g) { g.drawLine(150, 90, 180, 125); }); }
QPixmap pernaD() { return desenhar([](QPainter &g) { g.drawLine(150, 145, 125, 195); }); }
QPixmap pernaE() { return desenhar([](QPainter &g) { g.drawLine(150, 145, 175, 195); }); }

QPixmap lampada()
{
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(150, 110, 0), 2));
    g.setBrush(QColor(255, 220, 60));
    g.drawEllipse(QRect(9, 3, 22, 22));
    g.setBrush(Qt::gray);
    g.drawRect(QRect(14, 26, 12, 9));
    return p;
}

QIcon iconeNovoJogo()
{
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 100, 0), 5, Qt::SolidLine, Qt::RoundCap));
    g.drawArc(QRect(6, 6, 28, 28), 60 * 16, 300 * 16);
    g.drawLine(28, 4, 30, 12);
    g.drawLine(30, 12, 22, 13);
    return QIcon(p);
}

// The label is placed at the given point and sized to its picture.
QLabel *imagem(QWidget *pai, const char *nome, const QPixmap &pixmap, const QPoint &onde)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setPixmap(pixmap);
    l->setGeometry(QRect(onde, pixmap.size()));
    return l;
}

// A full-width, 24-pixel-high row of bold centred text at height y.
QLabel *centrado(QWidget *pai, const char *nome, int y)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(12);
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(0, y, Largura, 24);
    return l;
}

} // namespace

void LabelClicavel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Emits only for a left-button release inside the label, so pressing and dragging off it does
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Label i shows character i of this string, and letter() maps a character back to its label by the
// same index.
const QString TFrm_Jogo::Letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXZ");

TFrm_Jogo::TFrm_Jogo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Jogo"));
    setWindowTitle(QStringLiteral(".:: Jogo da Forca ::."));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Largura, 500);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);

    Btn_NovoJogo = new QToolButton(this);
    Btn_NovoJogo->setObjectName(QStringLiteral("Btn_NovoJogo"));
    Btn_NovoJogo->setText(QStringLiteral("Novo Jogo"));
    Btn_NovoJogo->setIcon(iconeNovoJogo());
    Btn_NovoJogo->setIconSize(QSize(40, 40));
    Btn_NovoJogo->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Btn_NovoJogo->setGeometry(8, 8, 100, 80);
    connect(Btn_NovoJogo, &QToolButton::clicked, this, &TFrm_Jogo::NovoJogo);

    // x = (567 - 220) / 2 = 173 centres the gallows horizontally.
    const QPoint origem((Largura - TamanhoForca.width()) / 2, 8);
    Img_Forca = imagem(this, "Img_Forca", forca(), origem);
    Img_Cabeca = imagem(this, "Img_Cabeca", cabeca(), origem);
    Img_Corpo = imagem(this, "Img_Corpo", corpo(), origem);
    Img_BracoD = imagem(this, "Img_BracoD", bracoD(), origem);
    Img_BracoE = imagem(this, "Img_BracoE", bracoE(), origem);
    Img_PernaD = imagem(this, "Img_PernaD", pernaD(), origem);
    Img_PernaE = imagem(this, "Img_PernaE", pernaE(), origem);
    // Errou later shows these one at a time, in the order partes() returns them.
    for (QLabel *p : partes())
        p->hide();

    Img_Dica = new LabelClicavel(this);
    Img_Dica->setObjectName(QStringLiteral("Img_Dica"));
    Img_Dica->setPixmap(lampada());
    // x = (567 - 40) / 2 = 263 centres the lamp under the gallows.
    Img_Dica->setGeometry((Largura - 40) / 2, 242, 40, 40);
    Img_Dica->setCursor(Qt::PointingHandCursor);
    Img_Dica->setToolTip(QStringLiteral("Dica"));
    connect(Img_Dica, &LabelClicavel::clicked, this, &TFrm_Jogo::ImgDicaClick);

    Lbl_Dica = centrado(this, "Lbl_Dica", 288);
    Lbl_Dica->setText(QStringLiteral("Isso é um"));
    Lbl_Dica->hide();
    Lbl_Errada = centrado(this, "Lbl_Errada", 314);
    Lbl_Errada->setStyleSheet(QStringLiteral("color: maroon;"));

    auto *linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setGeometry(8, 346, Largura - 16, 4);

    QFont negrito = font();
    negrito.setPointSize(12);
    negrito.setBold(true);
    negrito.setUnderline(true);
    // Each letter label gets an equal share of the width less the 8-pixel margins; with 24 labels
    // that is 551 / 24 = 22 pixels.
    const int passo = (Largura - 16) / int(Lbl_Letra.size());
    for (int i = 0; i < int(Lbl_Letra.size()); ++i) {
        const QChar c = Letras.at(i);
        auto *l = new LabelClicavel(QString(c), this);
        l->setObjectName(QStringLiteral("Lbl_") + c);
        l->setFont(negrito);
        QPalette azul = l->palette();
        azul.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
        azul.setColor(QPalette::Inactive, QPalette::WindowText, Qt::blue);
        l->setPalette(azul);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        l->setGeometry(8 + i * passo, 360, passo, 26);
        // c is captured by value, so each label reports its own letter.
        connect(l, &LabelClicavel::clicked, this, [this, c] { LetraClick(c); });
        Lbl_Letra[i] = l;
    }

    auto *rotulo = new QLabel(QStringLiteral("Palavra:"), this);
    rotulo->setFont(negrito);
    rotulo->setGeometry(40, 420, 80, 24);
    QFont fonteSlot = font();
    fonteSlot.setPointSize(14);
    fonteSlot.setBold(true);
    for (int i = 0; i < int(Slots.size()); ++i) {
        auto *l = new QLabel(QStringLiteral("*"), this);
        l->setObjectName(QStringLiteral("L%1").arg(i + 1));
        l->setFont(fonteSlot);
        l->setAlignment(Qt::AlignCenter);
        // Slot i sits at x = 124 + 20·i; the twentieth slot ends at 124 + 380 + 18 = 522, inside
        // the 567-pixel width.
        l->setGeometry(124 + i * 20, 420, 18, 24);
        l->hide();
        Slots[i] = l;
    }

    const ScreenLogin &login = RecordScreen::login();
    m_jogo = std::make_unique<TJogo>(login.Conexao);
    Usuario = m_jogo->NomeUsuario(login.CodUsuario);
    Positivo = false;
    AplicaSkin(this, login.Skin_Uso, login.UsaSkin);
}

TFrm_Jogo::~TFrm_Jogo() = default;

LabelClicavel *TFrm_Jogo::letra(QChar c) const
{
    // indexOf gives -1 for a character not in Letras, which yields nullptr.
    const int i = Letras.indexOf(c);
    return i < 0 ? nullptr : Lbl_Letra[i];
}

// Prefixes the category with its article, e.g. "Fruta" becomes "Isso é uma: Fruta"; a category in
// no group returns anterior, which NovoJogo passes as the label's current text.
QString TFrm_Jogo::MontarDica(const QString &Dica, const QString &anterior)
{
    struct Grupo { const char *artigo; QStringList categorias; };
    static const Grupo grupos[] = {
        {"Isso é um: ", {"Animal", "Calçado", "Esporte", "Elétrico Doméstico", "Produto de Limpeza"}},
        {"Isso é uma: ", {"Cor", "Flor", "Fruta", "Profissão", "Roupa", "Verdura"}},
        {"Isso é: ", {"Utilidade de Cozinha"}},
        {"Isso é de: ", {"Escritório", "Higiene Pessoal"}},
        {"Isso é relativo à: ", {"Mar"}},
    };
    for (const Grupo &g : grupos)
        if (g.categorias.contains(Dica))
            return QString::fromUtf8(g.artigo) + Dica;
    return anterior;
}

void TFrm_Jogo::Reiniciar()
{
    for (LabelClicavel *l : Lbl_Letra)
        l->setEnabled(true);
    // Resets only the slots the current word used, so this must run before Palavra is cleared,
    // since the bound comes from its size.
    for (int i = 0; i < qMin(int(Palavra.size()), int(Slots.size())); ++i) {
        Slots[i]->setText(QStringLiteral("*"));
        Slots[i]->hide();
    }
    Palavra.clear();
    Dica.clear();
}

void TFrm_Jogo::NovoJogo()
{
    Positivo = false;
    Img_Dica->setEnabled(true);
    for (QLabel *p : partes())
        p->hide();
    Lbl_Dica->hide();
    Reiniciar();
    Lbl_Errada->clear();

    QString palavra, dica;
    // Sortear fills both strings through its reference parameters.
    m_jogo->Sortear(palavra, dica);
    Palavra = palavra;
    Dica = dica;
    Lbl_Dica->setText(MontarDica(Dica, Lbl_Dica->text()));
    m_jogo->MarcarJogada(Palavra);
    // The word column holds at most 20 characters, one per slot.
    for (int i = 0; i < qMin(int(Palavra.size()), int(Slots.size())); ++i)
        Slots[i]->show();
}

void TFrm_Jogo::LetraClick(QChar c)
{
    Adivinhar(c);
    if (LabelClicavel *l = letra(c))
        l->setEnabled(false);
}

void TFrm_Jogo::Adivinhar(QChar c)
{
    if (Palavra.isEmpty()) {
        Dialogs::information(QStringLiteral(" Atenção"), QStringLiteral(" Inicie um Jogo Primeiro!!!"));
        return;
    }
    // A letter fills every slot where it occurs, so "A" in a word with two A's reveals both.
    for (int i = 0; i < qMin(int(Palavra.size()), int(Slots.size())); ++i)
        if (Palavra.at(i) == c) {
            Slots[i]->setText(QString(c));
            Positivo = true;
        }
    if (Positivo)
        TestarVitoria();
    else
        Errou();
    // Cleared so that the next guess starts as a miss until a match is found.
    Positivo = false;
}

void TFrm_Jogo::TestarVitoria()
{
    // Any slot still showing "*" means the word is not complete yet.
    for (int i = 0; i < qMin(int(Palavra.size()), int(Slots.size())); ++i)
        if (Slots[i]->text() == QLatin1String("*"))
            return;
    DialogLayer::instance().message(QStringLiteral("Parabéns"), QStringLiteral(" Parabéns ") + Usuario + QStringLiteral(" Você Ganhou !"),
                                    DialogLayer::Icon::None, DialogLayer::Ok, DialogLayer::Ok);
    Lbl_Dica->show();
}

void TFrm_Jogo::Errou()
{
    // The first hidden part is shown and the miss ends there; only when every part is already
    // visible does this miss lose the game.
    for (QLabel *p : partes())
        if (p->isHidden()) {
            p->show();
            return;
        }
    const QString palavra = Palavra;
    Dialogs::information(QStringLiteral("Que Pena."), QStringLiteral(" Você Perdeu ! A Palavra Erá: ") + QLatin1Char('\n') + palavra);
    for (QLabel *p : partes())
        p->hide();
    Lbl_Dica->show();
    Lbl_Errada->setText(palavra);
    // Reiniciar clears Palavra, so further letter or hint clicks ask for a new game.
    Reiniciar();
}

void TFrm_Jogo::ImgDicaClick()
{
    if (Palavra.isEmpty()) {
        Dialogs::information(QStringLiteral("Atenção"), QStringLiteral(" Inicie um Jogo!!!"));
        return;
    }
    // The hint is given once per game; NovoJogo enables it again. It names the letter of the first
    // slot still hidden.
    Img_Dica->setEnabled(false);
    for (int i = 0; i < qMin(int(Palavra.size()), int(Slots.size())); ++i)
        if (Slots[i]->text() == QLatin1String("*")) {
            Dialogs::information(QStringLiteral("Dica"),
                                 Usuario + QStringLiteral(" a Letra  [ ") + Palavra.at(i) + QStringLiteral(" ]  Está na Palavra."));
            return;
        }
}
