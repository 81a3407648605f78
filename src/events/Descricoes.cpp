/*
 * Collects every event kind's description into one list, so code that checks or measures all kinds
 * reads them from one place.
 */
#include "events/Descricoes.h"
#include "events/DescricaoAcampamento.h"
#include "events/DescricaoCampanha.h"
#include "events/DescricaoEncontro.h"
#include "events/DescricaoEvangelismo.h"
#include "events/DescricaoMissao.h"
#include "events/DescricaoRetiro.h"
#include "events/DescricaoVigilia.h"
#include "events/DescricaoVisita.h"

QList<const EventKind *> DescricoesEvento()
{
    // Nine kinds in this fixed order; both encounters come from the same header.
    return {&DescricaoRetiro(),         &DescricaoVigilia(),        &DescricaoAcampamento(), &DescricaoCampanha(),
            &DescricaoEncontroCasais(), &DescricaoEncontroJovens(), &DescricaoVisita(),      &DescricaoMissao(),
            &DescricaoEvangelismo()};
}
