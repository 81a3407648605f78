#pragma once
// The banks and their accounts ("Bancos / Contas"): the banks the finance screens offer in their bank
// choice and, for the current bank, its accounts. Accounts go through the record edit cycle; a bank is
// added from a prompt and deleted with its accounts, each in one step.
#include "core/RecordScreen.h"
#include "finance/Cls_Conta.h"
#include "finance/Unt_Receita.h"

class ListGrid;
class Navigator;
class QGroupBox;
class QLabel;
class QLineEdit;

class TFrm_ContasBancos;
// The open screen, none otherwise.
extern TFrm_ContasBancos *Frm_ContasBancos;

class TFrm_ContasBancos : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_ContasBancos(QWidget *parent = nullptr);
    ~TFrm_ContasBancos() override;

    TConta *Conta() const { return static_cast<TConta *>(dataObject()); }
    Dataset *bancos() const { return m_bancos; }
    // The bank number of the last accounts reload or accounts deletion.
    QString CodigoBanco() const { return m_codigoBanco; }

    QGroupBox *GrpBx_Conta = nullptr, *GrpBx_Banco = nullptr;
    QLabel *Lbl_Banco = nullptr;
    QLineEdit *DbeDescricao = nullptr;
    ListGrid *GRD_BANCO = nullptr;
    Navigator *Nvg_Banco = nullptr;
    QPushButton *Btn_IncBanco = nullptr, *Btn_DelBanco = nullptr;

    void Btn_IncluirClick() override;
    void Btn_AlterarClick() override;
    void Btn_GravarClick() override;
    void Btn_CancelarClick() override;
    void Btn_IncBancoClick();
    void Btn_DelBancoClick();
    // The accounts of the current bank, and its name over them; nothing while a bank or an account is edited.
    void DsDataChangeBanco();

protected:
    bool event(QEvent *event) override;
    void onRowChanged() override;
    void onClose() override;

private:
    void montaTela();
    void MontaBanco();
    void DeletaConta(Connection &c, const QString &banco);
    void edicaoDaConta();

    Dataset *m_bancos = nullptr;
    QString m_codigoBanco;
    TelaAberta<TFrm_ContasBancos> m_aberta{Frm_ContasBancos, this};
};
