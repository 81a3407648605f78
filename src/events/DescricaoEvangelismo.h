#pragma once
// The evangelism outing's description: the smallest event kind, one record with its photos and videos.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoEvangelismo();
