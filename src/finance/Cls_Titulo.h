#pragma once
// The payable titles' data object and the rules every save of a title applies: the fixed value lists of
// accounts payable, the amount rules with their note in words, the rule that tells which service or event a
// title belongs to, and the division of an amount into instalments.
#include "core/Cls_BD.h"
#include "core/SharedLists.h"
#include "platform/db/Decimal.h"
#include "platform/ui/FixedList.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>

class Dataset;

// The accounts payable module's lists; a list column stores the item's text, the numbers are the pictures of
// the screen's combo image list.
namespace ListasTitulo {
inline const FixedList StsTitulo{{"Aberto", "Pago", "Cancelado", "Estornado", "Bloqueado", "Negociado", "Adiado",
                                  "Liberado", "Retido"},
                                 {29, 30, 31, 32, 33, 34, 35, 36, 37}};
inline const FixedList StsParcela{{"Aberta", "Paga", "Cancelada", "Bloqueada", "Adiada", "Negociada", "Liberada",
                                   "Estornada"},
                                  {29, 30, 31, 32, 33, 34, 35, 36}};
inline const FixedList ImporTitulo{{"Obrigatório", "Indispensável", "Emergencial", "Urgente", "Bem Considerável",
                                    "Básico", "Desnecessário", "Supérfluo", "Insignificante", "Outros"},
                                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
inline const FixedList TipoDespesa{{"Despesas Fixas", "Despesas Variáveis", "Despesas Extras", "Despesas Adicionais"},
                                   {10, 11, 12, 13}};
inline const FixedList TpPagto{SharedLists::TpPagto, {14, 15, 16, 17, 18, 19, 20}};
inline const FixedList TipoDoc{{"Fatura", "Contrato", "Duplicata", "Boleto", "Nota promissória", "Ordem de Pagamento",
                                "Convênio", "Outros"},
                               {21, 22, 23, 24, 25, 26, 27, 28}};
inline const FixedList FreqTitulo{{"Mensalmente", "Quinzenalmente", "Semanalmente", "Esporádico", "Raro", "Outros"},
                                  {38, 39, 40, 41, 42, 43}};
inline const FixedList LogicoSN{SharedLists::LogicoSN, {44, 45}};
inline const QStringList TipoDocAnexo{"Documentos PDF", "Documentos Word", "Planilhas XLSX, XLS", "Textos", "Imagens",
                                      "Documentos HTML", "Audios", "Videos", "Outros Arquivos"};
inline const QStringList TipoTitulo{
    "Aluguel", "Água", "Energia Elétrica", "Instalações", "Móveis e Utensílios", "Máquinas e Equipamentos",
    "Acessórios", "Materiais Diversos", "Infra-estrutura", "Prestação de Serviços", "Imposto de Renda",
    "Impostos e Taxas", "Despesas Administrativas", "Despesas Bancárias", "Despesas Financeiras",
    "Despesas Contábeis", "Fornecedores", "Empréstimos", "Financiamentos", "Retiradas, Repasses", "Doações",
    "Correspondência Marketing", "Veículos", "Combustíveis", "Telefone", "Internet", "Transportes", "Seguros",
    "Projetos De Evangelização", "Projetos De Saude", "Projetos Sociais", "Outros Projetos",
    "Visitas Casa De Idosos", "Visitas Hospitais", "Visitas Orfanatos", "Visitas Presidios", "Visitas Albergue",
    "Outras Visitas", "Despesas Diversas"};
// Pictures the screen's combo image list holds: the indexes above run from 0 to 45.
inline constexpr int QuantidadeImagens = 46;
} // namespace ListasTitulo

// The three totals of a title, from its amounts (an empty amount counts as 0).
struct TotaisTitulo
{
    Decimal negativos; // original + interest + other expenses
    Decimal positivos; // discount + abatement + sponsorship + fund-raising + donation
    Decimal pagar;     // negativos - positivos, may be negative
};

// The two levels a payable is settled and given a status at: the title and one of its instalments. The
// rules below take their columns, words and messages from the level.
struct NivelTitulo
{
    const char *status;  // STS_TITULO, STS_PARC
    const char *pago;    // "Pago", "Paga"
    const char *base;    // the amount paid when nothing is left to pay: VL_ORIGINAL, VL_PARCELA
    const char *quitado; // the settled flag, written "Sim" (the title's QUITADO); null when none
    const FixedList *lista;
    const char *artigo;      // "O Título", "A Parcela"
    const char *selecionado; // "no Título selecionado", "na Parcela selecionada"
    const char *doSelecionado; // "do Título selecionado", "da Parcela selecionada"
    // The status prompt's words: the row's name and its identification column, "do Título", "da Parcela".
    const char *nome;          // "Título", "Parcela"
    const char *identificacao; // IDENTTITULO, IDENTPARC
    const char *doNome;
    const char *chave; // the row's key: CDCONTA, CDPARCELA
};

namespace RegrasTitulo {

extern const NivelTitulo Titulo, Parcela;

// "O Título já está com o Status Pago !!!" when the row is paid already, else empty.
QString jaPago(const NivelTitulo &nivel, Dataset &linha);
// The questions before a settlement and a status change, naming the row's status.
QString perguntaBaixa(const NivelTitulo &nivel, Dataset &linha);
QString perguntaStatus(const NivelTitulo &nivel, Dataset &linha);
// Settles the row in one unit of work: the paid status, the settled flag, the dates of settlement and of
// payment unless set, the amount paid unless set (what is left to pay, else the level's base amount). An
// instalment settled before the title's last one moves the title on to the next (titulo, when given).
void baixar(const NivelTitulo &nivel, Dataset &linha, Dataset *titulo, const QDate &hoje);
// Writes a status of the level's list; any other text changes nothing and answers false.
bool mudarStatus(const NivelTitulo &nivel, Dataset &linha, const QString &novo);

// Why the title cannot be split (already split, not open or released, instalments typed in by hand);
// empty when it can.
QString recusaParcelar(Dataset &titulo, qint64 parcelasLancadas);
// The number after the greatest one among the instalments, so that no two share a number.
int proximoNumero(Dataset &parcelas);
// The values of a new instalment (the row appended): its keys, number, open status, the title's amount.
void novaParcela(Dataset &parcelas, const QString &codigo, const QString &conta, int numero, Decimal valorTitulo,
                 const QDate &hoje);
// Splits the title into n instalments that add up to what it has to pay, and marks it split, in one unit of
// work: all the instalments and the title, or none.
void parcelar(Dataset &titulo, Dataset &parcelas, int n, const std::function<QString()> &proximoCodigo,
              const QDate &hoje);
// Raises or lowers the title's instalment count by one (the row is posted).
void contarParcela(Dataset &titulo, int diferenca);

TotaisTitulo calcular(Decimal original, Decimal juros, Decimal outrasDespesas, Decimal desconto, Decimal abatimento,
                      Decimal patrocinio, Decimal arrecadacao, Decimal doacao);
// From the title row the dataset stands on.
TotaisTitulo calcular(Dataset &titulo);
// The block appended to OBS_GERAL on every save: CR, blank, CR, then the three totals in words on lines of
// their own.
QString notaExtenso(const TotaisTitulo &totais);
// Before a title row posts: writes the three totals and appends the note to OBS_GERAL.
void aplicar(Dataset &titulo);

// "Título pertencente ao Culto 000012": the first link column that is not empty names the title's service or
// event; empty when none is set.
QString pertencimento(Dataset &titulo);
struct Vinculo
{
    const char *coluna;
    const char *texto;
};
extern const QList<Vinculo> Vinculos;

// An amount split into `parcelas` instalments rounded to cents: every instalment the same, the rounding
// residue on the last one, so that they add up to the amount exactly. Empty for fewer than one instalment.
QList<Decimal> dividir(Decimal valor, int parcelas);

} // namespace RegrasTitulo

// The data object of accounts payable.
class TTitulo : public TBd
{
public:
    explicit TTitulo(TConexao *Conexao);

    // Qry_Geral: the titles, or only the title of the navigation id IdTitulo when it is set.
    bool CarregaTitulo();
    // Qry_Geral1 and Qry_Geral2 open with the columns of PARCPAGAR and DOCSCTSPAG and no title's rows yet; the
    // screen reloads them for the current title.
    bool CarregaParcela();
    bool CarregaDocs();
    // Qry_Geral3: the instalments of every title (the instalment level of the title list).
    bool CarregaDetalhes();

    // How many instalments of a title are stored.
    qint64 ParcelasLancadas(const QString &Codigo) const;
    // Reloads the instalments and the documents of a title.
    bool CarregaParcelasDoTitulo(const QString &Codigo);
    bool CarregaDocsDoTitulo(const QString &Codigo);
};
