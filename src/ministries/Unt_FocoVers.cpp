/*
 * Shows one verse of a chapter in large bold centred type in a modal window, with buttons to step
 * to the verse before or after it. Mostrar takes the verse out of the stored chapter text through
 * TFrm_Biblia::Trecho and sets NumVers only when the verse is found. The two step methods work
 * from NumVers, so at either end they report instead of moving. NumVers starts at 0, so a caller
 * normally shows a first verse through Mostrar before the buttons are used.
 */
#include "ministries/Unt_FocoVers.h"
#include "ministries/Unt_Biblia.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Atencao = QStringLiteral("Atenção");
}

TFrm_FocoVers::TFrm_FocoVers(const QString &texto, const QString &titulo, QWidget *parent)
    : QDialog(parent), m_texto(texto)
{
    setObjectName(QStringLiteral("Frm_FocoVers"));
    setWindowTitle(titulo);
    setModal(true);
    resize(900, 500);
    setStyleSheet(QStringLiteral("#Frm_FocoVers { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdf6e3, "
                                 "stop:1 #e8d9b5); }"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Lbl_Versiculo = new QLabel(this);
    Lbl_Versiculo->setObjectName(QStringLiteral("Lbl_Versiculo"));
    Lbl_Versiculo->setAlignment(Qt::AlignCenter);
    Lbl_Versiculo->setWordWrap(true);
    // Plain text format makes the label show the verse's characters exactly as written rather than
    // reading them as rich-text markup.
    Lbl_Versiculo->setTextFormat(Qt::PlainText);
    Lbl_Versiculo->setMargin(24);
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPixelSize(32);
    fonte.setBold(true);
    Lbl_Versiculo->setFont(fonte);
    raiz->addWidget(Lbl_Versiculo, 1);

    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Pnl_Botoes"));
    barra->setFixedHeight(51);
    barra->setStyleSheet(QStringLiteral("#Pnl_Botoes { background: maroon; } QPushButton { color: white; border: none; "
                                        "font-weight: bold; padding: 6px 16px; } QPushButton:hover { color: yellow; }"));
    auto *botoes = new QHBoxLayout(barra);
    Btn_Anterior = new QPushButton(QStringLiteral("Versículo Anterior"), barra);
    Btn_Anterior->setObjectName(QStringLiteral("Btn_Anterior"));
    Btn_Proximo = new QPushButton(QStringLiteral("Próximo Versículo"), barra);
    Btn_Proximo->setObjectName(QStringLiteral("Btn_Proximo"));
    botoes->addWidget(Btn_Anterior);
    botoes->addStretch(1);
    botoes->addWidget(Btn_Proximo);
    raiz->addWidget(barra);
    connect(Btn_Anterior, &QPushButton::clicked, this, &TFrm_FocoVers::VersiculoAnterior);
    connect(Btn_Proximo, &QPushButton::clicked, this, &TFrm_FocoVers::ProximoVersiculo);
}

bool TFrm_FocoVers::Mostrar(int numero)
{
    const QString verso = TFrm_Biblia::Trecho(m_texto, numero);
    // An empty result means the number is not in the chapter; NumVers and the label keep the verse
    // already on screen.
    if (verso.isEmpty())
        return false;
    NumVers = numero;
    Lbl_Versiculo->setText(verso.trimmed());
    return true;
}

void TFrm_FocoVers::VersiculoAnterior()
{
    // Numbers below 1 are never looked up; at verse 1 (or before any verse is shown, with NumVers
    // 0) the user gets the first-verse message.
    if (NumVers <= 1) {
        Dialogs::information(Atencao, QStringLiteral("Esse é o 1º Versículo"));
        return;
    }
    Mostrar(NumVers - 1);
}

void TFrm_FocoVers::ProximoVersiculo()
{
    // The last verse is found only by trying the next number. A failed Mostrar leaves NumVers
    // unchanged, so each further click reports the end again.
    if (!Mostrar(NumVers + 1))
        Dialogs::information(Atencao, QStringLiteral("Esse é o ultimo Versículo"));
}
