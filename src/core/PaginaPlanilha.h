#pragma once
// The spreadsheet page of a register (tab "Planilha", made by RecordScreen::addDataPage): the register's
// list grid written as an XLSX worksheet into the run's private temporary folder and shown in a spreadsheet
// control, with its export button. The worksheet is made again on each visit to the tab, so it shows the
// list's current columns, rows and filter.
#include <QString>
#include <QWidget>

class Dataset;
class ListGrid;
class QLabel;
class QPushButton;
class QTabWidget;
class Spreadsheet;

class TPaginaPlanilha : public QWidget
{
    Q_OBJECT
public:
    // plural: the inner tab's caption ("Dizimos"); nomePlanilha: the control's name ("Planilha_Dizimo");
    // arquivo: the worksheet file's name ("GradeDizimoPlanilha.xlsx").
    TPaginaPlanilha(const QString &plural, const QString &nomePlanilha, const QString &arquivo, QWidget *parent = nullptr);

    QTabWidget *Pgc_Planilhas;
    Spreadsheet *Planilha;
    QWidget *Pnl_BtsPlanilha;
    QPushButton *Btn_ExporPlan;
    QLabel *Img_Ajuda;
    QLabel *Lbl_InfoPlanilha;

    // The run's own temporary folder (readable by this user only), made on first use and removed with
    // everything in it when the program ends.
    static QString PastaTemp();
    // The worksheet file in that folder.
    QString arquivoPlanilha() const;

    // Sheet regeneration on a tab change: the earlier worksheet is deleted; on the sheet tab, when the
    // register has rows and a current key, the list grid is written again and loaded. A failure to write
    // or read travels on as an Error and the sheet keeps what it showed.
    void Regenera(bool abaPlanilha, ListGrid *grade, Dataset *registro, const QString &codigo);

private:
    QString m_arquivo;
};
