/*
 * Builds the member screen's fixed column layouts, card fields and record-editor pages as plain
 * value descriptions, with nothing bound to live data except the datasets, data sources and
 * callbacks passed in. The FixedList constants pair each ListasMembro or SharedLists item list
 * with a run of image indices and are built once, then shared by both the list columns and the
 * editor rows. The private helpers col, row, img, sn, memo, date, cat and page only fill
 * descriptor structs, so each public Monta_ or Pagina function just returns a list or page. The
 * field strings given here must match the dataset column names, and a column and its editor row
 * for the same data repeat the same field string.
 */
#include "members/Unt_MembrosGrades.h"
#include "core/SharedLists.h"
#include "members/Cls_Membro.h"

namespace GradesMembro {

namespace {
// Returns the inclusive run from..to, so range(23, 30) yields the eight values 23 to 30 and
// range(43, 54) yields twelve; when from is greater than to the loop never runs and the vector is
// empty.
QVector<int> range(int from, int to)
{
    QVector<int> v;
    for (int i = from; i <= to; ++i)
        v.append(i);
    return v;
}
// Wraps an item list and its image indices in a FixedList; when no images are given the vector
// stays empty, which is what col below tests to pick a plain editor instead of an image combo.
FixedList lista(const QStringList &items, QVector<int> images = {}) { return FixedList{items, std::move(images)}; }
} // namespace

// Image indices are raw positions into the screen's image list and are listed in the same order as
// the items they go with; changing the order of items in ListasMembro means changing these numbers
// too.
const FixedList Status = lista(ListasMembro::Status, {0, 1, 2, 3});
const FixedList FreqReuni = lista(ListasMembro::FreqReuni, {4, 5, 6, 7, 8});
const FixedList Sexo = lista(ListasMembro::Sexo, {9, 10});
// Reuses 9 and 10 from Sexo, with 56 placed in front; Cnh also starts with 56, so these lists
// share image entries.
const FixedList SexoCurso = lista(ListasMembro::SexoCurso, {56, 9, 10});
const FixedList Pessoa = lista(ListasMembro::Pessoa, {11, 12});
const FixedList Cnh = lista(ListasMembro::Cnh, {56, 13, 14, 15, 16});
// The last value, 0, is the same index Status starts with, so Status and Defici share that image.
const FixedList Defici = lista(ListasMembro::Defici, {17, 18, 19, 20, 21, 22, 0});
// range(23, 30) gives eight indices, and EstPatriBem's range(31, 36) below gives six; the two runs
// sit next to each other, so they do not overlap.
const FixedList Sangue = lista(ListasMembro::Sangue, range(23, 30));
const FixedList EstPatriBem = lista(ListasMembro::EstPatriBem, range(31, 36));
// The yes/no list behind every sn() row and every LogicoSN column; its first index, 37, is also
// where EstCurso's range begins.
const FixedList LogicoSN = lista(SharedLists::LogicoSN, {37, 55});
const FixedList EstCurso = lista(ListasMembro::EstCurso, range(37, 42));
// range(43, 54) supplies twelve indices, ending just before the 55 used by LogicoSN.
const FixedList FormaContat = lista(ListasMembro::FormaContat, range(43, 54));
// These four lists carry no images, so editors built from them are plain combos (or, for Depart, a
// check list) rather than image combos.
const FixedList EstdCiv = lista(ListasMembro::EstdCiv);
const FixedList Raca = lista(ListasMembro::Raca);
const FixedList Estados = lista(SharedLists::Estados);
const FixedList Depart = lista(ListasMembro::Depart);

namespace {

// Builds one grid column; an empty imageList selects ColumnEditor::Default and any non-empty one
// selects ColumnEditor::ImageCombo. For example, the Status column gets ImageCombo with Status's
// items, while Telefone gets Default. Callers may still override the editor afterwards, as
// Monta_Membro does for the photo.
ListColumn col(const QString &name, const QString &caption, const QString &field, ValueType type, int width,
               const FixedList &imageList = {})
{
    ListColumn c(caption, field, type, width, imageList.isEmpty() ? ColumnEditor::Default : ColumnEditor::ImageCombo, imageList);
    c.name = name;
    return c;
}

// Builds one editor row; name is stored separately from the caption and field, and the kind
// defaults to a text editor with no list.
EditorRow row(const QString &name, const QString &caption, const QString &field, EditorKind kind = EditorKind::Text,
              const FixedList &list = {})
{
    EditorRow r(caption, field, kind, list);
    r.name = name;
    return r;
}
// Shortcut for an image-combo row; the list passed in should be one of the image-bearing FixedList
// constants above.
EditorRow img(const QString &name, const QString &caption, const QString &field, const FixedList &list)
{
    return row(name, caption, field, EditorKind::ImageCombo, list);
}
// Every yes/no row goes through here, so all of them share LogicoSN's items and images.
EditorRow sn(const QString &name, const QString &caption, const QString &field) { return img(name, caption, field, LogicoSN); }
EditorRow memo(const QString &name, const QString &caption, const QString &field) { return row(name, caption, field, EditorKind::Memo); }
EditorRow date(const QString &name, const QString &caption, const QString &field) { return row(name, caption, field, EditorKind::Date); }

// A category header item; collapsed defaults to false, so a page's first group is normally open
// and later groups pass true to start closed.
EditorItem cat(const QString &name, const QString &caption, bool collapsed = false)
{
    return EditorItem::category(name, caption, collapsed);
}

// Note the argument order: caption first, then the page's object name, then the header width. The
// dataset defaults to null; within this file only the address page passes one.
RecordEditorPage page(const QString &caption, const QString &name, int header, QList<EditorItem> items, Dataset *ds = nullptr)
{
    RecordEditorPage p;
    p.caption = caption;
    p.name = name;
    p.headerWidth = header;
    p.items = std::move(items);
    p.dataset = ds;
    return p;
}

} // namespace

// Columns of the member list. The photo column is built through col with no list, so it starts
// with the Default editor; it is then switched to a Picture editor, excluded from filtering, and
// given the caller's row-to-pixmap function, which the grid calls with a row index to get that
// row's face picture. The photo stays the first column in the returned list, before the name.
QList<ListColumn> Monta_Membro(std::function<QPixmap(int row)> rostoDaLinha)
{
    ListColumn foto = col(QStringLiteral("Col_FTROSTO"), QStringLiteral("Foto"), QStringLiteral("FTROSTO"), ValueType::Picture, 90);
    foto.editor = ColumnEditor::Picture;
    foto.filterable = false;
    foto.pictureOf = std::move(rostoDaLinha);
    return {foto,
            col(QStringLiteral("Col_FSMEMBRO"), QStringLiteral("Membro"), QStringLiteral("FSMEMBRO"), ValueType::String, 230),
            col(QStringLiteral("Col_RZMEMBRO"), QStringLiteral("Razão Social"), QStringLiteral("RZMEMBRO"), ValueType::String, 200),
            col(QStringLiteral("Col_STS_MEM"), QStringLiteral("Status"), QStringLiteral("STS_MEM"), ValueType::String, 80, Status),
            col(QStringLiteral("Col_FREQREUN"), QStringLiteral("Freq. nas Reuniões"), QStringLiteral("FREQREUN"), ValueType::String, 120, FreqReuni),
            col(QStringLiteral("Col_BATIZADO"), QStringLiteral("Batizado"), QStringLiteral("BATIZADO"), ValueType::String, 60, LogicoSN),
            col(QStringLiteral("Col_TELEFONE"), QStringLiteral("Telefone"), QStringLiteral("TELEFONE"), ValueType::String, 120),
            col(QStringLiteral("Col_DT_CADASTRO"), QStringLiteral("Cadastrado"), QStringLiteral("DT_CADASTRO"), ValueType::DateTime, 100),
            col(QStringLiteral("Col_DT_NASCIMENTO"), QStringLiteral("Nascimento"), QStringLiteral("DT_NASCIMENTO"), ValueType::DateTime, 90),
            col(QStringLiteral("Col_SEXO"), QStringLiteral("Sexo"), QStringLiteral("SEXO"), ValueType::String, 90, Sexo)};
}

// Columns of the assets grid. Col_ESTADOP reads field ESTADO and Col_POSSUIDOC reads POSSUI_DOC,
// so the column names and the field names differ here; the field strings are the ones that must
// match PaginaPatrimonio's rows.
QList<ListColumn> Monta_Patrimonio()
{
    return {col(QStringLiteral("Col_PATRI_BEM"), QStringLiteral("Patrimônio, Bem"), QStringLiteral("PATRI_BEM"), ValueType::String, 360),
            col(QStringLiteral("Col_PROPRIETARIO"), QStringLiteral("Proprietário"), QStringLiteral("PROPRIETARIO"), ValueType::String, 260),
            col(QStringLiteral("Col_ESTADOP"), QStringLiteral("Estado"), QStringLiteral("ESTADO"), ValueType::String, 180, EstPatriBem),
            col(QStringLiteral("Col_DT_AQUISI"), QStringLiteral("Data de Aquisição"), QStringLiteral("DT_AQUISI"), ValueType::DateTime, 160),
            col(QStringLiteral("Col_POSSUIDOC"), QStringLiteral("Possui Documentação"), QStringLiteral("POSSUI_DOC"), ValueType::String, 160, LogicoSN)};
}

// Columns of the courses grid; TOTAL_HORA is an Integer column, in step with the Integer editor
// for the same field in PaginaCurso, and both yes/no columns use LogicoSN.
QList<ListColumn> Monta_Curso()
{
    return {col(QStringLiteral("Col_NOMECURSO"), QStringLiteral("Curso"), QStringLiteral("NOMECURSO"), ValueType::String, 300),
            col(QStringLiteral("Col_MODALIDADE"), QStringLiteral("Modalidade"), QStringLiteral("MODALIDADE"), ValueType::String, 200),
            col(QStringLiteral("Col_INSTESCOLA"), QStringLiteral("Instituição, Escola"), QStringLiteral("INST_ESCOLA"), ValueType::String, 240),
            col(QStringLiteral("Col_TOTALHORA"), QStringLiteral("Total Horas"), QStringLiteral("TOTAL_HORA"), ValueType::Integer, 100),
            col(QStringLiteral("Col_ESTAGIO"), QStringLiteral("Estágio"), QStringLiteral("ESTAGIO"), ValueType::String, 100, LogicoSN),
            col(QStringLiteral("Col_CERTCOMP"), QStringLiteral("Certificação"), QStringLiteral("CERT_COMP"), ValueType::String, 100, LogicoSN)};
}

// Columns of the contacts-made grid; the field strings match the rows of PaginaContato, with
// FormaContat supplying the image combo for the contact form.
QList<ListColumn> Monta_Contato()
{
    return {col(QStringLiteral("Col_ASSUNTO"), QStringLiteral("Assunto"), QStringLiteral("ASSUNTO"), ValueType::String, 360),
            col(QStringLiteral("Col_DTCONTATO"), QStringLiteral("Data do Contato"), QStringLiteral("DT_CONTATO"), ValueType::DateTime, 120),
            col(QStringLiteral("Col_FORMACONTATO"), QStringLiteral("Forma de Contato"), QStringLiteral("FORMACONTATO"), ValueType::String, 150, FormaContat),
            col(QStringLiteral("Col_PESOACONT"), QStringLiteral("Contato Feito Por"), QStringLiteral("PESOACONT"), ValueType::String, 240),
            col(QStringLiteral("Col_TVRETORNO"), QStringLiteral("Teve Retorno"), QStringLiteral("TVRETORNO"), ValueType::String, 100, LogicoSN)};
}

// Columns of the death-notes grid. The code column reads CDMEMBRO, the same key that
// PaginaFaleci's lookup row writes, and the name column reads MEMBROF.
QList<ListColumn> Monta_Faleci()
{
    return {col(QStringLiteral("Col_CDMEMBRONF"), QStringLiteral("Código Membro"), QStringLiteral("CDMEMBRO"), ValueType::String, 110),
            col(QStringLiteral("Col_MEMBROF"), QStringLiteral("Membro"), QStringLiteral("MEMBROF"), ValueType::String, 250),
            col(QStringLiteral("Col_FTMP_CRIST"), QStringLiteral("Tempo de Cristão"), QStringLiteral("FTMP_CRIST"), ValueType::String, 160),
            col(QStringLiteral("Col_FTMP_MEM"), QStringLiteral("Tempo de Membro"), QStringLiteral("FTMP_MEM"), ValueType::String, 160),
            col(QStringLiteral("Col_FFRE_QREUN"), QStringLiteral("Freq. nas Reuniões"), QStringLiteral("FFRE_QREUN"), ValueType::String, 160, FreqReuni),
            col(QStringLiteral("Col_FDT_FALESC"), QStringLiteral("Data de Falecimento"), QStringLiteral("FDT_FALESC"), ValueType::DateTime, 160)};
}

// Caption and field pairs shown on each card in the member list's card view, in display order;
// only the e-mail entry sets the third value. ESTADOIVIL is the field name as spelled in
// Monta_FamiliaSocial, so the two must stay in step.
QList<CardList::Field> CamposCartao()
{
    return {{QStringLiteral("Status"), QStringLiteral("STS_MEM")},
            {QStringLiteral("Freq. Reuniões"), QStringLiteral("FREQREUN")},
            {QStringLiteral("Data Cadastro"), QStringLiteral("DT_CADASTRO")},
            {QStringLiteral("Telefone"), QStringLiteral("TELEFONE")},
            {QStringLiteral("E-Mail"), QStringLiteral("EMAIL"), true},
            {QStringLiteral("Nascimento"), QStringLiteral("DT_NASCIMENTO")},
            {QStringLiteral("Estado Civil"), QStringLiteral("ESTADOIVIL")},
            {QStringLiteral("Profissão"), QStringLiteral("PROFISSAO")}};
}

// Main member page, with a 100-pixel header instead of the 180 used by the other pages. The code
// row is read-only. The department row is a check list over Depart with hintFromValue set. The
// Principal group opens expanded and Contatos starts collapsed.
RecordEditorPage PaginaMembro()
{
    EditorRow codigo = row(QStringLiteral("Edr_CDMEMBRO"), QStringLiteral("Código"), QStringLiteral("CDMEMBRO"));
    codigo.readOnly = true;
    EditorRow depto = row(QStringLiteral("Edr_DEPARTAMENTO"), QStringLiteral("Departamento"), QStringLiteral("DEPARTAMENTO"),
                          EditorKind::CheckList, Depart);
    depto.hintFromValue = true;
    return page(QStringLiteral("Principal e Contatos"), QStringLiteral("VGR_MEMBRO"), 100,
                {cat(QStringLiteral("Ctr_Principal"), QStringLiteral("Principal")),
                 codigo,
                 row(QStringLiteral("Edr_FSMEMBRO"), QStringLiteral("Nome"), QStringLiteral("FSMEMBRO")),
                 row(QStringLiteral("Edr_RZMEMBRO"), QStringLiteral("Razão Social"), QStringLiteral("RZMEMBRO")),
                 img(QStringLiteral("Edr_STS_MEM"), QStringLiteral("Status"), QStringLiteral("STS_MEM"), Status),
                 img(QStringLiteral("Edr_FREQREUN"), QStringLiteral("Freq. nas Reuniões"), QStringLiteral("FREQREUN"), FreqReuni),
                 row(QStringLiteral("Edr_RACA"), QStringLiteral("Raça"), QStringLiteral("RACA"), EditorKind::Combo, Raca),
                 img(QStringLiteral("Edr_SEXO"), QStringLiteral("Sexo"), QStringLiteral("SEXO"), Sexo),
                 date(QStringLiteral("Edr_DTCADASTRO"), QStringLiteral("Data de Cadastro"), QStringLiteral("DT_CADASTRO")),
                 depto,
                 row(QStringLiteral("Edr_CARGO"), QStringLiteral("Cargo"), QStringLiteral("CARGO")),
                 sn(QStringLiteral("Edr_BATIZADO"), QStringLiteral("Batizado"), QStringLiteral("BATIZADO")),
                 date(QStringLiteral("Edr_DTBATIZMO"), QStringLiteral("Data de Batismo"), QStringLiteral("DT_BATIZMO")),
                 row(QStringLiteral("Edr_LOCBATISMO"), QStringLiteral("Local de Batismo"), QStringLiteral("LOC_BATISMO")),
                 memo(QStringLiteral("Edr_OBSERVACAO"), QStringLiteral("Observações Gerais"), QStringLiteral("OBSERVACAO")),
                 cat(QStringLiteral("Ctr_Contatos"), QStringLiteral("Contatos"), true),
                 row(QStringLiteral("Edr_TELEFONE"), QStringLiteral("Telefone"), QStringLiteral("TELEFONE")),
                 row(QStringLiteral("Edr_TELEFONE1"), QStringLiteral("Telefone 1"), QStringLiteral("TELEFONE1")),
                 row(QStringLiteral("Edr_EMAIL"), QStringLiteral("E-Mail"), QStringLiteral("EMAIL")),
                 row(QStringLiteral("Edr_EMAIL1"), QStringLiteral("E-Mail 1"), QStringLiteral("EMAIL1")),
                 row(QStringLiteral("Edr_SITE"), QStringLiteral("Site"), QStringLiteral("SITE")),
                 row(QStringLiteral("Edr_FAX"), QStringLiteral("Fax"), QStringLiteral("FAX")),
                 memo(QStringLiteral("Edr_CONTATOS"), QStringLiteral("Outros Contatos"), QStringLiteral("CONTATOS"))});
}

// Family and social page; Estado civil is a plain combo over EstdCiv, which has no images, and
// every yes/no question is an sn() row over LogicoSN.
RecordEditorPage Monta_FamiliaSocial()
{
    return page(QStringLiteral("Dados Familiar e Social"), QStringLiteral("VGR_FamSoc"), 180,
                {cat(QStringLiteral("Ctr_Familiar"), QStringLiteral("Dados Familiar")),
                 row(QStringLiteral("Edr_ESTADOIVIL"), QStringLiteral("Estado civil"), QStringLiteral("ESTADOIVIL"), EditorKind::Combo, EstdCiv),
                 row(QStringLiteral("Edr_NOMECONJUGE"), QStringLiteral("Cônjuge"), QStringLiteral("NOMECONJUGE")),
                 sn(QStringLiteral("Edr_FILHOS"), QStringLiteral("Filhos"), QStringLiteral("FILHOS")),
                 memo(QStringLiteral("Edr_NOMEFILHOS"), QStringLiteral("Nome, Obs. Filhos"), QStringLiteral("NOMEFILHOS")),
                 row(QStringLiteral("Edr_NATURALIDADE"), QStringLiteral("Naturalidade"), QStringLiteral("NATURALIDADE")),
                 cat(QStringLiteral("Ctr_Social"), QStringLiteral("Dados Sociais")),
                 sn(QStringLiteral("Edr_MORAPROP"), QStringLiteral("Moradia Própria"), QStringLiteral("MORA_PROP")),
                 sn(QStringLiteral("Edr_VEICPROP"), QStringLiteral("Veiculo Próprio"), QStringLiteral("VEIC_PROP")),
                 row(QStringLiteral("Edr_GRAUINSTRU"), QStringLiteral("Grau de Instrução"), QStringLiteral("GRAU_INSTRU")),
                 row(QStringLiteral("Edr_IDIOMAS"), QStringLiteral("Idiomas"), QStringLiteral("IDIOMAS")),
                 row(QStringLiteral("Edr_PROFISSAO"), QStringLiteral("Profissão"), QStringLiteral("PROFISSAO")),
                 sn(QStringLiteral("Edr_EMPREGADO"), QStringLiteral("Empregado"), QStringLiteral("EMPREGADO")),
                 row(QStringLiteral("Edr_ESPEMPREGADO"), QStringLiteral("Tipo, Desc. Emprego"), QStringLiteral("ESP_EMPREGADO")),
                 sn(QStringLiteral("Edr_TBRMISSI"), QStringLiteral("Trb. como Missionário"), QStringLiteral("TBR_MISSI")),
                 sn(QStringLiteral("Edr_TBRVOLUNT"), QStringLiteral("Trb. como Voluntário"), QStringLiteral("TBR_VOLUNT")),
                 sn(QStringLiteral("Edr_TBRASSISOC"), QStringLiteral("Trb. com Serviço Social"), QStringLiteral("TBR_ASSISOC"))});
}

// Documents and health page. The CPF / CNPJ row takes the caller's conversion function as its
// setText hook, so what the row shows for a stored value is decided by the caller rather than
// here.
RecordEditorPage Monta_DocsSaude(std::function<QVariant(const QVariant &)> cnpjCnpf)
{
    EditorRow cnpj = row(QStringLiteral("Edr_CNPJCNPF"), QStringLiteral("CPF / CNPJ"), QStringLiteral("CNPJ_CNPF"));
    cnpj.setText = std::move(cnpjCnpf);
    return page(QStringLiteral("Dados de Saúde, Documentos"), QStringLiteral("VGR_DocSaud"), 180,
                {cat(QStringLiteral("Ctr_Documentos"), QStringLiteral("Documentos")),
                 date(QStringLiteral("Edr_DTNASCIMENTO"), QStringLiteral("Data de Nascimento"), QStringLiteral("DT_NASCIMENTO")),
                 img(QStringLiteral("Edr_FLTIPO"), QStringLiteral("Pessoa"), QStringLiteral("FLTIPO"), Pessoa),
                 cnpj,
                 row(QStringLiteral("Edr_IE_RG"), QStringLiteral("RG / IE"), QStringLiteral("IE_RG")),
                 img(QStringLiteral("Edr_CNH"), QStringLiteral("Habilitação"), QStringLiteral("CNH"), Cnh),
                 sn(QStringLiteral("Edr_FORCARMADA"), QStringLiteral("Forças Armadas"), QStringLiteral("FORCARMADA")),
                 memo(QStringLiteral("Edr_DOCUMENTOS"), QStringLiteral("Outros Documentos"), QStringLiteral("DOCUMENTOS")),
                 cat(QStringLiteral("Ctr_Saude"), QStringLiteral("Dados de Saúde")),
                 img(QStringLiteral("Edr_TIPOSANGUE"), QStringLiteral("Tipo Sanguíneo"), QStringLiteral("TIPO_SANGUE"), Sangue),
                 sn(QStringLiteral("Edr_DOADOR"), QStringLiteral("É Doador"), QStringLiteral("DOADOR")),
                 sn(QStringLiteral("Edr_ALERGIA"), QStringLiteral("Tem Alergia"), QStringLiteral("ALERGIA")),
                 img(QStringLiteral("Edr_DEFICIENCIA"), QStringLiteral("Tem Deficiência"), QStringLiteral("DEFICIENCIA"), Defici),
                 sn(QStringLiteral("Edr_MEDICAMENTO"), QStringLiteral("Toma Medicamento"), QStringLiteral("MEDICAMENTO")),
                 memo(QStringLiteral("Edr_ESPMEDIC"), QStringLiteral("Medicamentos que toma"), QStringLiteral("ESP_MEDIC")),
                 memo(QStringLiteral("Edr_PROSAUDE"), QStringLiteral("Problemas de saúde"), QStringLiteral("PROSAUDE"))});
}

// Address page built from two tables instead of listing rows by hand: each of the three groups
// adds a category and then one row per entry in linhas. That gives 3 x (1 + 8) = 27 items, and the
// page is bound to the address dataset passed in rather than the member's own.
RecordEditorPage Monta_Endereco(Dataset *endereco)
{
    QList<EditorItem> items;
    // The prefix is joined to each column name, so the same eight columns exist three times in the
    // address data. Only the first group, Principal, opens expanded.
    const struct { const char *prefixo, *categoria, *caption; bool collapsed; } grupos[] = {
        {"F_", "Ctr_Fatura", "Principal", false}, {"E_", "Ctr_Entrega", "Entrega", true}, {"C_", "Ctr_Cobranca", "Cobrança", true}};
    const struct { const char *coluna, *caption; } linhas[] = {
        {"ENDERECO", "Endereço"}, {"NUMERO", "Número"}, {"BAIRRO", "Bairro"}, {"CIDADE", "Cidade"},
        {"ESTADO", "UF"},          {"CEP", "Cep"},       {"COMPLEMENTO", "Complemento"}, {"TELEFONE", "Telefone"}};
    for (const auto &g : grupos) {
        // Codes are Latin-1 literals, but captions such as Cobrança, Endereço and Número contain
        // accented letters, so they are decoded as UTF-8.
        items.append(cat(QString::fromLatin1(g.categoria), QString::fromUtf8(g.caption), g.collapsed));
        for (const auto &l : linhas) {
            // Example: group "E_" with column "CEP" gives field E_CEP, row name Edr_E_CEP and
            // caption Cep.
            const QString field = QString::fromLatin1(g.prefixo) + QString::fromLatin1(l.coluna);
            // Only the ESTADO column is a combo over Estados; every other address row is a text
            // editor with an empty list.
            const bool uf = qstrcmp(l.coluna, "ESTADO") == 0;
            items.append(row(QStringLiteral("Edr_") + field, QString::fromUtf8(l.caption), field,
                             uf ? EditorKind::Combo : EditorKind::Text, uf ? Estados : FixedList{}));
        }
    }
    // Passing the dataset here is what makes this page edit the address rows instead of the member
    // rows.
    return page(QStringLiteral("Endereços"), QStringLiteral("VGR_Endereco"), 180, items, endereco);
}

// Asset sub-record page. Edr_ESTBEM edits field ESTADO through EstPatriBem's image combo, and
// Edr_OBSPTBEM edits OBSERVACAO on this sub-record. Valor Estimado uses the currency editor.
RecordEditorPage PaginaPatrimonio()
{
    return page(QStringLiteral("Patrimônio, Bem"), QStringLiteral("VGR_PATBEM"), 180,
                {cat(QStringLiteral("Ctr_Patribem"), QStringLiteral("Info. Patrimônio, Bem")),
                 row(QStringLiteral("Edr_PATRI_BEM"), QStringLiteral("Patrimônio, Bem"), QStringLiteral("PATRI_BEM")),
                 row(QStringLiteral("Edr_PROPRIETARIO"), QStringLiteral("Proprietário"), QStringLiteral("PROPRIETARIO")),
                 img(QStringLiteral("Edr_ESTBEM"), QStringLiteral("Estado"), QStringLiteral("ESTADO"), EstPatriBem),
                 date(QStringLiteral("Edr_DTAQUISI"), QStringLiteral("Data de Aquisição"), QStringLiteral("DT_AQUISI")),
                 sn(QStringLiteral("Edr_POSSUIDOC"), QStringLiteral("Possui Documentação"), QStringLiteral("POSSUI_DOC")),
                 sn(QStringLiteral("Edr_RECHER"), QStringLiteral("Recebeu de Herança"), QStringLiteral("REC_HER")),
                 sn(QStringLiteral("Edr_RECDOA"), QStringLiteral("Recebeu de Doação"), QStringLiteral("REC_DOA")),
                 row(QStringLiteral("Edr_VLRESTIMADO"), QStringLiteral("Valor Estimado"), QStringLiteral("VLR_ESTIMADO"), EditorKind::Currency),
                 sn(QStringLiteral("Edr_QUITADO"), QStringLiteral("Quitado"), QStringLiteral("QUITADO")),
                 memo(QStringLiteral("Edr_OBSPTBEM"), QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"))});
}

// Course sub-record page with a 160-pixel header. The Carga Horária, Corpo Docente and Valor
// groups start collapsed. Row names and fields differ in places, for example Edr_DATAINIC edits
// DATA_INI and Edr_CURSQUIT edits QUITADO. Exclusivo P. Sexo uses SexoCurso, which has one more
// image entry than Sexo.
RecordEditorPage PaginaCurso()
{
    return page(QStringLiteral("Curso"), QStringLiteral("VGR_CURSO"), 160,
                {cat(QStringLiteral("Ctr_Curso"), QStringLiteral("Curso")),
                 row(QStringLiteral("Edr_NOMECURSO"), QStringLiteral("Curso"), QStringLiteral("NOMECURSO")),
                 row(QStringLiteral("Edr_MODALIDADE"), QStringLiteral("Modalidade"), QStringLiteral("MODALIDADE")),
                 row(QStringLiteral("Edr_INSTESCOLA"), QStringLiteral("Instituição, Escola"), QStringLiteral("INST_ESCOLA")),
                 memo(QStringLiteral("Edr_PROGRAMACAO"), QStringLiteral("Programação"), QStringLiteral("PROGRAMACAO")),
                 row(QStringLiteral("Edr_REQUISITO"), QStringLiteral("Requisito"), QStringLiteral("REQUISITO")),
                 sn(QStringLiteral("Edr_ESTAGIO"), QStringLiteral("Estágio"), QStringLiteral("ESTAGIO")),
                 img(QStringLiteral("Edr_StsCurso"), QStringLiteral("Status"), QStringLiteral("STATUS"), EstCurso),
                 sn(QStringLiteral("Edr_CERTCOMP"), QStringLiteral("Certificação"), QStringLiteral("CERT_COMP")),
                 img(QStringLiteral("Edr_EXCSEXO"), QStringLiteral("Exclusivo P. Sexo"), QStringLiteral("EXC_SEXO"), SexoCurso),
                 row(QStringLiteral("Edr_QTDPARTC"), QStringLiteral("Qtd. Participantes"), QStringLiteral("QTD_PARTC"), EditorKind::Integer),
                 cat(QStringLiteral("Ctr_CrgHoraria"), QStringLiteral("Carga Horária"), true),
                 date(QStringLiteral("Edr_DATAINIC"), QStringLiteral("Data Inicial"), QStringLiteral("DATA_INI")),
                 date(QStringLiteral("Edr_DATAFIMC"), QStringLiteral("Data Final"), QStringLiteral("DATA_FIM")),
                 row(QStringLiteral("Edr_CRGHORTEO"), QStringLiteral("Carga Hor. Teorica"), QStringLiteral("CARGA_HOR_TEO")),
                 row(QStringLiteral("Edr_CRGHORPR"), QStringLiteral("Carga Hor. Prática"), QStringLiteral("CARGA_HOR_PR")),
                 row(QStringLiteral("Edr_TOTHORA"), QStringLiteral("Carga Hor. Total"), QStringLiteral("TOTAL_HORA"), EditorKind::Integer),
                 cat(QStringLiteral("Ctr_Docente"), QStringLiteral("Corpo Docente"), true),
                 row(QStringLiteral("Edr_COORDENADORES"), QStringLiteral("Coordenadores"), QStringLiteral("COORDENADORES")),
                 row(QStringLiteral("Edr_ORIENTADORES"), QStringLiteral("Orientadores"), QStringLiteral("ORIENTADORES")),
                 row(QStringLiteral("Edr_PROFESSORES"), QStringLiteral("Professores"), QStringLiteral("PROFESSORES")),
                 row(QStringLiteral("Edr_PALESTRANTES"), QStringLiteral("Palestrantes"), QStringLiteral("PALESTRANTES")),
                 cat(QStringLiteral("Ctr_Valor"), QStringLiteral("Valor"), true),
                 row(QStringLiteral("Edr_VLRCURSO"), QStringLiteral("Valor do Curso"), QStringLiteral("VLR_CURSO"), EditorKind::Currency),
                 sn(QStringLiteral("Edr_CURSQUIT"), QStringLiteral("Quitado"), QStringLiteral("QUITADO"))});
}

// Contact-made sub-record page; Edr_DESCCONTATO edits DESCRICAO, and the row names are the ones
// other code uses to find each editor.
RecordEditorPage PaginaContato()
{
    return page(QStringLiteral("Contato Feito"), QStringLiteral("VGR_CONTFTO"), 180,
                {cat(QStringLiteral("Ctr_ContFeito"), QStringLiteral("Contato")),
                 row(QStringLiteral("Edr_ASSUNTO"), QStringLiteral("Assunto"), QStringLiteral("ASSUNTO")),
                 date(QStringLiteral("Edr_DTCONTATO"), QStringLiteral("Data do Contato"), QStringLiteral("DT_CONTATO")),
                 img(QStringLiteral("Edr_FORMACONTATO"), QStringLiteral("Forma de Contato"), QStringLiteral("FORMACONTATO"), FormaContat),
                 row(QStringLiteral("Edr_PESOACONT"), QStringLiteral("Contato Feito Por"), QStringLiteral("PESOACONT")),
                 memo(QStringLiteral("Edr_DESCCONTATO"), QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")),
                 sn(QStringLiteral("Edr_SUCESSO"), QStringLiteral("Feito com Sucesso"), QStringLiteral("SUCESSO")),
                 row(QStringLiteral("Edr_CONTATADOS"), QStringLiteral("Pessoas Contatadas"), QStringLiteral("CONTATADOS")),
                 sn(QStringLiteral("Edr_TVRETORNO"), QStringLiteral("Teve Retorno"), QStringLiteral("TVRETORNO")),
                 date(QStringLiteral("Edr_DTRETORNO"), QStringLiteral("Data de Retorno"), QStringLiteral("DT_RETORNO"))});
}

// Death-note page. The member row is a lookup over the caller's data source, keyed by CDMEMBRO and
// showing CDMEMBRO and FSMEMBRO; the pointer is stored in the row as given. Choosing a member
// there is what Edr_CDMEMBROFChange reacts to in order to copy the member's data into the note, so
// this row's name and field must stay as they are.
RecordEditorPage PaginaFaleci(DataSource *membros)
{
    EditorRow membro = row(QStringLiteral("Edr_CDMEMBROF"), QStringLiteral("Membro"), QStringLiteral("CDMEMBRO"), EditorKind::Lookup);
    membro.lookupSource = membros;
    membro.lookupKey = QStringLiteral("CDMEMBRO");
    membro.lookupFields = {QStringLiteral("CDMEMBRO"), QStringLiteral("FSMEMBRO")};
    // The remaining rows are plain fields of the note; the F-prefixed fields hold the note's own
    // values for the member, while FFRE_QREUN reuses the FreqReuni images, as Monta_Faleci's
    // column does.
    return page(QStringLiteral("Nota do Falecimento"), QStringLiteral("VGR_FALECI"), 180,
                {cat(QStringLiteral("Ctr_Faleci"), QStringLiteral("Falecimento")),
                 membro,
                 row(QStringLiteral("Edr_FTMP_CRIST"), QStringLiteral("Tempo de Cristão"), QStringLiteral("FTMP_CRIST")),
                 row(QStringLiteral("Edr_FTMP_MEM"), QStringLiteral("Tempo de Membro"), QStringLiteral("FTMP_MEM")),
                 date(QStringLiteral("Edr_FDT_NASC"), QStringLiteral("Data de Nascimento"), QStringLiteral("FDT_NASC")),
                 date(QStringLiteral("Edr_FDT_FALESC"), QStringLiteral("Data de Falecimento"), QStringLiteral("FDT_FALESC")),
                 row(QStringLiteral("Edr_FIDADE"), QStringLiteral("Idade"), QStringLiteral("FIDADE"), EditorKind::Integer),
                 memo(QStringLiteral("Edr_LOC_FALECI"), QStringLiteral("Local do Falecimento"), QStringLiteral("LOC_FALECI")),
                 memo(QStringLiteral("Edr_MOT_FALECI"), QStringLiteral("Motivo do Falecimento"), QStringLiteral("MOT_FALECI")),
                 memo(QStringLiteral("Edr_LAUDMEDLE"), QStringLiteral("Laudo Med./Legista"), QStringLiteral("LAUDMEDLE")),
                 sn(QStringLiteral("Edr_FPRB_SAUDE"), QStringLiteral("Problemas de Saúde"), QStringLiteral("FPRB_SAUDE")),
                 memo(QStringLiteral("Edr_FDESC_PBSA"), QStringLiteral("Desc. Pro. Saúde"), QStringLiteral("FDESC_PBSA")),
                 sn(QStringLiteral("Edr_FHERDEIROS"), QStringLiteral("Deixou Herdeiros"), QStringLiteral("FHERDEIROS")),
                 sn(QStringLiteral("Edr_FPARENTES"), QStringLiteral("Deixou Parentescos"), QStringLiteral("FPARENTES")),
                 memo(QStringLiteral("Edr_FDESC_PAHE"), QStringLiteral("Desc. Pare./Herdeiros"), QStringLiteral("FDESC_PAHE")),
                 img(QStringLiteral("Edr_FFRE_QREUN"), QStringLiteral("Freq. nas Reuniões"), QStringLiteral("FFRE_QREUN"), FreqReuni),
                 sn(QStringLiteral("Edr_FTBR_MISSI"), QStringLiteral("Atuou como Missionario"), QStringLiteral("FTBR_MISSI")),
                 sn(QStringLiteral("Edr_FTBR_VOLUNT"), QStringLiteral("Atuou como Voluntário"), QStringLiteral("FTBR_VOLUNT")),
                 sn(QStringLiteral("Edr_FTBR_ASSISOC"), QStringLiteral("Atuou com Serv.Social"), QStringLiteral("FTBR_ASSISOC")),
                 sn(QStringLiteral("Edr_FPOSCARGO"), QStringLiteral("Possuia Cargo"), QStringLiteral("FPOSCARGO")),
                 memo(QStringLiteral("Edr_FDESC_CARGO"), QStringLiteral("Desc. do Cargo"), QStringLiteral("FDESC_CARGO")),
                 memo(QStringLiteral("Edr_FDESC_GERAIS"), QStringLiteral("Observações Gerais"), QStringLiteral("FDESC_GERAIS"))});
}

} // namespace GradesMembro
