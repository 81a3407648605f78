#pragma once
// The social mission's description: an event kind without linked services, participants tab or income.
#include "events/DescricaoEvento.h"

const EventKind &DescricaoMissao();

namespace ListasMissao {
extern const FixedList Frequencia; // how often the mission happens, a plain list
extern const FixedList Status;     // "Não Iniciado" ... "Outro", a plain list
extern const FixedList Sexo;       // "Maculino", "Feminino"
} // namespace ListasMissao
