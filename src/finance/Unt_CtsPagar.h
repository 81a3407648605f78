#pragma once
// Accounts payable: the record screen of the payable titles with a cycle of its own for the instalments of
// the current title, settlement of a title or an instalment, the split of a title into instalments, status
// changes by hand, the attached documents, the instalment level of the title list, the pivot and sheet
// pages, exports and reports. Opened by the main window, or by a service or event screen on the title it has
// just generated (the navigation id IdTitulo).
#include "core/RecordScreen.h"
#include "finance/Cls_Titulo.h"
#include "platform/ui/ImageList.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class Callout;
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
class QRadioButton;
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
    QString PastaDocs;         // the document folder beside the church database
    int Operacao = 0;          // 1 between an instalment's Incluir and its Gravar or Cancelar
    QStringList ArqvosAbertos; // temporary files written for viewing

    // Tabs of Pgc_Geral.
    enum Aba { AbaTitulos, AbaParcelas, AbaCuboDatas, AbaCuboDtVlr, AbaDocumentos, AbaPlanilha };

    // Components beyond the record screen's.
    QLabel *Lbl_InfoTitulo = nullptr;
    ListGrid *GRD_PARCELA = nullptr;
    Navigator *Nvg_Parcelas = nullptr;
    EditPanel *Pnl_EdcParcela = nullptr;
    QLabel *LBL_STSParc = nullptr;
    RecordEditor *VGR_PARCELAS = nullptr;
    MasterDetailTree *GRV_PARCELAS = nullptr; // the instalment level of the title list
    Callout *PopVerParc = nullptr;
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

    // The instalment level: visible or hidden ("Mostrar Grade" / "Enconder Grade").
    bool parcelasVisiveis() const;
    void RdGr_ParcelasClick(int item); // 0 show, 1 expand, 2 collapse, 3 hide

    // Handlers beyond the family.
    void Btn_IncParcelaClick();
    void Btn_AltParcelaClick();
    void Btn_GrvParcelaClick();
    void Btn_CancParcelaClick();
    void Btn_ApgParcelaClick();
    void GRV_PARCELADblClick();
    void Btn_FchEdcParcClick();
    void ParcStateChange();
    void AltNumParcelaTit(int Tipo); // 1 raises NM_PARCELAS by one, 2 lowers it
    void Btn_BaixaTitClick();
    void Btn_BaixaParcClick();
    void Btn_ParcelarClick();
    void Btn_AltStsTitClick();
    void Btn_AltStsParcClick();
    void Btn_OuvParcelaClick();
    void Btn_VerParcClick();
    void Btn_ImpParcelaClick();
    void TitulosImprimir(); // the title list's print button
    // The pages' exports: 1 "Cubo de Datas", 2 "Cubo de Datas/Valores", 3 the sheet.
    void Btn_ExpGrdDataClick() { exportarPagina(1); }
    void Btn_ExpGrdDtVlClick() { exportarPagina(2); }
    void Btn_ExporPlanClick() { exportarPagina(3); }

    // Documents (tab "Documentos / Anexos").
    void Btn_IncDocClick();
    void Btn_AltDocClick();
    void Btn_GrvDocClick();
    void Btn_CancDocClick();
    void Btn_ApagDocClick();
    void Btn_VerDocsClick();
    void ApagarArqvAberto();
    // Opens a PDF in the PDF window (a hook tests replace).
    static std::function<void(const QString &)> &abrirPdf();

protected:
    void aoMudarRegistro() override;
    void aoMudarAba(int index) override;
    void aoFechar() override;
    void limparRotulos() override;

private:
    RecordScreenSpec especificacao(TTitulo *titulo);
    void montaParcelas();
    void Monta_PivotData();
    void Monta_PivotDtVlr();
    void montaPivot(PivotGrid *pvt, bool datasValores);
    void exportarPagina(int pagina);
    void montaNivelParcelas();
    void montaDocumentos();
    // The button bar under a page's list: the navigator on ds, then the buttons, each wired to its handler;
    // the room goes after the button named stretchAfter, or at the end.
    struct BotaoBarra
    {
        const char *name, *text, *hint;
        int tag;
        QStyle::StandardPixmap icon;
        void (TFrm_CtsPagar::*slot)();
    };
    QWidget *barraBotoes(QWidget *page, const QString &name, Navigator *&nav, const QString &navName, Dataset *ds,
                         std::initializer_list<BotaoBarra> botoes, const char *stretchAfter = nullptr);
    void carregaParcelas();
    void carregaDocumentos();
    void mostraDocumento();
    bool verificaParcela(const QString &mensagem);
    bool semTitulo(const QString &mensagem);
    void editarParcelas(bool on);
    void fimEdicaoParcela();
    void fimEdicaoDoc();
    void voltarParcela(const QString &cdParcela);
    void postarComTitulo(Dataset *primeiro, const std::function<void()> &depois);
    QString statusPorDialogo(const QString &titulo, const QString &linha, const QString &identificacao,
                             const QString &status, const QString &dicaAtual, const QString &dicaNovo,
                             const FixedList &lista);
    void abrirArquivo(const QString &arquivo);

    QWidget *m_paginaParcelas = nullptr;
    QPointer<QWidget> m_exportFrame; // a page's export frame
    Dataset::State m_oldStateParcela = Dataset::State::Inactive;
};
