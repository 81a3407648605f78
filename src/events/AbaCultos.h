#pragma once
// The tab "Cultos" of an event screen: the services copied into the current event with, for the chosen one,
// its copied opportunities, sermons and testimonies, read-only. From it the user reads a row aloud, opens an
// information window with a row's long texts, or goes to the service itself on the service screen. The
// fifth window, over the event ("Programação e Atividades"), opens from the first tab.
#include <QWidget>

class Dataset;
class ListGrid;
class QDialog;
class QPushButton;
class TFrm_Evento;

class AbaCultos : public QWidget
{
    Q_OBJECT
public:
    // The information windows, by what they show.
    enum Janela { Pregacao = 1, Oportunidade = 2, Testemunho = 3, Culto = 4, Programacao = 5 };

    explicit AbaCultos(TFrm_Evento *tela);

    ListGrid *GRD_CULTO, *GRD_OPORTU, *GRD_PREG, *GRD_TEST;

    // The copies of the current service in the current event only.
    void CultoDataChange();
    void Btn_IrCultoClick();
    // Builds one information window, shows it modally and frees it; it writes nothing back.
    void CriaFrmInfo(int janela);
    // The information buttons: each only when its list is browsing on a row of this event.
    void Informacao(int janela);
    void Ouvir(int janela);

    // A window as CriaFrmInfo builds it, not shown (the caller owns it).
    QDialog *montaJanela(int janela);

private:
    Dataset *origem(int janela) const;
    QWidget *painel(const QString &nome, const QString &titulo, ListGrid *grade, const QList<QPushButton *> &botoes);

    TFrm_Evento *m_tela;
};
