#pragma once
// The member register's list-grid columns and record-editor rows, laid out once when the screen is created:
// the member list with its card and photo views, the assets, courses, contacts made and death notes, and the
// editors of each, with the fixed lists and the pictures of their items.
#include "core/RecordScreen.h"
#include "platform/ui/CardList.h"

class DataSource;

namespace GradesMembro {

// The value lists of the register with the picture index of each item in Img_Combos (57 pictures).
extern const FixedList Status, FreqReuni, Sexo, SexoCurso, Pessoa, Cnh, Defici, Sangue, EstPatriBem, LogicoSN,
    EstCurso, FormaContat, EstdCiv, Raca, Estados, Depart;
constexpr int QuantidadeImagens = 57;

// List grids (GRV_MEMBRO, GRV_PATBEM, GRV_CURSO, GRV_CONTFTO, GRV_FALECI). The face picture column draws
// what rostoDaLinha gives for a row.
QList<ListColumn> Monta_Membro(std::function<QPixmap(int row)> rostoDaLinha);
QList<ListColumn> Monta_Patrimonio();
QList<ListColumn> Monta_Curso();
QList<ListColumn> Monta_Contato();
QList<ListColumn> Monta_Faleci();

// The card view's rows after the face picture and the name.
QList<CardList::Field> CamposCartao();

// Record editors: VGR_MEMBRO, VGR_FamSoc, VGR_DocSaud, VGR_Endereco (on the address dataset), VGR_PATBEM,
// VGR_CURSO, VGR_CONTFTO and VGR_FALECI (its member row a lookup over the given member list).
RecordEditorPage PaginaMembro();
RecordEditorPage Monta_FamiliaSocial();
RecordEditorPage Monta_DocsSaude(std::function<QVariant(const QVariant &)> cnpjCnpf);
RecordEditorPage Monta_Endereco(Dataset *endereco);
RecordEditorPage PaginaPatrimonio();
RecordEditorPage PaginaCurso();
RecordEditorPage PaginaContato();
RecordEditorPage PaginaFaleci(DataSource *membros);

} // namespace GradesMembro
