/*
 * Holds the default row of each per-user settings table and writes any row a user lacks.
 * tabelasPadrao() lists, per table, column values grouped by kind: texts, integers, columns set to
 * "Sim", columns set to "Não" and columns that take the database folder passed in.
 * semearParametros walks that list in order and skips tables where the user already has a row. For
 * each missing table it builds one INSERT whose named parameters repeat the column names. An error
 * from a concurrent insert of the same row is absorbed once a second check finds the row.
 */
#include "admin/ParametrosPadrao.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"

namespace {

// Splits a space-separated column list and drops empty pieces, so adjacent literals can be joined
// by a trailing space and doubled spaces do no harm; cols("REFIGREJA AGE_CONFESP") gives two
// names.
QStringList cols(const char *list) { return QString::fromUtf8(list).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Turns (column, text) pairs into QString pairs, decoding UTF-8 so accented defaults such as
// "Ótima" keep their letters; pair order becomes the order the columns enter the INSERT.
QList<QPair<QString, QString>> textos(std::initializer_list<std::pair<const char *, const char *>> pares)
{
    QList<QPair<QString, QString>> l;
    for (const auto &[coluna, valor] : pares)
        l.append({QString::fromUtf8(coluna), QString::fromUtf8(valor)});
    return l;
}

QList<QPair<QString, int>> inteiros(std::initializer_list<std::pair<const char *, int>> pares)
{
    QList<QPair<QString, int>> l;
    for (const auto &[coluna, valor] : pares)
        l.append({QString::fromUtf8(coluna), valor});
    return l;
}

// True when the table already holds at least one row for the user. The table name is concatenated
// into the SQL because it cannot be a parameter; only the user code is bound.
bool linhaExiste(Connection &c, const QString &tabela, const QString &cdUsuario)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE CDUSUARIO = :CDUSUARIO"),
                    {{QStringLiteral("CDUSUARIO"), cdUsuario}})
               .toInt() > 0;
}

// Codes a racing insert of the same row can raise. Besides the uniqueness errors, it counts
// deadlock and lock conflict, since the loser of a concurrent write may see those instead. A match
// is only forgiven after the caller confirms the row exists.
bool chaveDuplicada(const DbError &e)
{
    return e.gdsCode() == 335544665 /* unique key */ || e.gdsCode() == 335544349 /* duplicate value */ ||
           e.gdsCode() == 335544336 /* deadlock */ || e.gdsCode() == 335544345 /* lock conflict */;
}

} // namespace

// Built once on the first call by a function-local static. Each entry gives the table and then its
// text defaults, integer defaults, columns set to Sim, columns set to Não and columns given the
// database folder. Column names are per table, so INFRA_ESTRU, INFRA_ESTR and INFRA_ESTRA each
// belong to different tables.
const QList<TabelaPadrao> &tabelasPadrao()
{
    static const QList<TabelaPadrao> tabelas = {
        {QStringLiteral("CADPARAMETRO"), QStringLiteral("Inserir_Parametros"),
         textos({{"EXBVERINI", "S"}, {"OUVIRVERINI", "S"}, {"SKIN", "MySkin_LiquidSky"}, {"USARSKIN", "S"}}),
         inteiros({{"VOZUSAR", 0}}), {}, {}, cols("PHATFOTVID")},
        {QStringLiteral("PARAMMEMBRO"), QStringLiteral("Inserir_Paramembros"),
         textos({{"ESTADOIVIL", "Casado"}, {"RACA", "Branca"}, {"SEXO", "Masculino"}, {"FREQREUN", "Alta"},
                 {"FLTIPO", "Física"}, {"TIPO_SANGUE", "O-"}, {"UFMEMBRO", "SP"}}),
         {}, cols("MORA_PROP EMPREGADO DOADOR"),
         cols("FILHOS BATIZADO VEIC_PROP CNH ALERGIA DEFICIENCIA MEDICAMENTO FORCARMADA TBR_MISSI TBR_VOLUNT TBR_ASSISOC"),
         {}},
        {QStringLiteral("PARAMAVISOS"), QStringLiteral("Inserir_Paraavisos"),
         textos({{"AVANIMEMBRO", ";1,3"}, {"AVAGENDA", ";1,3"}, {"AVREUNIOES", ";1,3"}, {"AVEVENTOS", ";1,3"},
                 {"AVENCCASAL", ";1,3"}, {"AVENCJOVEM", ";1,3"}, {"AVENCEVANG", ";1,3"}, {"AVVIGILIAS", ";1,3"},
                 {"AVRETIRO", ";1,3"}, {"AVACAMPTO", ";1,3"}, {"AVVISITAS", ";1,3"}, {"AVTAREFAS", ";1,3"}}),
         {}, {}, {}, {}},
        {QStringLiteral("PARAMCASAIS"), QStringLiteral("Inserir_Paracasais"),
         textos({{"LOC_REALIZADO", "Igreja"}, {"INFRA_ESTRU", "Ótima"}, {"ESTADO", "SP"}}), inteiros({{"GUARD_FOTO", 0}}),
         cols("RAMP_CADEI AGENDADO RECEPTIVO PORTARIA BRINDES COMES_BEBES DECORADO LOC_ACESSI RAMP_DEFIC"),
         cols("SEMINARIO PALESTRAS PAT_ESPECIAL HBAT_AGUA HBAT_ESPRITO ANUNCIADO BENIFICIENTE COMEMORATIVO USO_VIDREC "
              "SEGURANCA UNIFORME EQP_TEC TRADUTOR PART_IMPR PARCELADO HOUVE_PATROC HOUVE_DOAC HOUVE_ARRECA SANI_ADPTO"),
         {}},
        {QStringLiteral("PARAMJOVENS"), QStringLiteral("Inserir_Parajovens"),
         textos({{"LOC_REALIZADO", "Escola"}, {"INFRA_ESTRU", "Boa"}, {"ESTADO", "SP"}}), inteiros({{"GUARD_FOTO", 0}}),
         cols("PALESTRAS RAMP_CADEI AGENDADO RECEPTIVO PORTARIA BRINDES COMES_BEBES DECORADO LOC_ACESSI RAMP_DEFIC"),
         cols("SEMINARIO PAT_ESPECIAL HBAT_AGUA HBAT_ESPRITO ANUNCIADO BENIFICIENTE COMEMORATIVO USO_VIDREC SEGURANCA "
              "UNIFORME EQP_TEC TRADUTOR PART_IMPR PARCELADO HOUVE_PATROC HOUVE_DOAC HOUVE_ARRECA SANI_ADPTO"),
         {}},
        {QStringLiteral("PARAMEVANG"), QStringLiteral("Inserir_Paraevang"),
         textos({{"LOC_REALIZADO", "Salão"}, {"INFRA_ESTRU", "Boa"}, {"ESTADO", "SP"}}), inteiros({{"GUARD_FOTO", 0}}),
         cols("PALESTRAS AGENDADO RECEPTIVO PORTARIA COMES_BEBES"),
         cols("SEMINARIO PAT_ESPECIAL HBAT_AGUA HBAT_ESPRITO RAMP_CADE ANUNCIADO BENIFICIENTE COMEMORATIVO USO_VIDREC "
              "SEGURANCA UNIFORME EQP_TEC TRADUTOR PART_IMPR PARCELADO HOUVE_PATROC HOUVE_DOAC BRINDES DECORADO "
              "LOC_ACESSI RAMP_DEFIC SANI_ADPTO"),
         {}},
        {QStringLiteral("PARAACAMP"), QStringLiteral("Inserir_Paraacamp"),
         textos({{"SEXO", "Todos"}, {"LOC_REALIZADO", "Chacara"}, {"INFRA_ESTRA", "Boa"}}), {},
         cols("SEMINARIO HBAT_AGUA COMES_BEBES POS_CHALE LOC_LAVA EQP_ILUMI HOUVE_DOAC"),
         cols("PALESTRAS PAT_ESPECIAL HBAT_ESPRITO BRINDES POS_LOCREU POS_LOCPAL DECORADO OFER_REFEI LOC_BERC LOC_ACESSI "
              "RAMP_DEFIC RAMP_CADEI SANI_ADPTO EQP_PROJE HOUVE_PATROC"),
         {}},
        {QStringLiteral("PARARETIROS"), QStringLiteral("Inserir_Pararetiros"),
         textos({{"SEXO", "Todos"}, {"LOC_REALIZADO", "Igreja"}, {"INFRA_ESTRA", "Ótima"}}), {},
         cols("BRINDES COMES_BEBES POS_LOCREU DECORADO LOC_LAVA LOC_ACESSI RAMP_DEFIC RAMP_CADEI SANI_ADPTO EQP_ILUMI"),
         cols("SEMINARIO PALESTRAS PAT_ESPECIAL HBAT_AGUA HBAT_ESPRITO POS_LOCPAL POS_CHALE OFER_REFEI LOC_BERC EQP_PROJE "
              "HOUVE_PATROC HOUVE_DOAC"),
         {}},
        {QStringLiteral("PARAREUNI"), QStringLiteral("Inserir_Parareuni"),
         textos({{"FORMDADE", "Informal"}, {"PRODUTIVA", "Ótima"}, {"TP_PGTO", "Deposito em conta"}}), {},
         cols("ENVOL_DOCS EQP_ILUMI EQP_PROJE EQP_SOM TX_PUBL"),
         cols("ASS_ATACONTR ELEI_CARGOS RECEPTIVO PORTARIA SEGURANCA UNIFORME TRADUTOR EQP_TEC EQP_ART PART_IMPR "
              "COME_BEBE DIVUL_MARK BRIN_PREM CERT_COMP MIDIA_PG RED_SOC SL_PRODU PALCO DECORADO LOC_ACESSI RAMP_DEFIC "
              "RAMP_CADEI SANI_ADPTO ALVARA VIST_BOMB VIST_POL VIST_TEC PARCELADO HOUVE_PATROC HOUVE_DOAC"),
         {}},
        {QStringLiteral("PARACAMPHAS"), QStringLiteral("Inserir_Paracamphas"),
         textos({{"LOC_REALIZADO", "Igreja"}, {"INFRA_ESTR", "Ótima"}, {"ESTADO", "SP"}}),
         inteiros({{"GUARD_FOTO", 0}, {"QTD_DIAS", 7}, {"QTD_CULTOS", 7}}),
         cols("LOC_ACESSI RAMP_DEFIC AGENDADO DECORADO RECEPTIVO PORTARIA HOUVE_DOAC COMES_BEBES"),
         cols("RAMP_CADEI SANI_ADPTO ANUNCIADO BENIFICIENTE COMEMORATIVO USO_VIDREC SEGURANCA UNIFORME EQP_TEC TRADUTOR "
              "PART_IMPR PARCELADO HOUVE_PATROC HOUVE_ARRECA HBAT_AGUA HBAT_ESPRITO BRIN_PREM"),
         {}},
        {QStringLiteral("PARAVIGILIAS"), QStringLiteral("Inserir_Paravigilias"),
         textos({{"SEXO", "Todos"}, {"LOC_REALIZADO", "Igreja"}, {"INFRA_ESTRA", "Ótima"}, {"ESTADO", "SP"}}),
         inteiros({{"GUARD_FOTO", 0}}),
         cols("DECORADO EQP_ILUMI RECEPTIVO PORTARIA ANUNCIADO COMES_BEBES AGENDADO"),
         cols("USO_VIDREC BENIFICIENTE PALESTRAS PAT_ESPECIAL HBAT_AGUA HBAT_ESPRITO BRINDES LOC_BERC LOC_ACESSI "
              "RAMP_DEFIC RAMP_CADEI SANI_ADPTO EQP_PROJE HOUVE_PATROC HOUVE_DOAC HOUVE_ARRECA COMEMORATIVO SEGURANCA "
              "UNIFORME EQP_TEC TRADUTOR PART_IMPR PARCELADO"),
         {}},
        {QStringLiteral("PARAMCULTOS"), QStringLiteral("Inserir_Paracultos"),
         textos({{"ESTADO", "SP"}, {"LUGAR", "Igreja"}, {"INFRA_ESTR", "Ótima"}}), inteiros({{"GUARD_FOTO", 0}}),
         cols("USO_VIDREC RECEPTIVO PORTARIA MEMBRO AGENDADO"),
         cols("STA_CEIA BENIFICIENTE CAMPANHA LOC_ACESSI RAMP_DEFIC RAMP_CADEI SANI_ADPTO COMEMORATIVO DECORADO BRIN_PREM "
              "SEGURANCA UNIFORME EQP_TEC TRADUTOR PART_IMPR PARCELADO HOUVE_PATROC HOUVE_DOAC HOUVE_ARRECA ANUNCIADO "
              "COMES_BEBES"),
         {}},
        {QStringLiteral("PARAVISITAS"), QStringLiteral("Inserir_Paravisitas"),
         textos({{"INFRA_ESTRA", "Ótima"}, {"ESTADO", "SP"}, {"LOC_REALIZADO", "Igreja"}}), inteiros({{"GUARD_FOTO", 0}}),
         cols("ORACAO_VIST COMES_BEBES AGENDADO OUTRAS_VIST"),
         cols("BRINDES DECORADO LOC_ACESSI RAMP_DEFIC RAMP_CADEI SANI_ADPTO ANUNCIADO BENIFICIENTE COMEMORATIVO USO_VIDREC "
              "RECEPTIVO PORTARIA SEGURANCA UNIFORME EQP_TEC TRADUTOR PART_IMPR PALESTRAS PAT_ESPECIAL HBAT_ESPRITO"),
         {}},
        {QStringLiteral("PARAMAGENDA"), QStringLiteral("Inserir_ParaAgenda"),
         textos({{"PRIORIDADE", "Normal"}, {"ESTADO", "SP"}}), {}, cols("REFIGREJA AGE_CONFESP"),
         cols("REFMEMBRO REFCONTAT AGE_ANT"), {}},
        {QStringLiteral("PARAGASTO"), QStringLiteral("Inserir_ParaGasto"),
         textos({{"IPTITULO", "Básico"}, {"STS_TITULO", "Aberto"}, {"FREQTITULO", "Semanalmente"},
                 {"TPDESPESA", "Despesas Variáveis"}, {"TP_PGTO", "Dinheiro"}}),
         {}, {}, {}, {}},
        {QStringLiteral("PARAMCTSPAGA"), QStringLiteral("Inserir_ParaCtsPagar"),
         textos({{"TPTITULO", "Materiais Diversos"}, {"IPTITULO", "Bem Considerável"}, {"STS_TITULO", "Aberto"},
                 {"FREQTITULO", "Mensalmente"}, {"TPDESPESA", "Despesas Variáveis"}, {"TP_PGTO", "Dinheiro"}}),
         {}, cols("PARCELADO"), cols("QUITADO HOUVE_PATROC HOUVE_DOAC HOUVE_ARRECA"), {}},
        {QStringLiteral("PARAMISSOCIAL"), QStringLiteral("Inserir_ParaMisSocial"), textos({{"ESTADO", "SP"}}),
         inteiros({{"GUARD_FOTO", 0}}), cols("UNIFORME AGENDADO ANUNCIADO HOUVAPSOCIAL VISIT_TEC HOUVE_DOAC"),
         cols("HOUVAPMEDICO HOUVAPODONTO HOUVVOLUMISSIONARIO PART_IMPR PARTMARINHA PARTEXERCITO PARTAERONAUTI VISIT_BOMB "
              "VISIT_VGS PARCELADO HOUVE_PATROC HOUVE_ARRECA"),
         {}},
    };
    return tabelas;
}

// Returns how many rows it inserted: 0 when the user already has every table, otherwise one per
// missing table. Tables are handled in list order, and a rethrown error stops the loop, leaving
// the later tables unseeded.
int semearParametros(Connection &igreja, const QString &cdUsuario, const QString &pastaBD)
{
    int gravadas = 0;
    for (const TabelaPadrao &t : tabelasPadrao()) {
        // Checked per table, so a partly seeded user gets only the missing rows, and a second run
        // for the same user inserts nothing.
        if (linhaExiste(igreja, t.tabela, cdUsuario))
            continue;
        // CDUSUARIO comes first and is bound like every other value; each column name doubles as
        // its parameter name.
        QStringList colunas{QStringLiteral("CDUSUARIO")};
        QVariantMap valores{{QStringLiteral("CDUSUARIO"), cdUsuario}};
        // The comma operator runs both steps for each item: the name goes into colunas and the
        // value into valores under the same key. A column must appear in only one of the five
        // groups, because colunas would list it twice while valores keeps a single value.
        for (const auto &[coluna, texto] : t.textos)
            colunas << coluna, valores.insert(coluna, texto);
        for (const auto &[coluna, numero] : t.inteiros)
            colunas << coluna, valores.insert(coluna, numero);
        // Yes/no defaults are written as the texts "Sim" and "Não", with the same spelling for
        // every table.
        for (const QString &coluna : t.sim)
            colunas << coluna, valores.insert(coluna, QStringLiteral("Sim"));
        for (const QString &coluna : t.nao)
            colunas << coluna, valores.insert(coluna, QStringLiteral("Não"));
        // These columns take the pastaBD argument unchanged; of the tables listed, only
        // CADPARAMETRO has one, PHATFOTVID.
        for (const QString &coluna : t.pastaBD)
            colunas << coluna, valores.insert(coluna, pastaBD);
        // For PARAMAGENDA this yields INSERT INTO PARAMAGENDA (CDUSUARIO, PRIORIDADE, ESTADO,
        // REFIGREJA, AGE_CONFESP, REFMEMBRO, REFCONTAT, AGE_ANT) VALUES (:CDUSUARIO, :PRIORIDADE,
        // ..., :AGE_ANT). PRIORIDADE is bound to Normal, REFIGREJA and AGE_CONFESP to Sim, and the
        // last three to Não.
        const QString sql = QStringLiteral("INSERT INTO ") + t.tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (:") + colunas.join(QStringLiteral(", :")) + QLatin1Char(')');
        try {
            igreja.execute(sql, valores);
            // Counted only after execute returns, so a row written by another session and absorbed
            // in the catch below is not counted.
            ++gravadas;
        } catch (const DbError &e) {
            // The same user logging in on another PC at this moment wrote the row first: nothing is missing.
            if (!chaveDuplicada(e) || !linhaExiste(igreja, t.tabela, cdUsuario))
                throw;
        }
    }
    return gravadas;
}
