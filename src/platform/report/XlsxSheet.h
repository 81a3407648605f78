#pragma once
// One worksheet as cells, read from and written to an XLSX workbook: numbers, money and dates keep their
// kind through the number formats of the file, so a sheet read back holds what was written.
#include <QString>
#include <QVariant>
#include <QVector>

struct SheetCell
{
    enum class Format { General, Number, Currency, Date, DateTime, Time };
    // Text, qint64, Decimal (numbers with places and money), QDate, QDateTime or QTime; null when empty.
    QVariant value;
    Format format = Format::General;
    bool bold = false;

    bool isEmpty() const { return value.isNull() || !value.isValid(); }
    // As the sheet shows it: "R$ 1.234,56", "1.234,56", "14/03/2026".
    QString text() const;
};

struct SheetData
{
    QVector<QVector<SheetCell>> rows; // ragged: a row holds cells up to its last filled one
    QVector<double> columnWidths;     // characters, per column; empty: the default

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
    const SheetCell *cell(int row, int column) const;
    SheetCell &cellRef(int row, int column); // grows the rows as needed
};

namespace XlsxSheet {

// The first worksheet of the workbook; throws Error when the file cannot be read as one.
SheetData read(const QString &fileName);
// Writes the cells as the only worksheet; throws Error, leaving an earlier file of that name as it was.
void write(const SheetData &sheet, const QString &fileName, const QString &sheetName = QStringLiteral("Planilha1"));

} // namespace XlsxSheet
