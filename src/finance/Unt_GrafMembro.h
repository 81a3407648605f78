#pragma once
// The member growth chart: for one year, the members registered in each month as a chart and as a list
// grouped by month (the chart screen on the members' registration dates).
#include "finance/Unt_Grafico.h"

class TGraficoMembro;

class TFrm_GrafMembro : public TFrm_Grafico
{
    Q_OBJECT
public:
    explicit TFrm_GrafMembro(QWidget *parent = nullptr);
    static const DescricaoGrafico &DescricaoMembro();

    TGraficoMembro *GraficoMembro() const;
    QTabWidget *const GRD_MEMBRO = GRD;
    GroupedList *const GRV_MEMBRO = GRV_Tabela;
    Navigator *const Nvg_Membro = Nvg_Dados;
    static constexpr int NivelMembros = NivelTabela;
    // The monthly counts as drawn.
    QList<int> totais() const;
};
