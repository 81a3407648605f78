#pragma once
// The hangman game: a random word of the configuration database, one hidden slot per letter, a letter per
// click and a part of the hanged figure per wrong letter; the seventh wrong letter loses.
#include <QDialog>
#include <QLabel>
#include <array>
#include <memory>

class QToolButton;
class TJogo;

// A label that answers a click, as the letters and the hint picture do.
class LabelClicavel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TFrm_Jogo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Jogo(QWidget *parent = nullptr);
    ~TFrm_Jogo() override;

    // The 24 letters of the buttons, A to Z without W and Y.
    static const QString Letras;
    // The category sentence; any other category keeps the previous one.
    static QString MontarDica(const QString &Dica, const QString &anterior);

    QToolButton *Btn_NovoJogo;
    QLabel *Img_Forca;
    // Shown in this order on wrong letters.
    QLabel *Img_Cabeca, *Img_Corpo, *Img_BracoD, *Img_BracoE, *Img_PernaD, *Img_PernaE;
    LabelClicavel *Img_Dica;
    QLabel *Lbl_Dica, *Lbl_Errada;
    std::array<LabelClicavel *, 24> Lbl_Letra{}; // object names "Lbl_A" ... "Lbl_Z"
    std::array<QLabel *, 20> Slots{};            // L1 to L20

    QString Palavra, Dica, Usuario;
    bool Positivo = false;

    TJogo *Jogo() const { return m_jogo.get(); }
    LabelClicavel *letra(QChar c) const;

    void NovoJogo();
    // A letter clicked: the guess, then that letter is spent.
    void LetraClick(QChar c);
    void ImgDicaClick();

private:
    std::array<QLabel *, 6> partes() const { return {Img_Cabeca, Img_Corpo, Img_BracoD, Img_BracoE, Img_PernaD, Img_PernaE}; }
    void Reiniciar();
    void Adivinhar(QChar c);
    void TestarVitoria();
    void Errou();

    std::unique_ptr<TJogo> m_jogo;
};
