/*
 * Describes the evangelism outing as an event kind with a single editor page, a grid, a card
 * report and photo and video tabs. montaEvangelismo fills the description once, and
 * DescricaoEvangelismo keeps the result in a static built on its first call. Unlike the
 * encounters, the media tables are named outright rather than built from a stem, placePage is -1,
 * and all three money parts are switched off.
 */
#include "events/DescricaoEvangelismo.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"

namespace {
using namespace DescricaoBlocos;

EventKind montaEvangelismo()
{
    EventKind k;
    k.screenClass = QStringLiteral("TFrm_Evangelismo");
    k.screenGlobal = QStringLiteral("Frm_Evangelismo");
    k.caption = QStringLiteral("Evangelismo");
    k.screenModule = QStringLiteral("Unt_Evangelismo");
    k.dataClass = QStringLiteral("TEvangelismo");
    k.dataModule = QStringLiteral("Cls_Evangelismo");
    k.accessCode = QStringLiteral("211");
    // The screen navigates by IdEvangelismo, the same global the encounters clear when they close.
    k.navigationId = &IdEvangelismo;

    // No other-information or place record, no services, income or expense.
    k.event = {QStringLiteral("EVANGELISMO"), QStringLiteral("CDEVANGELISMO")};

    // The settings screen makes this row; until then a new outing gets nothing, and the voice and its rate
    // stay at 0 even when the user's settings row names them.
    k.defaultsTable = QStringLiteral("PARAEVANGELISMO");
    // This kind has two extra defaults columns, where the encounters have one.
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID"), QStringLiteral("PHATEXPREL")};
    // Only event-record flags are defaulted, since this kind has no information or place record.
    for (const char *c : {"UNIFORMIZADO", "AGENDADO", "ANUNCIADO", "PORTA_PORTA", "PLANFETAGEM"})
        k.defaults.append(texto(EventRecord::Event, c));

    k.noun = QStringLiteral("Evangelismo");
    k.firstTabName = QStringLiteral("Tab_Evangelismo");
    k.gridName = QStringLiteral("EVANGELISMO");
    k.navigatorName = QStringLiteral("Evangelismo");
    k.editPagesName = QStringLiteral("Pgc_EdicaoEvang");
    // The first tab caption and the status noun reuse caption and noun, both Evangelismo.
    k.firstTabCaption = k.caption;
    k.stateNoun = k.noun;
    botoesDaFamilia(k);
    k.gridPopupName = QStringLiteral("PopGrd_Evangelismo");
    k.messages.noRowToChange = QStringLiteral("Não há Evangelismo selecionado para alteração !!!");
    k.messages.noRowToDelete = QStringLiteral("Não há Evangelismo selecionado para Apagar !!!");
    k.messages.deleteQuestion = QStringLiteral("Deseja realmente apagar o Evangelismo selecionado ???\r"
                                               "Isso irá apgar o Evangelismo junto com todas as suas informações!");
    k.messages.deleteCaption = QStringLiteral(" Atenção Apagar o Evangelismo selecionado");
    k.messages.recordCheck = QStringLiteral("Não há Evangelismo cadastrada para esta operação !!!");
    k.messages.deleteError = QStringLiteral("Erro ao Apagar Evangelismo:");

    // Seven grid columns. The two SN columns show the door-to-door and leaflet flags.
    k.columns = {coluna("Código", "CDEVANGELISMO", ValueType::String, 90),
                 coluna("Evangelismo", "EVANGELISMO", ValueType::String, 280),
                 coluna("Tema", "TEMA_EVANGELISMO", ValueType::String, 280),
                 coluna("Público Alvo", "PUB_ALVO", ValueType::String, 200),
                 coluna("Data", "DATA", ValueType::Date, 90),
                 colunaSN("Porta em Porta", "PORTA_PORTA", 90),
                 colunaSN("Planfetagem", "PLANFETAGEM", 90)};

    // One flat item list holds every row, flags included, with no shared blocks joined in.
    EventEditorPage evangelismo{EventRecord::Event, QStringLiteral("Evangelismo"), QStringLiteral("VGR_EVANGELISMO"), 160,
                                {categoria("Ctr_Evangelismo", "Evangelismo"),
                                 codigo("CDEVANGELISMO"),
                                 linha("EVANGELISMO", "Evangelismo"),
                                 linha("TEMA_EVANGELISMO", "Tema do Evangelismo"),
                                 linha("RESPONSAVEL", "Responsável"),
                                 linha("PUB_ALVO", "Público Alvo"),
                                 memo("OBJETIVO", "Objetivo"),
                                 linha("LOC_REALIZADO", "Local Realizado"),
                                 linha("DATA", "Data", EditorKind::Date),
                                 linha("HORA", "Hora", EditorKind::Time),
                                 inteiro("TOTAL_HORA", "Quantidade de Horas"),
                                 memo("MEMBROS_PART", "Membros Participantes"),
                                 memo("OUTROS_PART", "Outros Participantes"),
                                 inteiro("QTD_MEMBRO", "Quantidade de Membros"),
                                 inteiro("QTD_PARTIC", "Quantidade de Participantes"),
                                 sn("UNIFORMIZADO", "Foi usado Uniforme"),
                                 sn("PORTA_PORTA", "Foi de Porta em Porta"),
                                 sn("PLANFETAGEM", "Entrega de Planfetos"),
                                 memo("MUS_COR", "Músicos e Corais Participantes"),
                                 memo("MUS_HINOS", "Músicas e Hinos Tocados"),
                                 sn("AGENDADO", "Foi Agendado"),
                                 sn("ANUNCIADO", "Foi Anúnciado"),
                                 memo("LOC_ANUNCIO", "Locais de anúncio"),
                                 memo("OBSERVACAO", "Observações")}};
    k.editorPages = {evangelismo};
    k.firstEditRow = QStringLiteral("Edr_EVANGELISMO");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    // -1 because editorPages holds only one page and there is no place record.
    k.placePage = -1;


    // Only these four buttons stay usable in read-only mode.
    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_Reproducao", "Btn_Ouvir"});
    // Delete, Insert and Escape with any modifier (Ctrl+Insert too); Tab passes.
    k.keyFilter = KeyFilter::Variant::B;
    // Closing clears only SqlTexto and leaves every navigation id as it was.
    k.idsClearedOnClose = {&SqlTexto};

    // Seven fields and seven captions, paired by position. For example, PUB_ALVO is read as
    // Público Alvo.
    k.readAloudFields = nomes({"EVANGELISMO", "TEMA_EVANGELISMO", "RESPONSAVEL", "DATA", "PUB_ALVO", "PORTA_PORTA", "PLANFETAGEM"});
    k.readAloudCaptions = nomes({"Evangelismo", "Tema", "Responsável", "Data", "Público Alvo", "Porta em Porta", "Planfetagem"});
    MediaSection &midia = k.media;
    // Media tables are named in full, FOTOSEVANGELISMO keyed by CDFTEVANGELISMO and
    // VIDEOSEVANGELISMO keyed by CDVDEVANGELISMO.
    midia.photos = {QStringLiteral("FOTOSEVANGELISMO"), QStringLiteral("CDFTEVANGELISMO")};
    midia.videos = {QStringLiteral("VIDEOSEVANGELISMO"), QStringLiteral("CDVDEVANGELISMO")};
    // The first tab is followed only by the photo and video tabs.
    k.tabs = abas(k, {EventTab::Photos, EventTab::Videos});
    midia.owner = QStringLiteral("CDEVANGELISMO");
    midia.photoPrefix = QStringLiteral("FtEvangelismo");
    midia.videoPrefix = QStringLiteral("VdEvangelismo");
    midia.photoTab = 1;
    midia.videoTab = 2;
    // The guard reads the same PARAEVANGELISMO row as the defaults.
    midia.guardTable = QStringLiteral("PARAEVANGELISMO");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Evangelismo para exibir slide !!!");
    midia.slideEmptyInformation = true;
    midia.slideCategory = QStringLiteral("Slide de Evangelismo");
    midia.slideKey = QStringLiteral("Evangelismo");
    midia.playerKey = QStringLiteral("Evangelismo");
    midia.photoDeleteThirdLine = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
    // The video warning reuses the photo warning's third line word for word.
    midia.videoDeleteThirdLine = midia.photoDeleteThirdLine;
    k.exportTitle = QStringLiteral("Exportar Grade de Evangelismo");
    k.exportBaseName = QStringLiteral("GradeEvangelismo ");
    k.exportLinkCaption = QStringLiteral("Grade de Evangelismo");
    // The PDF title and file name are both Relatório.
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");
    k.printCheck = RecordScreenSpec::PrintCheck::RecordCheck;

    // All three money parts are off, which matches the lack of income and expense tables.
    k.money.hasIncome = false;
    k.money.hasExpense = false;
    k.money.hasTitle = false;

    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmREvangelismo");
    r.name = QStringLiteral("Rel_EvangelismoSint");
    r.title = QStringLiteral("Relatório de Evangelismo Sintético");
    const int direita = Qt::AlignRight | Qt::AlignTop;
    // A card layout keyed by CDEVANGELISMO, with labels and values placed by rectangle. Some
    // values sit to the right of their label; DATA and TEMA_EVANGELISMO sit on the row below
    // theirs.
    r.master = cartao("CDEVANGELISMO", {rotulo("Memo4", {37.4, 0.3, 26, 5}, "Evangelismo:"),
                                        valor("Memo5", {63.3, 0.8, 96, 5}, "EVANGELISMO"),
                                        rotulo("Memo6", {159.0, 0.5, 30, 5}, "Data:"),
                                        valor("Memo7", {161.3, 6.4, 26, 5}, "DATA", direita),
                                        rotulo("Memo8", {1.2, 7.2, 92, 5}, "Tema:"),
                                        valor("Memo10", {1.2, 13.6, 187, 5}, "TEMA_EVANGELISMO"),
                                        rotulo("Memo12", {1.2, 20.7, 28, 6}, "Responsáveis:"),
                                        valor("Memo13", {30.0, 21.2, 118, 5}, "RESPONSAVEL"),
                                        rotulo("Memo14", {150.3, 20.7, 25, 6}, "Qtd. Horas:"),
                                        valor("Memo15", {176.0, 21.2, 13, 5}, "TOTAL_HORA")});
    r.master[5].date = true;
    return k;
}

} // namespace

// Built on first call and shared by every caller for the program's life.
const EventKind &DescricaoEvangelismo()
{
    static const EventKind k = montaEvangelismo();
    return k;
}
