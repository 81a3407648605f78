/*
 * Builds the visit's EventKind once, along the same steps as the retreat and vigil but with more
 * written by hand. The visit gives its records literal table and key pairs, lists its settings
 * defaults one column at a time across the Event, Information and Place records, puts every event
 * row on one flat page, and leaves income out of both the tabs and the money section. semDica is
 * the one local helper, used on the description memo. DescricaoVisita keeps the result in a
 * function-local static.
 */
#include "events/DescricaoVisita.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"
#include "events/VinculoServico.h"

namespace {
namespace L = ListasEvento;
using namespace DescricaoBlocos;

// A long text of the visit that keeps no hint.
EditorItem semDica(EditorItem i)
{
    // Takes the item by value, so the caller's item is unchanged; only row.noHint differs in the
    // returned copy.
    i.row.noHint = true;
    return i;
}

// Returns the kind by value, starting from EventKind's defaults; k.income is never assigned, so it
// keeps its default.
EventKind montaVisita()
{
    EventKind k;
    k.screenClass = QStringLiteral("TFrm_Visita");
    k.screenGlobal = QStringLiteral("Frm_Visita");
    k.caption = QStringLiteral("Visitas");
    k.screenModule = QStringLiteral("Unt_Visita");
    k.dataClass = QStringLiteral("TVisita");
    k.dataModule = QStringLiteral("Cls_Visita");
    k.accessCode = QStringLiteral("212");
    k.navigationId = &IdVisita;

    // Literal table and key pairs, not tabela calls; CDVISITA also serves as financeLink, media
    // owner and report card key below.
    k.event = {QStringLiteral("VISITA"), QStringLiteral("CDVISITA")};
    k.information = {QStringLiteral("INFOVISITA"), QStringLiteral("CDINFOVISITA")};
    k.place = {QStringLiteral("LOCVISITA"), QStringLiteral("CDLOCVISITA")};
    k.services = {QStringLiteral("CLTVISITA"), QStringLiteral("CDCLTVISITA")};
    k.opportunities = {QStringLiteral("OPORVISITA"), QStringLiteral("CDOPORVISITA")};
    k.sermons = {QStringLiteral("PREGVISITA"), QStringLiteral("CDPREGVISITA")};
    k.testimonies = {QStringLiteral("TESTVISITA"), QStringLiteral("CDTESTVISITA")};
    k.expense = {QStringLiteral("DESPVISITA"), QStringLiteral("CDDESPVISITA")};
    k.financeLink = QStringLiteral("CDVISITA");
    // No income; the delete frees only the services no other event lists (the service link's release).
    k.defaultsTable = QStringLiteral("PARAVISITAS");
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID"), QStringLiteral("PHATEXPREL")};
    using R = EventRecord;
    // The settings screen keeps three of them under other names; PALESTRAS and PAT_ESPECIAL reach no visit.
    k.defaults.append(texto(R::Event, "LOCAL_VISITA", "LOC_REALIZADO"));
    // Each range-for walks a braced list of C strings; texto gets a single column name here,
    // unlike the three renamed entries.
    for (const char *c : {"AGENDADO", "ANUNCIADO", "HBAT_ESPRITO"})
        k.defaults.append(texto(R::Event, c));
    for (const char *c : {"BENIFICIENTE", "COMEMORATIVO", "DECORADO"})
        k.defaults.append(texto(R::Information, c));
    k.defaults.append(texto(R::Information, "BRIN_PREM", "BRINDES"));
    for (const char *c : {"COMES_BEBES", "USO_VIDREC", "RECEPTIVO", "PORTARIA", "SEGURANCA", "UNIFORME", "EQP_TEC",
                          "TRADUTOR", "PART_IMPR"})
        k.defaults.append(texto(R::Information, c));
    k.defaults.append(texto(R::Place, "INFRA_ESTR", "INFRA_ESTRA"));
    for (const char *c : {"LOC_ACESSI", "RAMP_DEFIC", "RAMP_CADEI", "SANI_ADPTO", "ESTADO"})
        k.defaults.append(texto(R::Place, c));
    // These two Event flags also appear as grid columns and as page rows.
    for (const char *c : {"OUTRAS_VIST", "ORACAO_VIST"})
        k.defaults.append(texto(R::Event, c));

    k.noun = QStringLiteral("Visita");
    k.firstTabName = QStringLiteral("Tab_Visita");
    k.gridName = QStringLiteral("VISITA");
    k.navigatorName = QStringLiteral("Visita");
    k.editPagesName = QStringLiteral("Pgc_EdicaoVisita");
    k.firstTabCaption = k.caption;
    k.stateNoun = k.noun;
    botoesDaFamilia(k);
    k.gridPopupName = QStringLiteral("PopGrd_Visita");
    // Set member by member instead of a braced list; deleteCaption keeps the leading space the
    // other kinds also use.
    k.messages.noRowToChange = QStringLiteral("Não há Visita selecionado para alteração !!!");
    k.messages.noRowToDelete = QStringLiteral("Não há Visita selecionado para apagar !!!");
    k.messages.deleteQuestion = QStringLiteral("Deseja realmente apagar a Visita selecionada ???");
    k.messages.recordCheck = QStringLiteral("Não há Visita cadastrado para esta operação !!!");
    k.messages.deleteError = QStringLiteral("Erro ao Apagar Visita:");
    k.messages.deleteCaption = QStringLiteral(" Atenção");

    // Built by coluna and then renamed, so the grid column is Col_IDENTIVISITA while its field
    // stays IDENTIFICACAO.
    ListColumn identificacao = coluna("Visita", "IDENTIFICACAO", ValueType::String, 240);
    identificacao.name = QStringLiteral("Col_IDENTIVISITA");
    // Built with the ListColumn constructor directly, giving the same image combo and Loc_Realiz
    // list that the editor row for LOCAL_VISITA uses.
    ListColumn local(QStringLiteral("Local da Visita"), QStringLiteral("LOCAL_VISITA"), ValueType::String, 120,
                     ColumnEditor::ImageCombo, L::Loc_Realiz);
    k.columns = {coluna("Código", "CDVISITA", ValueType::String, 90),
                 identificacao,
                 local,
                 coluna("Data da Visita", "DATA_VISITA", ValueType::Date, 90),
                 coluna("Qtd. de Horas", "TOTAL_HORA", ValueType::Integer, 90),
                 colunaSN("Outras Vis. no Local", "OUTRAS_VIST", 120),
                 colunaSN("Houve Orações", "ORACAO_VIST", 120),
                 coluna("Qtd. de Visitados", "QTD_VISITADOS", ValueType::Integer, 120),
                 coluna("Qtd. de Participantes", "QTD_TOTAL", ValueType::Integer, 120)};

    // The hours are typed as text; the columns below them keep their types (a time, whole hours).
    EventEditorPage visita{R::Event, QStringLiteral("Visita"), QStringLiteral("VGR_VISITA"), 130,
                           {categoria("Ctr_Visita", "Visita"),
                            codigo("CDVISITA"),
                            nomeada(linha("IDENTIFICACAO", "Visita"), "Edr_IDENTIVISITA"),
                            memo("OBJETIVO", "Objetivo da Visita"),
                            linha("RESPONSAVEL", "Responsável pela Visita"),
                            linha("LOCAL_VISITA", "Local da Visita", EditorKind::ImageCombo, L::Loc_Realiz),
                            linha("DATA_VISITA", "Data da Visita", EditorKind::Date),
                            linha("HOR_INI", "Hora Inicial"),
                            linha("HOR_FIM", "Hora Final"),
                            linha("TOTAL_HORA", "Total de Horas"),
                            inteiro("QTD_CULTOS", "Quantidade de Cultos"),
                            inteiro("QTD_PREG", "Qtd. de Pregações"),
                            inteiro("QTD_TESTE", "Qtd. de Testemunhos"),
                            inteiro("QTD_VISITADOS", "Qtd. de Visitados"),
                            inteiro("QTD_CRI", "Qtd. Crianças Participantes"),
                            inteiro("QTD_JOVEM", "Qtd. Jovens Participantes"),
                            inteiro("QTD_ADULTO", "Qtd. Adultos Participantes"),
                            inteiro("QTD_MEMBRO", "Qtd. Membros Participantes"),
                            nomeada(inteiro("QTD_TOTAL", "Qtd. Total Participantes"), "Edr_QTD_PARTIC"),
                            memo("MEMBROS_PART", "Membros Participantes"),
                            memo("OUTROS_PART", "Outros Participantes"),
                            sn("PALESTRAS", "Houve Palestras"),
                            memo("PALESTRANTES", "Palestrantes"),
                            sn("PAT_ESPECIAL", "Participações Especiais"),
                            memo("PARTICIPANTES", "Participantes"),
                            sn("OUTRAS_VIST", "Houve outras Visitas no Local"),
                            sn("ORACAO_VIST", "Houve Orações na Visita"),
                            sn("HBAT_ESPRITO", "Houve Batismo no Espírito"),
                            memo("MUS_COR", "Músicos, Bandas e Corais Partici."),
                            memo("MUS_HINOS", "Músicas e Hinos Tocados."),
                            sn("AGENDADO", "Foi Agendado"),
                            sn("ANUNCIADO", "Foi Anunciado"),
                            memo("LOC_ANUNCIO", "Locais Anunciados"),
                            semDica(memo("DES_VISITA", "Descrição da Visita")),
                            memo("OBSERVACAO", "Observações")}};
    // A category and the ATIVIDADES memo, then informacoesComuns appended: the same build as the
    // vigil's Information page.
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFORMA"), 220,
                            {categoria("Ctr_InfoVisita", "Outras Informações"),
                             memo("ATIVIDADES", "Atividades")}};
    informa.items += informacoesComuns();
    // The place page starts with its own rows rather than the vigil's inicioDoLocal block;
    // INFRA_ESTR here is the column the renamed INFRA_ESTRA default above is listed for.
    EventEditorPage local2{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCAL"), 220,
                           {categoria("Ctr_Local", "Informação do Local"),
                            linha("LUGAR", "Local", EditorKind::ImageCombo, L::Loc_Realiz),
                            linha("RESP_LOC", "Responsável do Local"),
                            linha("TEL_RES", "Telefone do Resp."),
                            linha("INFRA_ESTR", "Infra Estrutura", EditorKind::ImageCombo, L::Infra_Estr),
                            memo("OBS_INFRA", "Desc. Local / Infra.")}};
    // Accessibility rows, the address rows and the renamed notes memo follow in the order
    // appended.
    local2.items += acessibilidade();
    local2.items += enderecoDoLocal();
    local2.items.append(nomeada(memo("OBS_GERAL", "Observações"), "Edr_OBS_GERAL_LOC"));
    // local2 is the third page, index 2, as placePage states below.
    k.editorPages = {visita, informa, local2};
    // Must match the row name nomeada gave IDENTIFICACAO above; that rename is why this differs
    // from the Edr_IDENTIFICACAO of the retreat and vigil.
    k.firstEditRow = QStringLiteral("Edr_IDENTIVISITA");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    k.servicesTab = AbaCultosPadrao();
    // The tab keeps the address of the visit's service link, so VinculoServico must return an
    // lvalue reference.
    k.servicesTab.link = &VinculoServico(ServiceLinkKind::Visit);
    // Index 1 must exist in the services list AbaCultosPadrao returns; only its name changes.
    k.servicesTab.services[1].name = QStringLiteral("Col_IDENTICULVISITA");
    k.servicesTab.programme.clear(); // a visit has no programme: no button, no fifth window
    // The visit reuses the button names Btn_OuvObjCamp and Btn_OuvObsCamp that the retreat also
    // passes.
    k.participants = participantes("Objetivo da Visita", "Btn_OuvObjCamp", "Observação da Visita", "Btn_OuvObsCamp");

    // The information buttons of the linked services stay hidden.
    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_OuvMemParti", "Btn_OuvOutPart",
                              "Btn_Ouvmuscora", "Btn_OuvMusHin", "Btn_OuvObjCamp", "Btn_OuvObsCamp", "Btn_OuvCulto",
                              "Btn_Reproducao", "Btn_Ouvir", "Btn_OuvDesp", "Btn_OuvTest", "Btn_OuvPreg", "Btn_OuvOportu"});
    k.keyFilter = KeyFilter::Variant::B;
    k.idsClearedOnClose = {&IdCulto, &IdCampo, &SqlTexto};

    // Six fields paired by position with the six captions on the next line; DATA_VISITA pairs with
    // Data and LOCAL_VISITA with Local.
    k.readAloudFields = nomes({"IDENTIFICACAO", "RESPONSAVEL", "DATA_VISITA", "LOCAL_VISITA", "TOTAL_HORA", "OBSERVACAO"});
    k.readAloudCaptions = nomes({"Visita", "Responsável", "Data", "Local", "Quantidade de horas", "Observação"});
    MediaSection &midia = k.media;
    midia.photos = {QStringLiteral("FOTOSVISITA"), QStringLiteral("CDFTVISITA")};
    midia.videos = {QStringLiteral("VIDEOSVISITA"), QStringLiteral("CDVDVISITA")};
    // Five tabs, with no Income; abas runs before the media owner, prefixes and tab numbers are
    // assigned, so only the photo and video tables are set when k is passed.
    k.tabs = abas(k, {EventTab::Services, EventTab::Participants, EventTab::Photos, EventTab::Videos, EventTab::Expense});
    midia.owner = QStringLiteral("CDVISITA");
    midia.photoPrefix = QStringLiteral("FtVisita");
    midia.videoPrefix = QStringLiteral("VdVisita");
    midia.photoTab = 3;
    midia.videoTab = 4;
    midia.guardTable = QStringLiteral("PARAVISITAS");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Visitas para exibir slide !!!");
    // Only the visit turns slideEmptyInformation off; the other kinds keep the media section's
    // default.
    midia.slideEmptyInformation = false;
    midia.slideCategory = QStringLiteral("Slide de Visita");
    midia.slideKey = QStringLiteral("Visitas");
    midia.playerKey = QStringLiteral("Visitas");
    // The delete questions give a service as their example.
    midia.photoDeleteThirdLine = QStringLiteral("ao Culto 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
    midia.videoDeleteThirdLine = QStringLiteral("ao Culto 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    k.exportTitle = QStringLiteral("Exportar Grade de Visitas");
    k.exportBaseName = QStringLiteral("GradeVisita ");
    k.exportLinkCaption = QStringLiteral("Grade de Visitas");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");
    // Only the visit sets a print check; the retreat and vigil keep the default.
    k.printCheck = RecordScreenSpec::PrintCheck::SilentWhenEmpty;

    // The family's expense and payable title, without income; no user default reaches the expense.
    MoneySection &m = k.money;
    // hasIncome is cleared before the standard expense calls, matching the tabs above that list no
    // Income.
    m.hasIncome = false;
    m.standardExpenseNames();
    m.standardExpense();
    // Must stay after standardExpense, so nothing that call adds to expenseDefaults survives.
    m.expenseDefaults.clear();
    // The payable title is built from financeLink, which already holds CDVISITA.
    m.title = MoneySection::standardTitle(k.financeLink);

    // The family's synthetic layout with the visit's own fields.
    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmRVisita");
    r.name = QStringLiteral("Rel_VisitaSint");
    r.title = QStringLiteral("Relatório de Visitas Sintético");
    const int direita = Qt::AlignRight | Qt::AlignTop;
    // Same coordinates as the retreat's card except the visited-count pair, whose label is wider
    // (36) and whose value starts at 37.5 with width 20; the fields are the visit's own.
    r.master = cartao("CDVISITA", {rotulo("Memo4", {37.4, 0.3, 14, 5}, "Visita:"),
                                   valor("Memo5", {51.3, 0.8, 108, 5}, "IDENTIFICACAO"),
                                   rotulo("Memo6", {159.0, 0.5, 30, 5}, "Data da Visita:"),
                                   valor("Memo7", {161.3, 6.4, 26, 5}, "DATA_VISITA", direita),
                                   rotulo("Memo8", {1.2, 7.2, 92, 5}, "Responsável pela Visita:"),
                                   rotulo("Memo9", {93.8, 7.2, 63, 5}, "Local da Visita:"),
                                   valor("Memo10", {1.2, 13.6, 92, 5}, "RESPONSAVEL"),
                                   valor("Memo11", {93.8, 13.6, 94, 5}, "LOCAL_VISITA"),
                                   rotulo("Memo12", {1.2, 20.7, 36, 6}, "Qtd. de Visitados:"),
                                   valor("Memo13", {37.5, 21.2, 20, 5}, "QTD_VISITADOS"),
                                   rotulo("Memo14", {114.6, 20.7, 27, 6}, "Qtd. Horas:"),
                                   valor("Memo15", {141.0, 21.2, 9, 5}, "TOTAL_HORA"),
                                   rotulo("Memo16", {150.3, 20.7, 30, 6}, "Qtd. de Cultos:"),
                                   valor("Memo17", {180.5, 21.2, 9, 5}, "QTD_CULTOS")});
    // Index 5 is a position in what cartao returns, as in the other two kinds.
    r.master[5].date = true;
    return k;
}

} // namespace

const EventKind &DescricaoVisita()
{
    // Built once on first call; C++ makes that initialization thread-safe and every later call
    // returns the same object.
    static const EventKind k = montaVisita();
    return k;
}
