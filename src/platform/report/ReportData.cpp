/*
 * Implements the three kinds of report rows and the shared way of looking up a field by number.
 * The base class numbers each field the first time it is asked for. valueAt and displayTextAt then
 * turn that number back into a name and call the virtual value and displayText; each subclass
 * overrides both to index its columns directly. DatasetReportData reads either its own row counter
 * over the dataset's fetched rows (detached) or the dataset's current record (live). Each begin
 * pushes a row onto a stack and each end pops it, so nested walks put the position back.
 */
#include "platform/report/ReportData.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>

// Gives the text when no typed source supplies its own. Null and invalid values give empty text,
// Decimal uses its locale form with two places, and dates use day-first patterns. Doubles keep up
// to 15 significant digits with a comma as separator, so 1234.5 gives "1234,5" with no grouping.
// Byte arrays give empty text.
QString ReportData::defaultText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toLocaleString(2);
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15).replace('.', ',');
    case QMetaType::QByteArray: return {};
    default: return v.toString();
    }
}

QString ReportData::displayText(const QString &field) const { return defaultText(value(field)); }

// A name is appended to m_numbered the first time it is asked for, so asking for "a", then "b",
// then "a" again gives 0, 1, 0. A field the source does not have gives -1 and is never numbered.
// The list is mutable so that this const lookup can grow it.
int ReportData::fieldIndex(const QString &field) const
{
    if (!hasField(field))
        return -1;
    qsizetype i = m_numbered.indexOf(field);
    if (i < 0) {
        m_numbered.append(field);
        i = m_numbered.size() - 1;
    }
    return int(i);
}

// A number out of range, including the -1 returned for an unknown field, gives an invalid
// QVariant.
QVariant ReportData::valueAt(int field) const
{
    return field >= 0 && field < m_numbered.size() ? value(m_numbered[field]) : QVariant();
}

QString ReportData::displayTextAt(int field) const
{
    return field >= 0 && field < m_numbered.size() ? displayText(m_numbered[field]) : QString();
}

// Replays a walk from first(), taking `row` steps. It stops early at eof, so a row past the end
// leaves the source at eof.
void ReportData::seek(int row)
{
    first();
    for (int i = 0; i < row && !eof(); ++i)
        next();
}

// The editing check comes first, so nothing is pushed when it throws. Exactly one entry is pushed
// per begin, for end() to pop: the private row when detached, otherwise the dataset's record
// number, or -1 for an inactive dataset.
void DatasetReportData::begin()
{
    if (m_ds && m_ds->isActive() && m_ds->isEditing()) // moving it would post the row behind the user's back
        throw Error(QStringLiteral("Grave ou cancele a edição antes de imprimir."));
    m_saved.append(m_detached ? m_row : m_ds && m_ds->isActive() ? m_ds->recNo() : -1);
    // A dataset the report does not walk (the church's row beside the members) reads the screen's row.
    if (m_detached)
        m_row = live() ? m_ds->recNo() : -1;
}

// Pops what the matching begin pushed. An unmatched end gives -1: a live dataset stays where it
// is, and a detached source is left with no current row.
void DatasetReportData::end()
{
    const int saved = m_saved.isEmpty() ? -1 : m_saved.takeLast();
    if (m_detached)
        m_row = saved;
    else if (m_ds && m_ds->isActive() && saved >= 0)
        m_ds->setRecNo(saved);
}

bool DatasetReportData::live() const { return m_ds && m_ds->isActive(); }

// The live branch dereferences m_ds, so every caller here checks live() first.
int DatasetReportData::row() const { return m_detached ? m_row : m_ds->recNo(); }

// A detached source calls fetchAll and starts its own counter at 0. The dataset's own position is
// not moved.
void DatasetReportData::first()
{
    if (!live())
        return;
    if (m_detached) {
        m_ds->fetchAll();
        m_row = 0;
    } else {
        m_ds->first();
    }
}

void DatasetReportData::next()
{
    if (!live())
        return;
    if (m_detached)
        ++m_row;
    else
        m_ds->next();
}

void DatasetReportData::seek(int row)
{
    if (!live())
        return;
    if (m_detached)
        m_row = row;
    else
        m_ds->setRecNo(row);
}

// Detached, a counter of -1 (left by begin on an inactive dataset, or by end) or one at
// fetchedCount ends the walk. Live, a negative record number ends it too.
bool DatasetReportData::eof() const
{
    if (!live())
        return true;
    if (m_detached)
        return m_row < 0 || m_row >= m_ds->fetchedCount();
    return m_ds->eof() || m_ds->recNo() < 0;
}

bool DatasetReportData::hasField(const QString &field) const { return m_ds && m_ds->hasField(field); }

// Unlike displayText, a field the dataset lacks throws here instead of giving empty text.
QVariant DatasetReportData::value(const QString &field) const
{
    if (!live() || row() < 0)
        return {};
    const int i = m_ds->fieldIndex(field);
    if (i < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(field));
    return m_ds->valueAt(row(), i);
}

// Blob and byte fields give empty text. Other types use the dataset's own display formatting, not
// defaultText.
QString DatasetReportData::displayText(const QString &field) const
{
    if (!live() || row() < 0)
        return {};
    const int i = m_ds->fieldIndex(field);
    if (i < 0)
        return {};
    const FieldType type = m_ds->fieldInfo(i).type;
    if (type == FieldType::BinaryBlob || type == FieldType::Bytes)
        return {};
    return Dataset::displayText(m_ds->valueAt(row(), i), type);
}

// Uses the dataset's own field numbers, so valueAt and displayTextAt skip the base class's name
// list.
int DatasetReportData::fieldIndex(const QString &field) const { return m_ds ? m_ds->fieldIndex(field) : -1; }

QVariant DatasetReportData::valueAt(int field) const
{
    if (!live() || row() < 0 || field < 0 || field >= m_ds->fieldCount())
        return {};
    return m_ds->valueAt(row(), field);
}

QString DatasetReportData::displayTextAt(int field) const
{
    if (!live() || row() < 0 || field < 0 || field >= m_ds->fieldCount())
        return {};
    const FieldType type = m_ds->fieldInfo(field).type;
    if (type == FieldType::BinaryBlob || type == FieldType::Bytes)
        return {};
    return Dataset::displayText(m_ds->valueAt(row(), field), type);
}

bool ModelReportData::eof() const { return !m_model || m_row >= m_model->rowCount(); }

// A linear, case-insensitive search of the header captions, where the first match wins. value and
// displayText by name repeat it on every read; fieldIndex lets a text look it up once.
int ModelReportData::column(const QString &field) const
{
    if (!m_model)
        return -1;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->headerData(c, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant ModelReportData::value(const QString &field) const { return valueAt(column(field)); }

QString ModelReportData::displayText(const QString &field) const { return displayTextAt(column(field)); }

// The edit role gives the raw value; displayTextAt uses the display role for the model's own text.
QVariant ModelReportData::valueAt(int c) const
{
    return c < 0 || eof() ? QVariant() : m_model->index(m_row, c).data(Qt::EditRole);
}

QString ModelReportData::displayTextAt(int c) const
{
    return c < 0 || eof() ? QString() : m_model->index(m_row, c).data(Qt::DisplayRole).toString();
}

// Case-insensitive; the first match wins.
int TableReportData::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// QVariantList::value gives an invalid QVariant for a field past the end of a short row.
QVariant TableReportData::valueAt(int field) const
{
    return eof() || field < 0 ? QVariant() : m_rows[m_row].value(field);
}
