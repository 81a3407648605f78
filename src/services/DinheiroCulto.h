#pragma once
// The service's money tabs: its income record (LUCROCULTO) synced into the registers under CDCULTO, its
// expense record (DESPCULTO) and its payable title, described for the shared money-tab module.
#include "core/MoneySection.h"

const MoneySection &SecaoDinheiroCulto();
