#pragma once
// The chart screen: one year of one table month by month, as a chart (pie, columns, bars, lines or area)
// of the monthly totals and as the year's rows grouped by month. The rows are read aloud, narrowed to one
// month, printed as a list, the chart printed as a report, and another year can be charted. A chart kind
// (tithes, offerings, ..., member growth) differs from another only in its description.
#include "platform/db/Decimal.h"
#include "platform/ui/GridColumn.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class BandReport;
class Connection;
class Dataset;
class GroupedList;
class KeyFilter;
class Navigator;
class ChartView;
class QComboBox;
class QPushButton;
class QTabWidget;
class TConexao;
class TGrafico;
class TVoz;

// The two reports a chart kind's report module lends the screen for one preview. The module's queries are
// closed when it is destroyed.
class RelatorioGrafico
{
public:
    virtual ~RelatorioGrafico() = default;
    // Opens the module's query on the year and returns the chart report (title memo Memo2) or the list
    // report (title memo Memo6).
    virtual BandReport &abre(int ano, bool lista) = 0;
};

struct DescricaoGrafico
{
    QString objeto;        // "Frm_GrafDizimo"
    QString caption;       // "Gráfico de Dizimos"
    QString grade;         // component ending: GRD_/GRV_/GRL_ ("DIZIMO")
    QString navegador;     // "Nvg_Dados"
    QString aba;           // the table tab ("Dizimos")
    QString tituloGrafico; // "Dizimos por mês (Data de Entrada)"
    // The table's columns after the hidden month column.
    QList<ListColumn> colunas;
    // Money totals (two places) or counts.
    bool moeda = true;
    // The pie hint: %1 the month, %2 the value ("%1 = R$ %2").
    QString dica;
    // Read aloud: fields and their captions, in speaking order.
    QStringList falaCampos, falaCaptions;
    // The data object's statements (parameter ANO): MESEX, MES, TOTAL per month; the rows with MESEX and MES.
    QString sqlTotais, sqlDados;
    std::function<std::unique_ptr<TGrafico>(TConexao *)> fabrica; // a plain TGrafico on the two statements when empty
    // Report title, followed by the year ("Gráfico de Dizimos Ano de ").
    QString tituloRelatorio;
    std::function<std::unique_ptr<RelatorioGrafico>(Connection *igreja)> relatorios;
};

class TFrm_Grafico : public QDialog
{
    Q_OBJECT
public:
    enum class Diagrama { Pizza, Colunas, Barras, Linhas, Area };

    // The create handler: data object on the login's connection, the two views, the user's voice.
    explicit TFrm_Grafico(const DescricaoGrafico &descricao, QWidget *parent = nullptr);
    ~TFrm_Grafico() override;

    const DescricaoGrafico &descricao() const { return m_descricao; }
    int pAno = 0; // the year shown, set by the opener before showing
    TGrafico *Grafico() const { return m_grafico.get(); }
    TVoz *Voz() const { return m_voz.get(); }
    Dataset *v_Qry_Parametro() const { return m_parametro.get(); }

    // Components.
    QTabWidget *GRD;         // GRD_<kind>: the two levels as tabs, the table and "Gráfico"
    GroupedList *GRV_Tabela; // GRV_<kind>: the rows grouped by month
    QWidget *GRV_GRAFICO; // the monthly totals (a chart view, or why there is none)
    QComboBox *Cbx_Diagrama; // the diagram selector
    QWidget *Pnl_Botoes;     // bottom panel of the table level
    Navigator *Nvg_Dados;
    QPushButton *Btn_Sair, *Btn_Ouvir, *Btn_Imprimir, *Btn_TrcAno, *Btn_Filtro, *Btn_GeraRel;
    static constexpr int NivelTabela = 0, NivelGrafico = 1;

    void setDiagrama(Diagrama d);
    Diagrama diagrama() const { return m_diagrama; }
    // The chart's categories and values as drawn.
    QStringList categorias() const { return m_meses; }
    QList<Decimal> valores() const { return m_valores; }

    // Handlers.
    void FormActivate();
    void GRDActiveTabChanged();
    void GRV_GRAFICOValueClick(const QString &mes);
    QString HintnaPizza(int fatia) const; // the kind's hint while the pie is shown, else empty
    void Btn_SairClick();
    void Btn_OuvirClick();
    void Btn_FiltroClick();
    void Btn_TrcAnoClick();
    void Btn_GeraRelClick();
    void Btn_ImprimirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void MontaGrade();
    void MontaGrdGrafico();
    void PintarColunaBarra(bool realcado);
    void carregar();
    void imprimir(bool lista);
    QString textoValor(int fatia) const;
    void release();

    const DescricaoGrafico &m_descricao;
    std::unique_ptr<TGrafico> m_grafico;
    std::unique_ptr<TVoz> m_voz;
    std::unique_ptr<Dataset> m_parametro;
    KeyFilter *m_teclas;
    std::unique_ptr<ChartView> m_chart; // none when the chart module cannot be opened
    Diagrama m_diagrama = Diagrama::Pizza;
    QStringList m_meses;
    QList<Decimal> m_valores;
    bool m_shown = false;
    bool m_released = false;
};
