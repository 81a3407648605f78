/*
 * Camp report module from the camp description, plus the main window's camp report.
 */
#include "events/Unt_DtmAcampamento.h"
#include "events/DescricaoAcampamento.h"

TDtmRAcampamento::TDtmRAcampamento(Connection *church) : TDtmREvento(DescricaoAcampamento(), church) {}

void ImprimirRelAcampamentos(QWidget *owner) { ImprimirRelEventos(owner, DescricaoAcampamento()); }
