#pragma once
// Accounts payable: the record screen of the payable titles with a cycle of its own for the instalments of
// the current title, settlement of a title or an instalment, the split of a title into instalments, status
// changes by hand, the attached documents, the instalment level of the title list, the pivot and sheet
// pages, exports and reports. Opened by the main window, or by a service or event screen on the title it has
// just generated (the navigation id IdTitulo).
#include "core/RecordScreen.h"
#include "core/SubRecordEditor.h"
#include "finance/AbaDocumentos.h"
#include "finance/Cls_Titulo.h"
#include "platform/ui/ImageList.h"

class BandReport;
class TDtm_Titulos;

#include <QStringList>
#include <memory>

class DetailLevelPopup;
class EditPanel;
class PivotGrid;
class TEscolhaBanco;
class TPaginaCubo;
class TPaginaPlanilha;
class ListGrid;
class MasterDetailTree;
class Navigator;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RecordEditor;

class TFrm_CtsPagar : public RecordScreen
{
    Q_OBJECT
public:
    // The create handler: the data object's loaders, the grids and editors, the defaults, the bank list.
    explicit TFrm_CtsPagar(QWidget *parent = nullptr);
    ~TFrm_CtsPagar() override;

    TTitulo *Titulo() const { return static_cast<TTitulo *>(dataObject()); }
    TEscolhaBanco *EscolhaBanco = nullptr; // the bank list and the account picker of "Documentação"
    QString PastaDocs;         // the church's document folder on this computer
    bool CriaPastaDocs = false; // an attach makes it when missing (a church on a server)

    // Tabs of Pgc_Geral.
    enum Aba { AbaTitulos, AbaParcelas, AbaCuboDatas, AbaCuboDtVlr, AbaDocumentos, AbaPlanilha };

    // Components beyond the record screen's.
    QLabel *Lbl_InfoTitulo = nullptr;
    SubRecordEditor *Parcelas = nullptr; // the instalments of the current title ("Parcelas")
    ListGrid *GRD_PARCELA = nullptr;
    Navigator *Nvg_Parcelas = nullptr;
    EditPanel *Pnl_EdcParcela = nullptr;
    QLabel *LBL_STSParc = nullptr;
    RecordEditor *VGR_PARCELAS = nullptr;
    MasterDetailTree *GRV_PARCELAS = nullptr; // the instalment level of the title list
    DetailLevelPopup *PopVerParc = nullptr;
    QGroupBox *GrpBx_Parcela = nullptr;
    QButtonGroup *RdGr_Parcelas = nullptr;
    TPaginaCubo *Tab_CuboDatas = nullptr, *Tab_CuboDtVlr = nullptr;
    TPaginaPlanilha *Tab_Planilha = nullptr;
    QWidget *Tab_Documentos = nullptr;
    PivotGrid *PVT_DATAS() const;
    PivotGrid *PVT_DTVLR() const;
    QLineEdit *DbEdt_Doc = nullptr, *DbEdt_TpDoc = nullptr;
    QPlainTextEdit *Mmo_DescDoc = nullptr;
    Navigator *Nvg_Documentos = nullptr;
    QLabel *Lbl_InfoPlanilha = nullptr;
    ImageList Img_Combos;
    RecordEditor *VGR_DOCS() const; // the title's "Documentação" editor

    // The instalment level: visible or hidden ("Mostrar Grade" / "Enconder Grade"); the items of
    // RdGr_Parcelas are DetailLevelPopup's.
    bool parcelasVisiveis() const;
    void RdGr_ParcelasClick(int item);

    // Handlers beyond the family: settlement and status change of the title or of its current instalment
    // (the handlers confirm; the rules are TTitulo's), the split, the prints.
    void Btn_BaixaTitClick() { baixar(RegrasTitulo::Titulo); }
    void Btn_BaixaParcClick() { baixar(RegrasTitulo::Parcela); }
    void Btn_AltStsTitClick() { alterarStatus(RegrasTitulo::Titulo); }
    void Btn_AltStsParcClick() { alterarStatus(RegrasTitulo::Parcela); }
    void Btn_ParcelarClick();
    void Btn_VerParcClick();
    void Btn_ImpParcelaClick();
    void TitulosImprimir(); // the title list's print button
    // The report that button shows, bound: the titles the list shows, each followed by its instalments
    // when the instalment level is shown, read once into `parcelas` and found by the title's code.
    BandReport &relatorioTitulos(TDtm_Titulos &modulo, Dataset &parcelas);
    void lerParcelas(Dataset &parcelas);

    // Documents (tab "Documentos / Anexos").
    TAbaDocumentos *Docs = nullptr;
    void ApagarArqvAberto() { Docs->ApagarArqvAberto(); }
    // Opens a PDF in the PDF window (a hook tests replace).
    static std::function<void(const QString &)> &abrirPdf() { return TAbaDocumentos::abrirPdf(); }

protected:
    void onRowChanged() override;
    void onTabChanged(int index) override;
    void onClose() override;
    void clearRowLabels() override;

private:
    RecordScreenSpec especificacao(TTitulo *titulo);
    void montaParcelas();
    void montaCubos();
    static void camposCubo(PivotGrid &pvt, bool datasValores);
    void montaNivelParcelas();
    void montaDocumentos();
    void carregaParcelas();
    void carregaDocumentos();
    // The level's current row; the opening of its handlers (read-only mode, a row to act on, the speech
    // stopped, the focus on the level's Incluir); after a change, the instalment put current again.
    Dataset *linhaDo(const NivelTitulo &nivel) const;
    bool comecar(const NivelTitulo &nivel);
    void voltarParcela(const NivelTitulo &nivel, const QString &codigo);
    void baixar(const NivelTitulo &nivel);
    void alterarStatus(const NivelTitulo &nivel);
};
