#include "events/DescricaoRetiro.h"
#include "events/DescricaoBlocos.h"
#include "core/Funcoes.h"
#include "events/ListasEvento.h"
#include "events/VinculoServico.h"

namespace {
namespace L = ListasEvento;

EditorItem linha(const char *field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorItem(EditorRow(QString::fromUtf8(caption), QString::fromLatin1(field), kind, std::move(list)));
}
EditorItem memo(const char *field, const char *caption)
{
    EditorItem i = linha(field, caption, EditorKind::Memo);
    i.row.hintFromValue = true; // pointing at the row shows the whole text
    return i;
}
EditorItem sn(const char *field, const char *caption) { return linha(field, caption, EditorKind::ImageCombo, L::LogicoSN); }
EditorItem inteiro(const char *field, const char *caption) { return linha(field, caption, EditorKind::Integer); }

EventDefault texto(EventRecord r, const char *column, const char *from = nullptr)
{
    return {r, QString::fromLatin1(column), from ? QString::fromLatin1(from) : QString(), false};
}

EventReportItem rotulo(const char *name, QRectF rect, const char *text, int align = Qt::AlignLeft | Qt::AlignTop)
{
    return {QString::fromLatin1(name), rect, QString::fromUtf8(text), false, align, false, false};
}
EventReportItem valor(const char *name, QRectF rect, const char *field, int align = Qt::AlignLeft | Qt::AlignTop)
{
    return {QString::fromLatin1(name), rect, QString::fromLatin1(field), true, align, false, false};
}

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
    k.reportAccessCode = QStringLiteral("304");
    k.navigationId = &IdRetiro;

    k.event = {QStringLiteral("RETIRO"), QStringLiteral("CDRETIRO")};
    k.information = {QStringLiteral("INFORETI"), QStringLiteral("CDINFORETI")};
    k.place = {QStringLiteral("LOCRETIRO"), QStringLiteral("CDLOCRETIRO")};
    k.services = {QStringLiteral("CLTRETI"), QStringLiteral("CDCLTRETI")};
    k.opportunities = {QStringLiteral("OPORRETI"), QStringLiteral("CDOPORRETI")};
    k.sermons = {QStringLiteral("PREGRETI"), QStringLiteral("CDPREGRETI")};
    k.testimonies = {QStringLiteral("TESTRETI"), QStringLiteral("CDTESTRETI")};
    k.income = {QStringLiteral("LUCRORETIRO"), QStringLiteral("CDLUCRORETIRO")};
    k.expense = {QStringLiteral("DESPRETIRO"), QStringLiteral("CDDESPRETIRO")};
    k.financeLink = QStringLiteral("CDRETIRO");

    k.defaultsTable = QStringLiteral("PARARETIROS");
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID"), QStringLiteral("PHATEXPREL")};
    using R = EventRecord;
    for (const char *c : {"LOC_REALIZADO", "AGENDADO", "ANUNCIADO", "HBAT_AGUA", "HBAT_ESPRITO"})
        k.defaults.append(texto(R::Event, c));
    k.defaults.append({R::Event, QStringLiteral("QTD_DIAS"), {}, true});
    k.defaults.append({R::Event, QStringLiteral("QTD_CULTOS"), {}, true});
    for (const char *c : {"BENIFICIENTE", "COMEMORATIVO", "DECORADO"})
        k.defaults.append(texto(R::Information, c));
    // The settings screen keeps these two under other names in the same row.
    k.defaults.append(texto(R::Information, "BRIN_PREM", "BRINDES"));
    for (const char *c : {"COMES_BEBES", "USO_VIDREC", "RECEPTIVO", "PORTARIA", "SEGURANCA", "UNIFORME", "EQP_TEC",
                          "TRADUTOR", "PART_IMPR"})
        k.defaults.append(texto(R::Information, c));
    k.defaults.append(texto(R::Place, "INFRA_ESTR", "INFRA_ESTRA"));
    for (const char *c : {"LOC_ACESSI", "RAMP_DEFIC", "RAMP_CADEI", "SANI_ADPTO", "ESTADO"})
        k.defaults.append(texto(R::Place, c));

    k.noun = QStringLiteral("Retiro");
    k.firstTabName = QStringLiteral("Tab_Retiro");
    k.gridName = QStringLiteral("RETIRO");
    k.navigatorName = QStringLiteral("Retiro");
    k.editPagesName = QStringLiteral("Pgc_EdicaoReti");
    k.messages = {QStringLiteral("Não há Retiro selecionada para alteração !!!"),
                  QStringLiteral("Não há Retiro selecionado para apagar !!!"),
                  QStringLiteral("Deseja realmente apagar o Retiro selecionado ???"),
                  QStringLiteral("Não há Retiro cadastrado para esta operação !!!"), QStringLiteral("Erro ao Apagar Retiro:"), {}};

    k.columns = {ListColumn(QStringLiteral("Código"), QStringLiteral("CDRETIRO"), ValueType::String, 90),
                 ListColumn(QStringLiteral("Retiro"), QStringLiteral("IDENTIFICACAO"), ValueType::String, 240),
                 ListColumn(QStringLiteral("Tema do Retiro"), QStringLiteral("TEMA_RET"), ValueType::String, 200),
                 ListColumn(QStringLiteral("Local Realizado"), QStringLiteral("LOC_REALIZADO"), ValueType::String, 120,
                            ColumnEditor::ImageCombo, L::Loc_Realiz),
                 ListColumn(QStringLiteral("Data de Início"), QStringLiteral("DATA_INI"), ValueType::Date, 90),
                 ListColumn(QStringLiteral("Qtd. de Dias"), QStringLiteral("QTD_DIAS"), ValueType::Integer, 90),
                 ListColumn(QStringLiteral("Qtd. de Horas"), QStringLiteral("TOTAL_HORA"), ValueType::Integer, 90),
                 ListColumn(QStringLiteral("Batismo em Águas"), QStringLiteral("HBAT_AGUA"), ValueType::String, 120,
                            ColumnEditor::ImageCombo, L::LogicoSN),
                 ListColumn(QStringLiteral("Qtd. de Participantes"), QStringLiteral("QTD_TOTAL"), ValueType::Integer, 120)};

    EditorItem codigo = linha("CDRETIRO", "Código");
    codigo.row.readOnly = true;
    EditorItem participantes = inteiro("QTD_TOTAL", "Qtd. Total Participantes");
    participantes.row.name = QStringLiteral("Edr_QTD_PARTIC");
    EventEditorPage retiro{R::Event, QStringLiteral("Retiro"), QStringLiteral("VGR_RETIRO"), 130,
                           {EditorItem::category(QStringLiteral("Ctr_Retiro"), QStringLiteral("Retiro")),
                            codigo,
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
                            inteiro("QTD_TESTE", "Qtd. de Testemunhos"),
                            inteiro("QTD_CRI", "Qtd. Crianças Participantes"),
                            inteiro("QTD_JOVEM", "Qtd. Jovens Participantes"),
                            inteiro("QTD_ADULTO", "Qtd. Adultos Participantes"),
                            inteiro("QTD_MEMBRO", "Qtd. Membros Participantes"),
                            participantes,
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
                            {EditorItem::category(QStringLiteral("Ctr_InfoRetiro"), QStringLiteral("Outras Informações")),
                             memo("ATIV_LAZER", "Atividades de Lazer"),
                             memo("OUTRAS_ATIV", "Outras Atividades"),
                             sn("BENIFICIENTE", "Foi Beneficente"),
                             sn("COMEMORATIVO", "Foi Comemorativo"),
                             sn("DECORADO", "Ambiente Decorado"),
                             memo("OBS_DEC", "Obs. Decoração"),
                             sn("BRIN_PREM", "Houve Brindes e Prêmios"),
                             memo("OBS_BRIPRE", "Obs. Brindes e Prêmios"),
                             sn("COMES_BEBES", "Houve Comes e Bebes"),
                             memo("OBS_COMBEB", "Obs. Comes e Bebes"),
                             sn("USO_VIDREC", "Uso de Vídeos e Recursos"),
                             memo("OBS_VIDREC", "Obs. Vídeos e Recursos"),
                             sn("RECEPTIVO", "Teve Recepção"),
                             sn("PORTARIA", "Serviço de Portaria"),
                             sn("SEGURANCA", "Serviço de Segurança"),
                             sn("UNIFORME", "Trabalho Uniformizado"),
                             sn("EQP_TEC", "Equipes Técnicas"),
                             sn("TRADUTOR", "Serviço de Tradutor"),
                             sn("PART_IMPR", "Participação da Imprensa")}};
    EditorItem obsLocal = memo("OBS_GERAL", "Observações");
    obsLocal.row.name = QStringLiteral("Edr_OBS_GERAL_LOC");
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
                           sn("LOC_LAVA", "Possui Lavatório"),
                           sn("LOC_ACESSI", "Acessibilidade"),
                           sn("RAMP_DEFIC", "Rampa P. Deficiente"),
                           sn("RAMP_CADEI", "Rampa P. Cadeirante"),
                           sn("SANI_ADPTO", "Sanitários Adaptado"),
                           linha("ENDERECO", "Endereço"),
                           linha("NUMERO", "Número"),
                           linha("BAIRRO", "Bairro"),
                           linha("CIDADE", "Cidade"),
                           linha("ESTADO", "UF", EditorKind::Combo, L::Estados),
                           linha("CEP", "Cep"),
                           linha("COMPLEMENTO", "Complemento"),
                           linha("CONTLUGAR", "Contato do Local"),
                           linha("TELEFONE", "Telefone"),
                           memo("DESC_ALOJAMENTO", "Desc. Alojamentos"),
                           obsLocal}};
    k.editorPages = {retiro, informa, local};
    k.firstEditRow = QStringLiteral("Edr_IDENTIFICACAO");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    k.tabs = {{EventTab::Services, QStringLiteral("Tab_Cultos"), QStringLiteral("Cultos"), QStringLiteral("CLTRETI")},
              {EventTab::Participants, QStringLiteral("Tbs_Partici"), QStringLiteral("Participantes"), {}},
              {EventTab::Photos, QStringLiteral("Tab_Fotos"), QStringLiteral("Fotos"), QStringLiteral("FOTOSRETI")},
              {EventTab::Videos, QStringLiteral("Tab_Videos"), QStringLiteral("Videos"), QStringLiteral("VIDEOSRETI")},
              {EventTab::Income, QStringLiteral("Tab_Lucros"), QStringLiteral("Lucro / Ofertas / Dizimos"), QStringLiteral("LUCRORETIRO")},
              {EventTab::Expense, QStringLiteral("Tab_Despesas"), QStringLiteral("Despesa"), QStringLiteral("DESPRETIRO")}};
    k.servicesTab = AbaCultosPadrao();
    k.servicesTab.link = &VinculoServico(ServiceLinkKind::Retreat);
    k.participants = {{QStringLiteral("Membros Participantes"), QStringLiteral("DBM_PARTICI"), QStringLiteral("MEMBROS_PART"), QStringLiteral("Btn_OuvMemParti")},
                      {QStringLiteral("Outros Participantes"), QStringLiteral("DBM_OUTPARTI"), QStringLiteral("OUTROS_PART"), QStringLiteral("Btn_OuvOutPart")},
                      {QStringLiteral("Musicos, Bandas, Corais Participantes"), QStringLiteral("DBM_MUSCORA"), QStringLiteral("MUS_COR"), QStringLiteral("Btn_Ouvmuscora")},
                      {QStringLiteral("Musicas e Hinos Tocados"), QStringLiteral("DBM_MUSHINOS"), QStringLiteral("MUS_HINOS"), QStringLiteral("Btn_OuvMusHin")},
                      {QStringLiteral("Objetivo do Retiro"), QStringLiteral("DBM_OBJETIVO"), QStringLiteral("OBJETIVO"), QStringLiteral("Btn_OuvObjCamp")},
                      {QStringLiteral("Observação do Retiro"), QStringLiteral("DBM_OBS"), QStringLiteral("OBSERVACAO"), QStringLiteral("Btn_OuvObsCamp")}};

    k.keptInReadOnly = {QStringLiteral("Btn_Sair"),       QStringLiteral("Btn_FechaEdicao"), QStringLiteral("Btn_FchEdcDespe"),
                        QStringLiteral("Btn_FchEdcLucro"), QStringLiteral("Btn_OuvMemParti"), QStringLiteral("Btn_OuvOutPart"),
                        QStringLiteral("Btn_Ouvmuscora"),  QStringLiteral("Btn_OuvMusHin"),   QStringLiteral("Btn_OuvObjCamp"),
                        QStringLiteral("Btn_OuvObsCamp"),  QStringLiteral("Btn_OuvCulto"),    QStringLiteral("Btn_Reproducao"),
                        QStringLiteral("Btn_Ouvir"),       QStringLiteral("Btn_OuvDesp"),     QStringLiteral("Btn_OuvLucro"),
                        QStringLiteral("Btn_OuvTest"),     QStringLiteral("Btn_OuvPreg"),     QStringLiteral("Btn_OuvOportu")};
    k.keyFilter = KeyFilter::Variant::B;
    k.idsClearedOnClose = {&IdCulto, &IdCampo, &SqlTexto};

    k.readAloudFields = {QStringLiteral("IDENTIFICACAO"), QStringLiteral("TEMA_RET"), QStringLiteral("RESPONSAVEL"),
                         QStringLiteral("DATA_INI"), QStringLiteral("QTD_DIAS"), QStringLiteral("TOTAL_HORA"),
                         QStringLiteral("QTD_CULTOS"), QStringLiteral("OBSERVACAO")};
    k.readAloudCaptions = {QStringLiteral("Retiro"), QStringLiteral("Tema"), QStringLiteral("Responsável"),
                           QStringLiteral("Data de Início"), QStringLiteral("Quantidade de Dias"),
                           QStringLiteral("Quantidade de horas"), QStringLiteral("Quantidade de Cultos"),
                           QStringLiteral("Observação")};

    MediaSection &midia = k.media;
    midia.photos = {QStringLiteral("FOTOSRETI"), QStringLiteral("CDFTRETI")};
    midia.videos = {QStringLiteral("VIDEOSRETI"), QStringLiteral("CDVDRETI")};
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
    k.exportTitle = QStringLiteral("Exportar Grade de Retiros");
    k.exportBaseName = QStringLiteral("GradeRetiro ");
    k.exportLinkCaption = QStringLiteral("Grade de Retiros");
    k.exportPdfTitle = QStringLiteral("Relatório");
    k.exportPdfFileName = QStringLiteral("Relatório");

    MoneySection &m = k.money;
    m.incomeNames.suffix = QStringLiteral("Lucro");
    m.incomeNames.gridName = QStringLiteral("LUCRO");
    m.incomeNames.panel = QStringLiteral("Pnl_EdcLucro");
    m.incomeNames.status = QStringLiteral("LBL_STSLucro");
    m.incomeNames.pages = QStringLiteral("Pgc_EdcLucro");
    m.incomeNounOpen = QStringLiteral("Lucro");
    m.standardIncome(true);
    m.registers = MoneySection::standardRegisters(QStringLiteral("a Retiro: "));
    m.standardExpenseNames();
    m.standardExpense();
    m.title = MoneySection::standardTitle(k.financeLink);

    EventReport &r = k.report;
    r.module = QStringLiteral("TDtmRRetiro");
    r.name = QStringLiteral("Rel_RetiSint");
    r.title = QStringLiteral("Relatório de Retiros Sintético");
    r.masterHeight = 51;
    r.lineTop = 41.7;
    const int direita = Qt::AlignRight | Qt::AlignTop, centro = Qt::AlignHCenter | Qt::AlignTop;
    r.master = {rotulo("Memo2", {1.2, 0.3, 16, 5}, "Código:"),
                valor("Memo3", {17.1, 1.1, 21, 5}, "CDRETIRO"),
                rotulo("Memo4", {37.4, 0.3, 14, 5}, "Retiro:"),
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
                valor("Memo17", {180.5, 21.2, 9, 5}, "QTD_CULTOS"),
                rotulo("Memo18", {1.2, 27.7, 187, 5}, "Observação:", centro),
                valor("Memo19", {1.2, 34.4, 187, 5}, "OBSERVACAO")};
    r.master[5].date = true;
    r.master.last().grows = true;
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
    static const EventKind k = montaRetiro();
    return k;
}
