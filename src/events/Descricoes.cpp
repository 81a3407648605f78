#include "events/Descricoes.h"
#include "events/DescricaoAcampamento.h"
#include "events/DescricaoCampanha.h"
#include "events/DescricaoRetiro.h"
#include "events/DescricaoVigilia.h"

QList<const EventKind *> DescricoesEvento()
{
    return {&DescricaoRetiro(), &DescricaoVigilia(), &DescricaoAcampamento(), &DescricaoCampanha()};
}
