#pragma once
// Every event kind's description, for what checks or measures them all at once.
#include "events/DescricaoEvento.h"

#include <QList>

QList<const EventKind *> DescricoesEvento();
