#include "finance/Cls_Titulo.h"
#include "core/Funcoes.h"
#include "platform/db/Dataset.h"

namespace RegrasTitulo {

const QList<Vinculo> Vinculos = {
    {"CDCULTO", "Título pertencente ao Culto "},
    {"CDCAMPANHA", "Título pertencente a Campanha "},
    {"CDENCCASAL", "Título pertencente ao Enc. Casal "},
    {"CDENCJOVEM", "Título pertencente ao Enc. Jovem "},
    {"CDENCEVANG", "Título pertencente ao Enc. Evangelista "},
    {"CDVIGILIA", "Título pertencente a Vigilia "},
    {"CDRETIRO", "Título pertencente ao Retiro "},
    {"CDACAMP", "Título pertencente ao Acampamento "},
    {"CDEVANGELISMO", "Título pertencente ao Evangelismo "},
    {"CDVISITA", "Título pertencente a Visita "},
    {"CDMISSAOSOC", "Título pertencente a Missão Social "},
    {"CDMISSAOSAUD", "Título pertencente a Missão de Saúde "},
    {"CDMISSAOPAZ", "Título pertencente a Missão de Paz "},
    {"CDEVENTO", "Título pertencente ao Evento "},
};

TotaisTitulo calcular(Decimal original, Decimal juros, Decimal outrasDespesas, Decimal desconto, Decimal abatimento,
                      Decimal patrocinio, Decimal arrecadacao, Decimal doacao)
{
    TotaisTitulo t;
    t.negativos = original + juros + outrasDespesas;
    t.positivos = desconto + abatimento + patrocinio + arrecadacao + doacao;
    t.pagar = t.negativos - t.positivos;
    return t;
}

namespace {
Decimal valor(Dataset &ds, const char *coluna)
{
    Field f = ds.fieldByName(QString::fromLatin1(coluna));
    return f.isNull() ? Decimal() : f.asDecimal();
}
} // namespace

TotaisTitulo calcular(Dataset &t)
{
    return calcular(valor(t, "VL_ORIGINAL"), valor(t, "VL_JUROS"), valor(t, "VLR_OUTDESP"), valor(t, "VL_DESCONTO"),
                    valor(t, "VL_ABATIMENTO"), valor(t, "VLR_PATROC"), valor(t, "VLR_ARRECA"), valor(t, "VLR_DOAC"));
}

QString notaExtenso(const TotaisTitulo &t)
{
    const QChar cr(13);
    return QString(cr) + QLatin1Char(' ') + cr + QStringLiteral("Valores Negativos: ") + fExtenso(t.negativos) + cr
           + QStringLiteral("Valores Positivos: ") + fExtenso(t.positivos) + cr + QStringLiteral("Valor a Pagar: ")
           + fExtenso(t.pagar);
}

void aplicar(Dataset &titulo)
{
    const TotaisTitulo t = calcular(titulo);
    titulo.setValue(QStringLiteral("VL_NEGATIVOS"), QVariant::fromValue(t.negativos));
    titulo.setValue(QStringLiteral("VL_POSITIVOS"), QVariant::fromValue(t.positivos));
    titulo.setValue(QStringLiteral("VL_PAGAR"), QVariant::fromValue(t.pagar));
    const QString obs = titulo.fieldByName(QStringLiteral("OBS_GERAL")).asString();
    titulo.setValue(QStringLiteral("OBS_GERAL"), obs + notaExtenso(t));
}

QString pertencimento(Dataset &titulo)
{
    if (!titulo.isActive() || titulo.recNo() < 0)
        return {};
    for (const Vinculo &v : Vinculos) {
        const QString coluna = QString::fromLatin1(v.coluna);
        if (!titulo.hasField(coluna))
            continue;
        const QString codigo = titulo.fieldByName(coluna).asString();
        if (!codigo.trimmed().isEmpty())
            return QString::fromUtf8(v.texto) + codigo;
    }
    return {};
}

QList<Decimal> dividir(Decimal valor, int parcelas)
{
    QList<Decimal> out;
    if (parcelas < 1)
        return out;
    // Decimal has four places: dividing the raw value keeps the exact quotient to four places, which is
    // then rounded to cents half away from zero like the amounts shown.
    const Decimal parte = Decimal::fromRaw(valor.raw() / parcelas).roundedToCents();
    Decimal soma;
    for (int k = 1; k < parcelas; ++k) {
        out.append(parte);
        soma += parte;
    }
    out.append(valor - soma);
    return out;
}

} // namespace RegrasTitulo

TTitulo::TTitulo(TConexao *Conexao) : TBd(Conexao) {}

bool TTitulo::CarregaTitulo()
{
    if (IdTitulo.isEmpty())
        return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM CTSPAG"));
    return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM CTSPAG WHERE CDCONTA = :CDCONTA"),
                   {{QStringLiteral("CDCONTA"), IdTitulo}});
}

bool TTitulo::CarregaParcela() { return carrega(Qry_Geral1(), QStringLiteral("SELECT FIRST 1 * FROM PARCPAGAR")); }

bool TTitulo::CarregaDocs() { return carrega(Qry_Geral2(), QStringLiteral("SELECT FIRST 1 * FROM DOCSCTSPAG")); }

bool TTitulo::CarregaDetalhes()
{
    return carrega(Qry_Geral3(), QStringLiteral("SELECT CDPARCELA, CDCONTA, IDENTPARC, NM_PARCELA, STS_PARC, DT_GERACAO, "
                                                "DT_VENC, VL_PARCELA, VALOR_PAGO, TP_PGTO, DT_PAGTO FROM PARCPAGAR"));
}

bool TTitulo::CarregaParcelasDoTitulo(const QString &Codigo)
{
    return carrega(Qry_Geral1(), QStringLiteral("SELECT * FROM PARCPAGAR WHERE CDCONTA = :CDCONTA"),
                   {{QStringLiteral("CDCONTA"), Codigo}});
}

bool TTitulo::CarregaDocsDoTitulo(const QString &Codigo)
{
    return carrega(Qry_Geral2(), QStringLiteral("SELECT * FROM DOCSCTSPAG WHERE CDCONTA = :CDCONTA"),
                   {{QStringLiteral("CDCONTA"), Codigo}});
}
