#pragma once
// The report data module of an income register: the list report, the monthly chart and the chart's rows,
// on A4, over the report dataset Db_Master. A screen binds Db_Master to its live query (the rows its filters
// leave); the main window and the chart screens use the module's own queries.
#include "finance/DescricaoReceita.h"
#include "platform/db/Dataset.h"
#include "platform/report/BandReport.h"

#include <memory>

class Connection;
class QWidget;

class TDtm_Receita
{
public:
    explicit TDtm_Receita(const DescricaoReceita &descricao);
    virtual ~TDtm_Receita();

    BandReport RelSint;         // Rel_DizimoSint: the list
    BandReport RelGrafico;      // Rel_GrafDizimo: the monthly chart, title memo Memo2
    BandReport RelGraficoDados; // Rel_GrafDizDados: the chart's rows by month, title memo Memo6

    // Db_Master of all three reports.
    void setMaster(Dataset *dataset);

    // The module's own queries, on the church connection.
    Dataset *Qry_RelSint() const { return m_relSint.get(); }
    Dataset *Qry_Grafico() const { return m_grafico.get(); }
    Dataset *Qry_GraficoDados() const { return m_graficoDados.get(); }
    // Every row for the main window's list report, newest entry first.
    void abreRelatorioSint(Connection *igreja);
    // The chosen year's totals per month (MESEX, MES, VALOR) and its rows (with MESEX and MES).
    void abreGrafico(Connection *igreja, int ano);
    void abreGraficoDados(Connection *igreja, int ano);
    void fecha();

    const DescricaoReceita &descricao() const { return m_descricao; }

private:
    void montaSint();
    void montaGrafico();
    void montaGraficoDados();
    // The pieces the three reports share: the white-on-navy title memo, the page header with its gradient,
    // and the columns as captions on the header and values on the master band.
    struct Coluna
    {
        QString caption, field;
        double x, width;
        ReportFormat format;
        int align;
        double xCaption = -1, widthCaption = -1; // the caption over the value when negative
    };
    struct Aparencia
    {
        double fonteCabecalho = 9, fonteLinha = 9, altLinha = 5;
        bool destacado = true; // bold navy captions
    };
    static TextObject *tituloRelatorio(ReportBand &title, const QString &name, double width, const QString &text, double size);
    static ReportBand &cabecalho(BandReport &rel, double altura = 8, double yLinha = 5.5, double linha = 1.5);
    static void colunas(ReportBand &header, ReportBand &master, const QList<Coluna> &lista, const Aparencia &a);
    static void colunas(ReportBand &header, ReportBand &master, const QList<Coluna> &lista) { colunas(header, master, lista, Aparencia()); }
    const DescricaoReceita &m_descricao;
    std::unique_ptr<Dataset> m_relSint, m_grafico, m_graficoDados;
};

// The members' modules under their reports' own names.
class TDtm_Dizimos : public TDtm_Receita
{
public:
    TDtm_Dizimos();
    BandReport &Rel_DizimoSint = RelSint;
    BandReport &Rel_GrafDizimo = RelGrafico;
    BandReport &Rel_GrafDizDados = RelGraficoDados;
};

class TDtm_Ofertas : public TDtm_Receita
{
public:
    TDtm_Ofertas();
    BandReport &Rel_OfertaSint = RelSint;
    BandReport &Rel_GrafOferta = RelGrafico;
    BandReport &Rel_GrafOferDados = RelGraficoDados;
};

class TDtm_Arrecadacao : public TDtm_Receita
{
public:
    TDtm_Arrecadacao();
    BandReport &Rel_ArrecadacaoSint = RelSint;
    BandReport &Rel_GrafArrecadacao = RelGrafico;
    BandReport &Rel_GrafArreDados = RelGraficoDados;
};

class TDtm_Doacao : public TDtm_Receita
{
public:
    TDtm_Doacao();
    BandReport &Rel_DoacaoSint = RelSint;
    BandReport &Rel_GrafDoacao = RelGrafico;
    BandReport &Rel_GrafDoacDados = RelGraficoDados;
};

// The main window's list report of an income (every row, newest entry first) on the login values, shown in
// the report preview; the module's query is closed afterwards, also when showing fails.
void ImprimirRelReceita(TDtm_Receita &modulo, QWidget *parent);
