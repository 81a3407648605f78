/*
 * Builds the service register's fixed lists, list-grid columns and record-editor pages out of
 * small helpers that turn C-string names, captions and field names into ListColumn, EditorItem and
 * RecordEditorPage values. Each Monta_* column list pairs with an editor page for the same
 * records. Monta_Informacao and Monta_Local bind their pages to the dataset they are given, while
 * the other pages keep the helper's null dataset. Any column or row given a non-empty FixedList
 * shows its values through the list's pictures, so the picture indexes in the lists below must
 * stay within Img_Combo.
 */
#include "services/Unt_CultosGrades.h"
#include "core/SharedLists.h"

namespace GradesCulto {

namespace {
// Both ends are included, so range(16, 20) yields 16, 17, 18, 19, 20, five indexes for the five
// Infra_Estr items; when from is greater than to the vector comes back empty.
QVector<int> range(int from, int to)
{
    QVector<int> v;
    for (int i = from; i <= to; ++i)
        v.append(i);
    return v;
}
} // namespace

// The picture indexes split Img_Combo's 23 pictures with no overlap: 0–15 for Loc_Realiz, 16–20
// for Infra_Estr and 21–22 here, which is why QuantidadeImagens is 23; adding an item to any list
// means adding a picture and shifting these numbers.
const FixedList LogicoSN{SharedLists::LogicoSN, {21, 22}};
// The sixteen place names line up one for one with range(0, 15), so each item's position is also
// its picture index.
const FixedList Loc_Realiz{{"Igreja", "Templo", "Casa", "Salão", "Galpão", "Escola", "Parque", "Chacara", "Sitio", "Fazenda",
                            "Pousada", "Presidio", "Hospital", "Albergue", "Ar Livre", "Outros"},
                           range(0, 15)};
const FixedList Infra_Estr{{"Ótima", "Boa", "Regular", "Ruim", "Outros"}, range(16, 20)};
// Estados carries no picture indexes and is used only with EditorKind::Combo, not with an image
// combo.
const FixedList Estados{SharedLists::Estados, {}};

namespace {

// The editor is chosen by the list: an empty list gives the default editor, any other list an
// image combo over it. Captions are read as UTF-8 because they hold accented letters, while names
// and field names are read as Latin-1.
ListColumn col(const char *name, const char *caption, const char *field, ValueType type, int width, const FixedList &list = {})
{
    ListColumn c(QString::fromUtf8(caption), QString::fromLatin1(field), type, width,
                 list.isEmpty() ? ColumnEditor::Default : ColumnEditor::ImageCombo, list);
    c.name = QString::fromLatin1(name);
    return c;
}
ListColumn texto(const char *name, const char *caption, const char *field, int width)
{
    return col(name, caption, field, ValueType::String, width);
}
// Yes/no columns stay string-typed and show their values through LogicoSN's pictures.
ListColumn sn(const char *name, const char *caption, const char *field, int width)
{
    return col(name, caption, field, ValueType::String, width, LogicoSN);
}

// Rows default to plain text; a list is only passed along for the combo and image-combo kinds used
// in the pages below.
EditorItem row(const char *name, const char *caption, const char *field, EditorKind kind = EditorKind::Text, const FixedList &list = {})
{
    EditorRow r(QString::fromUtf8(caption), QString::fromLatin1(field), kind, list);
    r.name = QString::fromLatin1(name);
    return EditorItem(r);
}
// Every yes/no row in the pages goes through here, so all of them share LogicoSN and its pictures
// 21 and 22.
EditorItem yes(const char *name, const char *caption, const char *field) { return row(name, caption, field, EditorKind::ImageCombo, LogicoSN); }
EditorItem memo(const char *name, const char *caption, const char *field) { return row(name, caption, field, EditorKind::Memo); }

// Unlike the other helpers this one takes the caption before the name. The items are moved into
// the page rather than copied, and headerWidth sets the caption column's width, e.g. 140 for the
// service page and 220 for the wider other-information and place captions.
RecordEditorPage page(const char *caption, const char *name, int header, QList<EditorItem> items, Dataset *ds = nullptr)
{
    RecordEditorPage p;
    p.caption = QString::fromUtf8(caption);
    p.name = QString::fromLatin1(name);
    p.headerWidth = header;
    p.items = std::move(items);
    p.dataset = ds;
    return p;
}
// Category rows head the items that follow them on the page; each page starts with one.
EditorItem cat(const char *name, const char *caption) { return EditorItem::category(QString::fromLatin1(name), QString::fromUtf8(caption)); }

} // namespace

// The service grid shows nine of CULTOS' fields: the date as DateTime, the total audience as
// Integer, the campaign and communion flags as yes/no pictures, and the rest as text.
QList<ListColumn> Monta_Culto()
{
    return {texto("Col_CDCULTO", "Código", "CDCULTO", 90),
            texto("Col_IDENTICULTO", "Identificação", "IDENTIFICACAO", 230),
            texto("Col_TEMA_CULTO", "Tema do Culto", "TEMA_CULTO", 200),
            col("Col_DTA_CULTO", "Data", "DTA_CULTO", ValueType::DateTime, 90),
            sn("Col_CAMPANHA", "É Campanha", "CAMPANHA", 120),
            sn("Col_STA_CEIA", "É Santa Ceia", "STA_CEIA", 120),
            texto("Col_PLVABINT", "Palavra Introdutória", "PLVABINT", 160),
            texto("Col_PLVCHAVE", "Palavra Chave", "PLVCHAVE", 160),
            col("Col_QTD_GERAL", "Público Total", "QTD_GERAL", ValueType::Integer, 90)};
}

RecordEditorPage PaginaCulto()
{
    // The code row is made read-only so the record's key shows on the page but cannot be typed
    // over.
    EditorItem codigo = row("Edr_CDCULTO", "Código", "CDCULTO");
    codigo.row.readOnly = true;
    return page("Culto", "VGR_CULTO", 140,
                {cat("Ctr_Culto", "Culto"),
                 codigo,
                 row("Edr_IDENTIFICACAO", "Identificação", "IDENTIFICACAO"),
                 row("Edr_TEMA_CULTO", "Tema do Culto", "TEMA_CULTO"),
                 yes("Edr_CAMPANHA", "É uma Campanha", "CAMPANHA"),
                 yes("Edr_STA_CEIA", "É Santa Ceia", "STA_CEIA"),
                 yes("Edr_HBAT_AGUA", "Houve Batismo Agua", "HBAT_AGUA"),
                 yes("Edr_HBAT_ESPRITO", "Houve Batismo Espírito", "HBAT_ESPRITO"),
                 row("Edr_PLVABINT", "Palavra Introdutória", "PLVABINT"),
                 row("Edr_PLVDIZOFE", "Plvr. Dízimos e Ofertas", "PLVDIZOFE"),
                 row("Edr_PLVCHAVE", "Palavra Chave", "PLVCHAVE"),
                 row("Edr_PLVBEDES", "Plvr. Benção Término", "PLVBEDES"),
                 memo("Edr_MUS_COR", "Músicos e Corais Participantes", "MUS_COR"),
                 memo("Edr_MUS_HINOS", "Músicas e Hinos Tocados", "MUS_HINOS"),
                 row("Edr_DTA_CULTO", "Data do Culto", "DTA_CULTO", EditorKind::Date),
                 row("Edr_HOR_INI", "Hora Inicial", "HOR_INI", EditorKind::Time),
                 row("Edr_HOR_FIM", "Hora Final", "HOR_FIM", EditorKind::Time),
                 row("Edr_DURACAO", "Duração", "DURACAO"),
                 row("Edr_EST_PUB", "Estimativa de Público", "EST_PUB", EditorKind::Integer),
                 row("Edr_PUB_ALVO", "Público Alvo", "PUB_ALVO"),
                 row("Edr_QTD_MEMBROS", "Quantidade Membros", "QTD_MEMBROS", EditorKind::Integer),
                 memo("Edr_MEMBROS_PART", "Membros Participantes", "MEMBROS_PART"),
                 memo("Edr_OUTROS_PART", "Outros Participantes", "OUTROS_PART"),
                 row("Edr_QTD_VISITANTESS", "Quantidade Visitantes", "QTD_VISITANTES", EditorKind::Integer),
                 row("Edr_QTD_GERAL", "Quantidade Geral", "QTD_GERAL", EditorKind::Integer),
                 yes("Edr_AGENDADO", "Foi Agendado", "AGENDADO"),
                 yes("Edr_ANUNCIADO", "Foi Anunciado", "ANUNCIADO"),
                 memo("Edr_LOC_ANUNCIO", "Locais Anunciados", "LOC_ANUNCIO"),
                 memo("Edr_OBSERVACAO", "Observações", "OBSERVACAO")});
}

// Bound to the dataset passed in, so these rows edit the other-information record that accompanies
// the current service rather than CULTOS.
RecordEditorPage Monta_Informacao(Dataset *info)
{
    return page("Outras Informações", "VGR_INFORMA", 220,
                {cat("Ctr_InfoCul", "Outras Informações"),
                 yes("Edr_BENIFICIENTE", "Foi Beneficente", "BENIFICIENTE"),
                 yes("Edr_COMEMORATIVO", "Foi Comemorativo", "COMEMORATIVO"),
                 yes("Edr_DECORADO", "Ambiente Decorado", "DECORADO"),
                 memo("Edr_OBS_DEC", "Obs. Decoração", "OBS_DEC"),
                 yes("Edr_BRIN_PREM", "Brindes e Prêmios", "BRIN_PREM"),
                 memo("Edr_OBS_BRIPRE", "Obs. Brindes e Prêmios", "OBS_BRIPRE"),
                 yes("Edr_COMES_BEBES", "Comes e Bebes", "COMES_BEBES"),
                 memo("Edr_OBS_COMBEB", "Obs. Comes e Bebes", "OBS_COMBEB"),
                 yes("Edr_USO_VIDREC", "Vídeos e Recursos", "USO_VIDREC"),
                 memo("Edr_OBS_VIDREC", "Obs. Vídeos e Recursos", "OBS_VIDREC"),
                 yes("Edr_RECEPTIVO", "Teve Recepção", "RECEPTIVO"),
                 yes("Edr_PORTARIA", "Serviço de Portaria", "PORTARIA"),
                 yes("Edr_SEGURANCA", "Serviço de Segurança", "SEGURANCA"),
                 yes("Edr_UNIFORME", "Trabalho Uniformizado", "UNIFORME"),
                 yes("Edr_EQP_TEC", "Equipes Técnicas", "EQP_TEC"),
                 yes("Edr_TRADUTOR", "Serviço de Tradutor", "TRADUTOR"),
                 yes("Edr_PART_IMPR", "Participação da Imprensa", "PART_IMPR")},
                info);
}

RecordEditorPage Monta_Local(Dataset *local)
{
    // A long address may not fit the row, so its full value is shown as the row's hint.
    EditorItem endereco = row("Edr_ENDERECO", "Endereço", "ENDERECO");
    endereco.row.hintFromValue = true;
    // Bound to the place dataset; the place row stores LUGAR through Loc_Realiz's pictures and the
    // infrastructure row through Infra_Estr's, while UF uses a plain combo over Estados.
    return page("Local", "VGR_LOCAL", 220,
                {cat("Ctr_Local", "Informação do Local"),
                 row("Edr_LOCAL", "Local", "LUGAR", EditorKind::ImageCombo, Loc_Realiz),
                 row("Edr_RESP_LOC", "Responsável do Local", "RESP_LOC"),
                 row("Edr_TEL_RES", "Telefone do Resp.", "TEL_RES"),
                 row("Edr_INFRA_ESTR", "Infra Estrutura", "INFRA_ESTR", EditorKind::ImageCombo, Infra_Estr),
                 memo("Edr_OBS_INFRA", "Desc. Local / Infra.", "OBS_INFRA"),
                 yes("Edr_LOC_ACESSI", "Acessibilidade", "LOC_ACESSI"),
                 yes("Edr_RAMP_DEFIC", "Rampa P. Deficiente", "RAMP_DEFIC"),
                 yes("Edr_RAMP_CADEI", "Rampa P. Cadeirante", "RAMP_CADEI"),
                 yes("Edr_SANI_ADPTO", "Sanitários Adaptado", "SANI_ADPTO"),
                 endereco,
                 row("Edr_NUMERO", "Número", "NUMERO"),
                 row("Edr_BAIRRO", "Bairro", "BAIRRO"),
                 row("Edr_CIDADE", "Cidade", "CIDADE"),
                 row("Edr_ESTADO", "UF", "ESTADO", EditorKind::Combo, Estados),
                 row("Edr_CEP", "Cep", "CEP"),
                 row("Edr_COMPLEMENTO", "Complemento", "COMPLEMENTO"),
                 row("Edr_CONTLUGAR", "Contato do Local", "CONTLUGAR"),
                 row("Edr_TELEFONE", "Telefone", "TELEFONE")},
                local);
}

// Four columns of the opportunity records, with MEMBRO as a yes/no picture.
QList<ListColumn> Monta_Oportunidade()
{
    return {texto("Col_ORADOR", "Orador", "ORADOR", 200), sn("Col_MEMBRO", "É Membro", "MEMBRO", 180),
            texto("Col_PLVOPOR", "Palavra da Oportunidade", "PLVOPOR", 200), texto("Col_TEMPO", "Tempo da Oportunidade", "TEMPO", 180)};
}

// Field names such as MEMBRO, TEMPO and IDENTIFICACAO repeat across the opportunity, sermon and
// testimony pages, but each editor row keeps a name of its own, e.g. Edr_MEMBROOPOR,
// Edr_MEMBROPREG and Edr_MEMBROTEST.
RecordEditorPage PaginaOportunidade()
{
    return page("Oportunidade", "VGR_OPORTUNIDADE", 160,
                {cat("Ctr_OPortu", "Oportunidade"),
                 row("Edr_ORADOR", "Orador", "ORADOR"),
                 yes("Edr_MEMBROOPOR", "É Membro", "MEMBRO"),
                 yes("Edr_CONVIDOPOR", "É Convidado", "CONVIDADO"),
                 row("Edr_PLVOPOR", "Palavra da Oportunidade", "PLVOPOR"),
                 row("Edr_TEMPOOPOR", "Tempo da Oportunidade", "TEMPO"),
                 memo("Edr_OBSOPO", "Obs. Da Oportunidade", "OBSOPO"),
                 memo("Edr_OBSPLVRA", "Obs. da Palavra", "OBSPLVRA"),
                 memo("Edr_OBSORADOR", "Obs. do Orador", "OBSORADOR")});
}

// Six sermon columns; the preachers column is the widest at 280 because it can name several
// people.
QList<ListColumn> Monta_Pregacao()
{
    return {texto("Col_IDENTIPREGA", "Identificação", "IDENTIFICACAO", 180),
            texto("Col_TEMA_PREG", "Tema da Pregação", "TEMA_PREG", 180),
            texto("Col_PLV_PREGADAS", "Palavras Pregada", "PLV_PREGADAS", 180),
            texto("Col_PREGADORES", "Pregador(es)", "PREGADORES", 280),
            sn("Col_MEMBROPREG", "É Membro", "MEMBRO", 110),
            sn("Col_CONVIDPREG", "É Convidado", "CONVIDADO", 110)};
}

namespace {
// The theme is one line, but its whole text shows as the row's hint, as the long texts' do.
EditorItem temaComDica()
{
    EditorItem i = row("Edr_TEMA_PREG", "Tema da Pregação", "TEMA_PREG");
    i.row.hintFromValue = true;
    return i;
}
} // namespace

// The theme row takes its hint from its value, while the preached words and the preachers are
// memos.
RecordEditorPage PaginaPregacao()
{
    return page("Pregação", "VGR_PREGACAO", 160,
                {cat("Ctr_Pregacao", "Pregação"),
                 row("Edr_IDENTIPREG", "Identificação da Pregação", "IDENTIFICACAO"),
                 temaComDica(),
                 memo("Edr_PLV_PREGADAS", "Palavras pregada", "PLV_PREGADAS"),
                 memo("Edr_PREGADORES", "Pregador(es)", "PREGADORES"),
                 yes("Edr_MEMBROPREG", "É Membro", "MEMBRO"),
                 yes("Edr_CONVIDPREG", "É Convidado", "CONVIDADO"),
                 row("Edr_TEMPOPREG", "Tempo da Pregação", "TEMPO"),
                 memo("Edr_OBSPLVRAPREG", "Obs. da Palavra", "OBSPLVRA"),
                 memo("Edr_OBSPREGADOR", "Obs. do(s) Pregador(es)", "OBSPREGADOR"),
                 memo("Edr_OBS_PREGACAO", "Obs. da Pregação", "OBS_PREGACAO")});
}

// Five testimony columns; MEMBRO is the only yes/no column here, though the page below also edits
// CONVIDADO and PRIMVEZ.
QList<ListColumn> Monta_Testemunho()
{
    return {texto("Col_IDENTITEST", "Identificação do Testemunho", "IDENTIFICACAO", 220),
            texto("Col_TESTEMUNHANTES", "Testemunhante(s)", "TESTEMUNHANTES", 220),
            texto("Col_DESC_TESTEMUNHO", "Descrição Testemunho", "DESC_TESTEMUNHO", 180),
            texto("Col_TEMPOTEST", "Tempo do Testemunho", "TEMPO", 180),
            sn("Col_MEMBROTEST", "É Membro", "MEMBRO", 120)};
}

// The widest caption column of the three sub-record pages, 180, fits captions such as "Observação
// do Testemunho".
RecordEditorPage PaginaTestemunho()
{
    return page("Testemunho", "VGR_TESTEMUNHO", 180,
                {cat("Ctr_Testemun", "Testemunho"),
                 row("Edr_IDENTITESTE", "Identificação do Testemunho", "IDENTIFICACAO"),
                 yes("Edr_MEMBROTEST", "É Membro", "MEMBRO"),
                 yes("Edr_CONVIDTEST", "É Convidado", "CONVIDADO"),
                 yes("Edr_PRIMVEZ", "1º Vez que Testemunha", "PRIMVEZ"),
                 row("Edr_TEMPOTESTE", "Tempo do Testemunho", "TEMPO"),
                 memo("Edr_TESTEMUNHANTES", "Testemunhante(s)", "TESTEMUNHANTES"),
                 memo("Edr_DESC_TESTEMUNHO", "Descrição do Testemunho", "DESC_TESTEMUNHO"),
                 memo("Edr_OBS_TESTEMUNHO", "Observação do Testemunho", "OBS_TESTEMUNHO")});
}

} // namespace GradesCulto
