#pragma once
// The encounters' descriptions: couples' and youth encounters are one event kind over two table sets
// (ENCCASAL with PARAMCASAIS, ENCJOVEM with PARAMJOVENS), the same layout with each kind's names.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoEncontroCasais();
const EventKind &DescricaoEncontroJovens();
