#pragma once
// The contacts register: people the church is in touch with, members or not, with their address and their
// ways of contact (telephone, e-mail, networks, mail, fax) in a card list beside the contacts.
#include "core/RecordScreen.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"

class CardList;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class TContato;

namespace ListasContato {
extern const FixedList FormaContat; // 11 ways of contact, pictures 0 to 10
extern const FixedList LogicoSN;    // "Sim", "Não", pictures 11 and 12
extern const FixedList Estados;     // the 28 state codes
} // namespace ListasContato

class TFrm_Contatos : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_Contatos(QWidget *parent = nullptr);
    ~TFrm_Contatos() override;

    TContato *Contato() const;
    ImageList Img_Combo;

    QGroupBox *GrpBx_Contato, *GrpBx_TpContato;
    QPlainTextEdit *DbMo_OBS;
    CardList *GRD_TIPO;
    Navigator *Nvg_TpContato;
    QPushButton *Btn_IncTp, *Btn_DelTp;
    QMenu *Pmn_CopiaTpContato;

    void Btn_IncluirClick() override;
    void Btn_AlterarClick() override;
    void Btn_GravarClick() override;
    void Btn_CancelarClick() override;
    void Btn_IncTpClick();
    void Btn_DelTpClick();
    void PmniCelulaClick();
    void PmniLinhaClick();

protected:
    void onRowChanged() override;

private:
    void montaTela();
    void MontaTpContato();
    void edicaoDoContato(bool on);
    void mostrarObs();

    bool m_carregandoObs = false;
};
