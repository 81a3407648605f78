#pragma once
// The calendar: the church's appointments in a scheduler (day, work-week, week, month or agenda layout) above
// their list, new ones made through the scheduler's event dialog and the rest edited in the edit panel.
// Every save keeps the date-only copies of start and end, which the main window's start-up reminder reads.
#include "core/RecordScreen.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Scheduler.h"

class Callout;
class PostalCodeLookup;
class QButtonGroup;
class QGroupBox;
class TAgenda;

namespace ListasAgenda {
extern const FixedList Prioridade; // five priorities, pictures 0 to 4 of Img_Combo
extern const FixedList Status;     // seven statuses, pictures 0 to 6 of Img_Status
extern const FixedList LogicoSN;   // "Sim", "Não", pictures 5 and 6 of Img_Combo
extern const FixedList Estados;    // the 28 state codes
} // namespace ListasAgenda

class TFrm_Agenda : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_Agenda(QWidget *parent = nullptr);
    ~TFrm_Agenda() override;

    TAgenda *Agenda() const;
    ImageList Img_Combo, Img_Status;

    Scheduler *Calendario;
    QPushButton *Btn_Visual, *Btn_VerGrade, *Btn_Cep;
    Callout *PopVisual;
    QGroupBox *GrpBx_Visual;
    QButtonGroup *RdGr_Visual;
    PostalCodeLookup *Cep;

    void Btn_AlterarClick() override;
    void Btn_GravarClick() override;
    void Btn_CancelarClick() override;
    void Btn_ApagarClick() override;
    void Btn_OuvirAgendaClick();
    void Btn_VisualClick();
    void Btn_VerGradeClick();
    enum Visual { Dia, DiasDaSemana, Semana, Mes, AgendaCalendario }; // the items of RdGr_Visual
    void RdGr_VisualClick(int index);

    // The dataset hooks: the new-record handler and the before-post handler.
    void InserirAgenda(Dataset &ds);
    void GravarAgenda(Dataset &ds);

protected:
    void onRowChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void montaTela();
    void fimDaEdicao();
};
