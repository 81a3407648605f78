#pragma once
// The picture help window: one tab per subject, each a picture of the screen and, on most, a text about it.
// On three tabs an icon swaps the text for the picture and back.
#include <QDialog>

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

    QTabWidget *Pgc_Ajuda;
    QTextEdit *Mmo_Parametros, *Mmo_Usuarios, *Mmo_CtsPagar, *Mmo_Cubo;
    QToolButton *Btn_Parametros, *Btn_Usuarios, *Btn_Cubo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *abaSuporte();
    QWidget *aba(const QString &imagem, QTextEdit *memo, QToolButton **alterna, const QString &rotulo);
};
