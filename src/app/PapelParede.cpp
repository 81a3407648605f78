/*
 * Paints the built-in wallpapers. A fixed table maps each of four names to a reference, a text and
 * three colours, and imagem turns one entry into a 1600 by 1000 picture. embutido tells whether a
 * name is in the table, and imagem returns a null pixmap for any other name.
 */
#include "app/PapelParede.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

struct Desenho
{
    const char *referencia;
    const char *texto;
    QColor topo, base, luz;
};

const QHash<QString, Desenho> &desenhos()
{
    // A function-local static, built on its first use and shared by both lookups.
    static const QHash<QString, Desenho> t = {
        {QStringLiteral("Salmos"),
         {"Salmos 121: 1-2", "Elevo os meus olhos para os montes: de onde me virá o socorro?\n"
                             "O meu socorro vem do Senhor, que fez o céu e a terra.",
          QColor(20, 48, 96), QColor(120, 160, 200), QColor(255, 236, 180)}},
        {QStringLiteral("Mateus"),
         {"Mateus 4:19", "Vinde após mim, e eu vos farei pescadores de homens.", QColor(6, 58, 82), QColor(40, 140, 160),
          QColor(220, 245, 255)}},
        {QStringLiteral("Leao"),
         {"Isaias 11:6 / Josué 1:9", "O lobo habitará com o cordeiro.\n"
                                     "Sê forte e corajoso; não temas, porque o Senhor, teu Deus, é contigo.",
          QColor(92, 52, 12), QColor(210, 150, 60), QColor(255, 240, 200)}},
        {QStringLiteral("Joao"),
         {"João 8:12", "Eu sou a luz do mundo; quem me segue não andará em trevas,\nmas terá a luz da vida.",
          QColor(10, 10, 30), QColor(70, 60, 110), QColor(255, 250, 220)}},
    };
    return t;
}

} // namespace

namespace PapelParede {

bool embutido(const QString &nome) { return desenhos().contains(nome); }

QPixmap imagem(const QString &nome)
{
    const auto it = desenhos().constFind(nome);
    if (it == desenhos().constEnd())
        return {};
    const Desenho &d = *it;
    const QSize tamanho(1600, 1000);
    QImage img(tamanho, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A vertical gradient runs from topo at the top edge to base at the bottom.
    QLinearGradient fundo(0, 0, 0, tamanho.height());
    fundo.setColorAt(0, d.topo);
    fundo.setColorAt(1, d.base);
    p.fillRect(img.rect(), fundo);
    // For 1600 by 1000 the glow is centred at (1152, 280) with radius 720, fading from luz at
    // alpha 150 to fully transparent.
    QRadialGradient brilho(QPointF(tamanho.width() * 0.72, tamanho.height() * 0.28), tamanho.width() * 0.45);
    QColor luz = d.luz;
    luz.setAlpha(150);
    brilho.setColorAt(0, luz);
    luz.setAlpha(0);
    brilho.setColorAt(1, luz);
    p.fillRect(img.rect(), brilho);

    QFont referencia(QStringLiteral("Liberation Serif"));
    referencia.setPixelSize(72);
    referencia.setItalic(true);
    QFont texto(QStringLiteral("Liberation Serif"));
    texto.setPixelSize(40);
    // Centred well inside the picture: the window crops its sides or its top and bottom to fill any shape.
    const QRect area(260, tamanho.height() / 2 - 20, tamanho.width() - 520, tamanho.height() / 2 - 120);
    const int alinhamento = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // A translucent black copy is drawn 3 pixels down and to the right first, which gives the
    // white text a shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.setFont(texto);
    p.drawText(area.translated(3, 3), alinhamento, QString::fromUtf8(d.texto));
    p.setPen(Qt::white);
    p.drawText(area, alinhamento, QString::fromUtf8(d.texto));
    p.setFont(referencia);
    // The reference sits in a 110-pixel band from y 350 to 460, aligned to its bottom, so it ends
    // 20 pixels above the text box.
    p.drawText(QRect(area.left(), area.top() - 130, area.width(), 110), Qt::AlignHCenter | Qt::AlignBottom,
               QString::fromUtf8(d.referencia));
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace PapelParede
