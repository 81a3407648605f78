/*
 * Builds the default services-tab description that AbaCultos consumes. The grids use its four
 * column sets, Ouvir uses its read-aloud field and caption lists, and montaJanela uses its
 * programme texts and window height.
 */
#include "events/DescricaoEvento.h"
#include "events/ListasEvento.h"

EventServicesSection AbaCultosPadrao()
{
    using V = ValueType;
    // Captions are read as UTF-8 (they carry accents); field and column names are read as Latin-1.
    auto col = [](const char *name, const char *caption, const char *field, V type, int width) {
        ListColumn c(QString::fromUtf8(caption), QString::fromLatin1(field), type, width);
        c.name = QString::fromLatin1(name);
        return c;
    };
    // A yes/no column, always on the MEMBRO field, drawn as an image combo over the LogicoSN list;
    // only the name, caption and width vary.
    auto sn = [&col](const char *name, const char *caption, int width) {
        ListColumn c = col(name, caption, "MEMBRO", V::String, width);
        c.editor = ColumnEditor::ImageCombo;
        c.list = ListasEvento::LogicoSN;
        return c;
    };
    EventServicesSection s;
    s.services = {col("Col_CDCULTO", "Código", "CDCULTO", V::String, 90),
                  col("Col_IDENTICULCAMP", "Identificação", "IDENTIFICACAO", V::String, 200),
                  col("Col_DATA", "Data", "DTA_CULTO", V::Date, 90),
                  col("Col_DURACAO", "Tempo", "DURACAO", V::String, 200),
                  col("Col_QTD_MEMBRO", "Qtd. Membros", "QTD_MEMBRO", V::Integer, 90),
                  col("Col_QTD_GERAL", "Público Total", "QTD_GERAL", V::Integer, 90)};
    s.opportunities = {col("Col_ORADOR", "Orador", "ORADOR", V::String, 160), sn("Col_MEMBRO", "É Membro", 100),
                       col("Col_PLVOPOR", "Palavra da Oportunidade", "PLVOPOR", V::String, 200),
                       col("Col_TEMPO", "Tempo da Oportunidade", "TEMPO", V::String, 180)};
    ListColumn pregadores = col("Col_PREGADORES", "Pregador(es)", "PREGADORES", V::String, 200);
    // Left out of the grid's filter; every other column keeps the default.
    pregadores.filterable = false;
    s.sermons = {col("Col_IDENTIPREGA", "Identificação", "IDENTIFICACAO", V::String, 180),
                 col("Col_TEMA_PREG", "Tema da Pregação", "TEMA_PREG", V::String, 180),
                 col("Col_PLV_PREGADAS", "Palavras Pregada", "PLV_PREGADAS", V::String, 200),
                 pregadores,
                 sn("Col_MEMBROPREG", "É Membro", 110),
                 col("Col_TEMPOPREG", "Tempo da Pregação", "TEMPO", V::String, 110)};
    s.testimonies = {col("Col_IDENTITEST", "Identificação do Testemunho", "IDENTIFICACAO", V::String, 220),
                     col("Col_TESTEMUNHANTES", "Testemunhante(s)", "TESTEMUNHANTES", V::String, 220),
                     col("Col_DESC_TESTEMUNHO", "Descrição Testemunho", "DESC_TESTEMUNHO", V::String, 180),
                     col("Col_TEMPOTEST", "Tempo do Testemunho", "TEMPO", V::String, 180)};
    // Fields and captions pair by position: five and five for services and sermons, four and four
    // for opportunities and testimonies.
    const auto leitura = [](std::initializer_list<const char *> campos, std::initializer_list<const char *> legendas) {
        EventServicesSection::ReadAloud r;
        for (const char *c : campos)
            r.fields << QString::fromLatin1(c);
        for (const char *c : legendas)
            r.captions << QString::fromUtf8(c);
        return r;
    };
    // These are the same fields the service information window shows, so reading aloud and the
    // window stay in step.
    s.servicesRead = leitura({"IDENTIFICACAO", "DTA_CULTO", "DURACAO", "QTD_GERAL", "OBSERVACAO"},
                             {"Culto", "Data", "Tempo", "Quantidade de Pessoas", "Observação"});
    s.opportunitiesRead = leitura({"ORADOR", "MEMBRO", "PLVOPOR", "OBSOPO"},
                                  {"Orador da Oportunidade", "É Membro", "Palavra da Oportunidade", "Observação"});
    s.sermonsRead = leitura({"IDENTIFICACAO", "PREGADORES", "MEMBRO", "PLV_PREGADAS", "OBS_PREGACAO"},
                            {"Pregação", "Pregador", "É Membro", "Palavras Pregadas", "Observação"});
    s.testimoniesRead = leitura({"IDENTIFICACAO", "TESTEMUNHANTES", "MEMBRO", "DESC_TESTEMUNHO"},
                                {"Testemunho", "Testemunhante", "É Membro", "Descrição do Testemunho"});
    // Each entry is a title, a record and a field. montaJanela reads PROGRAMACAO from the event
    // record and the other two from the other-information record, and shows at most three entries.
    s.programme = {{QStringLiteral("Programação"), EventRecord::Event, QStringLiteral("PROGRAMACAO")},
                   {QStringLiteral("Atividades Principais"), EventRecord::Information, QStringLiteral("ATIV_LAZER")},
                   {QStringLiteral("Outras Atividades"), EventRecord::Information, QStringLiteral("OUTRAS_ATIV")}};
    // This leaves room for three memos 192 high: the last starts at 474 and ends at 666.
    s.programmeHeight = 706;
    s.copyMenu = true;
    return s;
}
