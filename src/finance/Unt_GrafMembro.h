#pragma once
// The member growth chart: for one year, the members registered in each month as a chart (pie, columns,
// bars, lines or area) and as a list grouped by month; both print as reports, the list is read aloud and
// can be narrowed to one month, and another year can be charted.
#include <QDialog>
#include <QStringList>
#include <memory>

class Dataset;
class GroupedList;
class Navigator;
class QComboBox;
class QPushButton;
class QTabWidget;
class TGraficoMembro;
class TVoz;
class QChartView;
class QChart;

class TFrm_GrafMembro : public QDialog
{
    Q_OBJECT
public:
    enum class Diagrama { Pizza, Colunas, Barras, Linhas, Area };

    // The create handler: data object on the login's connection, the two views, the user's voice.
    explicit TFrm_GrafMembro(QWidget *parent = nullptr);
    ~TFrm_GrafMembro() override;

    int pAno = 0; // the year shown, set by the opener before showing
    TGraficoMembro *GraficoMembro() const { return m_grafico.get(); }
    TVoz *Voz() const { return m_voz.get(); }
    Dataset *v_Qry_Parametro() const { return m_parametro.get(); }

    // Components.
    QTabWidget *GRD_MEMBRO;      // the two levels as tabs: 0 "Membros", 1 "Gráfico"
    GroupedList *GRV_MEMBRO;     // the members grouped by month
    QChartView *GRV_GRAFICO;     // the monthly counts
    QComboBox *Cbx_Diagrama;     // the diagram selector
    QWidget *Pnl_Botoes;         // bottom panel of the list level
    Navigator *Nvg_Membro;
    QPushButton *Btn_Sair, *Btn_Ouvir, *Btn_Imprimir, *Btn_TrcAno, *Btn_Filtro, *Btn_GeraRel;
    static constexpr int NivelMembros = 0, NivelGrafico = 1;

    void setDiagrama(Diagrama d);
    Diagrama diagrama() const { return m_diagrama; }
    // The chart's categories and values as drawn.
    QStringList categorias() const { return m_meses; }
    QList<int> totais() const { return m_totais; }

    // Handlers.
    void FormActivate();
    void GRD_MEMBROActiveTabChanged();
    void GRV_GRAFICOValueClick(const QString &mes);
    QString HintnaPizza(int fatia) const; // "%s = %s Membros" while the pie is shown, else empty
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
    void carregar();
    void PintarColunaBarra(bool realcado);
    void release();

    std::unique_ptr<TGraficoMembro> m_grafico;
    std::unique_ptr<TVoz> m_voz;
    std::unique_ptr<Dataset> m_parametro;
    Diagrama m_diagrama = Diagrama::Pizza;
    QStringList m_meses;
    QList<int> m_totais;
    bool m_shown = false;
    bool m_released = false;
};

