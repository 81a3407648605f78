#pragma once
// The report preview window: every printed output of the system is shown here first, to page through,
// search, zoom, print, save, open, and export to PDF, CSV, JPEG or HTML in the user's report folder.
//
// The print protocol of a caller:
//   auto preview = std::make_unique<TFrm_Relatorios>(conexao, codUsuario, this);
//   auto modulo = std::make_unique<TDtm_...>();                 // the report data module
//   modulo->Rel_X.setDataset("Db_Master", Qry_Geral());          // live binding, or the module's own query
//   preview->ShowReport(modulo->Rel_X);                          // renders into Visao, shows modally
// Both are released when they go out of scope, also when a step throws.
#include <QDialog>

class BandReport;
class Connection;
struct ScreenLogin;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class ReportPreview;

class TFrm_Relatorios : public QDialog
{
    Q_OBJECT
public:
    // Reads the user's report export folder (`PHATEXPREL` of CADPARAMETRO) from the church connection.
    TFrm_Relatorios(Connection *conexao, const QString &cdUsuario, QWidget *parent = nullptr);
    // With the login values: the church connection, the user's code, and the user's skin applied.
    TFrm_Relatorios(const ScreenLogin &login, QWidget *parent = nullptr);
    ~TFrm_Relatorios() override;

    ReportPreview *Visao;

    // Renders the report into the preview (dropping an earlier rendering) and shows the window modally.
    int ShowReport(BandReport &report);
    // Where the exports start: the user's folder when set, else the documents folder.
    QString PastaExportacao() const;

    QWidget *Pnl_Botoes;
    QToolButton *Btn_Imprimir, *Btn_Abrir, *Btn_Salvar, *Btn_Buscar, *Btn_PorceIn, *Btn_PorceOut, *Btn_ExpPdf,
        *Btn_ExpExcel, *Btn_ExpImg, *Btn_ExpHtml, *btn_TelaInteira, *Btn_Miniaturas, *Btn_PageEdit, *Btn_Primeiro,
        *Btn_Anterior, *Btn_Proximo, *Btn_Ultimo, *Btn_Sair;
    QLineEdit *Edt_Pagina;
    QLabel *Lbl_TotPage;
    QGroupBox *GrpBx_Busca;
    QLineEdit *Edt_Busca;
    QCheckBox *ChkBx_MaiMin;
    QPushButton *Btn_BOk, *Btn_BPro, *Btn_BFecha;
    QMenu *Pmn_Visao;
    QAction *PmnI_SairTelaInt, *PmnI_PgWidth, *PmnI_PageWhole, *PmnI_Normal;

    void Btn_ImprimirClick();
    void Btn_AbrirClick();
    void Btn_SalvarClick();
    void Btn_BuscarClick();
    void Btn_BOkClick();
    void Btn_BProClick();
    void Btn_BFechaClick();
    void Btn_PorceInClick();
    void Btn_PorceOutClick();
    // Each export asks for the file name (starting in the export folder) and returns it, empty when cancelled.
    QString Btn_ExpPdfClick();
    QString Btn_ExpExcelClick();
    QString Btn_ExpImgClick();
    QString Btn_ExpHtmlClick();
    void btn_TelaInteiraClick();
    void Btn_MiniaturasClick();
    void Btn_PageEditClick();
    void Btn_PrimeiroClick();
    void Btn_AnteriorClick();
    void Btn_ProximoClick();
    void Btn_UltimoClick();
    void VisaoPageChanged(int page);
    void PmnI_SairTelaIntClick();
    void PmnI_PgWidthClick();
    void PmnI_PageWholeClick();
    void PmnI_NormalClick();
    void Btn_SairClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString exportName(const QString &caption, const QString &extension, const QString &filter);
    void placeSearchBox();
    void Edt_PaginaEnter();

    QString m_pasta;
    bool m_achou = false;
};
