#pragma once
// The printed lists of the Sunday school and the cell groups, built from descriptions of their columns: a
// list with one line per row, and a master list where each row, kept together on a page, is followed by its
// own detail rows (purple underlined labels before their values).
#include <QList>
#include <QString>

class BandReport;
class Dataset;
class RecordScreen;

namespace RelatorioSintetico {

enum class Formato { Texto, Data, DataPadrao, Inteiro };

struct Coluna
{
    const char *rotulo; // heading, or the detail's label
    const char *campo;
    double x, largura;   // mm
    Formato formato = Formato::Texto;
    int alinhamento = 0; // Qt alignment; 0: left, right for dates
};

// Title band, page header of the headings over the gradient bar, one master line per row, the page footer.
void lista(BandReport &rel, const QString &titulo, const QList<Coluna> &colunas);
// Per master row its headings over its values, kept together on a page, then one detail line per row of
// Db_Detail whose `chave` equals the master's. A master row without detail rows is left out.
void mestreDetalhe(BandReport &rel, const QString &titulo, const QList<Coluna> &mestre, const QList<Coluna> &detalhe,
                   const QString &chave);

// The report over the screen's rows (Db_Master) and, when given, their details (Db_Detail), in the preview.
void mostrar(RecordScreen &tela, BandReport &rel, Dataset *mestre, Dataset *detalhe = nullptr);

} // namespace RelatorioSintetico
