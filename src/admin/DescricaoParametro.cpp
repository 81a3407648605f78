/*
 * Describes the settings screen as data. It defines the fixed choice lists the editors offer, the
 * shown skin names and the photo note, and builds the table of 13 pages once. Each Pagina holds
 * its tab and button names and one Grupo per default table. Each Grupo holds one Campo per column,
 * naming the editor kind and, for list editors, pointing at one of the FixedList globals here. The
 * builders linha, numeros and avisos turn (caption, column) pairs into Campo lists, junta
 * concatenates them in order, and paginas() hands out the finished table.
 */
#include "admin/DescricaoParametro.h"
#include "core/SharedLists.h"

#include <QPair>

namespace Parametros {

namespace {
// Wraps an item list into a FixedList and leaves its second member empty; every list in this file
// is built this way, so none of them sets that member.
FixedList L(const QStringList &items) { return FixedList{items, {}}; }
} // namespace

// LogicoSN, Estados and TpPagto copy item lists held in SharedLists, and the rest are spelled out
// here. Campo entries keep the address of these objects, so they must stay at namespace scope for
// the life of the program.
const FixedList LogicoSN = L(SharedLists::LogicoSN);
const FixedList Sexo = L({"Masculino", "Feminino"});
const FixedList Loc_Realiz = L({"Igreja", "Templo", "Casa", "Salão", "Galpão", "Escola", "Parque", "Chacara", "Sitio",
                                "Fazenda", "Pousada", "Presidio", "Hospital", "Albergue", "Ar Livre", "Outros"});
const FixedList InfraEstru = L({"Ótima", "Boa", "Regular", "Ruim", "Outros"});
const FixedList PrioridadeAge = L({"Urgente", "Alta", "Média", "Normal", "Baixa"});
const FixedList Estados = L(SharedLists::Estados);
const FixedList ImporTitulo = L({"Obrigatório", "Indispensável", "Emergencial", "Urgente", "Bem Considerável", "Básico",
                                 "Desnecessário", "Supérfluo", "Insignificante", "Outros"});
const FixedList TipoTitulo = L({"Aluguel", "Água", "Energia Elétrica", "Instalações", "Móveis e Utensílios",
                                "Máquinas e Equipamentos", "Acessórios", "Materiais Diversos", "Infra-estrutura",
                                "Prestação de Serviços", "Imposto de Renda", "Impostos e Taxas",
                                "Despesas Administrativas", "Despesas Bancárias", "Despesas Financeiras",
                                "Despesas Contábeis", "Fornecedores", "Empréstimos", "Financiamentos",
                                "Retiradas, Repasses", "Doações", "Correspondência Marketing", "Veículos",
                                "Combustíveis", "Telefone", "Internet", "Transportes", "Seguros",
                                "Projetos De Evangelização", "Projetos De Saude", "Projetos Sociais", "Outros Projetos",
                                "Visitas Casa De Idosos", "Visitas Hospitais", "Visitas Orfanatos", "Visitas Presidios",
                                "Visitas Albergue", "Outras Visitas", "Despesas Diversas"});
const FixedList TipoDespesa = L({"Despesas Fixas", "Despesas Variáveis", "Despesas Extras", "Despesas Adicionais"});
const FixedList TpPagto = L(SharedLists::TpPagto);
const FixedList StsTitulo = L({"Aberto", "Pago"});
const FixedList FreqTitulo = L({"Mensalmente", "Quinzenalmente", "Semanalmente", "Esporádico", "Diário", "Outros"});
const FixedList EstadoCivil = L({"Solteiro", "Casado", "Divorciado", "Viúvo", "Separado"});
const FixedList Raca = L({"Branco", "Negro", "Pardo", "Amarela", "Indígena", "Outra"});
const FixedList Frequencia = L({"Altissima", "Alta", "Regular", "Baixa", "Outros"});
const FixedList TipoPessoa = L({"Fisica", "Juridica"});
const FixedList Cnh = L({"Não", "Carro", "Moto", "Carro e Moto", "Outros"});
const FixedList TipoSangue = L({"A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"});
const FixedList Deficiencia = L({"Mental", "Auditivo", "Visual", "Motora", "Locomoção", "Múltiplas", "Nenhuma"});
const FixedList Formalidade = L({"Formal", "Informal"});
const FixedList Produtividade = L({"Ótima", "Boa", "Regular", "Improdutiva", "Outras"});
const FixedList PagtoReuniao = L({"Cartão Credito", "Cartão Debito", "Boleto", "Deposito em Conta", "Transferencia",
                                  "Cheque", "Outro"});
// These are the choices of the notice editors on the Avisos page; avisos() below attaches this one
// list to every field it builds.
const FixedList Avisos = L({"15 Dias Antes", "1 Semana Antes", "3 Dias Antes", "No Dia"});

// Twenty names, and "Cinza Branco" appears at both index 8 and index 11, so a chosen skin must be
// matched to SkinNames by its index, never by its text.
const QStringList SkinsExibidas{"Principal",       "Azul",           "Caramelo",        "Verde Office2007",
                                "Verão",           "Rosa Office2007", "Branco Azul",    "Oceanos de Vidro",
                                "Cinza Branco",    "Azul Forte",     "Poeira Estelar",  "Cinza Branco",
                                "Azul Office2007", "Windows 7",      "Cinza Claro",     "Cinza Médio",
                                "Beje",            "Verde Floresta", "Coração Rosa",    "Noturno"};

// One paragraph broken into five display lines; some lines end with a space because the sentence
// runs on into the next line.
const QStringList NotaFotos{
    "Guardar as Fotos na Pasta do Sistema pode ser um risco, pois alguém pode ir até",
    "a pasta usada para guardar as fotos e apaga-las. Más guardando no Banco de dados",
    "esse risco não acontece. E também para as Fotos aparecerem no ",
    "Visualizador Inteligente é necessário que as fotos estejam Guardadas no Banco de ",
    "Dados."};

// Returns the explicit tabelas when the page gives any, otherwise each group's table in group
// order. Tab_Casais has no tabelas and two groups, so it yields PARAMCASAIS then PARAMJOVENS. Page
// 0 has no groups but tabelas {CADPARAMETRO}, so it yields just that. A page with neither would
// yield an empty list. The result is returned by value.
QStringList Pagina::tabelasDoCiclo() const
{
    if (!tabelas.isEmpty())
        return tabelas;
    QStringList t;
    for (const Grupo &g : grupos)
        t.append(g.tabela);
    return t;
}

namespace {

using Pares = QList<QPair<const char *, const char *>>;

// One line of a page: the editors of several columns offering the same list.
QList<Campo> linha(const FixedList &lista, const Pares &pares)
{
    QList<Campo> c;
    for (const auto &p : pares)
        c.append({QString::fromUtf8(p.first), QString::fromLatin1(p.second), Editor::Lista, &lista});
    return c;
}

// Builds numeric fields: they get Editor::Numero and their lista stays null, so code reading
// Campo::lista has to allow for null with this editor kind.
QList<Campo> numeros(const Pares &pares)
{
    QList<Campo> c;
    for (const auto &p : pares)
        c.append({QString::fromUtf8(p.first), QString::fromLatin1(p.second), Editor::Numero, nullptr});
    return c;
}

// Builds the notice fields of the Avisos page. Each gets Editor::Avisos and the Avisos list, so
// callers pass only the caption and the column.
QList<Campo> avisos(const Pares &pares)
{
    QList<Campo> c;
    for (const auto &p : pares)
        c.append({QString::fromUtf8(p.first), QString::fromLatin1(p.second), Editor::Avisos, &Avisos});
    return c;
}

// Concatenates any number of field lists with a fold over append, keeping argument order; that
// order becomes the order of the group's campos.
template <typename... T>
QList<Campo> junta(T... partes)
{
    QList<Campo> c;
    (c.append(partes), ...);
    return c;
}

// Yes/no columns shared by the couples and youth encounter groups. There are 12 pairs, so with the
// place and infrastructure lists in front each encounter group gets 14 fields.
const Pares EncontroSN{{"Seminário", "SEMINARIO"}, {"Palestras", "PALESTRAS"}, {"Participação Especial", "PAT_ESPECIAL"},
                       {"Houve Bat. àguas", "HBAT_AGUA"}, {"Houve Bat. Espirito", "HBAT_ESPRITO"},
                       {"Brindes Premios", "BRINDES"}, {"Houve comes/bebes", "COMES_BEBES"},
                       {"Ambiente Decorado", "DECORADO"}, {"Local de Acessibilidade", "LOC_ACESSI"},
                       {"Rampa Deficiência", "RAMP_DEFIC"}, {"Rampa Cadeirante", "RAMP_CADEI"},
                       {"Sanitário Adaptado", "SANI_ADPTO"}};

// Yes/no columns of the retreat and camp tables. There are 22 pairs, so with the sex, place and
// infrastructure lists in front retiro builds 25 fields.
const Pares RetiroSN{{"Seminário", "SEMINARIO"}, {"Palestras", "PALESTRAS"}, {"Participação Especial", "PAT_ESPECIAL"},
                     {"Houve Bat. àguas", "HBAT_AGUA"}, {"Houve Bat. Espirito", "HBAT_ESPRITO"},
                     {"Brindes Premios", "BRINDES"}, {"Houve comes/bebes", "COMES_BEBES"},
                     {"Local para Reuniões", "POS_LOCREU"}, {"Local para Palestras", "POS_LOCPAL"},
                     {"Possui Chale", "POS_CHALE"}, {"Ambiente Decorado", "DECORADO"},
                     {"Oferece Refeição", "OFER_REFEI"}, {"Possui Berçário", "LOC_BERC"},
                     {"Possui Lavatório", "LOC_LAVA"}, {"Local / Acessibilidade", "LOC_ACESSI"},
                     {"Rampa Deficiência", "RAMP_DEFIC"}, {"Rampa Cadeirante", "RAMP_CADEI"},
                     {"Sanitário Adaptado", "SANI_ADPTO"}, {"Eqp. Iluminação", "EQP_ILUMI"},
                     {"Eqp. Projeção", "EQP_PROJE"}, {"Houve Patrocinio", "HOUVE_PATROC"},
                     {"Houve Doação", "HOUVE_DOAC"}};

// Builds one titled group of the Tab_Casais page, with a category title, a photo radio caption and
// notaFotos false. It binds INFRA_ESTRU, the column name ParametrosPadrao seeds for PARAMCASAIS
// and PARAMJOVENS.
Grupo encontro(const char *titulo, const char *tabela)
{
    return {QString::fromUtf8(titulo), QString::fromLatin1(tabela), QStringLiteral(" Gruardar as Fotos do Encontro"), false,
            junta(linha(Loc_Realiz, {{"Local Realizado", "LOC_REALIZADO"}}),
                  linha(InfraEstru, {{"Infra Estrutura", "INFRA_ESTRU"}}), linha(LogicoSN, EncontroSN))};
}

// Builds the only group of a retreat or camp page. It has no title because the page has one table,
// and notaFotos is true so the photo note is shown. The infrastructure column is INFRA_ESTRA, as
// seeded for PARARETIROS and PARAACAMP, rather than INFRA_ESTRU as in encontro.
Grupo retiro(const char *tabela, const char *fotos)
{
    return {{}, QString::fromLatin1(tabela), QString::fromUtf8(fotos), true,
            junta(linha(Sexo, {{"Sexo", "SEXO"}}), linha(Loc_Realiz, {{"Local Realizado", "LOC_REALIZADO"}}),
                  linha(InfraEstru, {{"Infra Estrutura", "INFRA_ESTRA"}}), linha(LogicoSN, RetiroSN))};
}

// Builds the 13 pages in tab order. Each entry gives the tab name, caption, visibility, the edit,
// save and cancel button names, the groups and the optional explicit tables. Positions matter: the
// Evangelistas page relies on page 4 being Tab_AgeVigCamVis, so inserting or reordering pages
// shifts what such references point at.
QList<Pagina> montaPaginas()
{
    QList<Pagina> p;
    // Page 0 has no groups, so no generic editors are built for it; its explicit tabelas still
    // make the edit cycle act on CADPARAMETRO.
    p.append({"Tab_Diversos", "Parâmetros Diversos ", true, "Btn_AltDivers", "Btn_GravDivers", "Btn_CancDivers", {},
              {"CADPARAMETRO"}});

    // A single untitled group. Captions are not unique: two fields read "Quitado", one for
    // QUITCURSO and one for QUITPATRI. Fields must therefore be told apart by coluna.
    p.append({"Tab_Membros", "Membros ", true, "Btn_AltMembro", "Btn_GravMembro", "Btn_CancMembro",
              {{{}, "PARAMMEMBRO", " Gruardar as Fotos dos Membros ", true,
                junta(linha(Cnh, {{"CNH", "CNH"}}), linha(TipoPessoa, {{"Pessoa", "FLTIPO"}}),
                      linha(TipoSangue, {{"Tipo Sanguíneo", "TIPO_SANGUE"}}),
                      linha(EstadoCivil, {{"Estado civil", "ESTADOIVIL"}}),
                      linha(LogicoSN, {{"Filhos", "FILHOS"}, {"Batizado", "BATIZADO"}, {"Veiculo Próprio", "VEIC_PROP"},
                                       {"Moradia Própria", "MORA_PROP"}, {"Serviu Força armada", "FORCARMADA"},
                                       {"Trb. como Missionário", "TBR_MISSI"}, {"Trb. com Serviço Social", "TBR_ASSISOC"},
                                       {"Trb. como Voluntário", "TBR_VOLUNT"}, {"Tem Alergia", "ALERGIA"},
                                       {"Toma Medicamento", "MEDICAMENTO"}, {"É Doador", "DOADOR"}, {"Estágio", "ESTAGIO"},
                                       {"Certificação", "CERT_COMP"}, {"Quitado", "QUITCURSO"},
                                       {"Possui Documento", "POSSUI_DOC"}, {"Rec. Herança", "REC_HER"},
                                       {"Rec. Doação", "REC_DOA"}, {"Quitado", "QUITPATRI"}}),
                      linha(Raca, {{"Raça", "RACA"}}), linha(Sexo, {{"Sexo", "SEXO"}}),
                      linha(Frequencia, {{"Frequência nas Reuniões", "FREQREUN"}}),
                      linha(Deficiencia, {{"Tem Deficiência", "DEFICIENCIA"}}),
                      linha(Estados, {{"Estado onde Mora", "UFMEMBRO"}}))}}});

    // Cultos binds the place to LUGAR and infrastructure to INFRA_ESTR. Each table keeps its own
    // column names, so these strings must match the columns seeded for PARAMCULTOS.
    p.append({"Tbs_Culto", "Cultos ", true, "Btn_AltCultos", "Btn_GravCultos", "Btn_CancCultos",
              {{{}, "PARAMCULTOS", " Gruardar as Fotos dos Cultos", true,
                junta(linha(LogicoSN, {{"Santa Ceia", "STA_CEIA"}, {"Campanha", "CAMPANHA"},
                                       {"Loc. Acessibilidade", "LOC_ACESSI"}, {"Rampa Deficiente", "RAMP_DEFIC"},
                                       {"Rampa Cadeirante", "RAMP_CADEI"}, {"Sanit. Adaptado", "SANI_ADPTO"},
                                       {"Foi Agendado", "AGENDADO"}, {"Foi Anunciado", "ANUNCIADO"},
                                       {"Foi Beneficente", "BENIFICIENTE"}, {"Comemorativo", "COMEMORATIVO"},
                                       {"Amb. Decorado", "DECORADO"}, {"Brindes Prémios", "BRIN_PREM"},
                                       {"Houve comes/bebes", "COMES_BEBES"}, {"Vídeos e Recursos", "USO_VIDREC"},
                                       {"Serv. Receptivo", "RECEPTIVO"}, {"Serv. Portaria", "PORTARIA"},
                                       {"Serv. Segurança", "SEGURANCA"}, {"Serv. Uniformizado", "UNIFORME"},
                                       {"Equipes Técnicas", "EQP_TEC"}, {"Serv. Tradutor", "TRADUTOR"},
                                       {"Part. Imprensa", "PART_IMPR"}, {"Oportunidades Orador é Membro", "MEMBRO"},
                                       {"Parcelado", "PARCELADO"}, {"Houve Patrocinio", "HOUVE_PATROC"},
                                       {"Houve Doação", "HOUVE_DOAC"}}),
                      linha(Estados, {{"Estado", "ESTADO"}}), linha(InfraEstru, {{"Infra Estrutura", "INFRA_ESTR"}}),
                      linha(Loc_Realiz, {{"Local", "LUGAR"}}))}}});

    // The only page with numeric editors: QTD_DIAS and QTD_CULTOS, both seeded with 7, get
    // Editor::Numero and no list.
    p.append({"Tbsh_Campanhas", "Campanhas ", true, "Btn_AltCampanha", "Btn_GravCampanha", "Btn_CancCampanha",
              {{{}, "PARACAMPHAS", " Gruardar as Fotos das Campanhas", true,
                junta(linha(Loc_Realiz, {{"Local Realizado", "LOC_REALIZADO"}}),
                      linha(InfraEstru, {{"Infra Estrutura", "INFRA_ESTR"}}),
                      linha(LogicoSN, {{"Local / Acessibilidade", "LOC_ACESSI"}, {"Rampa P Deficiente", "RAMP_DEFIC"},
                                       {"Rampa P Cadeirante", "RAMP_CADEI"}, {"Sanitário Adaptado", "SANI_ADPTO"},
                                       {"Serviço de Recepção", "RECEPTIVO"}, {"Serviço de Portaria", "PORTARIA"},
                                       {"Serviço de Segurança", "SEGURANCA"}, {"Serv. Uniformizado", "UNIFORME"},
                                       {"Uso de Vídeos", "USO_VIDREC"}, {"Equipes Técnicas", "EQP_TEC"},
                                       {"Houve Bat. àguas", "HBAT_AGUA"}, {"Houve Bat. Espirito", "HBAT_ESPRITO"},
                                       {"Foi Agendado", "AGENDADO"}, {"Foi Anunciado", "ANUNCIADO"},
                                       {"Foi Beneficente", "BENIFICIENTE"}, {"Foi Comemorativa", "COMEMORATIVO"},
                                       {"Ambiente Decorado", "DECORADO"}, {"Brindes Premios", "BRIN_PREM"},
                                       {"Houve comes/bebes", "COMES_BEBES"}, {"Houve Tradutor", "TRADUTOR"},
                                       {"Part. Imprensa", "PART_IMPR"}, {"Houve Patrocinio", "HOUVE_PATROC"},
                                       {"Houve Doação", "HOUVE_DOAC"}, {"Parcelado", "PARCELADO"}}),
                      linha(Estados, {{"Estado", "ESTADO"}}),
                      numeros({{"Qtd. de Dias", "QTD_DIAS"}, {"Qtd. de Cultos", "QTD_CULTOS"}}))}}});

    // Four titled groups, one per category row. Agenda has an empty photo caption, so its table
    // gets no GUARD_FOTO radio group, while Vigílias, Visitas and Evangelismo each show one.
    p.append({"Tab_AgeVigCamVis", "Agenda, Vigílias,  Visitas e Evangelismo", true, "Btn_AltViCaVi", "Btn_GravViCaVi",
              "Btn_CancViCaVi",
              {{"Agenda", "PARAMAGENDA", {}, false,
                junta(linha(PrioridadeAge, {{"Prioridade", "PRIORIDADE"}}),
                      linha(LogicoSN, {{"Ligado a um Membro", "REFMEMBRO"}, {"Ligado a um Contato", "REFCONTAT"},
                                       {"Ligado a uma Igreja", "REFIGREJA"}, {"Agenda. Anteriores", "AGE_ANT"},
                                       {"Ante. Conf. Esperado", "AGE_CONFESP"}}),
                      linha(Estados, {{"Estado", "ESTADO"}}))},
               {"Vigílias", "PARAVIGILIAS", " Gruardar as Fotos", false,
                linha(LogicoSN, {{"Foi Beneficente", "BENIFICIENTE"}, {"Foi Anunciado", "ANUNCIADO"},
                                 {"Houve comes/bebes", "COMES_BEBES"}, {"Foi Agendado", "AGENDADO"}})},
               {"Visitas", "PARAVISITAS", " Gruardar as Fotos", false,
                linha(LogicoSN, {{"Houve Orações", "ORACAO_VIST"}, {"Participação Especial", "PAT_ESPECIAL"},
                                 {"Houve Bat. Espirito", "HBAT_ESPRITO"}, {"Foi Agendado", "AGENDADO"},
                                 {"Foi Anunciado", "ANUNCIADO"}, {"Houve Palestras", "PALESTRAS"},
                                 {"Houve outras visitas", "OUTRAS_VIST"}})},
               {"Evangelismo", "PARAEVANGELISMO", " Gruardar as Fotos", false,
                linha(LogicoSN, {{"Porta em Porta", "PORTA_PORTA"}, {"Planfetagem", "PLANFETAGEM"},
                                 {"Foi Agendado", "AGENDADO"}, {"Foi Anunciado", "ANUNCIADO"},
                                 {"Uniforme", "UNIFORMIZADO"}})}}});

    // Two groups built by encontro, giving two category rows with identical field sets over
    // different tables.
    p.append({"Tab_Casais", "Encontros de Casais e Jovens ", true, "Btn_AltCasal", "Btn_GravCas", "Btn_CancCasal",
              {encontro("Encontros de Casais", "PARAMCASAIS"), encontro("Encontros de Jovens", "PARAMJOVENS")}});

    // Its editors are bound to no table; its buttons run the cycle of the evangelism row of page 4.
    p.append({"Tab_Evangelistas", "Encontros de Evangelistas ", false, "Btn_AltEvan", "Btn_GrvEvang", "Btn_CancEvang",
              {}, {"PARAEVANGELISMO"}});

    // A hidden page (visivel false) whose single group holds only notice editors, one per notice
    // column of PARAMAVISOS.
    p.append({"Tab_Avisos", "Avisos ", false, "Btn_AltAviso", "Btn_GravAviso", "Btn_AvisCanc",
              {{{}, "PARAMAVISOS", {}, false,
                avisos({{"Aniversário de Membro", "AVANIMEMBRO"}, {"Agendamentos", "AVAGENDA"}, {"Reuniões", "AVREUNIOES"},
                        {"Eventos", "AVEVENTOS"}, {"Encontro de Casal", "AVENCCASAL"}, {"Encontro de Jovem", "AVENCJOVEM"},
                        {"Encontro de Evangelistas", "AVENCEVANG"}, {"Vigílias", "AVVIGILIAS"}, {"Retiro", "AVRETIRO"},
                        {"Acampamentos", "AVACAMPTO"}, {"Visitas", "AVVISITAS"}, {"Tarefas", "AVTAREFAS"}})}}});

    // Retreats and camps both use retiro, so the two pages show the same 25 fields over their own
    // tables; only the table and the photo caption differ.
    p.append({"Tab_Retiros", "Retiros ", true, "Btn_AltReti", "Btn_GravReti", "Btn_CancReti",
              {retiro("PARARETIROS", " Gruardar as Fotos dos Retiros")}});
    p.append({"Tab_Acampto", "Acampamentos ", true, "Btn_AltAcam", "Btn_GravAcam", "Btn_CancAcam",
              {retiro("PARAACAMP", " Gruardar as Fotos dos Acampamentos")}});

    // A hidden page whose one group holds the formality and productivity lists, 35 yes/no columns
    // and the meeting payment list, in that order.
    p.append({"Tab_Reunioes", "Reuniões ", false, "Btn_AltReun", "Btn_GravReun", "Btn_CancReun",
              {{{}, "PARAREUNI", {}, false,
                junta(linha(Formalidade, {{"Formalidade", "FORMDADE"}}),
                      linha(Produtividade, {{"Produtividade", "PRODUTIVA"}}),
                      linha(LogicoSN, {{"Envolveu Docs.", "ENVOL_DOCS"}, {"Ass. Contratos", "ASS_ATACONTR"},
                                       {"Eleição de Cargos", "ELEI_CARGOS"}, {"Foi Agendado", "DIVUL_MARK"},
                                       {"Houve Recepção", "RECEPTIVO"}, {"Portaria", "PORTARIA"},
                                       {"Houve Segurança", "SEGURANCA"}, {"Uniforme", "UNIFORME"},
                                       {"Part. Imprensa", "PART_IMPR"}, {"Rede Sociais", "RED_SOC"},
                                       {"Midia Pag.", "MIDIA_PG"}, {"Houve Tradutor", "TRADUTOR"},
                                       {"Sala Produção", "SL_PRODU"}, {"Palco", "PALCO"},
                                       {"Ambiente Decorado", "DECORADO"}, {"Houve comes/bebes", "COME_BEBE"},
                                       {"Brindes Premios", "BRIN_PREM"}, {"Cert. Comprovante", "CERT_COMP"},
                                       {"Eqp. Técnicos", "EQP_TEC"}, {"Eqp. Artes", "EQP_ART"}, {"Eqp. Som", "EQP_SOM"},
                                       {"Eqp. Projeção", "EQP_PROJE"}, {"Eqp. Iluminação", "EQP_ILUMI"},
                                       {"Local / Acessibilidade", "LOC_ACESSI"}, {"Rampa Deficiência", "RAMP_DEFIC"},
                                       {"Rampa Cadeirante", "RAMP_CADEI"}, {"Sanitário Adaptado", "SANI_ADPTO"},
                                       {"Vist. Técnica", "VIST_TEC"}, {"Vist. Policia", "VIST_POL"},
                                       {"Vist. Bombeiros", "VIST_BOMB"}, {"Alvará", "ALVARA"},
                                       {"Taxa Publica", "TX_PUBL"}, {"Parcelado", "PARCELADO"},
                                       {"Houve Doação", "HOUVE_DOAC"}, {"Houve Patrocinio", "HOUVE_PATROC"}}),
                      linha(PagtoReuniao, {{"Tp. Pagamento", "TP_PGTO"}}))}}});

    // notaFotos is true, so the photo note shows beside this page's photo choice, as on Membros,
    // Cultos and Campanhas.
    p.append({"Tab_MisSocial", "Missões Sociais", true, "Btn_AltMisSocial", "Btn_GrvMisSocial", "Btn_CancMisSocial",
              {{{}, "PARAMISSOCIAL", " Gruardar as Fotos", true,
                junta(linha(LogicoSN, {{"Uniforme", "UNIFORME"}, {"Foi Agendado", "AGENDADO"}, {"Foi Anunciado", "ANUNCIADO"},
                                       {"Houve Patrocinio", "HOUVE_PATROC"}, {"Houve Doação", "HOUVE_DOAC"},
                                       {"Houve Arrecadação", "HOUVE_ARRECA"}, {"Apoio Médico", "HOUVAPMEDICO"},
                                       {"Apoio Odontológico", "HOUVAPODONTO"}, {"Apoio Social", "HOUVAPSOCIAL"},
                                       {"Houve Voluntários", "HOUVVOLUMISSIONARIO"}, {"Parcelado", "PARCELADO"},
                                       {"Part. Imprensa", "PART_IMPR"}, {"Part. Marinha", "PARTMARINHA"},
                                       {"Part. Exército", "PARTEXERCITO"}, {"Part. Aeronáutico", "PARTAERONAUTI"},
                                       {"Visita Bombeiros", "VISIT_BOMB"}, {"Vigilância Sanitária", "VISIT_VGS"}}),
                      linha(Estados, {{"Estado", "ESTADO"}}))}}});

    // Two titled groups without a photo choice. Both use the same status, frequency, expense and
    // payment lists, so the same FixedList objects are pointed at from two tables.
    p.append({"Tab_GastoTitulo", "Gastos e Contas a Pagar", true, "Btn_AltGastoTitulo", "Btn_GrvGastoTitulo",
              "Btn_CancGastoTitulo",
              {{"Gastos", "PARAGASTO", {}, false,
                junta(linha(ImporTitulo, {{"Importância", "IPTITULO"}}), linha(StsTitulo, {{"Status", "STS_TITULO"}}),
                      linha(FreqTitulo, {{"Frequência", "FREQTITULO"}}),
                      linha(TipoDespesa, {{"Tipo Despesa", "TPDESPESA"}}),
                      linha(TpPagto, {{"Tipo Pagamento", "TP_PGTO"}}))},
               {"Contas a Pagar", "PARAMCTSPAGA", {}, false,
                junta(linha(TipoTitulo, {{"Tipo Titulo", "TPTITULO"}}), linha(ImporTitulo, {{"Imp. Titulo", "IPTITULO"}}),
                      linha(StsTitulo, {{"Status", "STS_TITULO"}}), linha(FreqTitulo, {{"Frequência", "FREQTITULO"}}),
                      linha(TipoDespesa, {{"Tipo Despesa", "TPDESPESA"}}), linha(TpPagto, {{"Tipo Pagamento", "TP_PGTO"}}),
                      linha(LogicoSN, {{"Quitado", "QUITADO"}, {"Parcelado", "PARCELADO"},
                                       {"Houve Patrocinio", "HOUVE_PATROC"}, {"Houve Doação", "HOUVE_DOAC"},
                                       {"Houve Arrecadação", "HOUVE_ARRECA"}}))}}});
    return p;
}

} // namespace

// Built on the first call by a function-local static, which C++ initialises once even with
// concurrent callers. The returned reference and the list pointers inside it stay valid until the
// program ends.
const QList<Pagina> &paginas()
{
    static const QList<Pagina> p = montaPaginas();
    return p;
}

} // namespace Parametros
