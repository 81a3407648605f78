#pragma once
// The service register's fixed lists, list-grid columns and record-editor rows, laid out once when the
// screen is created: the service list with its three editors (service, other information, place) and the
// opportunities, sermons and testimonies with theirs.
#include "core/RecordScreen.h"

namespace GradesCulto {

// The screen module's own lists with the picture index of each item in Img_Combo (23 pictures).
extern const FixedList LogicoSN, Loc_Realiz, Infra_Estr, Estados;
constexpr int QuantidadeImagens = 23;

QList<ListColumn> Monta_Culto();
RecordEditorPage PaginaCulto();
RecordEditorPage Monta_Informacao(Dataset *info);
RecordEditorPage Monta_Local(Dataset *local);

QList<ListColumn> Monta_Oportunidade();
RecordEditorPage PaginaOportunidade();
QList<ListColumn> Monta_Pregacao();
RecordEditorPage PaginaPregacao();
QList<ListColumn> Monta_Testemunho();
RecordEditorPage PaginaTestemunho();

} // namespace GradesCulto
