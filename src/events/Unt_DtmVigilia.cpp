/*
 * Vigil report module built from the vigil description.
 */
#include "events/Unt_DtmVigilia.h"
#include "events/DescricaoVigilia.h"

TDtmRVigilia::TDtmRVigilia(Connection *church) : TDtmREvento(DescricaoVigilia(), church) {}
