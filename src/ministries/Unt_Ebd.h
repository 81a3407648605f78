#pragma once
// The Sunday school register: the lessons with the teacher and pupils of each class on their own tab, the
// lesson's photos, the classes as a detail level under the lesson list, reading aloud, export and the
// lesson and class reports.
#include "core/RecordScreen.h"
#include "platform/ui/FixedList.h"
#include "platform/ui/ImageList.h"

class Callout;
class MasterDetailTree;
class PhotoTab;
class QButtonGroup;
class QGroupBox;
class SubRecordEditor;
class TEbd;

namespace ListasEbd {
extern const FixedList NivDificuldades;
extern const FixedList TpSalas;
extern const FixedList LogicoSN; // "Sim", "Não", pictures 0 and 1 of Img_Combos
} // namespace ListasEbd

class TFrm_Ebd : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_Ebd(QWidget *parent = nullptr);
    ~TFrm_Ebd() override;

    TEbd *Ebd() const;
    ImageList Img_Combos;
    SubRecordEditor *Salas() const { return m_salas; }
    PhotoTab *Fotos() const { return m_fotos; }
    MasterDetailTree *GRL_SALAS = nullptr;
    Callout *PopVerParc = nullptr;
    QGroupBox *GrpBx_Parcela = nullptr;
    QButtonGroup *RdGr_Parcelas = nullptr;

    enum VerSalas { MostrarGrade, ExpandirGrade, RecolherGrade, EsconderGrade }; // the items of RdGr_Parcelas
    void RdGr_ParcelasClick(int item);
    void Btn_VerSalasClick();
    bool salasVisiveis() const;
    void Btn_ImpSalaClick();

protected:
    void onRowChanged() override;
    void onTabChanged(int index) override;
    void onClose() override;

private:
    void montaSalas();
    void montaNivelSalas();
    void imprimirAulas();
    // The detail level and the report read every class again once a class changed.
    void atualizarDetalhes();

    SubRecordEditor *m_salas = nullptr;
    PhotoTab *m_fotos = nullptr;
    bool m_detalhesDesatualizados = false;
};
