#pragma once
// The Sunday school's report module: the lessons, the classes of one lesson, and the lessons each followed
// by its classes.
#include "platform/report/BandReport.h"

class TDtm_Ebd
{
public:
    TDtm_Ebd();
    TDtm_Ebd(const TDtm_Ebd &) = delete;
    TDtm_Ebd &operator=(const TDtm_Ebd &) = delete;

    BandReport Rel_EbdSint{QStringLiteral("Rel_EbdSint")};
    BandReport Rel_ProfSint{QStringLiteral("Rel_ProfSint")};
    BandReport Rel_EbdProfSint{QStringLiteral("Rel_EbdProfSint")};
};
