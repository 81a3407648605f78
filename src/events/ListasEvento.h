#pragma once
// The fixed lists of the event screens, shared by every event kind: a stored value is the item's text, and
// each item has its picture in the screen's Img_Combo (indexes 0 to 39, in the order below).
#include "platform/ui/FixedList.h"

namespace ListasEvento {

extern const FixedList Loc_Realiz; // "Igreja" ... "Outros", pictures 0 to 15
extern const FixedList Infra_Estr; // "Ótima" ... "Outros", pictures 16 to 20
extern const FixedList LogicoSN;   // "Sim", "Não", pictures 21 and 22
extern const FixedList TpPgto;     // payment types, pictures 23 to 30
extern const FixedList Status;     // payable statuses, pictures 31 to 39
extern const FixedList Estados;    // the state codes and "EX", a plain list
constexpr int Imagens = 40;        // pictures in Img_Combo

} // namespace ListasEvento
