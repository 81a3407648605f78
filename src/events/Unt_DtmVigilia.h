#pragma once
// The vigil report module: "Relatório de Vigílias Sintético".
#include "events/Unt_DtmEvento.h"

class TDtmRVigilia : public TDtmREvento
{
public:
    explicit TDtmRVigilia(Connection *church = nullptr);

    BandReport &Rel_VigiSint = Rel;
};
