#pragma once
// The expense register ("Gastos Diversos"): the church's miscellaneous expenses (GASTOS), which never pass
// through accounts payable and name no bank or account. A record screen with the pivot page ("Cubo") and
// the spreadsheet page ("Planilha") of the finance registers.
#include "core/RecordScreen.h"
#include "finance/Cls_Gasto.h"
#include "finance/Unt_Receita.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"

class PivotGrid;
class TPaginaCubo;
class TPaginaPlanilha;

// The module's own lists where they differ from accounts payable's (two statuses; "Diário" for "Raro").
namespace ListasGasto {
extern const FixedList StsTitulo;
extern const FixedList FreqTitulo;
} // namespace ListasGasto

class TFrm_Gastos;
// The open register, none otherwise.
extern TFrm_Gastos *Frm_Gastos;

class TFrm_Gastos : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_Gastos(QWidget *parent = nullptr);
    ~TFrm_Gastos() override;

    TGasto *Gasto() const { return static_cast<TGasto *>(dataObject()); }
    ImageList Img_Combos;
    TPaginaCubo *Cubo() const { return m_cubo; }
    TPaginaPlanilha *Planilha() const { return m_planilha; }
    int abaCubo() const { return m_abaCubo; }
    int abaPlanilha() const { return m_abaPlanilha; }

    // The fields of the pivot page.
    static void camposCubo(PivotGrid *pvg);
    // The record check of read aloud and print: true, after its warning, when there is no expense.
    bool VerificaGasto() { return Verifica(); }
    // Rel_GastoSint bound live to the main query.
    void imprimir();

private:
    RecordScreenSpec descricaoTela(TGasto *gasto);

    TPaginaCubo *m_cubo = nullptr;
    TPaginaPlanilha *m_planilha = nullptr;
    int m_abaCubo = -1, m_abaPlanilha = -1;
    TelaAberta<TFrm_Gastos> m_aberta{Frm_Gastos, this};
};
