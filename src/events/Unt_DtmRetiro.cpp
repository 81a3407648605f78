/*
 * Retreat report module from the retreat description, plus the main window's report.
 */
#include "events/Unt_DtmRetiro.h"
#include "events/DescricaoRetiro.h"

TDtmRRetiro::TDtmRRetiro(Connection *church) : TDtmREvento(DescricaoRetiro(), church) {}

void ImprimirRelRetiros(QWidget *owner) { ImprimirRelEventos(owner, DescricaoRetiro()); }
