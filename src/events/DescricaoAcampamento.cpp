/*
 * Builds the camp's event kind once: its tables and keys, settings defaults, list columns, three
 * editor pages, tabs, media, money sections and synthetic report. montaAcampamento fills a single
 * EventKind field by field, mostly through the DescricaoBlocos builders. DescricaoAcampamento
 * keeps the result in a function-local static and returns a const reference to it. Several steps
 * read fields set earlier in the same function, so their order matters. The tabs need the service,
 * media, income and expense tables already set, and the money renames must run after
 * dinheiroDoEvento has filled the money section.
 */
#include "events/DescricaoAcampamento.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"

namespace {
using namespace DescricaoBlocos;
namespace L = ListasEvento;

EventKind montaAcampamento()
{
    EventKind k;
    k.screenClass = QStringLiteral("TFrm_Acampamento");
    k.screenGlobal = QStringLiteral("Frm_Acampamento");
    k.caption = QStringLiteral("Acampamentos");
    k.screenModule = QStringLiteral("Unt_Acampamento");
    k.dataClass = QStringLiteral("TAcampamento");
    k.dataModule = QStringLiteral("Cls_Acampamento");
    k.accessCode = QStringLiteral("210");
    k.reportAccessCode = QStringLiteral("305");
    k.navigationId = nullptr; // the camp screen always lists every camp

    // Each tabela pairs a table with its key column. CDACAMP, the event key, is used again below
    // as financeLink, as the media owner and as the report card's code field.
    k.event = tabela("ACAMP", "CDACAMP");
    k.information = tabela("INFOACAMP", "CDINFOACAMP");
    k.place = tabela("LOCACAMP", "CDLOCACAMP");
    k.services = tabela("CLTACAMP", "CDCLTACAMP");
    k.opportunities = tabela("OPORACAMP", "CDOPORACAMP");
    k.sermons = tabela("PREGACAMP", "CDPREGACAMP");
    k.testimonies = tabela("TESTACAMP", "CDTESTACAMP");
    k.income = tabela("LUCROACAMP", "CDLUCROACAMP");
    k.expense = tabela("DESPACAMP", "CDDESPACAMP");
    k.financeLink = QStringLiteral("CDACAMP");

    k.defaultsTable = QStringLiteral("PARAACAMP");
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    // Copies the shared new-event defaults from PARAACAMP. The camp's settings keep the gifts
    // under BRINDES and the infrastructure under INFRA_ESTRA, so BRIN_PREM and INFRA_ESTR are read
    // from those columns. Passing false leaves QTD_DIAS and QTD_CULTOS out of the defaults.
    k.defaults = padroesDoEvento("BRINDES", "INFRA_ESTRA", false);

    k.noun = QStringLiteral("Acampamento");
    k.firstTabName = QStringLiteral("Tab_Acampamento");
    k.gridName = QStringLiteral("ACAMP");
    k.navigatorName = QStringLiteral("Acampamento");
    k.editPagesName = QStringLiteral("Pgc_EdicaoAcamp");
    // These two copy caption and noun, so they must come after both are set; placed earlier, they
    // would copy empty strings.
    k.firstTabCaption = k.caption;
    k.stateNoun = k.noun;
    // botoesDaFamilia sets Btn_Ouvir and Btn_FechaEdicao, and keptInReadOnly lists both names
    // below; renaming one of them means renaming it in both places.
    botoesDaFamilia(k);
    k.gridPopupName = QStringLiteral("PopGrd_Acampamento");
    // Six messages in the same slot order as the campaign's list: nothing selected to change,
    // nothing selected to delete, the delete confirmation, nothing registered, the delete error
    // prefix and the dialog title.
    k.messages = {QStringLiteral("Não há Acampamento selecionado para alteração !!!"),
                  QStringLiteral("Não há Acampamento selecionado para apagar !!!"),
                  QStringLiteral("Deseja realmente apagar o Acampamento selecionado ???"),
                  QStringLiteral("Não há Acampamento cadastrado para esta operação !!!"),
                  QStringLiteral("Erro ao Apagar Acampamento:"), QStringLiteral(" Atenção")};

    // Nine list columns. Only the name column gets an explicit name, Col_IDENTIACAMP.
    // LOC_REALIZADO and HBAT_AGUA show through image combos over the fixed lists Loc_Realiz and
    // LogicoSN.
    k.columns = {coluna("Código", "CDACAMP", ValueType::String, 90),
                 coluna("Acampamento", "IDENTIFICACAO", ValueType::String, 240, "Col_IDENTIACAMP"),
                 coluna("Tema do Acampamento", "TEMA_ACAMP", ValueType::String, 200),
                 colunaLista("Local Realizado", "LOC_REALIZADO", 120, L::Loc_Realiz),
                 coluna("Data de Início", "DATA_INI", ValueType::Date, 90),
                 coluna("Qtd. de Dias", "QTD_DIAS", ValueType::Integer, 90),
                 coluna("Qtd. de Horas", "TOTAL_HORA", ValueType::Integer, 90),
                 colunaLista("Batismo em Águas", "HBAT_AGUA", 120, L::LogicoSN),
                 coluna("Qtd. de Participantes", "QTD_TOTAL", ValueType::Integer, 120)};

    using R = EventRecord;
    // The event page chains the camp's own rows with the shared participation, seminar, talks,
    // baptism and music runs, then ends with the observation. Its identification row is named
    // Edr_IDENTIACAMP so that firstEditRow can point at it.
    EventEditorPage acampamento{R::Event, QStringLiteral("Acampamento"), QStringLiteral("VGR_ACAMPAMENTO"), 130,
                                juntos({{EditorItem::category(QStringLiteral("Ctr_Acampamento"), QStringLiteral("Acampamento")),
                                         somenteLeitura("CDACAMP", "Código"),
                                         nomeada(linha("IDENTIFICACAO", "Acampamento"), "Edr_IDENTIACAMP"),
                                         linha("TEMA_ACAMP", "Tema do Acampamento"),
                                         memo("OBJETIVO", "Objetivo do Acampamento"),
                                         linha("RESPONSAVEL", "Responsável pelo Acampamento"),
                                         linha("LOC_REALIZADO", "Local Realizado", EditorKind::ImageCombo, L::Loc_Realiz),
                                         memo("PROGRAMACAO", "Programação"),
                                         data("DATA_INI", "Data de Início"),
                                         data("DATA_FIM", "Data do Término"),
                                         inteiro("QTD_DIAS", "Quantidade de Dias"),
                                         linha("TOTAL_HORA", "Total de Horas"),
                                         inteiro("QTD_CULTOS", "Quantidade de Cultos"),
                                         inteiro("QTD_PREG", "Qtd. de Pregações"),
                                         inteiro("QTD_TESTE", "Qtd. de Testemunhos")},
                                        participacao(),
                                        seminario(),
                                        palestras(),
                                        batismos(),
                                        musicaEAnuncio(),
                                        {memo("OBSERVACAO", "Observações")}})};
    // Opens with the leisure and other-activity memos under Ctr_InfoAcampamento, then the shared
    // yes/no rows of informacoesComuns.
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFORMA"), 220,
                            informacoesComAtividades("Ctr_InfoAcampamento")};
    // Uses the lodging variant of the place record, whose general notes row is named
    // Edr_OBS_GERAL_LOC.
    EventEditorPage local{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCAL"), 220, localComAlojamento()};
    // The page order fixes the indexes below. participantsPage 0 is the event page, which holds
    // MEMBROS_PART through participacao(); placePage 2 is the local page.
    k.editorPages = {acampamento, informa, local};
    k.firstEditRow = QStringLiteral("Edr_IDENTIACAMP");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    // Starts from the standard services tab, links it to the camp's service kind and renames its
    // second column. services[1] must exist in the list AbaCultosPadrao returns.
    k.servicesTab = AbaCultosPadrao();
    k.servicesTab.link = &VinculoServico(ServiceLinkKind::Camp);
    k.servicesTab.services[1].name = QStringLiteral("Col_IDENTICULACAMP");
    // Appends the camp's objective and observation texts after the four shared ones. Their
    // buttons, Btn_OuvObjCamp and Btn_OuvObsCamp, also appear in keptInReadOnly.
    k.participants = participantes("Objetivo do Acampamento", "Btn_OuvObjCamp", "Observação do Acampamento", "Btn_OuvObsCamp");

    // Eighteen widget names that stay usable in read-only mode. They must match names set
    // elsewhere in this description, such as Btn_Ouvir, Btn_FechaEdicao and the participant
    // buttons.
    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_FchEdcLucro", "Btn_OuvMemParti",
                              "Btn_OuvCulto", "Btn_OuvOutPart", "Btn_Ouvmuscora", "Btn_OuvMusHin", "Btn_OuvObjCamp",
                              "Btn_OuvObsCamp", "Btn_Reproducao", "Btn_Ouvir", "Btn_OuvDesp", "Btn_OuvLucro",
                              "Btn_OuvTest", "Btn_OuvPreg", "Btn_OuvOportu"});
    k.keyFilter = KeyFilter::Variant::B;
    // Values listed by address that are cleared when the screen closes; the campaign clears the
    // same three.
    k.idsClearedOnClose = {&IdCulto, &IdCampo, &SqlTexto};

    // The fields and the captions below line up one to one, eight each. For example, TOTAL_HORA is
    // read out as Quantidade de horas, so adding a field needs a caption at the same position.
    k.readAloudFields = nomes({"IDENTIFICACAO", "TEMA_ACAMP", "RESPONSAVEL", "DATA_INI", "QTD_DIAS", "TOTAL_HORA",
                               "QTD_CULTOS", "OBSERVACAO"});
    k.readAloudCaptions = nomes({"Acampamento", "Tema", "Responsável", "Data de Início", "Quantidade de Dias",
                                 "Quantidade de horas", "Quantidade de Cultos", "Observação"});
    // midia is a reference, so every assignment through it writes straight into k.media.
    MediaSection &midia = k.media;
    midia.photos = tabela("FOTOSACAMP", "CDFTACAMP");
    midia.videos = tabela("VIDEOSACAMP", "CDVDACAMP");
    // abas reads k.services, k.media.photos, k.media.videos, k.income and k.expense, so the two
    // media tables just above must be set first. It yields six tabs in the order listed here.
    k.tabs = abas(k, {EventTab::Services, EventTab::Participants, EventTab::Photos, EventTab::Videos, EventTab::Income, EventTab::Expense});
    midia.owner = QStringLiteral("CDACAMP");
    midia.photoPrefix = QStringLiteral("FtAcamp");
    midia.videoPrefix = QStringLiteral("VdAcamp");
    // These match the abas order if the list tab is page 0: Services 1, Participants 2, Photos 3,
    // Videos 4. Reordering the tabs means updating both numbers.
    midia.photoTab = 3;
    midia.videoTab = 4;
    // The same PARAACAMP table as defaultsTable.
    midia.guardTable = QStringLiteral("PARAACAMP");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Acampamentos para exibir slide !!!");
    midia.slideCategory = QStringLiteral("Slide de Acampamento");
    midia.slideKey = QStringLiteral("Acampamentos");
    midia.playerKey = QStringLiteral("Acampamentos");
    midia.photoDeleteThirdLine = QStringLiteral("ao Culto 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
    // Photo and video delete warnings share this same third line.
    midia.videoDeleteThirdLine = QStringLiteral("ao Culto 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    k.exportTitle = QStringLiteral("Exportar Grade de Acampamentos");
    k.exportBaseName = QStringLiteral("GradeAcampamento ");
    k.exportLinkCaption = QStringLiteral("Grade de Acampamentos");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");

    // The retreat's money tabs; the camp's entrance takings are VL_INSC_INGR (in the total), their note
    // DESC_VLINSCINGR, and its other values VL_OUTROS stay out of the total.
    dinheiroDoEvento(k.money, true, "Acampamento", k.financeLink);
    // dinheiroDoEvento, just above, builds register notes prefixed "a Acampamento: ". This rename
    // swaps VL_ENTRADA for VL_INSC_INGR in the summed amounts, columns, editor rows and read-aloud
    // fields. An editor row that had no name is first named Edr_VL_ENTRADA after the old field, so
    // its widget name does not change.
    renomeiaReceita(k.money, QStringLiteral("VL_ENTRADA"), QStringLiteral("VL_INSC_INGR"));
    // The same rename gives an unnamed DESC_VL_OUTROS row the name Edr_DESC_VL_OUTROS before its
    // field becomes DESC_VLINSCINGR.
    renomeiaReceita(k.money, QStringLiteral("DESC_VL_OUTROS"), QStringLiteral("DESC_VLINSCINGR"));
    // Runs after the renames and renames that row after its new field. Without this loop, its name
    // would stay Edr_DESC_VL_OUTROS.
    for (EditorItem &i : k.money.incomePage.items)
        if (i.row.field == QLatin1String("DESC_VLINSCINGR"))
            i.row.name = QStringLiteral("Edr_DESC_VLINSCINGR");

    // r refers into k.report, so the lines below fill the camp's synthetic report.
    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmRAcampamento");
    r.name = QStringLiteral("Rel_AcampSint");
    r.title = QStringLiteral("Relatório de Acampamento Sintético");
    // Right and top alignment combined from the Qt flags, used for the start date value.
    const int direita = Qt::AlignRight | Qt::AlignTop;
    // cartao puts the code label and value first, then these twelve items, then the observation
    // label and a value that grows with its text. Every field these items read, plus CDACAMP and
    // OBSERVACAO, is selected by r.sql below; keep the two in step.
    r.master = cartao("CDACAMP", {rotulo("Memo4", {35.6, 0.3, 30, 5}, "Acampamento:"),
                                  valor("Memo5", {66.6, 0.8, 92, 5}, "IDENTIFICACAO"),
                                  rotulo("Memo6", {159.0, 0.5, 30, 5}, "Data de Início:"),
                                  valor("Memo7", {161.3, 6.4, 26, 5}, "DATA_INI", direita),
                                  rotulo("Memo8", {1.2, 7.2, 92, 5}, "Tema do Acampamento:"),
                                  rotulo("Memo9", {93.8, 7.2, 63, 5}, "Local Realizado:"),
                                  valor("Memo10", {1.2, 13.6, 92, 5}, "TEMA_ACAMP"),
                                  valor("Memo11", {93.8, 13.6, 94, 5}, "LOC_REALIZADO"),
                                  rotulo("Memo12", {1.2, 20.7, 28, 6}, "Responsável:"),
                                  valor("Memo13", {28.0, 21.2, 86, 5}, "RESPONSAVEL"),
                                  rotulo("Memo14", {114.6, 20.7, 27, 6}, "Qtd. de Dias:"),
                                  valor("Memo15", {141.2, 21.2, 9, 5}, "QTD_DIAS"),
                                  rotulo("Memo16", {150.3, 20.7, 30, 6}, "Qtd. de Cultos:"),
                                  valor("Memo17", {180.3, 21.2, 9, 5}, "QTD_CULTOS")});
    // Index 5 is Memo7, the DATA_INI value. Memo2 and Memo3 come first from cartao, then Memo4 to
    // Memo7, so inserting an item before it shifts the index.
    r.master[5].date = true;
    // Latest end first; the code keeps camps ending on the same day in one order from print to print.
    r.sql = QStringLiteral("SELECT CDACAMP, IDENTIFICACAO, DATA_INI, "
                           "TEMA_ACAMP, LOC_REALIZADO, RESPONSAVEL, "
                           "QTD_DIAS, QTD_CULTOS, OBSERVACAO "
                           "FROM ACAMP "
                           "ORDER BY DATA_FIM DESC, CDACAMP");
    return k;
}

} // namespace

// Built once, on the first call, and kept until exit; every caller shares the same const object.
// Since C++11, initialising a function-local static like this is thread-safe.
const EventKind &DescricaoAcampamento()
{
    static const EventKind k = montaAcampamento();
    return k;
}
