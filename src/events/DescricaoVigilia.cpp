/*
 * Builds the vigil's EventKind once and returns it as a shared constant, following the same order
 * of steps as the retreat's description. It differs where the vigil has its own shape: a single
 * DATA with start and end hours, Information and Place pages assembled from blocks, a services tab
 * with renamed columns, an extra guest column and two programme windows, and its own question on
 * the money tab. DescricaoVigilia holds the result in a function-local static. Steps that change
 * blocks returned by shared builders, such as AbaCultosPadrao and dinheiroDoEvento, must come
 * after those calls.
 */
#include "events/DescricaoVigilia.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"

namespace {
using namespace DescricaoBlocos;
namespace L = ListasEvento;

EventKind montaVigilia()
{
    EventKind k;
    k.screenClass = QStringLiteral("TFrm_Vigilia");
    k.screenGlobal = QStringLiteral("Frm_Vigilia");
    k.caption = QStringLiteral("Vigilias");
    // The tab caption carries the accent that the window caption leaves out.
    k.firstTabCaption = QStringLiteral("Vigílias");
    k.screenModule = QStringLiteral("Unt_Vigilia");
    k.dataClass = QStringLiteral("TVigilia");
    k.dataModule = QStringLiteral("Cls_Vigilia");
    k.accessCode = QStringLiteral("208");
    k.navigationId = &IdVigilia;
    k.navigationIdTaken = true;

    k.event = tabela("VIGILIA", "CDVIGILIA");
    k.information = tabela("INFOVIGI", "CDINFOVIGI");
    k.place = tabela("LOCVIGI", "CDLOCVIGI");
    k.services = tabela("CLTVIGI", "CDCLTVIGI");
    k.opportunities = tabela("OPORVIGI", "CDOPORVIGI");
    k.sermons = tabela("PREGVIGI", "CDPREGVIGI");
    k.testimonies = tabela("TESTVIGI", "CDTESTVIGI");
    k.income = tabela("LUCROVIGILIA", "CDLUCROVIGILIA");
    k.expense = tabela("DESPVIGILIA", "CDDESPVIGILIA");
    k.financeLink = QStringLiteral("CDVIGILIA");

    k.defaultsTable = QStringLiteral("PARAVIGILIAS");
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    k.defaults = padroesDoEvento("BRINDES", "INFRA_ESTRA", false);

    k.noun = QStringLiteral("Vigília");
    k.firstTabName = QStringLiteral("Tab_Vigilia");
    k.gridName = QStringLiteral("VIGILIA");
    k.navigatorName = QStringLiteral("Vigilia");
    k.editPagesName = QStringLiteral("Pgc_EdicaoVigilia");
    // Copied after noun is assigned; taken earlier it would hold the noun's default instead.
    k.stateNoun = k.noun;
    botoesDaFamilia(k);
    k.gridPopupName = QStringLiteral("PopGrd_Vigilia");
    k.messages = {QStringLiteral("Não há Vigília selecionada para alteração !!!"),
                  QStringLiteral("Não há Vigília selecionada para apagar !!!"),
                  QStringLiteral("Deseja realmente apagar a Vigília selecionada ???"),
                  QStringLiteral("Não há Vigília cadastrado para esta operação !!!"),
                  QStringLiteral("Erro ao Apagar Vigília:"), QStringLiteral(" Atenção")};

    // The agenda and announcement flags show through the LogicoSN list via colunaLista, where the
    // retreat and visit use colunaSN for their flag columns.
    k.columns = {coluna("Código", "CDVIGILIA", ValueType::String, 90),
                 coluna("Vigília", "IDENTIFICACAO", ValueType::String, 240),
                 coluna("Tema da Vigília", "TEMA_VIG", ValueType::String, 200),
                 colunaLista("Local Realizado", "LOC_REALIZADO", 120, L::Loc_Realiz),
                 coluna("Data", "DATA", ValueType::Date, 90),
                 coluna("Qtd. de Horas", "TOTAL_HORA", ValueType::Integer, 90),
                 colunaLista("Foi Agendado", "AGENDADO", 120, L::LogicoSN),
                 colunaLista("Foi Anunciado", "ANUNCIADO", 120, L::LogicoSN),
                 coluna("Qtd. de Participantes", "QTD_TOTAL", ValueType::Integer, 120)};

    using R = EventRecord;
    // Page 0; unlike the retreat, the code row is somenteLeitura with its own caption, the date
    // and hours use the data and hora builders, and there is no seminario block.
    EventEditorPage vigilia{R::Event, QStringLiteral("Vigília"), QStringLiteral("VGR_VIGILIA"), 130,
                            juntos({{EditorItem::category(QStringLiteral("Ctr_Vigilia"), QStringLiteral("Vigilia")),
                                     somenteLeitura("CDVIGILIA", "Código"),
                                     linha("IDENTIFICACAO", "Vigília"),
                                     linha("TEMA_VIG", "Tema da Vigília"),
                                     memo("OBJETIVO", "Objetivo da Vigília"),
                                     linha("RESPONSAVEL", "Responsável pela Vigília"),
                                     linha("LOC_REALIZADO", "Local Realizado", EditorKind::ImageCombo, L::Loc_Realiz),
                                     memo("PROGRAMACAO", "Programação"),
                                     data("DATA", "Data"),
                                     hora("HORA_INI", "Hora de Início"),
                                     hora("HORA_FIM", "Hora do Fim"),
                                     linha("TOTAL_HORA", "Total de Horas"),
                                     inteiro("QTD_CULTOS", "Quantidade de Cultos"),
                                     inteiro("QTD_PREG", "Qtd. de Pregações"),
                                     inteiro("QTD_TESTE", "Qtd. de Testemunhos")},
                                    participacao(),
                                    palestras(),
                                    batismos(),
                                    musicaEAnuncio(),
                                    {memo("OBSERVACAO", "Observações")}})};
    // Written out by hand: a category, the ATIVIDADES memo that the second programme window reads,
    // then the shared rows appended by informacoesComuns.
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFORMA"), 220,
                            {EditorItem::category(QStringLiteral("Ctr_InfoVigilia"), QStringLiteral("Outras Informações")),
                             memo("ATIVIDADES", "Atividades")}};
    informa.items += informacoesComuns();
    // juntos assembles the category, the opening place rows and the LOC_BERC flag; the
    // accessibility rows, the address and the notes memo follow in append order.
    EventEditorPage local{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCAL"), 220,
                          juntos({{EditorItem::category(QStringLiteral("Ctr_Local"), QStringLiteral("Informação do Local"))},
                                  inicioDoLocal(),
                                  {sn("LOC_BERC", "Possui Berçário")}})};
    local.items += acessibilidade();
    local.items += enderecoDoLocal();
    // nomeada gives this notes row the name Edr_OBS_GERAL_LOC, the same name the visit uses for
    // its place notes.
    local.items.append(nomeada(memo("OBS_GERAL", "Observações"), "Edr_OBS_GERAL_LOC"));
    k.editorPages = {vigilia, informa, local};
    k.firstEditRow = QStringLiteral("Edr_IDENTIFICACAO");
    // 0 and 2 index editorPages: vigilia and local.
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    k.servicesTab = AbaCultosPadrao();
    // Points at the vigil's service link; the default tab from AbaCultosPadrao is then changed in
    // place below.
    k.servicesTab.link = &VinculoServico(ServiceLinkKind::Vigil);
    // Indexes 1 and 2 must exist in the services list AbaCultosPadrao returns; only the column
    // names change here.
    k.servicesTab.services[1].name = QStringLiteral("Col_IDENTICULVIGI");
    k.servicesTab.services[2].name = QStringLiteral("Col_DATACulto");
    // Copied, so the member column itself stays; the copy takes a new name, caption and field, and
    // insert at 2 puts it right after the column it came from. For opportunities [A, É Membro, B]
    // the result is [A, É Membro, É Convidado, B].
    ListColumn convidado = k.servicesTab.opportunities[1]; // "É Membro"'s twin
    convidado.name = QStringLiteral("Col_CONVIDADO");
    convidado.caption = QStringLiteral("É Convidado");
    convidado.field = QStringLiteral("CONVIDADO");
    k.servicesTab.opportunities.insert(2, convidado);
    // Two programme windows: the event's PROGRAMACAO memo and the Information record's ATIVIDADES
    // memo, both edited on the pages above.
    k.servicesTab.programme = {{QStringLiteral("Programação"), EventRecord::Event, QStringLiteral("PROGRAMACAO")},
                               {QStringLiteral("Atividades"), EventRecord::Information, QStringLiteral("ATIVIDADES")}};
    k.servicesTab.programmeHeight = 506;
    k.participants = participantes("Objetivo da Vigília", "Btn_OuvObjVigilia", "Observação da Vigília", "Btn_OuvObsVigilia");

    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_FchEdcLucro", "Btn_OuvMemParti",
                              "Btn_OuvCulto", "Btn_OuvOutPart", "Btn_Ouvmuscora", "Btn_OuvMusHin", "Btn_OuvObjVigilia",
                              "Btn_OuvObsVigilia", "Btn_Reproducao", "Btn_Ouvir", "Btn_OuvDesp", "Btn_OuvLucro",
                              "Btn_OuvTest", "Btn_OuvPreg", "Btn_OuvOportu"});
    k.keyFilter = KeyFilter::Variant::B;
    k.idsClearedOnClose = {&IdCulto, &IdCampo, &SqlTexto};

    // Six fields paired by position with the six captions below.
    k.readAloudFields = nomes({"IDENTIFICACAO", "TEMA_VIG", "RESPONSAVEL", "DATA", "TOTAL_HORA", "QTD_TOTAL"});
    k.readAloudCaptions = nomes({"VigÍlia", "Tema", "Responsável", "Data", "Quantidade de Horas",
                                 "Quantidade de Participantes"});
    MediaSection &midia = k.media;
    midia.photos = tabela("FOTOSVIGI", "CDFTVIGI");
    midia.videos = tabela("VIDEOSVIGI", "CDVDVIGI");
    // abas runs before the media owner, prefixes and tab numbers are assigned, so it receives k
    // with only the photo and video tables of the media section set.
    k.tabs = abas(k, {EventTab::Services, EventTab::Participants, EventTab::Photos, EventTab::Videos, EventTab::Income, EventTab::Expense});
    midia.owner = QStringLiteral("CDVIGILIA");
    midia.photoPrefix = QStringLiteral("FtVigi");
    midia.videoPrefix = QStringLiteral("VdVig");
    midia.photoTab = 3;
    midia.videoTab = 4;
    midia.guardTable = QStringLiteral("PARAVIGILIAS");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Vigílias para exibir slide !!!");
    midia.slideCategory = QStringLiteral("Slide de Vigília");
    midia.slideKey = QStringLiteral("Vigilias");
    midia.playerKey = QStringLiteral("Vigilias");
    midia.photoDeleteThirdLine = QStringLiteral("a Vigilia 2, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos. Apagar a Foto asimm mesmo ???");
    // The video question gives a service as its example, unlike the photo question's third line.
    midia.videoDeleteThirdLine = QStringLiteral("ao culto 2, ou ao encontro de casal 5, etc... Ele também irá apagar");
    k.exportTitle = QStringLiteral("Exportar Grade de Vigílias");
    k.exportBaseName = QStringLiteral("GradeVigilia ");
    k.exportLinkCaption = QStringLiteral("Grade de Vigílias");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");

    // The retreat's money tabs over the vigil's tables; the vigil's other values stay out of the total.
    dinheiroDoEvento(k.money, true, "Vigilia", k.financeLink);
    // Assigned after dinheiroDoEvento, so this question replaces whatever that call left in
    // titleOpenAsk.
    k.money.titleOpenAsk = QStringLiteral("Deseja Abrir Contas a Pagar para Alterar a Despesa ?");

    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmRVigilia");
    r.name = QStringLiteral("Rel_VigiSint");
    r.title = QStringLiteral("Relatório de Vigílias Sintético");
    // centro is used only for the Data label, direita only for the date value.
    const int direita = Qt::AlignRight | Qt::AlignTop, centro = Qt::AlignHCenter | Qt::AlignTop;
    // The card differs from the retreat's by showing total hours where the retreat shows days and
    // services.
    r.master = cartao("CDVIGILIA", {rotulo("Memo4", {38.5, 0.3, 14, 5}, "Vigília:"),
                                    valor("Memo5", {52.6, 0.8, 106, 5}, "IDENTIFICACAO"),
                                    rotulo("Memo6", {161.0, 0.5, 28, 5}, "Data:", centro),
                                    valor("Memo7", {161.3, 6.4, 27, 5}, "DATA", direita),
                                    rotulo("Memo8", {1.2, 7.2, 92, 5}, "Tema da Vigília:"),
                                    rotulo("Memo9", {93.8, 7.2, 63, 5}, "Local Realizado:"),
                                    valor("Memo10", {1.2, 13.6, 92, 5}, "TEMA_VIG"),
                                    valor("Memo11", {93.8, 13.6, 94, 5}, "LOC_REALIZADO"),
                                    rotulo("Memo12", {1.2, 20.7, 28, 6}, "Responsável:"),
                                    valor("Memo13", {28.0, 21.2, 91, 5}, "RESPONSAVEL"),
                                    rotulo("Memo14", {120.4, 20.7, 30, 6}, "Qtd. de Horas:"),
                                    valor("Memo15", {149.7, 21.2, 39, 5}, "TOTAL_HORA")});
    // As in the retreat, index 5 refers to a position in what cartao returns, not to a named item.
    r.master[5].date = true;
    return k;
}

} // namespace

const EventKind &DescricaoVigilia()
{
    // Built once on first call under C++'s thread-safe static initialization; every caller shares
    // this object.
    static const EventKind k = montaVigilia();
    return k;
}
