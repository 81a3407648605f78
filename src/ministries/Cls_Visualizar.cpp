#include "ministries/Cls_Visualizar.h"

#include "core/Funcoes.h"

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

QList<ViewerRow> TVisualizar::carrega(int painel)
{
    const ViewerKind &k = tipos().at(painel);
    const QString juncao = QStringLiteral(" FROM %1 F JOIN %2 R ON R.%3 = F.%3 WHERE R.%4 IS NOT NULL AND F.FOTO IS NOT NULL")
                               .arg(k.photoTable, k.table, k.key, k.required);
    // The draw reads keys only; a NULL test does not open a blob.
    Dataset *q = Qry_Geral();
    q->close();
    q->clearParams();
    q->setSql(QStringLiteral("SELECT FIRST %1 F.%2").arg(Maximo).arg(k.photoKey) + juncao + QStringLiteral(" ORDER BY RAND()"));
    q->open();
    QStringList chaves;
    for (; !q->eof(); q->next())
        chaves << q->value(0).toString();
    q->close();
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
