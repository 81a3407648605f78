/*
 * Holds the accounts payable rules that a title's save, settlement and split apply, and the
 * loaders of titles, instalments and documents. aplicar totals a row through calcular and appends
 * the note in words. baixar and mudarStatus take a NivelTitulo, so one routine serves a title and
 * an instalment alike. A split is vetted by recusaParcelar with the count from ParcelasLancadas,
 * then done by parcelar with the shares dividir returns. baixar, mudarStatus and parcelar each
 * write inside one UnitOfWork on the row's connection.
 */
#include "finance/Cls_Titulo.h"
#include "core/Funcoes.h"
#include "core/UnitOfWork.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

namespace RegrasTitulo {

// pertencimento checks these in this order, so when several link columns are filled the earliest
// entry here names the title; each text ends with a space before the code.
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

// Example: original 100, interest 5 and other expenses 2 against a discount of 10 give negativos
// 107, positivos 10 and pagar 97; discounts above the charges make pagar negative.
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
    // A null column reads as the default Decimal, so an empty amount adds nothing to a total.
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
    // The leading breaks put the note on lines of its own below whatever OBS_GERAL already holds.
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
    // Each call appends a new note after the existing text and keeps the earlier ones, so a row
    // saved twice carries two notes.
    const QString obs = titulo.fieldByName(QStringLiteral("OBS_GERAL")).asString();
    titulo.setValue(QStringLiteral("OBS_GERAL"), obs + notaExtenso(t));
}

QString pertencimento(Dataset &titulo)
{
    if (!titulo.isActive() || titulo.recNo() < 0)
        return {};
    // Link columns the dataset lacks are skipped. A code of blanks counts as empty, and the code
    // is appended untrimmed: CDCULTO blank and CDCAMPANHA 7 give Título pertencente a Campanha 7.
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

const NivelTitulo Titulo{"STS_TITULO", "Pago", "VL_ORIGINAL", "QUITADO", &ListasTitulo::StsTitulo,
                         "O Título", "no Título selecionado", "do Título selecionado",
                         "Título", "IDENTTITULO", "do Título", "CDCONTA"};
// The instalment level has no settled flag, so baixar writes only its status, dates and amount
// paid.
const NivelTitulo Parcela{"STS_PARC", "Paga", "VL_PARCELA", nullptr, &ListasTitulo::StsParcela,
                          "A Parcela", "na Parcela selecionada", "da Parcela selecionada",
                          "Parcela", "IDENTPARC", "da Parcela", "CDPARCELA"};

namespace {
QString texto(Dataset &ds, const char *coluna) { return ds.fieldByName(QString::fromLatin1(coluna)).asString(); }
// Blanks around the number are ignored; empty or non-numeric text reads as 0, which is what
// QString::toInt returns on failure.
int inteiro(Dataset &ds, const char *coluna) { return texto(ds, coluna).trimmed().toInt(); }
void preencherSeVazio(Dataset &ds, const char *coluna, const QVariant &v)
{
    if (ds.fieldByName(QString::fromLatin1(coluna)).isNull())
        ds.setValue(QString::fromLatin1(coluna), v);
}
QString statusDe(const NivelTitulo &n, Dataset &linha)
{
    return QString::fromUtf8(n.artigo) + QStringLiteral(" está com o Status ") + texto(linha, n.status) + QLatin1Char('.')
           + QChar(13);
}
} // namespace

QString jaPago(const NivelTitulo &n, Dataset &linha)
{
    // The comparison is exact: only the level's own word, Pago for a title or Paga for an
    // instalment, counts as paid.
    if (texto(linha, n.status) != QLatin1String(n.pago))
        return {};
    return QString::fromUtf8(n.artigo) + QStringLiteral(" já está com o Status ") + QString::fromUtf8(n.pago) + QStringLiteral(" !!!");
}

QString perguntaBaixa(const NivelTitulo &n, Dataset &linha)
{
    return statusDe(n, linha) + QStringLiteral("Deseja realmente dar Baixa ") + QString::fromUtf8(n.selecionado) + QStringLiteral(" ???");
}

QString perguntaStatus(const NivelTitulo &n, Dataset &linha)
{
    return statusDe(n, linha) + QStringLiteral("Deseja realmente Alterar o Status ") + QString::fromUtf8(n.doSelecionado)
           + QStringLiteral(" ???");
}

void baixar(const NivelTitulo &n, Dataset &linha, Dataset *titulo, const QDate &hoje)
{
    QList<Dataset *> linhas{&linha};
    if (titulo)
        linhas.append(titulo);
    UnitOfWork::run(*linha.connection(), linhas, [&] {
        linha.edit();
        if (n.quitado)
            linha.setValue(QString::fromLatin1(n.quitado), QStringLiteral("Sim"));
        linha.setValue(QString::fromLatin1(n.status), QString::fromUtf8(n.pago));
        preencherSeVazio(linha, "DT_BAIXA", hoje);
        preencherSeVazio(linha, "DT_PAGTO", hoje);
        // Tries VL_PAGAR first, then the level's base, while VALOR_PAGO is still zero. With
        // VALOR_PAGO empty, VL_PAGAR 0 and VL_ORIGINAL 150, the first pass writes 0 and the second
        // writes 150. A non-zero amount already entered is left as it is.
        for (const char *origem : {"VL_PAGAR", n.base})
            if (valor(linha, "VALOR_PAGO").isZero())
                linha.setValue(QStringLiteral("VALOR_PAGO"), QVariant::fromValue(valor(linha, origem)));
        linha.post();
        // Settling an instalment before the last moves the title on to the next one.
        if (titulo && inteiro(linha, "NM_PARCELA") < inteiro(*titulo, "NM_PARCELAS")) {
            // The next instalment is counted from PARC_ATUAL, not from the settled one's number:
            // settling instalment 2 of 3 with PARC_ATUAL 2 sets it to 3, and settling the last
            // leaves it unchanged.
            const int atual = inteiro(*titulo, "PARC_ATUAL");
            titulo->edit();
            titulo->setValue(QStringLiteral("PARC_ATUAL"), atual + 1);
            titulo->post();
        }
    });
}

bool mudarStatus(const NivelTitulo &n, Dataset &linha, const QString &novo)
{
    // The text must match an item of the level's list exactly, case included; otherwise nothing is
    // edited.
    if (!n.lista->items.contains(novo))
        return false;
    UnitOfWork::run(*linha.connection(), {&linha}, [&] {
        linha.edit();
        linha.setValue(QString::fromLatin1(n.status), novo);
        linha.post();
    });
    return true;
}

QString recusaParcelar(Dataset &titulo, qint64 parcelasLancadas)
{
    // The checks run in this order. Any value but exactly Não counts as already split, and only
    // the statuses Aberto and Liberado may be split.
    if (texto(titulo, "PARCELADO") != QStringLiteral("Não"))
        return QStringLiteral("O Título já está Parcelado !!!");
    const QString status = texto(titulo, "STS_TITULO");
    if (status != QLatin1String("Aberto") && status != QLatin1String("Liberado"))
        return QStringLiteral("Para Parcelar o Título tem que estar Aberto ou Liberado. Impossivel Parcelar !!!");
    // Instalments typed in by hand would be numbered twice and no longer add up to the title.
    if (parcelasLancadas > 0)
        return QStringLiteral("O Título já possui Parcelas lançadas. Apague as Parcelas existentes para Parcelar o Título !!!");
    return {};
}

int proximoNumero(Dataset &parcelas)
{
    // With no rows the answer is 1. Numbers 1, 2 and 5 give 6, so gaps are never refilled.
    int ultima = 0;
    const int campo = parcelas.fieldIndex(QStringLiteral("NM_PARCELA"));
    for (int r = 0; r < parcelas.recordCount(); ++r)
        ultima = qMax(ultima, parcelas.valueAt(r, campo).toInt());
    return ultima + 1;
}

// Writes into the row the dataset is appending. VL_TITULO gets the whole title's amount, not the
// instalment's share, which parcelar sets afterwards.
void novaParcela(Dataset &p, const QString &codigo, const QString &conta, int numero, Decimal valorTitulo, const QDate &hoje)
{
    p.setValue(QStringLiteral("CDPARCELA"), codigo);
    p.setValue(QStringLiteral("CDCONTA"), conta);
    p.setValue(QStringLiteral("NM_PARCELA"), numero);
    p.setValue(QStringLiteral("STS_PARC"), QStringLiteral("Aberta"));
    p.setValue(QStringLiteral("VL_TITULO"), QVariant::fromValue(valorTitulo));
    p.setValue(QStringLiteral("TP_PGTO"), QStringLiteral("Dinheiro"));
    p.setValue(QStringLiteral("DT_GERACAO"), hoje);
}

void parcelar(Dataset &titulo, Dataset &parcelas, int n, const std::function<QString()> &proximoCodigo, const QDate &hoje)
{
    const Decimal pagar = valor(titulo, "VL_PAGAR");
    const QList<Decimal> partes = dividir(pagar, n);
    const QString conta = texto(titulo, "CDCONTA");
    UnitOfWork::run(*titulo.connection(), {&parcelas, &titulo}, [&] {
        // Instalments are numbered 1 to n here rather than through proximoNumero, and
        // proximoCodigo is called once per instalment to get its key.
        for (int k = 1; k <= n; ++k) {
            parcelas.append();
            novaParcela(parcelas, proximoCodigo(), conta, k, pagar, hoje);
            parcelas.setValue(QStringLiteral("IDENTPARC"), QStringLiteral("Parcela %1 do Título %2").arg(k).arg(conta));
            // Both the instalment's amount and what is left to pay on it start as its share.
            parcelas.setValue(QStringLiteral("VL_PARCELA"), QVariant::fromValue(partes[k - 1]));
            parcelas.setValue(QStringLiteral("VL_PAGAR"), QVariant::fromValue(partes[k - 1]));
            parcelas.post();
        }
        titulo.edit();
        titulo.setValue(QStringLiteral("PARCELADO"), QStringLiteral("Sim"));
        titulo.setValue(QStringLiteral("NM_PARCELAS"), n);
        titulo.setValue(QStringLiteral("PARC_ATUAL"), 1);
        titulo.post();
    });
}

// Posts the title directly, outside any unit of work; an empty count reads as 0 before the
// difference is added.
void contarParcela(Dataset &titulo, int diferenca)
{
    const int n = inteiro(titulo, "NM_PARCELAS");
    titulo.edit();
    titulo.setValue(QStringLiteral("NM_PARCELAS"), n + diferenca);
    titulo.post();
}

QList<Decimal> dividir(Decimal valor, int parcelas)
{
    QList<Decimal> out;
    if (parcelas < 1)
        return out;
    // Decimal has four places: dividing the raw value keeps the exact quotient to four places, which is
    // then rounded to cents half away from zero like the amounts shown.
    const Decimal parte = Decimal::fromRaw(valor.raw() / parcelas).roundedToCents();
    // Example: 100.00 in 3 gives 33.3333, rounded to 33.33 for each of the first two, so soma is
    // 66.66 and the last share is 33.34.
    Decimal soma;
    for (int k = 1; k < parcelas; ++k) {
        out.append(parte);
        soma += parte;
    }
    // The last share takes the residue and may differ from the others by cents either way; with
    // one instalment it is the whole amount.
    out.append(valor - soma);
    return out;
}

} // namespace RegrasTitulo

TTitulo::TTitulo(TConexao *Conexao) : TBd(Conexao) {}

bool TTitulo::CarregaTitulo()
{
    // With no navigation id the whole table loads, ordered by code; otherwise only the row whose
    // CDCONTA equals IdTitulo, bound as a parameter.
    if (IdTitulo.isEmpty())
        return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM CTSPAG ORDER BY CDCONTA"));
    return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM CTSPAG WHERE CDCONTA = :CDCONTA"),
                   {{QStringLiteral("CDCONTA"), IdTitulo}});
}

// FIRST 1 opens at most one row of any title, enough to give the dataset its columns before it is
// reloaded for a title.
bool TTitulo::CarregaParcela() { return carrega(Qry_Geral1(), QStringLiteral("SELECT FIRST 1 * FROM PARCPAGAR")); }

bool TTitulo::CarregaDocs() { return carrega(Qry_Geral2(), QStringLiteral("SELECT FIRST 1 * FROM DOCSCTSPAG")); }

// No filter and no order: every stored instalment, with only these eleven columns.
bool TTitulo::CarregaDetalhes()
{
    return carrega(Qry_Geral3(), QStringLiteral("SELECT CDPARCELA, CDCONTA, IDENTPARC, NM_PARCELA, STS_PARC, DT_GERACAO, "
                                                "DT_VENC, VL_PARCELA, VALOR_PAGO, TP_PGTO, DT_PAGTO FROM PARCPAGAR"));
}

qint64 TTitulo::ParcelasLancadas(const QString &Codigo) const
{
    // Counts with a bound parameter through the connection Qry_Geral uses; a title with no
    // instalments gives 0.
    return Qry_Geral()->connection()
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM PARCPAGAR WHERE CDCONTA = :CDCONTA"), {{QStringLiteral("CDCONTA"), Codigo}})
        .toLongLong();
}

bool TTitulo::CarregaParcelasDoTitulo(const QString &Codigo)
{
    // Loads Qry_Geral1 anew with only this title's instalments, in no set order.
    return carrega(Qry_Geral1(), QStringLiteral("SELECT * FROM PARCPAGAR WHERE CDCONTA = :CDCONTA"),
                   {{QStringLiteral("CDCONTA"), Codigo}});
}

bool TTitulo::CarregaDocsDoTitulo(const QString &Codigo)
{
    return carrega(Qry_Geral2(), QStringLiteral("SELECT * FROM DOCSCTSPAG WHERE CDCONTA = :CDCONTA"),
                   {{QStringLiteral("CDCONTA"), Codigo}});
}
