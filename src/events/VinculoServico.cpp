/*
 * Describes how a service is tied to seven event kinds: for each one, its entry text, access code,
 * navigation id, event and copy tables, lookup columns and captions, and the prompt that creates a
 * first event from a service. monta fills the seven links in a fixed order: vigil, couples
 * encounter, youth encounter, retreat, camp, visit, campaign. It uses copias for the table names
 * and linhas for the prompt's rows. VinculosServico builds that list on its first call and keeps
 * it for the rest of the run. VinculoServico picks one entry of that list by kind, so both hand
 * out references into the same static list.
 */
#include "events/VinculoServico.h"
#include "core/Funcoes.h"

#include <stdexcept>

namespace {

// Every user-facing text here holds accented Portuguese, so literals are read as UTF-8, while
// table and column names are plain ASCII and go through fromLatin1.
QString u(const char *t) { return QString::fromUtf8(t); }
// Builds an EventTable positionally, table name first and key column second.
EventTable tabela(const char *table, const char *key) { return {QString::fromLatin1(table), QString::fromLatin1(key)}; }

// The copy tables of a kind are its suffix after CLT, OPOR, PREG, TEST, FOTOS and VIDEOS, keyed CD plus the
// table's stem (photos CDFT, videos CDVD).
void copias(ServiceLink &v, const char *sufixo, const char *evento, const char *chave)
{
    const QString s = QString::fromLatin1(sufixo);
    // The event table is passed apart from the suffix because the two need not match: the vigil's
    // copies use VIGI while its own table is VIGILIA keyed CDVIGILIA, whereas the camp uses ACAMP
    // for both.
    v.event = tabela(evento, chave);
    v.services = {QStringLiteral("CLT") + s, QStringLiteral("CDCLT") + s};
    v.opportunities = {QStringLiteral("OPOR") + s, QStringLiteral("CDOPOR") + s};
    v.sermons = {QStringLiteral("PREG") + s, QStringLiteral("CDPREG") + s};
    v.testimonies = {QStringLiteral("TEST") + s, QStringLiteral("CDTEST") + s};
    // With suffix RETI this gives FOTOSRETI keyed CDFTRETI, next to CLTRETI keyed CDCLTRETI.
    v.photos = {QStringLiteral("FOTOS") + s, QStringLiteral("CDFT") + s};
    v.videos = {QStringLiteral("VIDEOS") + s, QStringLiteral("CDVD") + s};
}

// The prompt's rows: eleven (ten without a theme), always name, [theme,] person in charge, place, date, the
// days or hours, the number of services, scheduled, announced, objective and observation.
QList<FirstEventRow> linhas(const QList<const char *> &captions, const QList<const char *> &hints, const QList<const char *> &columns,
                            int primeiroNumero, int cultos)
{
    using E = FirstEventEditor;
    // The theme is inferred from the caption count alone: eleven means a theme row, any other
    // count drops it, and the size check below then demands exactly ten entries.
    const bool comTema = captions.size() == 11;
    // The order the captions, hints and columns must follow: the second Text is the theme, Place
    // is the venue, and the two Integers are first the days or hours, then the number of services.
    QList<E> editores = {E::Text, E::Text, E::Text, E::Place, E::Date, E::Integer, E::Integer, E::YesNo, E::YesNo, E::Memo, E::Memo};
    // Index 1 is the theme's Text editor; removing it shifts every later editor up one, so a
    // ten-row list starts Text, Text, Place.
    if (!comTema)
        editores.removeAt(1);
    // A mismatch comes from monta's own literals, and monta runs inside VinculosServico's static
    // initialisation, so the logic_error leaves that list unbuilt and the next call tries to build
    // it again.
    if (captions.size() != editores.size() || hints.size() != editores.size() || columns.size() != editores.size())
        throw std::logic_error("first-event rows out of step");
    QList<FirstEventRow> out;
    bool primeiro = true;
    for (int i = 0; i < editores.size(); ++i) {
        // Every row starts with initial 0; only the Integer rows get a value below, so text,
        // place, date, yes/no and memo rows keep 0.
        FirstEventRow r{u(captions[i]), u(hints[i]), editores[i], QString::fromLatin1(columns[i]), 0};
        if (r.editor == E::Integer) {
            // The first Integer row takes primeiroNumero and every later one takes cultos: the
            // vigil's 12 and 1 start Total de Horas at 12 and Quantidade de Cultos at 1, and the
            // encounters' 30 and 7 start the days at 30 and the services at 7.
            r.initial = primeiro ? primeiroNumero : cultos;
            primeiro = false;
        }
        out.append(r);
    }
    return out;
}

// Builds the seven links in the order VinculosServico exposes them, so a scan of the list meets
// the vigil first and the campaign last; the two encounters come from one loop.
QList<ServiceLink> monta()
{
    using K = ServiceLinkKind;
    QList<ServiceLink> vs;
    // Two wordings of the same wait notice: the vigil, both encounters and the visit append
    // aguarde to their creation message, the retreat and camp append Aguarde, and the campaign
    // spells its own inline; \r splits each message into lines.
    const QString aguarde = u("Por favor, aguarde só mais um momento. \rO Culto com todas suas informações, já estão sendo inseridos.");
    const QString Aguarde = u("Por Favor Aguarde só mais um momento. \rO Culto com todas suas informações, já estão sendo inseridos.");

    {
        // Only the kind is set at construction; every other member starts at its default and is
        // filled below.
        ServiceLink v{K::Vigil};
        v.entry = u("Vigilias");
        v.accessCode = QStringLiteral("208");
        // The address of the navigation id is stored, so whoever reads it through the link sees
        // that variable's value at that moment, not its value when the table was built.
        v.navigationId = &IdVigilia;
        copias(v, "VIGI", "VIGILIA", "CDVIGILIA");
        v.alreadyLinked = u("na Vigilia de Código = ");
        v.movement = u("Vigilia de código");
        v.nameColumn = QStringLiteral("IDENTIFICACAO");
        v.dateColumn = QStringLiteral("DATA");
        v.nameCaption = u("Vigília");
        v.dateCaption = u("Data");
        v.lookupTitle = u("Selecione qual será a Vigília");
        v.includeIn = u("Vigilia");
        // Set positionally, so it relies on the first-event struct listing its members in the
        // order the encounters assign by name: question, its caption, title, category, created
        // message, its caption, the notes before and after, then rows.
        v.first = {u("Não há Vigilia Cadastrada. \rDeseja Cadastrar uma Vigilia para realizar esta operação ?"),
                   u(" Cadastrar uma Vigilia ?"), u("Criando Vigília"), u("Vigilia"),
                   u("A Vigília foi Criada com Sucesso !!!\r") + aguarde, u(" Vigília Cadastrada com sucesso"),
                   u("Esta é a 1º Vigília foi incluida através do Culto:"), u(" Agora é só ir em Vigília e informar os demais dados."),
                   linhas({"Vigilia:", "Tema da Vigília:", "Responsável pela Vigília:", "Local da Vigília:", "Data:", "Total de Horas:",
                           "Quantidade de Cultos:", "Foi Agendada:", "Foi Anunciada:", "Objetivo da Vigília:", "Obs. da Vigilia:"},
                          {"Informe a Identificação para esta Vigília", "Informe o Tema da Vigília", "Informe o Responsável pela Vigília",
                           "Informe o Local da Vigília", "Informe a Data", "Informe a Quantidade de Horas", "Informe a Quantidade de Cultos",
                           "A Vigília foi Agendada", "A Vigília foi Anunciada", "Informe o Objetivo da Vigília",
                           "Informe as Observações da Vigília"},
                          {"IDENTIFICACAO", "TEMA_VIG", "RESPONSAVEL", "LOC_REALIZADO", "DATA", "TOTAL_HORA", "QTD_CULTOS", "AGENDADO",
                           "ANUNCIADO", "OBJETIVO", "OBSERVACAO"},
                          12, 1)};
        vs.append(v);
    }
    // The two encounters share their columns and most of their texts.
    for (const bool casal : {true, false}) {
        ServiceLink v{casal ? K::CouplesEncounter : K::YouthEncounter};
        v.entry = casal ? u("Enc. Casal") : u("Enc. Jovem");
        v.accessCode = casal ? QStringLiteral("206") : QStringLiteral("207");
        v.navigationId = casal ? &IdEnCasal : &IdEncJovem;
        // The two encounters keep separate event tables, ENCCASAL and ENCJOVEM, and their copies
        // carry the CASAL or JOVEM suffix.
        if (casal)
            copias(v, "CASAL", "ENCCASAL", "CDENCCASAL");
        else
            copias(v, "JOVEM", "ENCJOVEM", "CDENCJOVEM");
        v.alreadyLinked = casal ? u("no Enc. Casal de Código = ") : u("no Enc. Jovem de Código = ");
        v.movement = casal ? u("Encontro de Casais de código") : u("Encontro de Jovens de código");
        // Both encounters name their event by ENCONTRO and date it by DATA_INI, where the other
        // kinds use IDENTIFICACAO for the name.
        v.nameColumn = QStringLiteral("ENCONTRO");
        v.dateColumn = QStringLiteral("DATA_INI");
        v.nameCaption = u("Encontro");
        v.dateCaption = u("Data de Inicio");
        v.lookupTitle = u("Selecione qual será o Encontro");
        v.includeIn = casal ? u("Casal") : u("Jovem");
        const QString quem = casal ? u("Casal") : u("Jovem");
        // arg fills both %1 markers with the same word, so the couples text reads Encontro de
        // Casal in the first sentence and Enc. Casal in the second.
        v.first.question = u("Não há Encontro de %1 Cadastrados. \rDeseja Cadastrar um Enc. %1 para realizar esta operação ?").arg(quem);
        v.first.questionCaption = u(" Cadastrar um Enc. %1 ?").arg(quem);
        v.first.title = u("Criando Enc. %1").arg(quem);
        v.first.category = u("Encontro %1").arg(quem);
        v.first.created = u("O Encontro de %1 foi Criado com Sucesso !!!\r").arg(quem) + aguarde;
        v.first.createdCaption = u(" Encontro Cadastrado com sucesso");
        v.first.noteBefore = u("Este é o 1º Enc. de %1 foi incluido através do Culto:").arg(quem);
        v.first.noteAfter = u(" Agora é só ir no Encontro e informar os demais dados.");
        // linhas takes const char* and converts with u, so the filled-in texts go back to UTF-8
        // bytes; these named arrays keep the bytes alive until the block ends, past the linhas
        // call that reads them.
        const QByteArray c1 = u("Encontro %1:").arg(quem).toUtf8(), c2 = u("Tema do Enc. %1:").arg(quem).toUtf8(),
                         c11 = u("Obs. do Enc. %1:").arg(quem).toUtf8(), h1 = u("Informe a Identificação para este Enc. %1").arg(quem).toUtf8(),
                         h2 = u("Informe o Tema do Enc. de %1").arg(quem).toUtf8();
        // Both encounters share these eleven columns, with the theme stored in TEMA_ENC and the
        // days in QTD_DIAS.
        v.first.rows = linhas({c1.constData(), c2.constData(), "Responsável pelo Encontro:", "Local do Encontro:", "Data de Início:",
                               "Quantidade de dias:", "Quantidade de Cultos:", "Foi Agendado:", "Foi Anunciado:", "Objetivo do Encontro:",
                               c11.constData()},
                              {h1.constData(), h2.constData(), "Informe o Responsável pelo Encontro", "Informe o Local do Encontro",
                               "Informe a Data de Início", "Informe a Quantidade de dias", "Informe a Quantidade de Cultos",
                               "O Encontro foi Agendado", "O Encontro foi Anunciado", "Informe o Objetivo do Encontro",
                               "Informe as Observações do Encontro"},
                              {"ENCONTRO", "TEMA_ENC", "RESPONSAVEL", "LOC_REALIZADO", "DATA_INI", "QTD_DIAS", "QTD_CULTOS", "AGENDADO",
                               "ANUNCIADO", "OBJETIVO", "OBSERVACAO"},
                              30, 7);
        vs.append(v);
    }
    {
        ServiceLink v{K::Retreat};
        v.entry = u("Retiro");
        v.accessCode = QStringLiteral("209");
        v.navigationId = &IdRetiro;
        // The retreat's copies use suffix RETI while its own table is RETIRO keyed CDRETIRO.
        copias(v, "RETI", "RETIRO", "CDRETIRO");
        v.alreadyLinked = u("no Retiro de Código = ");
        v.movement = u("Retiro de código");
        v.nameColumn = QStringLiteral("IDENTIFICACAO");
        v.dateColumn = QStringLiteral("DATA_INI");
        v.nameCaption = u("Retiro");
        v.dateCaption = u("Data de Inicio");
        v.lookupTitle = u("Selecione qual será o Retiro");
        v.includeIn = u("Retiro");
        v.first = {u("Não há Retiros Cadastrados. \rDeseja Cadastrar um Retiro para realizar esta operação ?"),
                   u(" Cadastrar um Retiro ?"), u("Criando Retiro"), u("Dados para Retiro"),
                   u("O Retiro foi Criado com Sucesso !!!\r") + Aguarde, u(" Retiro Cadastrado com sucesso"),
                   u("Este é o 1º Retiro foi incluida através do Culto:"), u(" Agora é só ir em Retiro e informar os demais dados."),
                   linhas({"Identificação:", "Tema do Retiro:", "Responsável pelo Retiro:", "Local do Retiro:", "Data de Início:",
                           "Quantidade de dias:", "Quantidade de Cultos:", "Foi Agendado:", "Foi Anunciado:", "Objetivo do Retiro:",
                           "Observação do Retiro:"},
                          {"Informe a Identificação para este Retiro", "Informe o Tema do Retiro", "Informe o Responsável pelo Retiro",
                           "Informe o Local do Retiro", "Informe a Data de Início", "Informe a Quantidade de dias",
                           "Informe a Quantidade de Cultos", "O Retiro foi Agendado", "O Retiro foi Anunciado",
                           "Informe o Objetivo do Retiro", "Informe a Observação do Retiro"},
                          {"IDENTIFICACAO", "TEMA_RET", "RESPONSAVEL", "LOC_REALIZADO", "DATA_INI", "QTD_DIAS", "QTD_CULTOS", "AGENDADO",
                           "ANUNCIADO", "OBJETIVO", "OBSERVACAO"},
                          30, 7)};
        vs.append(v);
    }
    {
        ServiceLink v{K::Camp};
        v.entry = u("Acampamento");
        v.accessCode = QStringLiteral("210");
        v.navigationId = &IdAcampa;
        // Suffix and table name coincide here, so the copies are CLTACAMP and the rest, beside the
        // table ACAMP keyed CDACAMP.
        copias(v, "ACAMP", "ACAMP", "CDACAMP");
        v.alreadyLinked = u("no Acampamento de Código = ");
        v.movement = u("Acampamento de código");
        v.nameColumn = QStringLiteral("IDENTIFICACAO");
        v.dateColumn = QStringLiteral("DATA_INI");
        v.nameCaption = u("Acampamento");
        v.dateCaption = u("Data de Inicio");
        v.lookupTitle = u("Selecione qual será o Acampamento");
        v.includeIn = u("Acampamento");
        v.first = {u("Não há Acampamentos Cadastrados. \rDeseja Cadastrar um Acampamento para realizar esta operação ?"),
                   u(" Cadastrar um Acampamento ?"), u("Criando Acampamento"), u("Dados do Acampamento"),
                   u("O Acampamento foi Criado com Sucesso !!!\r") + Aguarde, u(" Acampamento Cadastrado com sucesso"),
                   u("Este é o 1º Acampamento foi incluido através do Culto:"), u(" Agora é só ir em Acampamento e informar os demais dados."),
                   linhas({"Identificação:", "Tema do Acampamento:", "Responsável pelo Acampamento:", "Local do Acampamento:",
                           "Data de Início:", "Quantidade de dias:", "Quantidade de Cultos:", "Foi Agendado:", "Foi Anunciado:",
                           "Objetivo do Acampamento:", "Observação do Acamp:"},
                          {"Informe a Identificação para este Acampamento", "Informe o Tema do Acampamento",
                           "Informe o Responsável pelo Acampamento", "Informe o Local do Acampamento", "Informe a Data de Início",
                           "Informe a Quantidade de dias", "Informe a Quantidade de Cultos", "O Acampamento foi Agendado",
                           "O Acampamento foi Anunciado", "Informe o Objetivo do Acampamento", "Informe a Observação do Acampamento"},
                          {"IDENTIFICACAO", "TEMA_ACAMP", "RESPONSAVEL", "LOC_REALIZADO", "DATA_INI", "QTD_DIAS", "QTD_CULTOS", "AGENDADO",
                           "ANUNCIADO", "OBJETIVO", "OBSERVACAO"},
                          30, 7)};
        vs.append(v);
    }
    {
        // The visit is the one kind without a theme: ten captions reach linhas, and its venue
        // column is LOCAL_VISITA rather than LOC_REALIZADO.
        ServiceLink v{K::Visit};
        v.entry = u("Visitas");
        v.accessCode = QStringLiteral("212");
        v.navigationId = &IdVisita;
        copias(v, "VISITA", "VISITA", "CDVISITA");
        v.alreadyLinked = u("na Visita de Código = ");
        v.movement = u("Visita de código");
        v.nameColumn = QStringLiteral("IDENTIFICACAO");
        // DATA_VISITA serves both as the lookup's date column and as the date row's column in the
        // prompt below.
        v.dateColumn = QStringLiteral("DATA_VISITA");
        v.nameCaption = u("Visita");
        v.dateCaption = u("Data");
        v.lookupTitle = u("Selecione qual será a Visita");
        v.includeIn = u("Visita");
        v.first = {u("Não há Visita Cadastrada. \rDeseja Cadastrar uma Visita para realizar esta operação ?"),
                   u(" Cadastrar uma Visita ?"), u("Criando Visita"), u("Visita"),
                   u("A Visita foi Criada com Sucesso !!!\r") + aguarde, u(" Visita Cadastrada com sucesso"),
                   u("Esta é a 1º Visita foi incluida através do Culto: "), u(" Agora é só ir em Visita e informar os demais dados."),
                   linhas({"Visita:", "Responsável pela Visita:", "Local da Visita:", "Data:", "Total de Horas:", "Quantidade de Cultos:",
                           "Foi Agendada:", "Foi Anunciada:", "Objetivo da Visita:", "Obs. da Visita:"},
                          {"Informe a Identificação para esta Visita", "Informe o Responsável pela Visita", "Informe o Local da Visita",
                           "Informe a Data", "Informe a Quantidade de Horas", "Informe a Quantidade de Cultos", "A Visita foi Agendada",
                           "A Visita foi Anunciada", "Informe o Objetivo da Visita", "Informe as Observações da Visita"},
                          {"IDENTIFICACAO", "RESPONSAVEL", "LOCAL_VISITA", "DATA_VISITA", "TOTAL_HORA", "QTD_CULTOS", "AGENDADO",
                           "ANUNCIADO", "OBJETIVO", "OBSERVACAO"},
                          12, 1)};
        vs.append(v);
    }
    {
        ServiceLink v{K::Campaign};
        v.entry = u("Campanha");
        // Only the campaign sets ownButton; every other link keeps the member's default.
        v.ownButton = true;
        v.accessCode = QStringLiteral("203");
        v.navigationId = &IdCampanha;
        copias(v, "CAMP", "CAMPANHA", "CDCAMPANHA");
        v.alreadyLinked = u("na Campanha de Código = ");
        v.movement = u("Campanha de código");
        v.nameColumn = QStringLiteral("IDENTIFICACAO");
        v.dateColumn = QStringLiteral("DATA_INI");
        v.nameCaption = u("Campanha");
        v.dateCaption = u("Data de Inicio");
        v.lookupTitle = u("Selecione qual será a Campanha");
        v.includeIn = u("Campanha");
        // Its created message is written out in full instead of being built from aguarde or
        // Aguarde.
        v.first = {u("Não há Campanhas Cadastradas. \rDeseja Cadastrar uma Campanha para realizar esta operação ?"),
                   u(" Cadastrar uma Campanha ?"), u("Criando Campanha"), u("Dados para Campanha"),
                   u("A Campanha foi Criada com Sucesso !!!\rPor Favor Aguarde só mais um momento. \r"
                     "O Culto com todas suas informações, já estão sendo inseridas."),
                   u(" Campanha Cadastrada com sucesso"),
                   u("Esta é a 1º Campanha foi incluida através do Culto:"), u(" Agora é só ir em campanha e informar os demais dados."),
                   linhas({"Identificação:", "Tema da Campanha:", "Responsável pela Campanha:", "Local da Campanha:", "Data de Início:",
                           "Quantidade de dias:", "Quantidade de Cultos:", "Foi Agendada:", "Foi Anunciada:", "Objetivo da Campanha:",
                           "Observação da Campanha:"},
                          {"Informe a Identificação para esta campanha", "Informe o Tema da Campanha", "Informe o Responsável pela",
                           "Informe o Local da Campanha", "Informe a Data de Início", "Informe a Quantidade de dias",
                           "Informe a Quantidade de Cultos", "A Campanha foi Agendada", "A Campanha foi Anunciada",
                           "Informe o Objetivo da Campanha", "Informe a Observação da Campanha"},
                          {"IDENTIFICACAO", "TEMA_CAMP", "RESPONSAVEL", "LOC_REALIZADO", "DATA_INI", "QTD_DIAS", "QTD_CULTOS", "AGENDADO",
                           "ANUNCIADO", "OBJETIVO", "OBSERVACAO"},
                          30, 7)};
        vs.append(v);
    }
    return vs;
}

} // namespace

// Returns the same list for the whole run: monta builds the function-local static on the first
// call, once even when first calls overlap, and the returned reference stays valid until the
// program exits.
const QList<ServiceLink> &VinculosServico()
{
    static const QList<ServiceLink> vs = monta();
    return vs;
}

const ServiceLink &VinculoServico(ServiceLinkKind kind)
{
    // A linear search over seven entries; monta adds each kind once, so the first match is the
    // only one.
    for (const ServiceLink &v : VinculosServico())
        if (v.kind == kind)
            return v;
    // Reached only for a ServiceLinkKind value that monta never adds.
    throw std::logic_error("unknown service link kind");
}
