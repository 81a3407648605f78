#include "events/DescricaoEncontro.h"
#include "events/DescricaoBlocos.h"
#include "core/Funcoes.h"
#include "events/ListasEvento.h"
#include "events/VinculoServico.h"

#include <QHash>

namespace {
namespace L = ListasEvento;

EditorItem linha(const QString &field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorItem(EditorRow(QString::fromUtf8(caption), field, kind, std::move(list)));
}
EditorItem linha(const char *field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return linha(QString::fromLatin1(field), caption, kind, std::move(list));
}
EditorItem memo(const char *field, const char *caption)
{
    EditorItem i = linha(field, caption, EditorKind::Memo);
    i.row.hintFromValue = true; // pointing at the row shows the whole text
    return i;
}
EditorItem sn(const char *field, const char *caption) { return linha(field, caption, EditorKind::ImageCombo, L::LogicoSN); }
EditorItem inteiro(const char *field, const char *caption) { return linha(field, caption, EditorKind::Integer); }

EventReportItem coluna(const char *name, double left, double width, const char *text, bool field, int align = Qt::AlignLeft | Qt::AlignTop)
{
    return {QString::fromLatin1(name), QRectF(left, 0, width, 5), QString::fromUtf8(text), field, align, false, false};
}

MoneyColumn de(const char *column, const char *from = "", MoneyType type = MoneyType::Text)
{
    return {QString::fromLatin1(column), MoneySource::Record, QString::fromLatin1(from), type, true, true};
}
MoneyColumn soNaInclusao(MoneyColumn c)
{
    c.onUpdate = false;
    return c;
}

// The encounters' income sync: each register's row named after the encounter, the tithe's and the
// offering's notes from their observations, the general notes into fund-raising on every save but into a
// donation only when its row is made; no reference phrase, and a tithe or an offering keeps its last move.
QList<IncomeRegister> registrosEncontro()
{
    struct R
    {
        const char *table, *key, *ident, *amount, *people, *peopleFrom, *notes, *notesFrom;
        bool lastMove;
        const char *general; // OBS_GERAL from this column of the income record
        bool generalOnUpdate;
    };
    static const R rs[] = {
        {"DIZIMO", "CDDIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "PES_DIZIMO", "PES_DIZIMO", nullptr, nullptr, false, "DESC_VLDIZIMO", true},
        {"OFERTA", "CDOFERTA", "IDENTOFERTA", "VL_OFERTA", "PES_OFERTA", "PES_OFERTA", nullptr, nullptr, false, "DESC_VLOFERTA", true},
        {"ARRECADACAO", "CDARRECADA", "IDENTARRECADA", "VL_ARRECADA", "PES_ARRECADA", "PES_ARRECA", "OBS_ARRECADA",
         "DESC_VLARRECADA", true, "OBS_GERAIS", true},
        {"DOACAO", "CDDOACAO", "IDENTDOACAO", "VL_DOACAO", "PES_DOACAO", "PES_DOACAO", "OBS_DOACAO", "DESC_VLDOACAO", true,
         "OBS_GERAIS", false},
    };
    QList<IncomeRegister> out;
    for (const R &r : rs) {
        IncomeRegister g;
        g.table = QString::fromLatin1(r.table);
        g.key = QString::fromLatin1(r.key);
        g.columns = {soNaInclusao(de("CDIGREJA")),
                     {QString::fromLatin1(r.ident), MoneySource::Event, QStringLiteral("ENCONTRO"), MoneyType::Text, true, true},
                     de("DT_ENTRADA", "", MoneyType::Date),
                     de("DT_DEPOSITO", "", MoneyType::Date),
                     de("DT_CAIXA", "", MoneyType::Date),
                     de(r.amount, "", MoneyType::Amount),
                     de(r.people, r.peopleFrom)};
        if (r.notes)
            g.columns << de(r.notes, r.notesFrom);
        g.columns << soNaInclusao({QStringLiteral("TP_PGTO"), MoneySource::Text, QStringLiteral("Dinheiro"), MoneyType::Text, true, true});
        if (r.lastMove)
            g.columns << MoneyColumn{QStringLiteral("DT_ULTMOV"), MoneySource::Today, {}, MoneyType::Date, true, true};
        MoneyColumn geral = de("OBS_GERAL", r.general);
        geral.onUpdate = r.generalOnUpdate;
        g.columns << geral << de("BANCO") << de("CONTA_COR");
        out.append(g);
    }
    return out;
}

// What tells the two kinds apart: their table stem, their names and texts.
struct Encontro
{
    const char *stem;        // CASAL, JOVEM
    const char *plural;      // "Casais", "Jovens"
    const char *singular;    // "Casal", "Jovem"
    const char *dataClass;   // TCasal, TJovem
    const char *screenStem;  // EncCasal, EncJovem
    const char *access;      // "206", "207"
    QString *navigationId;   // IdEnCasal, IdEncJovem
    const char *defaults;    // PARAMCASAIS, PARAMJOVENS
    const char *reportClass; // TDtmRCasal, TDtmRJovem
    ServiceLinkKind link;
};

EventKind monta(const Encontro &e)
{
    const QString stem = QString::fromLatin1(e.stem);
    const QString plural = QString::fromUtf8(e.plural), singular = QString::fromUtf8(e.singular);
    const QString enc = QStringLiteral("ENC") + stem, cdEnc = QStringLiteral("CDENC") + stem; // ENCCASAL, CDENCCASAL
    const auto tabela = [&stem](const char *prefix, const char *keyPrefix) {
        return EventTable{QLatin1String(prefix) + stem, QLatin1String(keyPrefix) + stem};
    };

    EventKind k;
    k.screenClass = QStringLiteral("TFrm_") + QLatin1String(e.screenStem);
    k.screenGlobal = QStringLiteral("Frm_") + QLatin1String(e.screenStem);
    k.caption = QStringLiteral("Encontro de ") + plural;
    k.screenModule = QStringLiteral("Unt_") + QLatin1String(e.screenStem);
    k.dataClass = QString::fromLatin1(e.dataClass);
    k.dataModule = QStringLiteral("Cls_") + QLatin1String(e.screenStem);
    k.accessCode = QString::fromLatin1(e.access);
    k.navigationId = e.navigationId;

    k.event = {enc, cdEnc};
    k.information = tabela("INFO", "CDINFO");
    k.place = tabela("LOC", "CDLOC");
    k.services = tabela("CLT", "CDCLT");
    k.opportunities = tabela("OPOR", "CDOPOR");
    k.sermons = tabela("PREG", "CDPREG");
    k.testimonies = tabela("TEST", "CDTEST");
    k.media.photos = tabela("FOTOS", "CDFT");
    k.media.videos = tabela("VIDEOS", "CDVD");
    k.income = tabela("LUCROENC", "CDLUCROENC");
    k.expense = tabela("DESPENC", "CDDESPENC");
    k.financeLink = cdEnc;

    // The user's defaults: no counts, and two columns under other names than the record's.
    k.defaultsTable = QString::fromLatin1(e.defaults);
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    using R = EventRecord;
    const auto texto = [&k](R r, const char *column, const char *from = nullptr) {
        k.defaults.append({r, QString::fromLatin1(column), from ? QString::fromLatin1(from) : QString(), false});
    };
    for (const char *c : {"AGENDADO", "ANUNCIADO", "LOC_REALIZADO", "SEMINARIO", "PALESTRAS", "PAT_ESPECIAL", "HBAT_AGUA",
                          "HBAT_ESPRITO"})
        texto(R::Event, c);
    for (const char *c : {"BENIFICIENTE", "COMEMORATIVO", "USO_VIDREC", "RECEPTIVO", "PORTARIA", "SEGURANCA", "UNIFORME",
                          "EQP_TEC", "TRADUTOR", "PART_IMPR", "DECORADO"})
        texto(R::Information, c);
    texto(R::Information, "BRIN_PREM", "BRINDES");
    texto(R::Information, "COMES_BEBES");
    for (const char *c : {"RAMP_DEFIC", "RAMP_CADEI", "SANI_ADPTO", "LOC_ACESSI"})
        texto(R::Place, c);
    texto(R::Place, "INFRA_ESTR", "INFRA_ESTRU");
    texto(R::Place, "ESTADO");
    k.todayOnInsert = QStringLiteral("DATA_INI");

    // The messages speak of the encounter; the status label names the kind.
    k.noun = QStringLiteral("Encontro de ") + singular;
    k.stateNoun = singular;
    k.firstTabName = QStringLiteral("Tab_Encontros");
    k.firstTabCaption = QStringLiteral("Encontros");
    k.gridName = QStringLiteral("ENCONTRO");
    k.navigatorName = singular;
    k.editPagesName = QStringLiteral("Pgc_Edicao") + singular;
    k.messages.noRowToChange = QStringLiteral("Não há Encontro selecionado para alteração !!!");
    k.messages.noRowToDelete = QStringLiteral("Não há Encontro selecionado para apagar !!!");
    k.messages.deleteQuestion = QStringLiteral("Deseja realmente apagar o Encontro de %1 selecionado ???\r"
                                               "Isso irá apgar o Encontro junto com todas as suas informações!")
                                    .arg(singular);
    k.messages.deleteCaption = QStringLiteral(" Atenção Apagar o Encontro de %1 selecionado").arg(singular);
    k.messages.recordCheck = QStringLiteral("Não há Encontro cadastrado para esta operação !!!");
    k.messages.deleteError = QStringLiteral("Erro ao Apagar Encontro:");

    const auto col = [](const char *caption, const QString &field, ValueType type, int width) {
        return ListColumn(QString::fromUtf8(caption), field, type, width);
    };
    k.columns = {col("Código", cdEnc, ValueType::String, 90),
                 col("Encontro", QStringLiteral("ENCONTRO"), ValueType::String, 230),
                 col("Tema do Encontro", QStringLiteral("TEMA_ENC"), ValueType::String, 200),
                 col("Data de Início", QStringLiteral("DATA_INI"), ValueType::Date, 100),
                 col("Data de Término", QStringLiteral("DATA_FIM"), ValueType::Date, 100),
                 col("Qtd. de Cultos", QStringLiteral("QTD_CULTOS"), ValueType::Integer, 100),
                 ListColumn(QStringLiteral("Foi Seminário"), QStringLiteral("SEMINARIO"), ValueType::String, 120,
                            ColumnEditor::ImageCombo, L::LogicoSN),
                 ListColumn(QStringLiteral("Houve Batis. Águas"), QStringLiteral("HBAT_AGUA"), ValueType::String, 120,
                            ColumnEditor::ImageCombo, L::LogicoSN),
                 col("Qtd. Participantes", QStringLiteral("QTD_PARTIC"), ValueType::Integer, 100)};

    EditorItem codigo = linha(cdEnc, "Código");
    codigo.row.readOnly = true;
    EditorItem membros = inteiro("QTD_MEMBRO", "Quantidade Membros");
    membros.row.name = QStringLiteral("Edr_QTD_MEMBROS");
    EventEditorPage encontro{R::Event, QStringLiteral("Encontro"), QStringLiteral("VGR_ENCONTRO"), 120,
                             {EditorItem::category(QStringLiteral("Ctr_Encontro"), QStringLiteral("Encontro")),
                              codigo,
                              linha("ENCONTRO", "Encontro"),
                              linha("TEMA_ENC", "Tema do Encontro"),
                              linha("RESPONSAVEL", "Responsável"),
                              memo("OBJETIVO", "Objetivo"),
                              linha("LOC_REALIZADO", "Local Realizado", EditorKind::ImageCombo, L::Loc_Realiz),
                              linha("DATA_INI", "Data de Início", EditorKind::Date),
                              linha("DATA_FIM", "Data de Término", EditorKind::Date),
                              inteiro("QTD_DIAS", "Quantidade de Dias"),
                              inteiro("QTD_CULTOS", "Quantidade de Cultos"),
                              inteiro("QTD_PREG", "Quantidade Pregações"),
                              inteiro("QTD_TESTE", "Quantidade Testemunhos"),
                              inteiro("TOTAL_HORA", "Quantidade de Horas"),
                              membros,
                              inteiro("QTD_PARTIC", "Quantidade Participantes"),
                              memo("MEMBROS_PART", "Membros Participantes"),
                              memo("OUTROS_PART", "Outros Participantes"),
                              sn("SEMINARIO", "Houve Seminário"),
                              memo("SEMINARISTA", "Seminaristas"),
                              sn("PALESTRAS", "Houve Palestras"),
                              memo("PALESTRANTES", "Palestrantes"),
                              sn("PAT_ESPECIAL", "Participações Especiais"),
                              memo("PARTICIPANTES", "Participantes"),
                              sn("HBAT_AGUA", "Houve Batismo Água"),
                              sn("HBAT_ESPRITO", "Houve Batismo Espírito"),
                              memo("MUS_COR", "Músicos e Corais Participantes"),
                              memo("MUS_HINOS", "Músicas e Hinos Tocados"),
                              sn("AGENDADO", "Foi Agendado"),
                              sn("ANUNCIADO", "Foi Anunciado"),
                              memo("LOC_ANUNCIO", "Locais Anunciados"),
                              memo("OBSERVACAO", "Observações")}};
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFOENCONTRO"), 220,
                            {EditorItem::category(QStringLiteral("Ctr_Informacao"), QStringLiteral("Outras Informações")),
                             sn("BENIFICIENTE", "Foi Beneficente"),
                             sn("COMEMORATIVO", "Foi Comemorativo"),
                             sn("DECORADO", "Ambiente Decorado"),
                             memo("OBS_DEC", "Observação da Decoração"),
                             sn("BRIN_PREM", "Brindes e Prêmios"),
                             memo("OBS_BRIPRE", "Obs. Brindes e Prêmios"),
                             sn("COMES_BEBES", "Comes e Bebes"),
                             memo("OBS_COMBEB", "Obs. Comes e Bebes"),
                             sn("USO_VIDREC", "Vídeos e Recursos"),
                             memo("OBS_VIDREC", "Obs. Vídeos e Recursos"),
                             sn("RECEPTIVO", "Teve Recepção"),
                             sn("PORTARIA", "Serviço de Portaria"),
                             sn("SEGURANCA", "Serviço de Segurança"),
                             sn("UNIFORME", "Trabalho Uniformizado"),
                             sn("EQP_TEC", "Equipes Técnicas"),
                             sn("TRADUTOR", "Serviço de Tradutor"),
                             sn("PART_IMPR", "Participação da Imprensa")}};
    EventEditorPage local{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCENCONTRO"), 220,
                          {EditorItem::category(QStringLiteral("Ctr_Local"), QStringLiteral("Informação do Local")),
                           linha("LUGAR", "Local", EditorKind::ImageCombo, L::Loc_Realiz),
                           linha("RESP_LOC", "Responsável do Local"),
                           linha("TEL_RES", "Telefone do Resp."),
                           linha("INFRA_ESTR", "Infra Estrutura", EditorKind::ImageCombo, L::Infra_Estr),
                           memo("OBS_INFRA", "Desc. Local / Infra."),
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
                           linha("TELEFONE", "Telefone")}};
    k.editorPages = {encontro, informa, local};
    k.firstEditRow = QStringLiteral("Edr_ENCONTRO");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    k.tabs = {{EventTab::Services, QStringLiteral("Tab_Cultos"), QStringLiteral("Cultos"), k.services.table},
              {EventTab::Participants, QStringLiteral("Tbs_Partici"), QStringLiteral("Participantes"), {}},
              {EventTab::Photos, QStringLiteral("Tab_Fotos"), QStringLiteral("Fotos"), k.media.photos.table},
              {EventTab::Videos, QStringLiteral("Tab_Videos"), QStringLiteral("Videos"), k.media.videos.table},
              {EventTab::Income, QStringLiteral("Tab_Lucros"), QStringLiteral("Lucro / Ofertas / Dizimos"), k.income.table},
              {EventTab::Expense, QStringLiteral("Tab_Despesas"), QStringLiteral("Despesa"), k.expense.table}};
    k.participants = {{QStringLiteral("Membros Participantes"), QStringLiteral("DBM_PARTICI"), QStringLiteral("MEMBROS_PART"), QStringLiteral("Btn_OuvMemParti")},
                      {QStringLiteral("Outros Participantes"), QStringLiteral("DBM_OUTPARTI"), QStringLiteral("OUTROS_PART"), QStringLiteral("Btn_OuvOutPart")},
                      {QStringLiteral("Musicos, Bandas, Corais Participantes"), QStringLiteral("DBM_MUSCORA"), QStringLiteral("MUS_COR"), QStringLiteral("Btn_Ouvmuscora")},
                      {QStringLiteral("Musicas e Hinos Tocados"), QStringLiteral("DBM_MUSHINOS"), QStringLiteral("MUS_HINOS"), QStringLiteral("Btn_OuvMusHin")},
                      {QStringLiteral("Objetivo do Encontro"), QStringLiteral("DBM_OBJETIVO"), QStringLiteral("OBJETIVO"), QStringLiteral("Btn_OuvObjEnc")},
                      {QStringLiteral("Observação do Encontro"), QStringLiteral("DBM_OBS"), QStringLiteral("OBSERVACAO"), QStringLiteral("Btn_OuvObsEnc")}};

    // Read-only mode keeps the reading, closing and information buttons, 22 in all.
    k.keptInReadOnly = {QStringLiteral("Btn_Sair"),        QStringLiteral("Btn_FechaEdicao"), QStringLiteral("Btn_Ouvir"),
                        QStringLiteral("Btn_FchEdcDespe"), QStringLiteral("Btn_OuvDesp"),     QStringLiteral("Btn_FchEdcOfeDiz"),
                        QStringLiteral("Btn_OuvOfeDiz"),    QStringLiteral("Btn_Reproducao"),  QStringLiteral("Btn_OuvMemParti"),
                        QStringLiteral("Btn_OuvOutPart"),  QStringLiteral("Btn_Ouvmuscora"),  QStringLiteral("Btn_OuvMusHin"),
                        QStringLiteral("Btn_OuvObjEnc"),   QStringLiteral("Btn_OuvObsEnc"),   QStringLiteral("Btn_OuvCulto"),
                        QStringLiteral("Btn_InfCult"),     QStringLiteral("Btn_OuvPreg"),     QStringLiteral("Btn_InfPreg"),
                        QStringLiteral("Btn_OuvOportu"),   QStringLiteral("Btn_InfOpor"),     QStringLiteral("Btn_OuvTest"),
                        QStringLiteral("Btn_InfTest")};
    k.keyFilter = KeyFilter::Variant::A; // Tab is swallowed too
    // Closing leaves the service's id alone: a service screen that opened this one still needs it.
    k.idsClearedOnClose = {&IdCampanha, &IdEvangelismo, &IdEncJovem, &IdEnCasal, &IdRetiro, &IdAcampa, &IdEvento, &IdCampo,
                           &SqlTexto};

    k.readAloudFields = {QStringLiteral("ENCONTRO"), QStringLiteral("DATA_INI"), QStringLiteral("ANUNCIADO"),
                         QStringLiteral("QTD_DIAS"), QStringLiteral("QTD_PARTIC")};
    k.readAloudCaptions = {QStringLiteral("Encontro"), QStringLiteral("Início"), QStringLiteral("Foi anunciado"),
                           QStringLiteral("Quantidade de dias"), QStringLiteral("Quantidade de Pessoas")};
    MediaSection &midia = k.media;
    midia.owner = cdEnc;
    midia.photoPrefix = QStringLiteral("Ft") + singular;
    midia.videoPrefix = QStringLiteral("Vd") + singular;
    midia.guardTable = k.defaultsTable;
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Encontros para exibir slide !!!");
    midia.slideCategory = QStringLiteral("Slide de Encontro");
    midia.slideKey = plural;
    midia.playerKey = plural;
    // An encounter's photo keeps its row when the title dialog is cancelled; only videos ask.
    midia.photoTitleCancelled = MediaSection::TitleCancelled::PostUntitled;
    k.exportTitle = QStringLiteral("Exportar Grade de Encontros");
    k.exportBaseName = QStringLiteral("GradeEncontro") + plural + ' ';
    k.exportLinkCaption = QStringLiteral("Grade de ") + plural;
    k.exportPdfTitle = k.exportLinkCaption;
    k.exportPdfFileName = QStringLiteral("Grade") + plural;

    k.servicesTab = AbaCultosPadrao();
    k.servicesTab.services[1].name = QStringLiteral("Col_IDENTICUL") + stem;
    k.servicesTab.programme.clear(); // no programme window
    k.servicesTab.copyMenu = false;   // the copy menu serves the encounter, income and expense grids only
    k.servicesTab.link = &VinculoServico(e.link);

    MoneySection &m = k.money;
    m.incomeNames.suffix = QStringLiteral("OfeDiz");
    m.incomeNames.gridName = QStringLiteral("LUCRO");
    m.incomeNames.panel = QStringLiteral("Pnl_EdcOferDiz");
    m.incomeNames.status = QStringLiteral("LBL_STSOfeDiz");
    m.incomeNames.pages = QStringLiteral("Pgc_EdcOferDiz");
    m.incomeNounOpen = QStringLiteral("Lucro / Oferta / Dizimo");
    m.incomeNounState = QStringLiteral("Lucro / Oferta / Dízimo");
    m.standardIncome(false); // VL_ENTRADA is "Outros Valores" and counts; VL_PREVENT never does
    for (EditorItem &i : m.incomePage.items) {
        static const QHash<QString, QString> legendas{{QStringLiteral("DESC_VLDIZIMO"), QStringLiteral("Observação dos Dizímos")},
                                                      {QStringLiteral("DESC_VLOFERTA"), QStringLiteral("Observação das Ofertas")},
                                                      {QStringLiteral("DESC_VLDOACAO"), QStringLiteral("Observação das Doações")},
                                                      {QStringLiteral("DESC_VLARRECADA"), QStringLiteral("Observação das Arrecadações")}};
        if (!i.isCategory && legendas.contains(i.row.field))
            i.row.caption = legendas.value(i.row.field);
    }
    m.registers = registrosEncontro();
    m.standardExpenseNames();
    m.standardExpense();
    for (MoneyEditorPage &p : m.expensePages)
        for (EditorItem &i : p.items)
            if (i.row.name == QLatin1String("Edr_OBS_GERAL_DESP"))
                i.row.name = QStringLiteral("Edr_OBS_GERAL");
    m.title = MoneySection::standardTitle(k.financeLink);
    m.titleExistsNamesCode = true;

    EventReport &r = k.report;
    r.module = QString::fromLatin1(e.reportClass);
    r.name = QStringLiteral("Rel_%1Sint").arg(singular);
    r.title = QStringLiteral("Relatório de Encontro de %1 Sintético").arg(plural);
    r.layout = EventReportLayout::Table;
    r.masterHeight = 6;
    r.headerHeight = 7;
    const int direita = Qt::AlignRight | Qt::AlignTop;
    r.header = {coluna("Memo4", 0.4, 77, "Encontro", false), coluna("Memo5", 77.4, 46, "Tema", false),
                coluna("Memo8", 123.3, 22, "Inicio", false, direita), coluna("Memo7", 145.3, 22, "Fim", false, direita),
                coluna("Memo6", 166.8, 22, "Tot. Cultos", false, direita)};
    r.master = {coluna("Db_MasterENCONTRO", 0.4, 77, "ENCONTRO", true), coluna("Db_MasterTEMA_ENC", 77.4, 46, "TEMA_ENC", true),
                coluna("Db_MasterDATA_INI", 123.3, 22, "DATA_INI", true, direita),
                coluna("Db_MasterDATA_FIM", 145.3, 22, "DATA_FIM", true, direita),
                coluna("Db_MasterQTD_CULTOS", 166.8, 22, "QTD_CULTOS", true, direita)};
    r.master[2].date = r.master[3].date = true;
    return k;
}

} // namespace

const EventKind &DescricaoEncontroCasais()
{
    static const EventKind k = monta({"CASAL", "Casais", "Casal", "TCasal", "EncCasal", "206", &IdEnCasal, "PARAMCASAIS",
                                      "TDtmRCasal",
                                      ServiceLinkKind::CouplesEncounter});
    return k;
}

const EventKind &DescricaoEncontroJovens()
{
    static const EventKind k = monta({"JOVEM", "Jovens", "Jovem", "TJovem", "EncJovem", "207", &IdEncJovem, "PARAMJOVENS",
                                      "TDtmRJovem",
                                      ServiceLinkKind::YouthEncounter});
    return k;
}
