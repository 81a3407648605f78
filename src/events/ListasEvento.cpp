/*
 * Defines the fixed lists shared by the event screens, each tied to a run of pictures in
 * Img_Combo.
 */
#include "events/ListasEvento.h"
#include "core/SharedLists.h"

namespace ListasEvento {

const FixedList Loc_Realiz = SharedLists::comImagens(
    {"Igreja", "Templo", "Casa", "Salão", "Galpão", "Escola", "Parque", "Chacara", "Sitio", "Fazenda", "Pousada",
     "Presidio", "Hospital", "Albergue", "Ar Livre", "Outros"},
    0);
// The number after each list is where its pictures start: Loc_Realiz's 16 items take 0 to 15, so
// Infra_Estr starts at 16 and its 5 items end at 20.
const FixedList Infra_Estr = SharedLists::comImagens({"Ótima", "Boa", "Regular", "Ruim", "Outros"}, 16);
const FixedList LogicoSN = SharedLists::comImagens(SharedLists::LogicoSN, 21);
const FixedList TpPgto = SharedLists::comImagens({"Dinheiro", "Cartão Credito", "Cartão Débito", "Boleto",
                                                  "Deposito em Conta", "Transferência", "Cheque", "Outro"},
                                                 23);
const FixedList Status = SharedLists::comImagens(
    {"Aberto", "Pago", "Cancelado", "Estornado", "Bloqueado", "Negociado", "Adiado", "Liberado", "Retido"}, 31);
// Estados has no pictures.
const FixedList Estados{SharedLists::Estados, {}};

} // namespace ListasEvento
