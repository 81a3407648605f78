#pragma once
// The lookup grid: a modal window listing the rows of a SELECT that another screen supplies, in which the
// user picks one row. The first column of the chosen row goes back through IdCampo (a plain pick) or
// through the navigation id of an event kind (the event a service is copied into).
//
// The calling protocol (TFrm_BuscaTabela::Selecionar runs all of it for a plain pick):
//   IdCampo.clear();                      // a cancelled pick then returns nothing, never an earlier choice
//   SqlTexto = "SELECT CONTA_COR, DESCRICAO FROM CADCONTA WHERE CDBANCO = :CDBANCO";
//   TFrm_BuscaTabela busca(this, {{"CDBANCO", banco}}); // the list is read here; values are bound
//   busca.BuscaCampo = "Sim";
//   busca.TituloTela = "Selecione a Conta";
//   busca.MontaGrade({"Conta", "Descrição"}, {"CONTA_COR", "DESCRICAO"}, {"String", "String"});
//   DialogLayer::instance().exec(&busca);
//   if (!IdCampo.isEmpty()) ... use it
#include "core/Cls_BuscaTabela.h"

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class ListGrid;
class QLabel;
class QPushButton;

class TFrm_BuscaTabela : public QDialog
{
    Q_OBJECT
public:
    // FormCreate: reads SqlTexto with the given parameters on the login's connection. A statement the
    // database refuses throws, and no window is shown.
    explicit TFrm_BuscaTabela(QWidget *owner = nullptr, const QVariantMap &Parametros = {});
    ~TFrm_BuscaTabela() override;

    std::unique_ptr<TBuscaTabela> BuscaTabela;
    QString BuscaCampo; // "Sim": Ok writes the chosen value into IdCampo
    QString TituloTela; // the top bar's text once the window is shown
    QString IncluirEm;  // event kind of the service-to-event link; empty for a plain pick

    QLabel *Pnl_TituloTela;
    ListGrid *GRD_MASTER;
    QWidget *Pnl_Botoes;
    QPushButton *Btn_Ok;
    QPushButton *Btn_Cancelar;

    // One column per entry of the three lists: caption, field of the result, value type ("String",
    // "DateTime", "Integer", "Currency").
    void MontaGrade(const QStringList &Captions, const QStringList &Campos, const QStringList &Tipos);
    void Btn_OkClick();
    void Btn_CancelarClick();

    // A plain pick: empties IdCampo, lists the statement with its parameters, and answers the chosen
    // first-column value, empty when the user cancelled. The window is released also when a step fails.
    static QString Selecionar(QWidget *owner, const QString &sql, const QVariantMap &parametros, const QString &titulo,
                              const QStringList &Captions, const QStringList &Campos, const QStringList &Tipos);

    // The service-to-event link's kinds: the question's phrase and caption, and the navigation id written.
    struct TipoInclusao
    {
        QString tipo, frase, titulo;
        QString *id;
    };
    static const QList<TipoInclusao> &TiposInclusao();
    static const TipoInclusao *tipoInclusao(const QString &IncluirEm);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void FormClose();
    QString m_campoChave;
};

// The window while it exists, none otherwise.
extern TFrm_BuscaTabela *Frm_BuscaTabela;
