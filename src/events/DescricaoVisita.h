#pragma once
// The visit's description: an event kind with every tab of the family but income.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoVisita();
