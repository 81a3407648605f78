/*
 * Builds the campaign's event kind the same way as the camp's, field by field through the
 * DescricaoBlocos builders, and keeps it in DescricaoCampanha's function-local static. It differs
 * from the camp in several ways: it navigates by IdCampanha, cannot delete, has no participants
 * selection and no programme on its services tab, and copies the day and service counts as
 * defaults. Its editor pages are assembled from shorter runs, all its income columns are
 * filterable, and it adds a detailed window report beside the synthetic one. Order matters
 * wherever a step reads an earlier one: abas after the tables, and the money changes after
 * dinheiroDoEvento.
 */
#include "events/DescricaoCampanha.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"

namespace {
using namespace DescricaoBlocos;
namespace L = ListasEvento;

EventKind montaCampanha()
{
    EventKind k;
    k.screenClass = QStringLiteral("TFrm_Campanha");
    k.screenGlobal = QStringLiteral("Frm_Campanha");
    k.caption = QStringLiteral("Campanhas");
    k.screenModule = QStringLiteral("Unt_Campanha");
    k.dataClass = QStringLiteral("TCampanha");
    k.dataModule = QStringLiteral("Cls_Campanha");
    k.accessCode = QStringLiteral("203");
    k.reportAccessCode = QStringLiteral("303");
    // The camp leaves navigationId null; the campaign screen instead navigates by the address of
    // IdCampanha, with navigationIdTaken set.
    k.navigationId = &IdCampanha;
    k.navigationIdTaken = true;

    // CDCAMPANHA, the event key, is used again as financeLink, as the media owner and as both
    // reports' code field.
    k.event = tabela("CAMPANHA", "CDCAMPANHA");
    k.information = tabela("INFOCAMP", "CDINFOCAMP");
    k.place = tabela("LOCCAMP", "CDLOCCAMP");
    k.services = tabela("CLTCAMP", "CDCLTCAMP");
    k.opportunities = tabela("OPORCAMP", "CDOPORCAMP");
    k.sermons = tabela("PREGCAMP", "CDPREGCAMP");
    k.testimonies = tabela("TESTCAMP", "CDTESTCAMP");
    k.income = tabela("LUCROCAMPANHA", "CDLUCROCAMPANHA");
    k.expense = tabela("DESPCAMPANHA", "CDDESPCAMPANHA");
    k.financeLink = QStringLiteral("CDCAMPANHA");

    k.defaultsTable = QStringLiteral("PARACAMPHAS");
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    // PARACAMPHAS keeps the gifts and the infrastructure under the record's own names, BRIN_PREM
    // and INFRA_ESTR, so no other source column is needed. Passing true adds the numeric QTD_DIAS
    // and QTD_CULTOS defaults, which numericDefaultsAlways then flags.
    k.defaults = padroesDoEvento("BRIN_PREM", "INFRA_ESTR", true);
    k.numericDefaultsAlways = true;

    k.noun = QStringLiteral("Campanha");
    k.firstTabName = QStringLiteral("Tab_Campanha");
    k.gridName = QStringLiteral("CAMPAH");
    k.navigatorName = QStringLiteral("Campah");
    k.editPagesName = QStringLiteral("Pgc_EdicaoCamp");
    // These copy caption and noun, so they must come after both are set.
    k.firstTabCaption = k.caption;
    k.stateNoun = k.noun;
    botoesDaFamilia(k);
    k.gridPopupName = QStringLiteral("PopGrd_Campanha");
    // Only slots 0 and 3 have text. The slots the camp fills with delete texts, 1, 2 and 4, stay
    // empty, as does slot 5, and canDelete is false just below.
    k.messages = {QStringLiteral("Não há Campanha selecionada para alteração !!!"), {}, {},
                  QStringLiteral("Não há Campanha cadastrada para esta operação !!!"), {}, {}};
    k.canDelete = false;

    // Seven plain columns with no image combos. Only the name column is named, Col_IDENTICAMP.
    k.columns = {coluna("Código", "CDCAMPANHA", ValueType::String, 90),
                 coluna("Campanha", "IDENTIFICACAO", ValueType::String, 240, "Col_IDENTICAMP"),
                 coluna("Tema da Campanha", "TEMA_CAMP", ValueType::String, 200),
                 coluna("Data de Início", "DATA_INI", ValueType::Date, 90),
                 coluna("Qtd. de Dias", "QTD_DIAS", ValueType::Integer, 90),
                 coluna("Qtd. de Cultos", "QTD_CULTOS", ValueType::Integer, 100),
                 coluna("Responsável", "RESPONSAVEL", ValueType::String, 200)};

    using R = EventRecord;
    // Lists its own participant and baptism rows instead of using participacao(), seminario(),
    // palestras() and batismos(); the overall count here is QTD_PARTIC. Its IDENTIFICACAO row is
    // not passed through nomeada, unlike the camp's.
    EventEditorPage campanha{R::Event, QStringLiteral("Campanha"), QStringLiteral("VGR_CAMPAH"), 160,
                             juntos({{EditorItem::category(QStringLiteral("Ctr_Campanha"), QStringLiteral("Campanha")),
                                      somenteLeitura("CDCAMPANHA", "Código"),
                                      linha("IDENTIFICACAO", "Campanha"),
                                      linha("TEMA_CAMP", "Tema da Campanha"),
                                      memo("OBJETIVO", "Objetivo da Campanha"),
                                      linha("RESPONSAVEL", "Responsável pela Campanha"),
                                      linha("LOC_REALIZADO", "Local Realizado", EditorKind::ImageCombo, L::Loc_Realiz),
                                      data("DATA_INI", "Data de Início"),
                                      data("DATA_FIM", "Data do Término"),
                                      inteiro("QTD_DIAS", "Quantidade de Dias"),
                                      inteiro("QTD_CULTOS", "Quantidade de Cultos"),
                                      linha("TOTAL_HORA", "Total de Horas"),
                                      inteiro("QTD_PREG", "Qtd. Pregações"),
                                      inteiro("QTD_TESTE", "Qtd. Testemunhos"),
                                      inteiro("QTD_MEMBRO", "Qtd. Membros Participantes"),
                                      inteiro("QTD_PARTIC", "Qtd. Geral Participantes"),
                                      memo("MEMBROS_PART", "Membros Participantes"),
                                      memo("OUTROS_PART", "Outros Participantes"),
                                      sn("HBAT_AGUA", "Houve Batismo nas Aguas"),
                                      sn("HBAT_ESPRITO", "Houve Batismo Espírito")},
                                     musicaEAnuncio(),
                                     {memo("OBSERVACAO", "Observações")}})};
    // Starts with just its category; the shared yes/no rows are appended next, with no activity
    // memos in front.
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFORMA"), 220,
                            {EditorItem::category(QStringLiteral("Ctr_InfoCampha"), QStringLiteral("Outras Informações"))}};
    informa.items += informacoesComuns();
    // The rows of inicioDoLocal minus its LUGAR row, followed by accessibility and address, with
    // no lodging rows.
    EventEditorPage local{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCAL"), 220,
                          {EditorItem::category(QStringLiteral("Ctr_Local"), QStringLiteral("Informação do Local")),
                           linha("RESP_LOC", "Responsável do Local"),
                           linha("TEL_RES", "Telefone do Resp."),
                           linha("INFRA_ESTR", "Infra Estrutura", EditorKind::ImageCombo, L::Infra_Estr),
                           memo("OBS_INFRA", "Desc. Local / Infra.")}};
    local.items += acessibilidade();
    local.items += enderecoDoLocal();
    // The same order as the camp, so placePage 2 is the local page; participantsPage is -1 because
    // there is no selection.
    k.editorPages = {campanha, informa, local};
    k.firstEditRow = QStringLiteral("Edr_IDENTIFICACAO");
    k.participantsPage = -1; // no participants selection
    k.placePage = 2;

    k.servicesTab = AbaCultosPadrao();
    // The same standard tab as the camp's, linked to the campaign's service kind.
    k.servicesTab.link = &VinculoServico(ServiceLinkKind::Campaign);
    k.servicesTab.programme.clear(); // no programme button and no programme window
    // The button names are the same as the camp's, and both appear in keptInReadOnly below.
    k.participants = participantes("Objetivo da Campanha", "Btn_OuvObjCamp", "Observação da Campanha", "Btn_OuvObsCamp");

    // Twenty-two names: the camp's eighteen plus the four Btn_Inf buttons.
    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_FchEdcLucro", "Btn_OuvMemParti",
                              "Btn_OuvCulto", "Btn_OuvOutPart", "Btn_Ouvmuscora", "Btn_OuvMusHin", "Btn_OuvObjCamp",
                              "Btn_OuvObsCamp", "Btn_Reproducao", "Btn_Ouvir", "Btn_OuvDesp", "Btn_OuvLucro",
                              "Btn_OuvTest", "Btn_OuvPreg", "Btn_OuvOportu", "Btn_InfCult", "Btn_InfPreg",
                              "Btn_InfOpor", "Btn_InfTest"});
    k.keyFilter = KeyFilter::Variant::B;
    k.idsClearedOnClose = {&IdCulto, &IdCampo, &SqlTexto};

    // The fields and captions line up one to one, nine each. Compared with the camp's lists,
    // OBJETIVO and DATA_FIM are added and TOTAL_HORA is dropped.
    k.readAloudFields = nomes({"IDENTIFICACAO", "TEMA_CAMP", "OBJETIVO", "RESPONSAVEL", "DATA_INI", "DATA_FIM",
                               "QTD_DIAS", "QTD_CULTOS", "OBSERVACAO"});
    k.readAloudCaptions = nomes({"Campanha", "Tema", "Objetivo", "Responsável", "Data de Início", "Data de Término",
                                 "Quantidade de Dias", "Quantidade de Cultos", "Observação"});
    MediaSection &midia = k.media;
    midia.photos = tabela("FOTOSCAMP", "CDFTCAMP");
    midia.videos = tabela("VIDEOSCAMP", "CDVDCAMP");
    // Called after the photo and video tables are set, because abas reads them. It yields the same
    // six tabs as the camp, so photoTab 3 and videoTab 4 match as they do there.
    k.tabs = abas(k, {EventTab::Services, EventTab::Participants, EventTab::Photos, EventTab::Videos, EventTab::Income, EventTab::Expense});
    midia.owner = QStringLiteral("CDCAMPANHA");
    midia.photoPrefix = QStringLiteral("FtCamp");
    midia.videoPrefix = QStringLiteral("VdCamp");
    midia.photoTab = 3;
    midia.videoTab = 4;
    // The same PARACAMPHAS table as defaultsTable.
    midia.guardTable = QStringLiteral("PARACAMPHAS");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Campanhas para exibir slide !!!");
    midia.slideCategory = QStringLiteral("Slide de Campanha");
    midia.slideKey = QStringLiteral("Campanhas");
    midia.playerKey = QStringLiteral("Campanha");
    midia.photoDeleteThirdLine = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
    // Copies the photo line's text, so both warnings show the same third line.
    midia.videoDeleteThirdLine = midia.photoDeleteThirdLine;
    k.exportTitle = QStringLiteral("Exportar Grade de Campanhas");
    k.exportBaseName = QStringLiteral("GradeCampanha ");
    k.exportLinkCaption = QStringLiteral("Grade de Campanhas");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");

    // The campaign's "Outros Valores" are VL_ENTRADA and count in the total (no VL_OUTROS); its list keeps
    // its filters, as the other event kinds' do.
    dinheiroDoEvento(k.money, false, "Campanha", k.financeLink);
    // Replaces the income page's first item with the campaign's own category, Ctr_Lucro captioned
    // Lucro. items must not be empty here, since first() requires it.
    k.money.incomePage.items.first() = EditorItem::category(QStringLiteral("Ctr_Lucro"), QStringLiteral("Lucro"));
    // Every income column, including any added by standardIncome, becomes filterable.
    for (ListColumn &c : k.money.incomeColumns)
        c.filterable = true;
    // Goes over every row of every expense page: OBS_GERAL gets the name Edr_OBS_GERAL, and
    // OBS_ARRECADA loses its hint.
    for (MoneyEditorPage &p : k.money.expensePages)
        for (EditorItem &i : p.items)
            if (i.row.field == QLatin1String("OBS_GERAL"))
                i.row.name = QStringLiteral("Edr_OBS_GERAL");
            else if (i.row.field == QLatin1String("OBS_ARRECADA"))
                i.row.noHint = true; // the campaign's "Obs. Arrecadação" shows no hint

    // Right and top alignment for the synthetic card's start date value.
    const int direita = Qt::AlignRight | Qt::AlignTop;
    EventReport &r = k.report;
    // Both of the campaign's reports name the same TDtmRCampanhas module.
    r.module = QStringLiteral("TDtmRCampanhas");
    r.name = QStringLiteral("Rel_CampSint");
    r.title = QStringLiteral("Relatório de Campanhas Sintético");
    // The same card layout as the camp's, with the campaign's fields and slightly shifted
    // positions. Index 5 is again Memo7, the DATA_INI value.
    r.master = cartao("CDCAMPANHA", {rotulo("Memo4", {38.7, 0.3, 24, 5}, "Campanha:"),
                                     valor("Memo5", {62.1, 0.8, 96, 5}, "IDENTIFICACAO"),
                                     rotulo("Memo6", {159.0, 0.5, 30, 5}, "Data de Início:"),
                                     valor("Memo7", {161.3, 6.4, 26, 5}, "DATA_INI", direita),
                                     rotulo("Memo8", {1.2, 7.2, 86, 5}, "Tema da Campanha:"),
                                     rotulo("Memo9", {88.0, 7.2, 72, 5}, "Local Realizado:"),
                                     valor("Memo10", {1.2, 13.6, 87, 5}, "TEMA_CAMP"),
                                     valor("Memo11", {88.0, 13.6, 98, 5}, "LOC_REALIZADO"),
                                     rotulo("Memo12", {1.2, 20.7, 28, 6}, "Responsável:"),
                                     valor("Memo13", {28.0, 21.2, 86, 5}, "RESPONSAVEL"),
                                     rotulo("Memo14", {114.6, 20.7, 27, 6}, "Qtd. de Dias:"),
                                     valor("Memo15", {140.4, 21.2, 9, 5}, "QTD_DIAS"),
                                     rotulo("Memo16", {150.3, 20.7, 30, 6}, "Qtd. de Cultos:"),
                                     valor("Memo17", {180.3, 21.2, 9, 5}, "QTD_CULTOS")});
    r.master[5].date = true;

    // The main window prints the detailed report: a framed block per campaign, without its observation.
    EventReport &w = k.windowReport;
    w.module = QStringLiteral("TDtmRCampanhas");
    w.name = QStringLiteral("Rel_Campanha");
    w.title = QStringLiteral("Relatório de Campanhas");
    // The band is 56 high, and the frame below is 190 by 52 from the band's top, leaving 4 under
    // it.
    w.masterHeight = 56;
    w.lineTop = -1;
    w.box = {0, 0, 190, 52};
    w.labelPixels = 15;
    w.fieldPixels = 13;
    w.filled = false;
    // Labels paired with their values, with the code and the name side by side on the second line.
    // Every field these items read is selected by w.sql below; keep the two in step.
    w.master = {rotulo("Memo2", {2.0, 1.0, 25, 5}, "Campanha:"),
                valor("Memo3", {2.0, 7.0, 21, 5}, "CDCAMPANHA"),
                valor("Memo4", {16.1, 7.0, 172, 5}, "IDENTIFICACAO"),
                rotulo("Memo5", {2.0, 15.7, 22, 5}, "Tema:"),
                valor("Memo6", {2.0, 21.7, 90, 5}, "TEMA_CAMP"),
                rotulo("Memo7", {92.6, 15.7, 29, 5}, "Responsável:"),
                valor("Memo8", {92.6, 21.7, 95, 5}, "RESPONSAVEL"),
                rotulo("Memo9", {2.0, 31.7, 36, 5}, "Houve Bat. Espirito:"),
                valor("Memo10", {38.6, 31.7, 23, 5}, "HBAT_ESPRITO"),
                rotulo("Memo11", {63.1, 31.7, 26, 5}, "Data de Inicio:"),
                valor("Memo12", {89.8, 31.7, 34, 5}, "DATA_INI"),
                rotulo("Memo13", {125.0, 31.7, 24, 5}, "Data do Fim:"),
                valor("Memo14", {149.6, 31.7, 36, 5}, "DATA_FIM"),
                rotulo("Memo15", {2.0, 42.6, 25, 5}, "Qtd. de Dias:"),
                valor("Memo16", {27.6, 42.6, 18, 5}, "QTD_DIAS"),
                rotulo("Memo17", {51.7, 42.7, 28, 5}, "Qtd. de Cultos:"),
                valor("Memo18", {80.3, 42.7, 18, 5}, "QTD_CULTOS"),
                rotulo("Memo19", {104.1, 42.7, 40, 5}, "Qtd. de Participantes:"),
                valor("Memo23", {144.8, 42.7, 18, 5}, "QTD_PARTIC")};
    w.master[11].date = true;
    w.master[13].date = true;
    // Latest end first; the code keeps campaigns ending on the same day in one order from print to print.
    w.sql = QStringLiteral("SELECT CDCAMPANHA, IDENTIFICACAO, TEMA_CAMP, "
                           "RESPONSAVEL, HBAT_ESPRITO, DATA_INI, "
                           "DATA_FIM, QTD_DIAS, QTD_CULTOS, QTD_PARTIC "
                           "FROM CAMPANHA "
                           "ORDER BY DATA_FIM DESC, CDCAMPANHA");
    return k;
}

} // namespace

// Built once, on the first call, and shared by every caller as the same const object.
const EventKind &DescricaoCampanha()
{
    static const EventKind k = montaCampanha();
    return k;
}
