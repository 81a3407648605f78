#pragma once
// The cell group register: the cell groups, their activities on the tab "Atividades" with the photos of each
// activity beside them, reading aloud, export and the cell and activity reports.
#include "core/RecordScreen.h"
#include "platform/ui/FixedList.h"

#include <memory>

class PhotoTab;
class QMenu;
class SubRecordEditor;
class TGestCelula;

namespace ListasGestCelula {
extern const FixedList PublicoAlvo;
extern const FixedList StsCelula;
extern const FixedList LogicoSN;
} // namespace ListasGestCelula

class TFrm_GestCelula : public RecordScreen
{
    Q_OBJECT
public:
    explicit TFrm_GestCelula(QWidget *parent = nullptr);
    ~TFrm_GestCelula() override;

    TGestCelula *GestCelula() const;
    SubRecordEditor *Atividades() const { return m_ativ; }
    PhotoTab *Fotos() const { return m_fotos; }
    QTabWidget *Pgc_Atividades = nullptr;
    QMenu *Pmn_Imprimir = nullptr;
    QAction *Pmni_Celulas = nullptr, *Pmni_Atividades = nullptr;

    void Pmni_CelulasClick();
    void Pmni_AtividadesClick();
    void Btn_ImpAtivClick();

protected:
    void onClose() override;

private:
    void montaAtividades();
    void abrirAtividades();
    QString atividadeAtual() const;
    bool semCelula();

    SubRecordEditor *m_ativ = nullptr;
    PhotoTab *m_fotos = nullptr;
    QString m_celulaAberta; // the cell group whose activities the tab shows
    std::unique_ptr<Dataset> m_todasAtividades; // the detail of "Células + Atividades"
};
