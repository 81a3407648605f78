#pragma once
// The rows a report band runs over ("report datasets"): a screen's live Dataset, an item model, or rows held
// in memory. A band walks them with first/next; texts read fields of their current row.
#include "platform/db/Dataset.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QAbstractItemModel;

class ReportData
{
public:
    virtual ~ReportData() = default;
    // Around a rendering: the live datasets are put back on the row the screen had.
    virtual void begin() {}
    virtual void end() {}
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool hasField(const QString &field) const = 0;
    virtual QVariant value(const QString &field) const = 0;
    // The value as the screens show it ("dd/mm/yyyy", "1.234,56", "Sim"/"Não").
    virtual QString displayText(const QString &field) const;
    // Moves to the row'th row of a walk from first() (a master's detail rows, found through an index).
    virtual void seek(int row);
    // Changes whenever the rows may have changed (a live dataset reopened or refiltered), so an index of
    // them is built again.
    virtual quint64 revision() const { return 0; }

    // A field found once for a text that reads it on every row: its number for valueAt and displayTextAt,
    // -1 when there is no such field. Numbers hold until revision() changes.
    virtual int fieldIndex(const QString &field) const;
    virtual QVariant valueAt(int field) const;
    virtual QString displayTextAt(int field) const;

    static QString defaultText(const QVariant &value);

private:
    mutable QStringList m_numbered; // the fields numbered by the name-based fieldIndex
};

// A screen's Dataset. Detached (the default), the report reads the rows the screen's filter leaves straight
// from the dataset's buffer and never moves it, so no row-change work of the screen runs per printed row.
// Live, the report moves the dataset itself, so the screen's row-change handlers run for each printed row:
// only for a master whose detail rows follow it that way.
class DatasetReportData : public ReportData
{
public:
    explicit DatasetReportData(Dataset *dataset) : m_ds(dataset) {}
    Dataset *dataset() const { return m_ds; }
    void setDetached(bool detached) { m_detached = detached; }
    bool isDetached() const { return m_detached; }
    void begin() override;
    void end() override;
    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString &field) const override;
    QVariant value(const QString &field) const override;
    QString displayText(const QString &field) const override;
    void seek(int row) override;
    quint64 revision() const override { return m_ds ? m_ds->revision() : 0; }
    int fieldIndex(const QString &field) const override;
    QVariant valueAt(int field) const override;
    QString displayTextAt(int field) const override;

private:
    bool live() const;
    int row() const;
    QPointer<Dataset> m_ds;
    bool m_detached = true;
    int m_row = -1;
    QVector<int> m_saved; // nested walks (a chart over the master dataset) each put the row back
};

// An item model: fields are the column captions (horizontal header), values its edit role, texts its display role.
class ModelReportData : public ReportData
{
public:
    explicit ModelReportData(QAbstractItemModel *model) : m_model(model) {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    void seek(int row) override { m_row = row; }
    bool eof() const override;
    bool hasField(const QString &field) const override { return column(field) >= 0; }
    QVariant value(const QString &field) const override;
    QString displayText(const QString &field) const override;
    int fieldIndex(const QString &field) const override { return column(field); }
    QVariant valueAt(int field) const override;
    QString displayTextAt(int field) const override;

private:
    int column(const QString &field) const;
    QAbstractItemModel *m_model;
    int m_row = 0;
};

// Rows held in memory (charts' totals, tests).
class TableReportData : public ReportData
{
public:
    TableReportData(QStringList fields, QVector<QVariantList> rows = {}) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}
    void addRow(const QVariantList &row) { m_rows.append(row); }
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    void seek(int row) override { m_row = row; }
    bool eof() const override { return m_row >= m_rows.size(); }
    bool hasField(const QString &field) const override { return fieldIndex(field) >= 0; }
    QVariant value(const QString &field) const override { return valueAt(fieldIndex(field)); }
    int fieldIndex(const QString &field) const override;
    QVariant valueAt(int field) const override;
    QString displayTextAt(int field) const override { return defaultText(valueAt(field)); }

private:
    QStringList m_fields;
    QVector<QVariantList> m_rows;
    int m_row = 0;
};
