#pragma once
// The picture help window: one tab per subject, each a picture of the screen and, on most, a text about it.
// On three tabs an icon swaps the text for the picture and back.
#include <QDialog>
#include <QPixmap>
#include <functional>

class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;

class TFrm_ImagenAjuda : public QDialog
{
    Q_OBJECT
public:
    // The login's skin pair: the window takes the skin by the name alone.
    TFrm_ImagenAjuda(const QString &Skin_Uso, const QString &UsaSkin, QWidget *parent = nullptr);

    // Draws a subject's picture ("Usuarios", "Contas a Pagar Cubo") from the program's own screen; the program
    // sets it, since the screens live above this layer. Each picture is drawn once per run.
    using Retrato = std::function<QPixmap(const QString &assunto)>;
    static void setRetrato(Retrato retrato);
    static QPixmap retrato(const QString &assunto);

    QTabWidget *Pgc_Ajuda;
    QTextEdit *Mmo_Parametros, *Mmo_Usuarios, *Mmo_CtsPagar, *Mmo_Cubo;
    QToolButton *Btn_Parametros, *Btn_Usuarios, *Btn_Cubo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *abaSuporte();
    QWidget *aba(const QString &imagem, QTextEdit *memo, QToolButton **alterna, const QString &rotulo);
};
