#include "ministries/Cls_Visualizar.h"

#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "platform/db/Connection.h"

#include <QHash>

TVisualizar::TVisualizar(TConexao *Conexao) : TBd(Conexao) {}

const QList<ViewerKind> &TVisualizar::tipos()
{
    static const QList<ViewerKind> t = {
        {"Membro", "CADMEMBRO", "CDMEMBRO", "FOTOSMEMBRO", "CDFTMEMBRO", "FTROSTO", {"CDMEMBRO", "FSMEMBRO"}, "FTROSTO", "200", &IdMembro},
        {"Culto", "CULTOS", "CDCULTO", "FOTOSCULTO", "CDFTCULTO", "IDENTIFICACAO",
         {"CDCULTO", "IDENTIFICACAO", "DTA_CULTO", "QTD_GERAL", "CAMPANHA"}, {}, "202", &IdCulto},
        {"Retiro", "RETIRO", "CDRETIRO", "FOTOSRETI", "CDFTRETI", "IDENTIFICACAO", {"CDRETIRO", "IDENTIFICACAO", "DATA_INI"}, {}, "209", &IdRetiro},
        {"Casal", "ENCCASAL", "CDENCCASAL", "FOTOSCASAL", "CDFTCASAL", "ENCONTRO", {"CDENCCASAL", "ENCONTRO", "DATA_INI"}, {}, "206", &IdEnCasal},
        {"Jovem", "ENCJOVEM", "CDENCJOVEM", "FOTOSJOVEM", "CDFTJOVEM", "ENCONTRO", {"CDENCJOVEM", "ENCONTRO", "DATA_INI"}, {}, "207", &IdEncJovem},
        {"Campanha", "CAMPANHA", "CDCAMPANHA", "FOTOSCAMP", "CDFTCAMP", "IDENTIFICACAO",
         {"CDCAMPANHA", "IDENTIFICACAO", "DATA_INI"}, {}, "203", &IdCampanha},
    };
    return t;
}

namespace {

// Below this range of codes reading every photo row costs no more than probing.
constexpr int FaixaSondada = 200;
// Probes that found nothing new before the draw gives up and reads every row.
constexpr int PerdasMaximas = 45;
// How far past a random code a probe looks for a photo that may be shown.
constexpr int Janela = 32;

} // namespace

QStringList TVisualizar::sorteiaPorSondagem(const ViewerKind &k) const
{
    // Codes are the greatest plus one, zero-padded: the least code comes from the key's index, the greatest by
    // halving over it. Each probe takes the first photo at or after a random code that has a picture and whose
    // record has the required column, so a photo after a run of deleted or unpictured ones is drawn a little more
    // often; a few hundred index entries and rows are read, whatever the table's size. The keys come back in
    // one text, in the order drawn.
    const QString sql = QStringLiteral(
        "EXECUTE BLOCK RETURNS (CHAVES VARCHAR(2000)) AS "
        "DECLARE MENOR VARCHAR(40); DECLARE LARGURA INTEGER; DECLARE A BIGINT; DECLARE B BIGINT; DECLARE M BIGINT; "
        "DECLARE INICIO VARCHAR(40); DECLARE CHAVE VARCHAR(40); DECLARE DONO VARCHAR(40); DECLARE ACHADA VARCHAR(40); "
        "DECLARE TEM SMALLINT; DECLARE N INTEGER = 0; DECLARE PERDAS INTEGER = 0; "
        "BEGIN "
        "  CHAVES = ','; "
        "  SELECT FIRST 1 %1 FROM %2 ORDER BY %1 INTO :MENOR; "
        "  IF (MENOR SIMILAR TO '[0-9]{1,18}') THEN BEGIN "
        "    LARGURA = CHAR_LENGTH(MENOR); "
        "    A = CAST(MENOR AS BIGINT); "
        "    B = CAST(POWER(10, LARGURA) AS BIGINT) - 1; "
        "    WHILE (A < B) DO BEGIN "
        "      M = (A + B + 1) / 2; "
        "      IF (EXISTS(SELECT 1 FROM %2 WHERE %1 >= LPAD(:M, :LARGURA, '0'))) THEN A = M; ELSE B = M - 1; "
        "    END "
        "    B = A; "
        "    A = CAST(MENOR AS BIGINT); "
        "    IF (B - A >= %6) THEN "
        "    WHILE (N < %7 AND PERDAS < %8) DO BEGIN "
        "      INICIO = LPAD(A + CAST(FLOOR(RAND() * (B - A + 1)) AS BIGINT), :LARGURA, '0'); "
        "      ACHADA = NULL; "
        "      FOR SELECT FIRST %9 %1, %3, IIF(FOTO IS NULL, 0, 1) FROM %2 WHERE %1 >= :INICIO ORDER BY %1 "
        "          INTO :CHAVE, :DONO, :TEM DO "
        "        IF (TEM = 1 AND EXISTS(SELECT 1 FROM %4 WHERE %3 = :DONO AND %5 IS NOT NULL)) THEN BEGIN "
        "          ACHADA = CHAVE; "
        "          LEAVE; "
        "        END "
        "      IF (ACHADA IS NULL OR POSITION(',' || ACHADA || ',' IN CHAVES) > 0) THEN PERDAS = PERDAS + 1; "
        "      ELSE BEGIN "
        "        CHAVES = CHAVES || ACHADA || ','; "
        "        N = N + 1; "
        "      END "
        "    END "
        "  END "
        "  SUSPEND; "
        "END")
                            .arg(k.photoKey, k.photoTable, k.key, k.table, k.required)
                            .arg(FaixaSondada)
                            .arg(Maximo)
                            .arg(PerdasMaximas)
                            .arg(Janela);
    return conexao()->Conexao->scriptScalar(sql).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QList<ViewerRow> TVisualizar::carrega(int painel)
{
    const ViewerKind &k = tipos().at(painel);
    const QString juncao = QStringLiteral(" FROM %1 F JOIN %2 R ON R.%3 = F.%3 WHERE R.%4 IS NOT NULL AND F.FOTO IS NOT NULL")
                               .arg(k.photoTable, k.table, k.key, k.required);
    Dataset *q = Qry_Geral();
    q->close();
    q->clearParams();
    QStringList chaves = sorteiaPorSondagem(k);
    // Too few found (a small table, few pictured photos, codes that are not numbers): the exact draw over every
    // row's key, which never opens a blob either.
    if (chaves.size() < Maximo) {
        chaves.clear();
        q->setSql(QStringLiteral("SELECT FIRST %1 F.%2").arg(Maximo).arg(k.photoKey) + juncao + QStringLiteral(" ORDER BY RAND()"));
        q->open();
        for (; !q->eof(); q->next())
            chaves << q->value(0).toString();
        q->close();
    }
    if (chaves.isEmpty())
        return {};

    QStringList cols{QStringLiteral("F.") + k.photoKey};
    for (const QString &c : k.columns)
        cols << QStringLiteral("R.") + c;
    if (!k.faceColumn.isEmpty())
        cols << QStringLiteral("R.") + k.faceColumn;
    cols << QStringLiteral("F.IDENTIFICA") << QStringLiteral("F.TITULO") << QStringLiteral("F.FOTO");
    QStringList marcas;
    for (int i = 0; i < chaves.size(); ++i)
        marcas << QStringLiteral(":K%1").arg(i);
    q->setSql(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + juncao + QStringLiteral(" AND F.") + k.photoKey
              + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (int i = 0; i < chaves.size(); ++i)
        q->setParam(QStringLiteral("K%1").arg(i), chaves[i]);
    q->open();
    QHash<QString, ViewerRow> lidas;
    for (; !q->eof(); q->next()) {
        ViewerRow r;
        r.key = q->value(k.key).toString();
        for (const QString &c : k.columns)
            r.values.insert(c, q->value(c));
        r.values.insert(QStringLiteral("IDENTIFICA"), q->value(QStringLiteral("IDENTIFICA")));
        r.values.insert(QStringLiteral("TITULO"), q->value(QStringLiteral("TITULO")));
        r.foto = q->value(QStringLiteral("FOTO")).toByteArray();
        if (!k.faceColumn.isEmpty())
            r.rosto = q->value(k.faceColumn).toByteArray();
        lidas.insert(q->value(0).toString(), r);
    }
    q->close();
    // In the order drawn; a photo deleted between the two statements is left out.
    QList<ViewerRow> l;
    for (const QString &c : std::as_const(chaves))
        if (lidas.contains(c))
            l << lidas.value(c);
    return l;
}
