#pragma once
// One verse of the chapter on screen in large type, stepping to the verse before or after it.
#include <QDialog>

class QLabel;
class QPushButton;

class TFrm_FocoVers : public QDialog
{
    Q_OBJECT
public:
    // texto: the chapter as the reader shows it; titulo: book and chapter.
    TFrm_FocoVers(const QString &texto, const QString &titulo, QWidget *parent = nullptr);

    int NumVers = 0;
    QLabel *Lbl_Versiculo;
    QPushButton *Btn_Anterior, *Btn_Proximo;

    // Shows the verse; false when its number does not occur in the chapter.
    bool Mostrar(int numero);
    void VersiculoAnterior();
    void ProximoVersiculo();

private:
    QString m_texto;
};
