#pragma once
// The vigil's description: the event kind that TVigilia and TFrm_Vigilia are.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoVigilia();
