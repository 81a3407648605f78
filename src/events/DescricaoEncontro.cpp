/*
 * Builds the couples' and youth encounters' event descriptions from one function, monta, fed with
 * each kind's Encontro record of stems and texts. Most table names come from joining a prefix to
 * the stem, so CASAL gives ENCCASAL keyed by CDENCCASAL and INFO gives INFOCASAL keyed by
 * CDINFOCASAL. registrosEncontro lays out how the encounter's income record is copied into the
 * tithe, offering, fund-raising and donation tables. celula, de and soNaInclusao are small
 * builders for report cells and money columns. Each public function builds its kind once, on first
 * call, and hands out a reference to that same static description.
 */
#include "events/DescricaoEncontro.h"
#include "core/Funcoes.h"
#include "events/DescricaoBlocos.h"

#include <QHash>

namespace {
using namespace DescricaoBlocos;
namespace L = ListasEvento;

// A cell of the report's one-line table, under its column caption.
EventReportItem celula(const char *name, double left, double width, const char *text, bool field, int align = Qt::AlignLeft | Qt::AlignTop)
{
    // The cell sits at the top of its band, 5 high, at the given left and width. Master cells pass
    // a record column as text with field true, and header cells pass a caption with field false.
    // The two trailing flags are always false here.
    return {QString::fromLatin1(name), QRectF(left, 0, width, 5), QString::fromUtf8(text), field, align, false, false};
}

// A money column read from the income record and written both when the row is made and on later
// saves. From names the record column to read, and type defaults to text.
MoneyColumn de(const char *column, const char *from = "", MoneyType type = MoneyType::Text)
{
    return {QString::fromLatin1(column), MoneySource::Record, QString::fromLatin1(from), type, true, true};
}
// Clears onUpdate so the column is written only when the register's row is made, as is done for
// CDIGREJA and the payment type.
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
    // One row per register. peopleFrom may differ from the register's own column, as PES_ARRECADA
    // reads PES_ARRECA. A null notes skips the notes column.
    struct R
    {
        const char *table, *key, *ident, *amount, *people, *peopleFrom, *notes, *notesFrom;
        bool lastMove;
        const char *general; // OBS_GERAL from this column of the income record
        bool generalOnUpdate;
    };
    // Tithe and offering leave notes null and lastMove false, so they get no notes column and no
    // DT_ULTMOV. Fund-raising and donation differ only in whether OBS_GERAL follows later saves.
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
        // Every register begins with the same seven columns: the church code, on insert only; the
        // identification, taken from the event's ENCONTRO column; the three dates; the register's
        // amount; and its people count.
        g.columns = {soNaInclusao(de("CDIGREJA")),
                     {QString::fromLatin1(r.ident), MoneySource::Event, QStringLiteral("ENCONTRO"), MoneyType::Text, true, true},
                     de("DT_ENTRADA", "", MoneyType::Date),
                     de("DT_DEPOSITO", "", MoneyType::Date),
                     de("DT_CAIXA", "", MoneyType::Date),
                     de(r.amount, "", MoneyType::Amount),
                     de(r.people, r.peopleFrom)};
        // Only fund-raising and donation get a notes column, read from DESC_VLARRECADA and
        // DESC_VLDOACAO.
        if (r.notes)
            g.columns << de(r.notes, r.notesFrom);
        // New rows are marked paid in cash through a fixed text, and later saves never rewrite it.
        g.columns << soNaInclusao({QStringLiteral("TP_PGTO"), MoneySource::Text, QStringLiteral("Dinheiro"), MoneyType::Text, true, true});
        // Stamps DT_ULTMOV with today's date for fund-raising and donation only.
        if (r.lastMove)
            g.columns << MoneyColumn{QStringLiteral("DT_ULTMOV"), MoneySource::Today, {}, MoneyType::Date, true, true};
        // OBS_GERAL is copied from the column each row names. For donation, generalOnUpdate is
        // false, so OBS_GERAIS reaches it once, when the row is made.
        MoneyColumn geral = de("OBS_GERAL", r.general);
        geral.onUpdate = r.generalOnUpdate;
        // BANCO and CONTA_COR come last and are read from the record's columns of the same name.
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
    // monta stores this pointer, not the value it points at.
    QString *navigationId;   // IdEnCasal, IdEncJovem
    const char *defaults;    // PARAMCASAIS, PARAMJOVENS
    const char *reportClass; // TDtmRCasal, TDtmRJovem
    ServiceLinkKind link;
};

// Fills one EventKind from e, with the same layout for both kinds. Every name that differs between
// couples and youth comes from e's stems and texts.
EventKind monta(const Encontro &e)
{
    const QString stem = QString::fromLatin1(e.stem);
    const QString plural = QString::fromUtf8(e.plural), singular = QString::fromUtf8(e.singular);
    const QString enc = QStringLiteral("ENC") + stem, cdEnc = QStringLiteral("CDENC") + stem; // ENCCASAL, CDENCCASAL
    // Builds a table and its key from two prefixes and the stem. For example, tabela("LOC",
    // "CDLOC") with JOVEM gives LOCJOVEM keyed by CDLOCJOVEM.
    const auto tabela = [&stem](const char *prefix, const char *keyPrefix) {
        return EventTable{QLatin1String(prefix) + stem, QLatin1String(keyPrefix) + stem};
    };

    EventKind k;
    // Screen, global, module and data module names share the screen stem: EncCasal gives
    // TFrm_EncCasal, Frm_EncCasal, Unt_EncCasal and Cls_EncCasal.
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
    // Photos and videos use short key prefixes, so the couples' photos live in FOTOSCASAL keyed by
    // CDFTCASAL.
    k.media.photos = tabela("FOTOS", "CDFT");
    k.media.videos = tabela("VIDEOS", "CDVD");
    // Income and expense add ENC to the stem, giving LUCROENCCASAL and DESPENCCASAL. financeLink
    // names the encounter's own code column, CDENCCASAL.
    k.income = tabela("LUCROENC", "CDLUCROENC");
    k.expense = tabela("DESPENC", "CDDESPENC");
    k.financeLink = cdEnc;

    // The user's defaults: no counts, and two columns under other names than the record's.
    k.defaultsTable = QString::fromLatin1(e.defaults);
    k.defaultsExtraColumns = {QStringLiteral("PHATFOTVID")};
    using R = EventRecord;
    // Each texto names a column of the record it is read from. The three groups read from the
    // event, information and place records, in that order.
    for (const char *c : {"AGENDADO", "ANUNCIADO", "LOC_REALIZADO", "SEMINARIO", "PALESTRAS", "PAT_ESPECIAL", "HBAT_AGUA",
                          "HBAT_ESPRITO"})
        k.defaults.append(texto(R::Event, c));
    for (const char *c : {"BENIFICIENTE", "COMEMORATIVO", "USO_VIDREC", "RECEPTIVO", "PORTARIA", "SEGURANCA", "UNIFORME",
                          "EQP_TEC", "TRADUTOR", "PART_IMPR", "DECORADO"})
        k.defaults.append(texto(R::Information, c));
    // Here and for INFRA_ESTR below, the second argument is the other name of the pair: BRINDES
    // and INFRA_ESTRU.
    k.defaults.append(texto(R::Information, "BRIN_PREM", "BRINDES"));
    k.defaults.append(texto(R::Information, "COMES_BEBES"));
    for (const char *c : {"RAMP_DEFIC", "RAMP_CADEI", "SANI_ADPTO", "LOC_ACESSI"})
        k.defaults.append(texto(R::Place, c));
    k.defaults.append(texto(R::Place, "INFRA_ESTR", "INFRA_ESTRU"));
    k.defaults.append(texto(R::Place, "ESTADO"));
    // A new encounter gets today's date in DATA_INI.
    k.todayOnInsert = QStringLiteral("DATA_INI");

    // The messages speak of the encounter; the status label names the kind.
    k.noun = QStringLiteral("Encontro de ") + singular;
    // The status label, navigator, edit pages and grid popup use the bare singular, Casal or
    // Jovem, while noun reads Encontro de Casal.
    k.stateNoun = singular;
    k.firstTabName = QStringLiteral("Tab_Encontros");
    k.firstTabCaption = QStringLiteral("Encontros");
    k.gridName = QStringLiteral("ENCONTRO");
    k.navigatorName = singular;
    k.editPagesName = QStringLiteral("Pgc_Edicao") + singular;
    k.readAloudButton = QStringLiteral("Btn_OuvEncontro");
    k.closeEditButton = QStringLiteral("Btn_FchEdcEncontro");
    k.gridPopupName = QStringLiteral("PopGrd_") + singular;
    k.postalCodeButton = QStringLiteral("Btn_CepEncontro");
    k.messages.noRowToChange = QStringLiteral("Não há Encontro selecionado para alteração !!!");
    k.messages.noRowToDelete = QStringLiteral("Não há Encontro selecionado para apagar !!!");
    // The %1 takes the singular, so for youth the question reads Deseja realmente apagar o
    // Encontro de Jovem selecionado.
    k.messages.deleteQuestion = QStringLiteral("Deseja realmente apagar o Encontro de %1 selecionado ???\r"
                                               "Isso irá apgar o Encontro junto com todas as suas informações!")
                                    .arg(singular);
    k.messages.deleteCaption = QStringLiteral(" Atenção Apagar o Encontro de %1 selecionado").arg(singular);
    k.messages.recordCheck = QStringLiteral("Não há Encontro cadastrado para esta operação !!!");
    k.messages.deleteError = QStringLiteral("Erro ao Apagar Encontro:");

    // The first grid column shows the kind's own code column, CDENCCASAL or CDENCJOVEM. The two SN
    // columns show yes-no flags.
    k.columns = {coluna("Código", cdEnc, ValueType::String, 90),
                 coluna("Encontro", "ENCONTRO", ValueType::String, 230),
                 coluna("Tema do Encontro", "TEMA_ENC", ValueType::String, 200),
                 coluna("Data de Início", "DATA_INI", ValueType::Date, 100),
                 coluna("Data de Término", "DATA_FIM", ValueType::Date, 100),
                 coluna("Qtd. de Cultos", "QTD_CULTOS", ValueType::Integer, 100),
                 colunaSN("Foi Seminário", "SEMINARIO", 120),
                 colunaSN("Houve Batis. Águas", "HBAT_AGUA", 120),
                 coluna("Qtd. Participantes", "QTD_PARTIC", ValueType::Integer, 100)};

    // The first editor page joins three item lists around the shared lecture block from palestras,
    // so the baptism, music and announcement rows come after the lectures.
    EventEditorPage encontro{R::Event, QStringLiteral("Encontro"), QStringLiteral("VGR_ENCONTRO"), 120,
                             juntos({{EditorItem::category(QStringLiteral("Ctr_Encontro"), QStringLiteral("Encontro")),
                                      codigo(cdEnc),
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
                                      nomeada(inteiro("QTD_MEMBRO", "Quantidade Membros"), "Edr_QTD_MEMBROS"),
                                      inteiro("QTD_PARTIC", "Quantidade Participantes"),
                                      memo("MEMBROS_PART", "Membros Participantes"),
                                      memo("OUTROS_PART", "Outros Participantes"),
                                      sn("SEMINARIO", "Houve Seminário"),
                                      memo("SEMINARISTA", "Seminaristas")},
                                     palestras(),
                                     {sn("HBAT_AGUA", "Houve Batismo Água"),
                                      sn("HBAT_ESPRITO", "Houve Batismo Espírito"),
                                      memo("MUS_COR", "Músicos e Corais Participantes"),
                                      memo("MUS_HINOS", "Músicas e Hinos Tocados"),
                                      sn("AGENDADO", "Foi Agendado"),
                                      sn("ANUNCIADO", "Foi Anunciado"),
                                      memo("LOC_ANUNCIO", "Locais Anunciados"),
                                      memo("OBSERVACAO", "Observações")}})};
    // Opens with its own category row, then takes the common information items.
    EventEditorPage informa{R::Information, QStringLiteral("Outras Informações"), QStringLiteral("VGR_INFOENCONTRO"), 220,
                            {EditorItem::category(QStringLiteral("Ctr_Informacao"), QStringLiteral("Outras Informações"))}};
    informa.items += informacoesComuns();
    // Captions keyed by column for four of the common items, so this page uses its own wording for
    // decoration, gifts, food and videos.
    static const QHash<QString, QString> legendasInfo{{QStringLiteral("OBS_DEC"), QStringLiteral("Observação da Decoração")},
                                                      {QStringLiteral("BRIN_PREM"), QStringLiteral("Brindes e Prêmios")},
                                                      {QStringLiteral("COMES_BEBES"), QStringLiteral("Comes e Bebes")},
                                                      {QStringLiteral("USO_VIDREC"), QStringLiteral("Vídeos e Recursos")}};
    legendas(informa.items, legendasInfo);
    // The place page opens with its category row and the start of the place block, followed by the
    // accessibility and address items.
    EventEditorPage local{R::Place, QStringLiteral("Local"), QStringLiteral("VGR_LOCENCONTRO"), 220,
                          juntos({{EditorItem::category(QStringLiteral("Ctr_Local"), QStringLiteral("Informação do Local"))},
                                  inicioDoLocal()})};
    local.items += acessibilidade();
    local.items += enderecoDoLocal();
    // Order matters. participantsPage 0 is the encounter page, which holds MEMBROS_PART, and
    // placePage 2 is the place page.
    k.editorPages = {encontro, informa, local};
    k.firstEditRow = QStringLiteral("Edr_ENCONTRO");
    k.participantsPage = 0;
    k.participantsField = QStringLiteral("MEMBROS_PART");
    k.placePage = 2;

    // The objective and observation read-aloud buttons named here are both in the read-only list
    // below.
    k.participants = participantes("Objetivo do Encontro", "Btn_OuvObjEnc", "Observação do Encontro", "Btn_OuvObsEnc");

    // Read-only mode keeps the reading, closing and information buttons, 22 in all.
    k.keptInReadOnly = {QStringLiteral("Btn_Sair"),        QStringLiteral("Btn_FchEdcEncontro"), QStringLiteral("Btn_OuvEncontro"),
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

    // Fields and captions pair by position, five each, so ANUNCIADO is read as Foi anunciado. A
    // change to one list needs the same change to the other.
    k.readAloudFields = {QStringLiteral("ENCONTRO"), QStringLiteral("DATA_INI"), QStringLiteral("ANUNCIADO"),
                         QStringLiteral("QTD_DIAS"), QStringLiteral("QTD_PARTIC")};
    k.readAloudCaptions = {QStringLiteral("Encontro"), QStringLiteral("Início"), QStringLiteral("Foi anunciado"),
                           QStringLiteral("Quantidade de dias"), QStringLiteral("Quantidade de Pessoas")};
    MediaSection &midia = k.media;
    midia.owner = cdEnc;
    // Prefixes follow the singular, for example FtCasal and VdJovem.
    midia.photoPrefix = QStringLiteral("Ft") + singular;
    midia.videoPrefix = QStringLiteral("Vd") + singular;
    // The media guard reads the same defaults table, PARAMCASAIS or PARAMJOVENS.
    midia.guardTable = k.defaultsTable;
    midia.slideEmptyMessage = QStringLiteral("Não há fotos de Encontros para exibir slide !!!");
    midia.slideCategory = QStringLiteral("Slide de ") + plural;
    // Slide and player keys use the plural, Casais or Jovens.
    midia.slideKey = plural;
    midia.playerKey = plural;
    // An encounter's photo keeps its row when the title dialog is cancelled; only videos ask.
    midia.photoTitleCancelled = MediaSection::TitleCancelled::PostUntitled;
    midia.photoDeleteThirdLine = QStringLiteral("ao Retiro 1, ou a campanha 5, etc... Ele também irá apagar");
    midia.photoDeleteFourthLine = QStringLiteral("a Foto desses movimentos, Apagar a Foto asimm mesmo ???");
    midia.videoDeleteThirdLine = QStringLiteral("ao Retiro 1, ou ao acampamento 5, etc... Ele também irá apagar");
    k.tabs = abas(k, {EventTab::Services, EventTab::Participants, EventTab::Photos, EventTab::Videos, EventTab::Income,
                      EventTab::Expense});
    k.exportTitle = QStringLiteral("Exportar Grade de Encontros");
    // The base name ends with a space, as in GradeEncontroCasais followed by a space.
    k.exportBaseName = QStringLiteral("GradeEncontro") + plural + ' ';
    k.exportLinkCaption = QStringLiteral("Grade de ") + plural;
    k.exportPdfTitle = k.exportLinkCaption;
    k.exportPdfFileName = QStringLiteral("Grade") + plural;

    // Starts from the standard services tab and renames its second service column to
    // Col_IDENTICULCASAL or Col_IDENTICULJOVEM.
    k.servicesTab = AbaCultosPadrao();
    k.servicesTab.services[1].name = QStringLiteral("Col_IDENTICUL") + stem;
    k.servicesTab.programme.clear(); // no programme window
    // The lists read their own columns; all but the services' first ask for a current encounter.
    EventServicesSection &c = k.servicesTab;
    // Within each read list, columns and captions pair by position. The pairs hold five, four,
    // four and five names.
    c.servicesRead = {nomes({"IDENTIFICACAO", "DTA_CULTO", "DURACAO", "QTD_GERAL", "OBSERVACAO"}),
                      nomes({"Culto", "Data", "Duração", "Quantidade de Participantes", "Observação"}), false};
    c.opportunitiesRead = {nomes({"ORADOR", "MEMBRO", "PLVOPOR", "TEMPO"}),
                           nomes({"Orador", "Faz Parte dos Membros", "Palavra da Oportunidade", "Tempo Usado"}), true};
    c.sermonsRead = {nomes({"IDENTIFICACAO", "TEMA_PREG", "PREGADORES", "PLV_PREGADAS"}),
                     nomes({"Pregação", "Tema da Pregação", "Pregador", "Palavras Pregadas"}), true};
    c.testimoniesRead = {nomes({"IDENTIFICACAO", "TESTEMUNHANTES", "MEMBRO", "PRIMVEZ", "TEMPO"}),
                         nomes({"Testemunho", "Testemunhante", "É Membro", "Primeira vez que Testemunha",
                                "Tempo do Testemunho"}),
                         true};
    k.servicesTab.copyMenu = false;   // the copy menu serves the encounter, income and expense grids only
    // The link is kept by address, so the object VinculoServico returns has to outlive this static
    // description.
    k.servicesTab.link = &VinculoServico(e.link);

    MoneySection &m = k.money;
    // With OfeDiz as suffix, these names point the income section at the screen's LUCRO grid and
    // its panel, status label and pages.
    m.incomeNames.suffix = QStringLiteral("OfeDiz");
    m.incomeNames.gridName = QStringLiteral("LUCRO");
    m.incomeNames.panel = QStringLiteral("Pnl_EdcOferDiz");
    m.incomeNames.status = QStringLiteral("LBL_STSOfeDiz");
    m.incomeNames.pages = QStringLiteral("Pgc_EdcOferDiz");
    m.incomeNounOpen = QStringLiteral("Lucro / Oferta / Dizimo");
    m.incomeNounState = QStringLiteral("Lucro / Oferta / Dízimo");
    m.standardIncome(false); // VL_ENTRADA is "Outros Valores" and counts; VL_PREVENT never does
    static const QHash<QString, QString> legendasReceita{{QStringLiteral("DESC_VLDIZIMO"), QStringLiteral("Observação dos Dizímos")},
                                                         {QStringLiteral("DESC_VLOFERTA"), QStringLiteral("Observação das Ofertas")},
                                                         {QStringLiteral("DESC_VLDOACAO"), QStringLiteral("Observação das Doações")},
                                                         {QStringLiteral("DESC_VLARRECADA"), QStringLiteral("Observação das Arrecadações")}};
    // Uses the income page's own captions for the four observation columns, keyed by column.
    legendas(m.incomePage.items, legendasReceita);
    // Each kind gets its own copy of the four register syncs, all reading ENCONTRO from the event.
    m.registers = registrosEncontro();
    m.standardExpenseNames();
    m.standardExpense();
    // Any item named Edr_OBS_GERAL_DESP on any expense page becomes Edr_OBS_GERAL. This runs after
    // standardExpense, which fills expensePages.
    for (MoneyEditorPage &p : m.expensePages)
        for (EditorItem &i : p.items)
            if (i.row.name == QLatin1String("Edr_OBS_GERAL_DESP"))
                i.row.name = QStringLiteral("Edr_OBS_GERAL");
    // The title is built from the encounter's code column, CDENCCASAL or CDENCJOVEM.
    m.title = MoneySection::standardTitle(k.financeLink);
    m.titleExistsNamesCode = true;

    EventReport &r = k.report;
    r.module = QString::fromLatin1(e.reportClass);
    // For couples this gives Rel_CasalSint, titled Relatório de Encontro de Casais Sintético.
    r.name = QStringLiteral("Rel_%1Sint").arg(singular);
    r.title = QStringLiteral("Relatório de Encontro de %1 Sintético").arg(plural);
    r.layout = EventReportLayout::Table;
    r.masterHeight = 6;
    r.headerHeight = 7;
    const int direita = Qt::AlignRight | Qt::AlignTop;
    // Header and master cells share lefts and widths so each caption sits over its value. For
    // example, 0.4 plus 77 gives 77.4 for Tema, and the last column spans 166.8 to 188.8. The last
    // three cells are right-aligned.
    r.header = {celula("Memo4", 0.4, 77, "Encontro", false), celula("Memo5", 77.4, 46, "Tema", false),
                celula("Memo8", 123.3, 22, "Inicio", false, direita), celula("Memo7", 145.3, 22, "Fim", false, direita),
                celula("Memo6", 166.8, 22, "Tot. Cultos", false, direita)};
    r.master = {celula("Db_MasterENCONTRO", 0.4, 77, "ENCONTRO", true), celula("Db_MasterTEMA_ENC", 77.4, 46, "TEMA_ENC", true),
                celula("Db_MasterDATA_INI", 123.3, 22, "DATA_INI", true, direita),
                celula("Db_MasterDATA_FIM", 145.3, 22, "DATA_FIM", true, direita),
                celula("Db_MasterQTD_CULTOS", 166.8, 22, "QTD_CULTOS", true, direita)};
    // Cells 2 and 3 are DATA_INI and DATA_FIM, so both are marked as dates.
    r.master[2].date = r.master[3].date = true;
    return k;
}

} // namespace

// Built on first call and kept for the program's life. Every caller gets a reference to the same
// object.
const EventKind &DescricaoEncontroCasais()
{
    static const EventKind k = monta({"CASAL", "Casais", "Casal", "TCasal", "EncCasal", "206", &IdEnCasal, "PARAMCASAIS",
                                      "TDtmRCasal",
                                      ServiceLinkKind::CouplesEncounter});
    return k;
}

// Same construction as the couples' kind, over the JOVEM tables and PARAMJOVENS.
const EventKind &DescricaoEncontroJovens()
{
    static const EventKind k = monta({"JOVEM", "Jovens", "Jovem", "TJovem", "EncJovem", "207", &IdEncJovem, "PARAMJOVENS",
                                      "TDtmRJovem",
                                      ServiceLinkKind::YouthEncounter});
    return k;
}
