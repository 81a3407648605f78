#pragma once
// The prayer-request register: who asked for prayer, for whom, where and why, its status and, once the
// church has prayed, when, where, with which members and what followed; the requester's address on a
// second editor page.
#include "core/RecordScreen.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"

class PostalCodeLookup;
class TPedidoOra;

namespace ListasPedidoOra {
extern const FixedList LogicoSN; // "Sim", "Não", pictures 2 and 3 of Img_Combos
extern const FixedList Sexo;     // "Masculino", "Feminino", pictures 0 and 1
extern const FixedList Status;   // six statuses, pictures 4 to 9
extern const FixedList Estados;  // the 28 state codes
} // namespace ListasPedidoOra

class TFrm_PedidoOra : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_PedidoOra(QWidget *parent = nullptr);
    ~TFrm_PedidoOra() override;

    TPedidoOra *PedidoOra() const;
    ImageList Img_Combos;
    QPushButton *Btn_SelMembros, *Btn_Cep;
    PostalCodeLookup *Cep;

    void SelecionarMembros();
};
