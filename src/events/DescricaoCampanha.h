#pragma once
// The campaign's description: the event kind that TCampanha and TFrm_Campanha are.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoCampanha();
