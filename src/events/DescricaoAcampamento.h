#pragma once
// The camp's description: the event kind that TAcampamento and TFrm_Acampamento are.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoAcampamento();
