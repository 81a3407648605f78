#pragma once
// The retreat's description: the event kind that TRetiro and TFrm_Retiro are.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoRetiro();
