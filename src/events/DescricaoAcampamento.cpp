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
    k.defaults = padroesDoEvento("BRINDES", "INFRA_ESTRA", false);

    k.noun = QStringLiteral("Acampamento");
    k.firstTabName = QStringLiteral("Tab_Acampamento");
    k.gridName = QStringLiteral("ACAMP");
    k.navigatorName = QStringLiteral("Acampamento");
    k.editPagesName = QStringLiteral("Pgc_EdicaoAcamp");
    k.messages = {QStringLiteral("Não há Acampamento selecionado para alteração !!!"),
                  QStringLiteral("Não há Acampamento selecionado para apagar !!!"),
                  QStringLiteral("Deseja realmente apagar o Acampamento selecionado ???"),
                  QStringLiteral("Não há Acampamento cadastrado para esta operação !!!"),
                  QStringLiteral("Erro ao Apagar Acampamento:")};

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
    EventEditorPage acampamento{R::Event, QStringLiteral("Acampamento"), QStringLiteral("VGR_ACAMPAMENTO"), 130,
                                {EditorItem::category(QStringLiteral("Ctr_Acampamento"), QStringLiteral("Acampamento")),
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
                                 inteiro("QTD_TESTE", "Qtd. de Testemunhos"),
                                 inteiro("QTD_CRI", "Qtd. Crianças Participantes"),
                                 inteiro("QTD_JOVEM", "Qtd. Jovens Participantes"),
                                 inteiro("QTD_ADULTO", "Qtd. Adultos Participantes"),
                                 inteiro("QTD_MEMBRO", "Qtd. Membros Participantes"),
                                 nomeada(inteiro("QTD_TOTAL", "Qtd. Total Participantes"), "Edr_QTD_PARTIC"),
                                 memo("MEMBROS_PART", "Membros Participantes"),
                                 memo("OUTROS_PART", "Outros Participantes"),
                                 sn("SEMINARIO", "Houve Seminário"),
                                 memo("SEMINARISTA", "Seminaristas"),
                                 sn("PALESTRAS", "Houve Palestras"),
                                 memo("PALESTRANTES", "Palestrantes"),
                                 sn("PAT_ESPECIAL", "Participações Especiais"),
                                 memo("PARTICIPANTES", "Participantes"),
                                 sn("HBAT_AGUA", "Houve Batismo nas Aguas"),
                                 sn("HBAT_ESPRITO", "Houve Batismo no Espírito"),
                                 memo("MUS_COR", "Músicos, Bandas e Corais Partici."),
                                 memo("MUS_HINOS", "Músicas e Hinos Tocados."),
                                 sn("AGENDADO", "Foi Agendado"),
                                 sn("ANUNCIADO", "Foi Anunciado"),
                                 memo("LOC_ANUNCIO", "Locais Anunciados"),
                                 memo("OBSERVACAO", "Observações")}};
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFORMA"), 220,
                            {EditorItem::category(QStringLiteral("Ctr_InfoAcampamento"), QStringLiteral("Outras Informações")),
                             memo("ATIV_LAZER", "Atividades de Lazer"),
                             memo("OUTRAS_ATIV", "Outras Atividades")}};
    informa.items += informacoesComuns();
    EventEditorPage local{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCAL"), 220,
                          {EditorItem::category(QStringLiteral("Ctr_Local"), QStringLiteral("Informação do Local")),
                           linha("LUGAR", "Local", EditorKind::ImageCombo, L::Loc_Realiz),
                           linha("RESP_LOC", "Responsável do Local"),
                           linha("TEL_RES", "Telefone do Resp."),
                           linha("INFRA_ESTR", "Infra Estrutura", EditorKind::ImageCombo, L::Infra_Estr),
                           memo("OBS_INFRA", "Desc. Local / Infra."),
                           sn("POS_CHALE", "Possui Chale"),
                           inteiro("QTD_CHALE", "Quantidade de Chales"),
                           sn("LOC_BERC", "Possui Berçário"),
                           sn("LOC_LAVA", "Possui Lavatório")}};
    local.items += acessibilidade();
    local.items += enderecoDoLocal();
    local.items.append(memo("DESC_ALOJAMENTO", "Desc. Alojamentos"));
    local.items.append(nomeada(memo("OBS_GERAL", "Observações"), "Edr_OBS_GERAL_LOC"));
    k.editorPages = {acampamento, informa, local};
    k.firstEditRow = QStringLiteral("Edr_IDENTIACAMP");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    k.tabs = {{EventTab::Services, QStringLiteral("Tab_Cultos"), QStringLiteral("Cultos"), QStringLiteral("CLTACAMP")},
              {EventTab::Participants, QStringLiteral("Tbs_Partici"), QStringLiteral("Participantes"), {}},
              {EventTab::Photos, QStringLiteral("Tab_Fotos"), QStringLiteral("Fotos"), QStringLiteral("FOTOSACAMP")},
              {EventTab::Videos, QStringLiteral("Tab_Videos"), QStringLiteral("Videos"), QStringLiteral("VIDEOSACAMP")},
              {EventTab::Income, QStringLiteral("Tab_Lucros"), QStringLiteral("Lucro / Ofertas / Dizimos"), QStringLiteral("LUCROACAMP")},
              {EventTab::Expense, QStringLiteral("Tab_Despesas"), QStringLiteral("Despesa"), QStringLiteral("DESPACAMP")}};
    k.servicesTab = AbaCultosPadrao();
    k.servicesTab.link = &VinculoServico(ServiceLinkKind::Camp);
    k.servicesTab.services[1].name = QStringLiteral("Col_IDENTICULACAMP");
    k.participants = {{QStringLiteral("Membros Participantes"), QStringLiteral("DBM_PARTICI"), QStringLiteral("MEMBROS_PART"), QStringLiteral("Btn_OuvMemParti")},
                      {QStringLiteral("Outros Participantes"), QStringLiteral("DBM_OUTPARTI"), QStringLiteral("OUTROS_PART"), QStringLiteral("Btn_OuvOutPart")},
                      {QStringLiteral("Musicos, Bandas, Corais Participantes"), QStringLiteral("DBM_MUSCORA"), QStringLiteral("MUS_COR"), QStringLiteral("Btn_Ouvmuscora")},
                      {QStringLiteral("Musicas e Hinos Tocados"), QStringLiteral("DBM_MUSHINOS"), QStringLiteral("MUS_HINOS"), QStringLiteral("Btn_OuvMusHin")},
                      {QStringLiteral("Objetivo do Acampamento"), QStringLiteral("DBM_OBJETIVO"), QStringLiteral("OBJETIVO"), QStringLiteral("Btn_OuvObjCamp")},
                      {QStringLiteral("Observação do Acampamento"), QStringLiteral("DBM_OBS"), QStringLiteral("OBSERVACAO"), QStringLiteral("Btn_OuvObsCamp")}};

    k.keptInReadOnly = nomes({"Btn_Sair", "Btn_FechaEdicao", "Btn_FchEdcDespe", "Btn_FchEdcLucro", "Btn_OuvMemParti",
                              "Btn_OuvCulto", "Btn_OuvOutPart", "Btn_Ouvmuscora", "Btn_OuvMusHin", "Btn_OuvObjCamp",
                              "Btn_OuvObsCamp", "Btn_Reproducao", "Btn_Ouvir", "Btn_OuvDesp", "Btn_OuvLucro",
                              "Btn_OuvTest", "Btn_OuvPreg", "Btn_OuvOportu"});
    k.keyFilter = KeyFilter::Variant::B;
    k.idsClearedOnClose = {&IdCulto, &IdCampo, &SqlTexto};

    k.readAloudFields = nomes({"IDENTIFICACAO", "TEMA_ACAMP", "RESPONSAVEL", "DATA_INI", "QTD_DIAS", "TOTAL_HORA",
                               "QTD_CULTOS", "OBSERVACAO"});
    k.readAloudCaptions = nomes({"Acampamento", "Tema", "Responsável", "Data de Início", "Quantidade de Dias",
                                 "Quantidade de horas", "Quantidade de Cultos", "Observação"});
    MediaSection &midia = k.media;
    midia.photos = tabela("FOTOSACAMP", "CDFTACAMP");
    midia.videos = tabela("VIDEOSACAMP", "CDVDACAMP");
    midia.owner = QStringLiteral("CDACAMP");
    midia.photoPrefix = QStringLiteral("FtAcamp");
    midia.videoPrefix = QStringLiteral("VdAcamp");
    midia.photoTab = 3;
    midia.videoTab = 4;
    midia.guardTable = QStringLiteral("PARAACAMP");
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Acampamentos para exibir slide !!!");
    midia.slideCategory = QStringLiteral("Slide de Acampamento");
    midia.slideKey = QStringLiteral("Acampamentos");
    midia.playerKey = QStringLiteral("Acampamentos");
    midia.photoDeleteThirdLine = QStringLiteral("ao Culto 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    midia.videoDeleteThirdLine = QStringLiteral("ao Culto 1, ou ao encontro de casal 5, etc... Ele também irá apagar");
    k.exportTitle = QStringLiteral("Exportar Grade de Acampamentos");
    k.exportBaseName = QStringLiteral("GradeAcampamento ");
    k.exportLinkCaption = QStringLiteral("Grade de Acampamentos");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");

    // The retreat's money tabs; the camp's entrance takings are VL_INSC_INGR (in the total), their note
    // DESC_VLINSCINGR, and its other values VL_OUTROS stay out of the total.
    dinheiroDoEvento(k.money, true, "Acampamento", k.financeLink);
    renomeiaReceita(k.money, QStringLiteral("VL_ENTRADA"), QStringLiteral("VL_INSC_INGR"));
    renomeiaReceita(k.money, QStringLiteral("DESC_VL_OUTROS"), QStringLiteral("DESC_VLINSCINGR"));
    for (EditorItem &i : k.money.incomePage.items)
        if (i.row.field == QLatin1String("DESC_VLINSCINGR"))
            i.row.name = QStringLiteral("Edr_DESC_VLINSCINGR");

    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmRAcampamento");
    r.name = QStringLiteral("Rel_AcampSint");
    r.title = QStringLiteral("Relatório de Acampamento Sintético");
    r.masterHeight = 51;
    r.lineTop = 41.7;
    const int direita = Qt::AlignRight | Qt::AlignTop, centro = Qt::AlignHCenter | Qt::AlignTop;
    r.master = {rotulo("Memo2", {1.2, 0.3, 16, 5}, "Código:"),
                valor("Memo3", {17.1, 1.1, 21, 5}, "CDACAMP"),
                rotulo("Memo4", {35.6, 0.3, 30, 5}, "Acampamento:"),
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
                valor("Memo17", {180.3, 21.2, 9, 5}, "QTD_CULTOS"),
                rotulo("Memo18", {1.2, 27.7, 187, 5}, "Observação:", centro),
                valor("Memo19", {1.2, 34.4, 187, 5}, "OBSERVACAO")};
    r.master[5].date = true;
    r.master.last().grows = true;
    // Latest end first; the code keeps camps ending on the same day in one order from print to print.
    r.sql = QStringLiteral("SELECT CDACAMP, IDENTIFICACAO, DATA_INI, "
                           "TEMA_ACAMP, LOC_REALIZADO, RESPONSAVEL, "
                           "QTD_DIAS, QTD_CULTOS, OBSERVACAO "
                           "FROM ACAMP "
                           "ORDER BY DATA_FIM DESC, CDACAMP");
    return k;
}

} // namespace

const EventKind &DescricaoAcampamento()
{
    static const EventKind k = montaAcampamento();
    return k;
}
