/*
 * Builds, once, the description of the social mission event kind: the class and module names, the
 * mission's event, information, place and expense tables, the per-user defaults, three editor
 * pages, the read-aloud lists, the photo and video tabs, a reduced expense section with its
 * payable title, and a card report. The small helpers and fixed lists below feed the editor pages
 * and title columns that montaMissao gathers into one EventKind. DescricaoMissao keeps that
 * EventKind in a function-local static, so every caller shares one object, built on the first
 * call. The services, opportunities, sermons, testimonies and income tables are never named, and
 * servicesTab keeps its default, whose link is null.
 */
#include "events/DescricaoMissao.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"

namespace ListasMissao {
// The fixed combo lists of this kind: Frequencia feeds FREQOCORRE and Status feeds STATUS on the
// mission page, and Sexo feeds SEXOPREDOMI on the place page.
const FixedList Frequencia{{"Semanalmente", "Mensalmente", "Bimestralmente", "Trimestralmente", "Semestralmente",
                            "Anualmente", "Outro"},
                           {}};
const FixedList Status{{"Não Iniciado", "Em Andamento", "Concluido", "Outro"}, {}};
const FixedList Sexo{{"Maculino", "Feminino"}, {}};
} // namespace ListasMissao

namespace {
namespace L = ListasEvento;
namespace M = ListasMissao;
using namespace DescricaoBlocos;

// A currency editor row; readOnly marks a row the user cannot type into. Here VL_NEGATIVOS,
// VL_POSITIVOS and VL_PAGAR are read-only and the seven other amounts are editable.
EditorItem moeda(const char *field, const char *caption, bool readOnly = false)
{
    EditorItem i = linha(field, caption, EditorKind::Currency);
    i.row.readOnly = readOnly;
    return i;
}
// One payable-title column read from the expense record: column is the title's column, from the
// expense column when the two names differ, and type tells how the value is written. For example
// de("IDENTTITULO", "IDENTDESP") fills the title's IDENTTITULO from the expense's IDENTDESP as
// text.
MoneyColumn de(const char *column, const char *from = "", MoneyType type = MoneyType::Text)
{
    return {QString::fromLatin1(column), MoneySource::Record, QString::fromLatin1(from), type};
}

// A long text whose row carries no hint.
EditorItem memoSemDica(const char *field, const char *caption)
{
    // Built on an ordinary memo row, so it keeps the memo's kind and only sets noHint.
    EditorItem i = linha(field, caption, EditorKind::Memo);
    i.row.noHint = true;
    return i;
}

EventKind montaMissao()
{
    EventKind k;
    k.screenClass = QStringLiteral("TFrm_MisSocial");
    k.screenGlobal = QStringLiteral("Frm_MisSocial");
    k.caption = QStringLiteral("Missões Sociais");
    k.screenModule = QStringLiteral("Unt_MisSocial");
    k.dataClass = QStringLiteral("TMisSocial");
    k.dataModule = QStringLiteral("Cls_MisSocial");
    k.accessCode = QStringLiteral("214");
    // The id the screen reads to open a single mission; the screen lists every mission when none
    // is given.
    k.navigationId = &IdMisSocial;

    // Each table is paired with its key column. Only the event, information, place and expense
    // tables are set, which matches the tabs chosen below: photos, videos and expense, with no
    // services or income.
    k.event = {QStringLiteral("MISSAOSOCIAL"), QStringLiteral("CDMISSOCIAL")};
    k.information = {QStringLiteral("INFOMISSAOSOCIAL"), QStringLiteral("CDINFOMISSOCIAL")};
    k.place = {QStringLiteral("LOCMISSOCIAL"), QStringLiteral("CDLOCMISSOCIAL")};
    k.expense = {QStringLiteral("DESPMISSOCIAL"), QStringLiteral("CDDESPMISSOCIAL")};
    // Accounts payable names the mission under a column of its own.
    k.financeLink = QStringLiteral("CDMISSAOSOC");
    // The defaults row is read from PARAMISSOCIAL, the same table the media section uses as its
    // guard table.
    k.defaultsTable = QStringLiteral("PARAMISSOCIAL");
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID"), QStringLiteral("PHATEXPREL")};
    using R = EventRecord;
    // No column of the mission itself is prefilled.
    for (const char *c : {"UNIFORME", "AGENDADO", "ANUNCIADO", "HOUVAPMEDICO", "HOUVAPODONTO", "HOUVAPSOCIAL",
                          "HOUVVOLUMISSIONARIO", "PART_IMPR", "PARTMARINHA", "PARTEXERCITO", "PARTAERONAUTI",
                          "VISIT_BOMB", "VISIT_TEC", "VISIT_VGS"})
        k.defaults.append(texto(R::Information, c));
    // The place's state is the only other prefilled column, and it feeds the UF combo of the
    // address part of the place page.
    k.defaults.append(texto(R::Place, "ESTADO"));

    k.noun = QStringLiteral("Missão Social");
    k.firstTabName = QStringLiteral("Tab_Missao");
    k.firstTabCaption = QStringLiteral("Missões");
    k.gridName = QStringLiteral("MISSAO");
    k.navigatorName = QStringLiteral("Missao");
    k.editPagesName = QStringLiteral("Pgc_EdicaoMissao");
    // The state-change message uses the full noun, "Missão Social".
    k.stateNoun = k.noun;
    botoesDaFamilia(k);
    k.gridPopupName = QStringLiteral("PopGrd_Missao");
    k.messages.noRowToChange = QStringLiteral("Não há Missão social selecionada para alteração !!!");
    k.messages.noRowToDelete = QStringLiteral("Não há Missão social selecionada para Apagar !!!");
    // The "\r" splits the question into two lines: the question, then the warning that all of the
    // mission's information goes with it.
    k.messages.deleteQuestion = QStringLiteral("Deseja realmente apagar a Missão Social selecionada ???\r"
                                               "Isso irá apgar a Missão junto com todas as suas informações!");
    k.messages.deleteCaption = QStringLiteral(" Atenção Apagar a Missão Social selecionada");
    k.messages.recordCheck = QStringLiteral("Não há Missão Social cadastrada para esta operação !!!");
    k.messages.deleteError = QStringLiteral("Erro ao Apagar Missão Social:");

    // The grid's five columns: the key, the name, the start date, the participant count and the
    // slogan, with the value type each one is shown as.
    k.columns = {coluna("Código", "CDMISSOCIAL", ValueType::String, 90),
                 coluna("Missão Social", "IDENTIFICACAO", ValueType::String, 280),
                 coluna("Data de Início", "DATA_INI", ValueType::Date, 90),
                 coluna("Qtd. Participantes", "QTD_PARTIC", ValueType::Integer, 90),
                 coluna("Slogan", "SLOGAN", ValueType::String, 280)};

    // The mission page has a header width of 120, while the other two pages use 220. MEMBROS_PART
    // on this page is the participants field that participantsPage 0 points to.
    EventEditorPage missao{R::Event, QStringLiteral("Missão"), QStringLiteral("VGR_MISSAO"), 120,
                           {categoria("Ctr_Missao", "Missão Social"),
                            codigo("CDMISSOCIAL"),
                            linha("IDENTIFICACAO", "Missão Social"),
                            memo("SLOGAN", "Slogan"),
                            memo("OBJETIVO", "Objetivo da Missao"),
                            memo("MSGFRATER", "Mensagen de Fraternidade"),
                            memo("RESPONSAVEIS", "Responsáveis pela Missão"),
                            linha("FREQOCORRE", "Frequência Ocorre", EditorKind::Combo, M::Frequencia),
                            linha("DATA_INI", "Data de Início", EditorKind::Date),
                            linha("STATUS", "Status", EditorKind::Combo, M::Status),
                            linha("DATA_FIM", "Data do Término", EditorKind::Date),
                            inteiro("QTD_DIAS", "Quantidade de Dias"),
                            inteiro("QTD_PARTIC", "Quantidade de Participantes"),
                            inteiro("QTD_MEMBRO", "Quantidade de Membros"),
                            memo("MEMBROS_PART", "Membros Participantes"),
                            memo("OUTROS_PART", "Outros Participantes"),
                            memo("ORIEN_PREV", "Orientações Prévias da Missão"),
                            memo("PESQPREMIS", "Pesquisas Preliminar"),
                            memo("PESQPOSMIS", "Pesquisas Pós-Missão"),
                            memo("ORG_ENVOL", "Orgãos Envolvidos"),
                            memo("PAIS_ENVOL", "Paises Envolvidos"),
                            nomeada(memoSemDica("RELI_ENVOL", "Religiões Envolvidas"), "RELI_ENVOL"),
                            memo("MISSIONARIOS", "Missionários"),
                            memo("ORIENTACOES", "Orientações Gerais"),
                            memo("OUTRASINFO", "Outras Informações"),
                            memo("OBSERVACAO", "Observações")}};
    // The fourteen sn rows of this page are exactly the columns listed as text defaults above.
    // OBS_GERAL is given its own editor name because the place page and the expense page also have
    // an OBS_GERAL row, named Edr_OBS_GERAL_LOC and Edr_OBS_GERAL_DESP.
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFORMA"), 220,
                            {categoria("Ctr_InfoMissao", "Outras Informações"),
                             sn("UNIFORME", "Foi usado Uniforme"),
                             sn("AGENDADO", "Foi Agendado"),
                             sn("ANUNCIADO", "Foi Anúnciado"),
                             memoSemDica("LOC_ANUNCIO", "Locais de Anúncio"),
                             sn("HOUVAPMEDICO", "Houve Apoio Médico"),
                             sn("HOUVAPODONTO", "Houve Apoio Odontológico"),
                             sn("HOUVAPSOCIAL", "Houve Apoio Social"),
                             sn("HOUVVOLUMISSIONARIO", "Participação de Voluntários/Missionários"),
                             sn("PART_IMPR", "Participação da Impressa"),
                             sn("PARTMARINHA", "Participação da Marinha"),
                             sn("PARTEXERCITO", "Participação do Exército"),
                             sn("PARTAERONAUTI", "Participação da Aeronáutica"),
                             sn("VISIT_BOMB", "Houve Visita dos Bombeiros"),
                             sn("VISIT_TEC", "Houve Visitas Técnicas"),
                             sn("VISIT_VGS", "Houve Visita Vigilância Sanitária"),
                             memo("VULNERABILIDADES", "Vulnerabilidades da Missão"),
                             memo("OBS_BOMB", "Observações dos Bombeiros"),
                             memo("OBS_TEC", "Observações Técnicas"),
                             memo("OBS_VGS", "Observações da Vigilância Sanitária"),
                             memo("OUTR_VIST", "Observação de Outras Visitas"),
                             memo("SUPLIALIMENTACAO", "Suplimentos de Alimentação Entregues"),
                             memo("SUPLIVESTUARIO", "Suplimentos de Vestuário Entregues"),
                             memo("SUPLISAUDE", "Suplimentos de Saúde Entregues"),
                             memo("OUTROSSUPRIMENTOS", "Outros Suplimentos Entregues"),
                             nomeada(memo("OBS_GERAL", "Observações Gerais"), "Edr_OBS_GERAL_INFO")}};
    // The place page; placePage 2 points here, so the postal-code button belongs with the address
    // rows after Ctr_Endereco.
    EventEditorPage local{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCAL"), 220,
                          {categoria("Ctr_Local", "Informação do Local"),
                           linha("PAIS", "Pais da Missão"),
                           linha("LOCMISSAO", "Local da Missão"),
                           linha("RESP_LOC", "Responsável do Local"),
                           memo("CONTATOS_RESP", "Contatos do Responsável"),
                           linha("INFRA_ESTR", "Infra Estrutura", EditorKind::ImageCombo, L::Infra_Estr),
                           memo("OBS_INFRA", "Observação do Local / Infra."),
                           memo("CARACTLOCAL", "Características do Local"),
                           linha("RACAPREDOMI", "Raça Predominante"),
                           linha("SEXOPREDOMI", "Sexo Predominante", EditorKind::Combo, M::Sexo),
                           linha("NACIOPREDOMI", "Nacionalidade Predominante"),
                           linha("ETINIAPREDOMI", "Etnia Predominante"),
                           linha("IDIOMAPREDOMI", "Idioma Predominante"),
                           linha("RELIGPREDOMI", "Religião Predominante"),
                           nomeada(memo("OBS_GERAL", "Observações"), "Edr_OBS_GERAL_LOC"),
                           // The address the postal-code lookup fills.
                           categoria("Ctr_Endereco", "Endereço Caso Seja Brasileira"),
                           linha("ENDERECO", "Endereço"),
                           linha("NUMERO", "Número"),
                           linha("BAIRRO", "Bairro"),
                           linha("CIDADE", "Cidade"),
                           linha("ESTADO", "UF", EditorKind::Combo, L::Estados),
                           linha("CEP", "Cep"),
                           linha("COMPLEMENTO", "Complemento"),
                           linha("TELEFONE", "Telefone")}};
    // participantsPage and placePage are indexes into this list, so reordering the pages also
    // means changing those two values.
    k.editorPages = {missao, informa, local};
    k.firstEditRow = QStringLiteral("Edr_IDENTIFICACAO");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;


    // Every other button is hidden in read-only mode. The expense's close and read-aloud buttons
    // and Btn_Reproducao stay, so a read-only user can still close, listen and play.
    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_Ouvir", "Btn_OuvDesp", "Btn_Reproducao"});
    k.keyFilter = KeyFilter::Variant::B;
    // The account picker's last pick goes too, so that a later screen never takes it for its own.
    k.idsClearedOnClose = {&IdCampo, &SqlTexto};

    // The fields and captions are paired by position, six of each. For example, QTD_DIAS is spoken
    // after the caption "Quantidade de Dias".
    k.readAloudFields = nomes({"IDENTIFICACAO", "DATA_INI", "OBJETIVO", "RESPONSAVEIS", "QTD_DIAS", "OBSERVACAO"});
    k.readAloudCaptions = nomes({"Missão", "Data de Início", "Objetivo", "Responsáveis", "Quantidade de Dias", "Observação"});
    MediaSection &midia = k.media;
    midia.photos = {QStringLiteral("FOTOSMISSOCIAL"), QStringLiteral("CDFTMISSOCIAL")};
    midia.videos = {QStringLiteral("VIDEOSMISSOCIAL"), QStringLiteral("CDVDMISSOCIAL")};
    // The tabs after the list, in the order given. photoTab 1 and videoTab 2 below match Photos
    // and Videos as the first two.
    k.tabs = abas(k, {EventTab::Photos, EventTab::Videos, EventTab::Expense});
    // Photos and videos are tied to their mission through the event's key column.
    midia.owner = QStringLiteral("CDMISSOCIAL");
    midia.photoPrefix = QStringLiteral("FtMisSocial");
    midia.videoPrefix = QStringLiteral("VdMissaoSocial");
    midia.photoTab = 1;
    midia.videoTab = 2;
    midia.guardTable = QStringLiteral("PARAMISSOCIAL");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Missões para exibir slide !!!");
    midia.slideEmptyInformation = true;
    midia.slideCancelWarns = true;
    midia.slideCategory = QStringLiteral("Slide de Missao");
    midia.slideKey = QStringLiteral("MissaoSocial");
    midia.playerKey = QStringLiteral("MissaoSocial");
    midia.photoDeleteThirdLine = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
    // Videos share the photos' third delete line; their fourth line is left at the section's own
    // value.
    midia.videoDeleteThirdLine = midia.photoDeleteThirdLine;
    k.exportTitle = QStringLiteral("Exportar Grade de Missões");
    k.exportBaseName = QStringLiteral("GradeMissao ");
    k.exportLinkCaption = QStringLiteral("GradeMissao");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");
    // Printing an empty list shows the record check warning ("Não há Missão Social cadastrada…")
    // instead of doing nothing.
    k.printCheck = RecordScreenSpec::PrintCheck::RecordCheck;

    // The reduced expense: no discount, rebate, decoration or equipment amounts, the interest reason from
    // the reason list MOTIVO_JROS (read when the screen opens), and a title of 36 columns.
    MoneySection &m = k.money;
    // With no income, the expense is the only money tab.
    m.hasIncome = false;
    // The money section's empty-record warning is the same text as the screen's own record check.
    m.recordCheck = k.messages.recordCheck;
    m.standardExpenseNames();
    m.standardExpense(); // the list, the fixed values, the defaults and the read-aloud list are the family's
    // The expense pages are the kind's own, built here after the family calls above.
    MoneyEditorPage despesa{QStringLiteral("Despesa"), QStringLiteral("VGR_DESPESA"), 160,
                            {categoria("Ctr_Despesa", "Despesa"),
                             linha("IDENTDESP", "Despesa"),
                             linha("STS_DESP", "Status", EditorKind::ImageCombo, L::Status),
                             linha("DT_GERACAO", "Data de Geração", EditorKind::Date),
                             linha("DT_VENC", "Data Vencimento", EditorKind::Date),
                             sn("PARCELADO", "Parcelado"),
                             sn("QUITADO", "Quitado"),
                             linha("DT_PAGTO", "Data do Pagamento", EditorKind::Date),
                             linha("TP_PGTO", "Tipo Pagamento", EditorKind::ImageCombo, L::TpPgto),
                             sn("HOUVE_PATROC", "Houve Patrocínio"),
                             sn("HOUVE_DOAC", "Houve Doação"),
                             sn("HOUVE_ARRECA", "Houve Arrecadação"),
                             linha("DT_DEPOSITO", "Data do Deposito", EditorKind::Date),
                             linha("DT_BAIXA", "Data da Baixa", EditorKind::Date),
                             linha("CONTRATO", "Contrato"),
                             linha("EMISSOR", "Emissor"),
                             linha("NFFATURA", "Nº da Fatura"),
                             linha("NUMCHEQUE", "Nº do Cheque"),
                             nomeada(linha("BANCO", "Banco", EditorKind::Lookup), "Edr_BANCODESP"),
                             nomeada(linha("CONTA_COR", "Conta Corrente", EditorKind::ButtonEdit), "Edr_CONTA_CORDESP"),
                             categoria("Ctr_Motivos", "Observações", true),
                             linha("MOTIVO_JUROS", "Motivo de Juros", EditorKind::Combo),
                             memo("OBS_PATROC", "Obs. Patrocínio"),
                             memo("OBS_DOACAO", "Obs. Doação"),
                             memo("OBS_ARRECADA", "Obs. Arrecadação"),
                             memo("OBS_PGTO", "Obs. Pagamento"),
                             memo("OBS_OUTRA_DESP", "Desc. Outras Despesas"),
                             memo("DESC_DESPESAS", "Desc. de todas Despesas"),
                             nomeada(memo("OBS_GERAL", "Obs. Geral"), "Edr_OBS_GERAL_DESP")}};
    MoneyEditorPage valores{QStringLiteral("Valores"), QStringLiteral("VGR_VLRDESPESA"), 160,
                            {categoria("Ctr_VlrDespesa", "Valores"),
                             moeda("VLR_PATROC", "Valor Patrocínio"),
                             moeda("VLR_DOAC", "Valor Doação"),
                             moeda("VLR_ARRECA", "Valor Arrecadação"),
                             moeda("VLR_OUTDESP", "Vlr. Outras Desp."),
                             moeda("VL_ORIGINAL", "Valor Original"),
                             moeda("VL_JUROS", "Valor de Juros"),
                             moeda("VL_NEGATIVOS", "Valores Negativos", true),
                             moeda("VL_POSITIVOS", "Valores Positivos", true),
                             moeda("VL_PAGAR", "Valor a Pagar", true),
                             moeda("VALOR_PAGO", "Valor Pago")}};
    m.expensePages = {despesa, valores};
    // The three amounts counted as negative and the three counted as positive. All six are
    // editable currency rows of the Valores page, while VL_NEGATIVOS and VL_POSITIVOS themselves
    // are read-only.
    m.negatives = nomes({"VL_ORIGINAL", "VL_JUROS", "VLR_OUTDESP"});
    m.positives = nomes({"VLR_ARRECA", "VLR_PATROC", "VLR_DOAC"});
    // Discounts, rebates, the cash, settlement and expected-settlement dates and the other kinds' links are
    // not written: CTSPAG keeps its defaults there.
    const MoneyType A = MoneyType::Amount, D = MoneyType::Date;
    // The payable title in CTSPAG. CDCONTA gets a new key, CDMISSAOSOC gets the mission's code
    // (the financeLink column), and most of the rest are copied from the expense record by de.
    // OBS_GERAL joins the expense's OBS_GERAL and DESC_DESPESAS into one text.
    m.title = {{QStringLiteral("CDCONTA"), MoneySource::NewKey, {}, MoneyType::Text},
               {QStringLiteral("CDMISSAOSOC"), MoneySource::EventCode, {}, MoneyType::Text},
               de("CDIGREJA"), de("IDENTTITULO", "IDENTDESP"), de("STS_TITULO", "STS_DESP"),
               {QStringLiteral("EMISSOR"), MoneySource::Text, {}, MoneyType::Text},
               {QStringLiteral("CONTRATO"), MoneySource::Text, {}, MoneyType::Text},
               {QStringLiteral("NFFATURA"), MoneySource::Text, {}, MoneyType::Text},
               de("VL_ORIGINAL", "", A), de("VALOR_PAGO", "", A), de("VL_JUROS", "", A), de("MOTIVO_JUROS"), de("TP_PGTO"),
               de("DT_GERACAO", "", D), de("DT_VENC", "", D), de("DT_PAGTO", "", D), de("DT_DEPOSITO", "", D),
               de("OBS_PGTO"), de("PARCELADO"), de("BANCO"), de("CONTA_COR"), de("VL_PAGAR", "", A), de("NUMCHEQUE"),
               de("HOUVE_PATROC"), de("VLR_PATROC", "", A), de("OBS_PATROC"), de("HOUVE_DOAC"), de("VLR_DOAC", "", A),
               de("OBS_DOACAO"), de("QUITADO"), de("HOUVE_ARRECA"), de("VLR_ARRECA", "", A), de("OBS_ARRECADA"),
               de("OBS_OUTRA_DESP"), de("VLR_OUTDESP", "", A),
               {QStringLiteral("OBS_GERAL"), MoneySource::Joined, QStringLiteral("OBS_GERAL,DESC_DESPESAS"), MoneyType::Text}};
    // The question asked before accounts payable is opened for editing.
    m.titleOpenAsk = QStringLiteral("Deseja Abrir Contas a Pagar para Alteração ?");

    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmRMisSocial");
    r.name = QStringLiteral("Rel_MissaoSint");
    r.title = QStringLiteral("Relatório de Missões Sociais Sintético");
    const int direita = Qt::AlignRight | Qt::AlignTop;
    // A card keyed by CDMISSOCIAL. Each rectangle is left, top, width and height in mm within the
    // band; labels hold fixed text and values hold a column of Db_Master. The start date is
    // aligned right and top.
    r.master = cartao("CDMISSOCIAL", {rotulo("Memo4", {37.4, 0.3, 16, 5}, "Missão:"),
                                      valor("Memo5", {53.3, 0.8, 106, 5}, "IDENTIFICACAO"),
                                      rotulo("Memo6", {159.0, 0.5, 30, 5}, "Data de Início:"),
                                      valor("Memo7", {161.3, 6.4, 26, 5}, "DATA_INI", direita),
                                      rotulo("Memo8", {1.2, 7.2, 92, 5}, "Slogan:"),
                                      valor("Memo10", {1.2, 13.6, 187, 5}, "SLOGAN"),
                                      rotulo("Memo12", {1.2, 20.7, 28, 6}, "Responsáveis:"),
                                      valor("Memo13", {30.0, 21.2, 118, 5}, "RESPONSAVEIS"),
                                      rotulo("Memo14", {150.3, 20.7, 27, 6}, "Qtd. de Dias:"),
                                      valor("Memo15", {178.0, 21.2, 11, 5}, "QTD_DIAS")});
    // Index 5 counts the band as cartao returns it, so adding, removing or reordering items above,
    // or changing cartao, shifts which item is formatted as a date.
    r.master[5].date = true;
    return k;
}

} // namespace

// The static is initialised only on the first call, and C++ makes that initialisation run once
// even with concurrent callers. The returned reference stays valid for the rest of the program.
const EventKind &DescricaoMissao()
{
    static const EventKind k = montaMissao();
    return k;
}
