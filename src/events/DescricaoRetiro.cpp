/*
 * Builds the retreat's EventKind once and hands it out as a shared constant. montaRetiro fills a
 * default-constructed kind step by step: screen and data names, the table and key of each record,
 * the settings defaults, grid columns, three editor pages, the services and participants tabs,
 * media, export names, money and the synthetic report card. DescricaoRetiro keeps the result in a
 * function-local static. Some steps read fields set earlier, such as financeLink in the money call
 * and the filled media section in abas, so those assignments must stay ahead of the steps that
 * read them.
 */
#include "events/DescricaoRetiro.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"

namespace {
using namespace DescricaoBlocos;
namespace L = ListasEvento;

// Returns the kind by value; every member not assigned here keeps the default that EventKind's own
// construction gives it.
EventKind montaRetiro()
{
    EventKind k;
    k.screenClass = QStringLiteral("TFrm_Retiro");
    k.screenGlobal = QStringLiteral("Frm_Retiro");
    k.caption = QStringLiteral("Retiros");
    k.screenModule = QStringLiteral("Unt_Retiro");
    k.dataClass = QStringLiteral("TRetiro");
    k.dataModule = QStringLiteral("Cls_Retiro");
    k.accessCode = QStringLiteral("209");
    // Only the retreat sets a separate report access code; the vigil and the visit set none.
    k.reportAccessCode = QStringLiteral("304");
    // Stores the address of the global IdRetiro, not its value, so the kind sees that global's
    // current contents.
    k.navigationId = &IdRetiro;

    // Each tabela pairs a table with its key column. CDRETIRO, the event's key, is also the
    // financeLink, the media owner and the report card key below, so renaming it means changing
    // all of them.
    k.event = tabela("RETIRO", "CDRETIRO");
    k.information = tabela("INFORETI", "CDINFORETI");
    k.place = tabela("LOCRETIRO", "CDLOCRETIRO");
    k.services = tabela("CLTRETI", "CDCLTRETI");
    k.opportunities = tabela("OPORRETI", "CDOPORRETI");
    k.sermons = tabela("PREGRETI", "CDPREGRETI");
    k.testimonies = tabela("TESTRETI", "CDTESTRETI");
    k.income = tabela("LUCRORETIRO", "CDLUCRORETIRO");
    k.expense = tabela("DESPRETIRO", "CDDESPRETIRO");
    k.financeLink = QStringLiteral("CDRETIRO");

    k.defaultsTable = QStringLiteral("PARARETIROS");
    // The retreat keeps two extra columns in PARARETIROS; the vigil keeps only PHATFOTVID there.
    k.defaultsExtraColumns = nomes({"PHATFOTVID", "PHATEXPREL"});
    // The settings screen keeps the gifts and the infrastructure under other names in the same row.
    k.defaults = padroesDoEvento("BRINDES", "INFRA_ESTRA", true);

    k.noun = QStringLiteral("Retiro");
    // Copies noun as it is now; a later change to noun does not reach stateNoun.
    k.stateNoun = k.noun;
    k.firstTabName = QStringLiteral("Tab_Retiro");
    k.firstTabCaption = k.caption;
    k.gridName = QStringLiteral("RETIRO");
    k.navigatorName = QStringLiteral("Retiro");
    k.editPagesName = QStringLiteral("Pgc_EdicaoReti");
    // Called after the names above are assigned, so botoesDaFamilia receives k with the noun and
    // component names already in place.
    botoesDaFamilia(k);
    k.gridPopupName = QStringLiteral("PopGrd_Retiro");
    // The six texts follow the order the visit's description spells out by member name: no row to
    // change, no row to delete, the delete question, the record check, the delete error, and the
    // dialog caption.
    k.messages = {QStringLiteral("Não há Retiro selecionada para alteração !!!"),
                  QStringLiteral("Não há Retiro selecionado para apagar !!!"),
                  QStringLiteral("Deseja realmente apagar o Retiro selecionado ???"),
                  QStringLiteral("Não há Retiro cadastrado para esta operação !!!"), QStringLiteral("Erro ao Apagar Retiro:"),
                  QStringLiteral(" Atenção")};

    // Grid columns in display order; LOC_REALIZADO takes the same Loc_Realiz list as its editor
    // row below.
    k.columns = {coluna("Código", "CDRETIRO", ValueType::String, 90),
                 coluna("Retiro", "IDENTIFICACAO", ValueType::String, 240),
                 coluna("Tema do Retiro", "TEMA_RET", ValueType::String, 200),
                 colunaLista("Local Realizado", "LOC_REALIZADO", 120, L::Loc_Realiz),
                 coluna("Data de Início", "DATA_INI", ValueType::Date, 90),
                 coluna("Qtd. de Dias", "QTD_DIAS", ValueType::Integer, 90),
                 coluna("Qtd. de Horas", "TOTAL_HORA", ValueType::Integer, 90),
                 colunaSN("Batismo em Águas", "HBAT_AGUA", 120),
                 coluna("Qtd. de Participantes", "QTD_TOTAL", ValueType::Integer, 120)};

    // Page 0 edits the Event record; juntos takes the fixed retreat rows, then the shared blocks
    // in the order written, so OBSERVACAO comes last.
    EventEditorPage retiro{EventRecord::Event, QStringLiteral("Retiro"), QStringLiteral("VGR_RETIRO"), 130,
                           juntos({{EditorItem::category(QStringLiteral("Ctr_Retiro"), QStringLiteral("Retiro")),
                                    codigo("CDRETIRO"),
                                    linha("IDENTIFICACAO", "Retiro"),
                                    linha("TEMA_RET", "Tema do Retiro"),
                                    memo("OBJETIVO", "Objetivo do Retiro"),
                                    linha("RESPONSAVEL", "Responsável pelo Retiro"),
                                    linha("LOC_REALIZADO", "Local Realizado", EditorKind::ImageCombo, L::Loc_Realiz),
                                    memo("PROGRAMACAO", "Programação"),
                                    linha("DATA_INI", "Data de Início", EditorKind::Date),
                                    linha("DATA_FIM", "Data do Término", EditorKind::Date),
                                    inteiro("QTD_DIAS", "Quantidade de Dias"),
                                    inteiro("QTD_CULTOS", "Quantidade de Cultos"),
                                    linha("TOTAL_HORA", "Total de Horas"),
                                    inteiro("QTD_PREG", "Qtd. de Pregações"),
                                    inteiro("QTD_TESTE", "Qtd. de Testemunhos")},
                                   participacao(),
                                   seminario(),
                                   palestras(),
                                   batismos(),
                                   musicaEAnuncio(),
                                   {memo("OBSERVACAO", "Observações")}})};
    // informacoesComAtividades builds the whole Information page from one category name; the vigil
    // assembles its page from a category, an ATIVIDADES memo and informacoesComuns instead.
    EventEditorPage informa{EventRecord::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFORMA"), 220,
                            informacoesComAtividades("Ctr_InfoRetiro")};
    EventEditorPage local{EventRecord::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCAL"), 220, localComAlojamento()};
    k.editorPages = {retiro, informa, local};
    k.firstEditRow = QStringLiteral("Edr_IDENTIFICACAO");
    // 0 and 2 are the positions of retiro and local in editorPages above, so reordering that list
    // means updating both numbers.
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    k.servicesTab = AbaCultosPadrao();
    // Taking the address needs VinculoServico to return an lvalue reference; the tab keeps that
    // pointer, not a copy.
    k.servicesTab.link = &VinculoServico(ServiceLinkKind::Retreat);
    k.participants = participantes("Objetivo do Retiro", "Btn_OuvObjCamp", "Observação do Retiro", "Btn_OuvObsCamp");

    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_FchEdcLucro", "Btn_OuvMemParti",
                              "Btn_OuvOutPart", "Btn_Ouvmuscora", "Btn_OuvMusHin", "Btn_OuvObjCamp", "Btn_OuvObsCamp",
                              "Btn_OuvCulto", "Btn_Reproducao", "Btn_Ouvir", "Btn_OuvDesp", "Btn_OuvLucro", "Btn_OuvTest",
                              "Btn_OuvPreg", "Btn_OuvOportu"});
    k.keyFilter = KeyFilter::Variant::B;
    // Pointers to three globals, kept as addresses rather than copies of their values.
    k.idsClearedOnClose = {&IdCulto, &IdCampo, &SqlTexto};

    // Each field pairs by position with the caption in the next list; both hold eight entries, so
    // an addition goes into both.
    k.readAloudFields = nomes({"IDENTIFICACAO", "TEMA_RET", "RESPONSAVEL", "DATA_INI", "QTD_DIAS", "TOTAL_HORA",
                               "QTD_CULTOS", "OBSERVACAO"});
    k.readAloudCaptions = nomes({"Retiro", "Tema", "Responsável", "Data de Início", "Quantidade de Dias",
                                 "Quantidade de horas", "Quantidade de Cultos", "Observação"});

    MediaSection &midia = k.media;
    midia.photos = tabela("FOTOSRETI", "CDFTRETI");
    midia.videos = tabela("VIDEOSRETI", "CDVDRETI");
    midia.owner = QStringLiteral("CDRETIRO");
    midia.photoPrefix = QStringLiteral("FtReti");
    midia.videoPrefix = QStringLiteral("VdReti");
    midia.photoTab = 3;
    midia.videoTab = 4;
    midia.guardTable = QStringLiteral("PARARETIROS");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Retiros para exibir slide !!!");
    midia.slideCategory = QStringLiteral("Slide de Retiro");
    midia.slideKey = QStringLiteral("Retiros");
    midia.playerKey = QStringLiteral("Retiros");
    midia.photoTitleCancelled = MediaSection::TitleCancelled::Ask;
    midia.photoDeleteThirdLine = QStringLiteral("ao Retiro 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
    // Copies the photo's third line, so photoDeleteThirdLine must be set first; no video fourth
    // line is assigned here.
    midia.videoDeleteThirdLine = midia.photoDeleteThirdLine;
    // abas receives k after the whole media section is filled; these six tabs include Income,
    // which the visit leaves out.
    k.tabs = abas(k, {EventTab::Services, EventTab::Participants, EventTab::Photos, EventTab::Videos, EventTab::Income,
                      EventTab::Expense});
    k.exportTitle = QStringLiteral("Exportar Grade de Retiros");
    k.exportBaseName = QStringLiteral("GradeRetiro ");
    k.exportLinkCaption = QStringLiteral("Grade de Retiros");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");

    // financeLink already holds CDRETIRO here; moving its assignment below this call would pass
    // its earlier value.
    dinheiroDoEvento(k.money, true, "Retiro", k.financeLink);

    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmRRetiro");
    r.name = QStringLiteral("Rel_RetiSint");
    r.title = QStringLiteral("Relatório de Retiros Sintético");
    // Two Qt alignment flags combined into an int, passed to the one value drawn right-aligned.
    const int direita = Qt::AlignRight | Qt::AlignTop;
    // Each rotulo is a fixed label and each valor shows a field from the query below; the visit's
    // card reuses this layout with its own fields.
    r.master = cartao("CDRETIRO", {rotulo("Memo4", {37.4, 0.3, 14, 5}, "Retiro:"),
                                   valor("Memo5", {51.3, 0.8, 108, 5}, "IDENTIFICACAO"),
                                   rotulo("Memo6", {159.0, 0.5, 30, 5}, "Data de Início:"),
                                   valor("Memo7", {161.3, 6.4, 26, 5}, "DATA_INI", direita),
                                   rotulo("Memo8", {1.2, 7.2, 92, 5}, "Tema do Retiro:"),
                                   rotulo("Memo9", {93.8, 7.2, 63, 5}, "Local Realizado:"),
                                   valor("Memo10", {1.2, 13.6, 92, 5}, "TEMA_RET"),
                                   valor("Memo11", {93.8, 13.6, 94, 5}, "LOC_REALIZADO"),
                                   rotulo("Memo12", {1.2, 20.7, 28, 6}, "Responsável:"),
                                   valor("Memo13", {28.0, 21.2, 86, 5}, "RESPONSAVEL"),
                                   rotulo("Memo14", {114.6, 20.7, 27, 6}, "Qtd. de Dias:"),
                                   valor("Memo15", {141.0, 21.2, 9, 5}, "QTD_DIAS"),
                                   rotulo("Memo16", {150.3, 20.7, 30, 6}, "Qtd. de Cultos:"),
                                   valor("Memo17", {180.5, 21.2, 9, 5}, "QTD_CULTOS")});
    // Index 5 counts positions in the list cartao returns, so inserting or removing items ahead of
    // it changes which item gets the date flag.
    r.master[5].date = true;
    // Selects every field the card's valor items read, plus OBSERVACAO; rows come newest DATA_FIM
    // first even though that column is not selected.
    r.sql = QStringLiteral("SELECT CDRETIRO, IDENTIFICACAO, DATA_INI, "
                           "LOC_REALIZADO, RESPONSAVEL, QTD_DIAS, "
                           "QTD_CULTOS, TEMA_RET, OBSERVACAO "
                           "FROM RETIRO "
                           "ORDER BY DATA_FIM DESC");
    return k;
}

} // namespace

const EventKind &DescricaoRetiro()
{
    // A function-local static: built on the first call with initialization that C++ makes
    // thread-safe, and retried on the next call if montaRetiro throws; later calls return the same
    // object, which lives until the program ends.
    static const EventKind k = montaRetiro();
    return k;
}
