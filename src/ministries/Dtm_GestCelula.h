#pragma once
// The cell groups' report module: the cell groups, the activities of one cell group, and the cell groups
// each followed by its activities.
#include "platform/report/BandReport.h"

class TDtm_GestCelula
{
public:
    TDtm_GestCelula();
    TDtm_GestCelula(const TDtm_GestCelula &) = delete;
    TDtm_GestCelula &operator=(const TDtm_GestCelula &) = delete;

    BandReport Rel_GestaoSint{QStringLiteral("Rel_GestaoSint")};
    BandReport Rel_AtivSint{QStringLiteral("Rel_AtivSint")};
    BandReport Rel_GestaoAtivSint{QStringLiteral("Rel_GestaoAtivSint")};
};
