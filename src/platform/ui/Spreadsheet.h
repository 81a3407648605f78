#pragma once
// The spreadsheet control: one worksheet loaded from an XLSX file, shown with column letters and row
// numbers under a formula bar where the current cell is read and typed. It saves itself in the format its
// file name's extension names (xlsx, xls, html, txt, pdf), so the grid export popup can hand it any name.
#include "platform/report/GridExport.h"
#include "platform/report/XlsxSheet.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTableView;

class Spreadsheet : public QWidget, public SelfSavingSheet
{
    Q_OBJECT
public:
    explicit Spreadsheet(QWidget *parent = nullptr);
    ~Spreadsheet() override;

    // Shows the workbook's first worksheet; when the file cannot be read the error is thrown and the sheet
    // keeps what it showed.
    void loadFromFile(const QString &fileName);
    void setSheet(SheetData sheet);
    const SheetData &sheet() const { return m_sheet; }
    void clear();
    QString fileName() const { return m_fileName; }

    int rowCount() const { return m_sheet.rowCount(); }
    int columnCount() const { return m_sheet.columnCount(); }
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;
    // Typing into a cell: numbers, money and dates are read as the cell's kind, anything else stays text.
    void setCellText(int row, int column, const QString &text);
    void setCellBold(int row, int column, bool bold);

    void saveToFile(const QString &fileName) override;
    // The first row as captions, the rest as rows (for the PDF, HTML, text and XLS writers).
    GridSource gridSource() const override;

    QLineEdit *formulaBar() const { return m_formula; }
    QLabel *cellName() const { return m_cellName; }
    QTableView *view() const { return m_view; }
    QSplitter *splitter() const { return m_splitter; }
    QMenu *cellMenu() const { return m_menu; }

    static QString columnName(int column); // 0 "A", 26 "AA"

Q_SIGNALS:
    void loaded(const QString &fileName);

private:
    class Model;
    class Content;
    void showCurrent();
    void copySelection();
    void pasteAtCurrent();
    void clearSelection();
    void toggleBold();

    SheetData m_sheet;
    QString m_fileName;
    Model *m_model;
    Content *m_content;
    QLineEdit *m_formula;
    QLabel *m_cellName;
    QSplitter *m_splitter;
    QTableView *m_view;
    QMenu *m_menu;
};
