/*
 * Short constructors for the editor rows, list columns, defaults and report items that the kind
 * descriptions are written with. Captions and label texts are read as UTF-8, since they carry
 * accented letters, while field, column and object names are read as Latin-1. Each helper only
 * fills in a value; nothing is checked against a table here.
 */
#pragma once
// Short forms for the rows, defaults and report items of the kind descriptions.
#include "events/DescricaoEvento.h"
#include "events/ListasEvento.h"

namespace LinhasDescricao {

inline EditorItem linha(const char *field, const char *caption, EditorKind kind = EditorKind::Text, FixedList list = {})
{
    return EditorItem(EditorRow(QString::fromUtf8(caption), QString::fromLatin1(field), kind, std::move(list)));
}
// Returns the item with its row's name set, leaving everything else as built.
inline EditorItem nomeada(EditorItem i, const char *name)
{
    i.row.name = QString::fromLatin1(name);
    return i;
}
inline EditorItem memo(const char *field, const char *caption)
{
    EditorItem i = linha(field, caption, EditorKind::Memo);
    i.row.hintFromValue = true; // pointing at the row shows the whole text
    return i;
}
// A yes/no row: an image combo over LogicoSN, so the stored value is the item's text.
inline EditorItem sn(const char *field, const char *caption)
{
    return linha(field, caption, EditorKind::ImageCombo, ListasEvento::LogicoSN);
}
inline EditorItem inteiro(const char *field, const char *caption) { return linha(field, caption, EditorKind::Integer); }
// The code row shows the named field under the caption "Código" and cannot be edited.
inline EditorItem codigo(const char *field)
{
    EditorItem i = linha(field, "Código");
    i.row.readOnly = true;
    return i;
}
inline EditorItem categoria(const char *name, const char *caption, bool collapsed = false)
{
    return EditorItem::category(QString::fromLatin1(name), QString::fromUtf8(caption), collapsed);
}

inline ListColumn coluna(const char *caption, const char *field, ValueType type, int width)
{
    return ListColumn(QString::fromUtf8(caption), QString::fromLatin1(field), type, width);
}
inline ListColumn colunaSN(const char *caption, const char *field, int width)
{
    return ListColumn(QString::fromUtf8(caption), QString::fromLatin1(field), ValueType::String, width,
                      ColumnEditor::ImageCombo, ListasEvento::LogicoSN);
}

// A null from leaves the default column empty.
inline EventDefault padrao(EventRecord r, const char *column, const char *from = nullptr)
{
    return {r, QString::fromLatin1(column), from ? QString::fromLatin1(from) : QString(), false};
}

inline EventReportItem rotulo(const char *name, QRectF rect, const char *text, int align = Qt::AlignLeft | Qt::AlignTop)
{
    return {QString::fromLatin1(name), rect, QString::fromUtf8(text), false, align, false, false};
}
// Differs from rotulo only in marking the item as a field, so monta wraps its text into a
// Db_Master expression instead of printing it.
inline EventReportItem valor(const char *name, QRectF rect, const char *field, int align = Qt::AlignLeft | Qt::AlignTop)
{
    return {QString::fromLatin1(name), rect, QString::fromLatin1(field), true, align, false, false};
}

// Each string is read as UTF-8, kept in the given order.
inline QStringList nomes(std::initializer_list<const char *> itens)
{
    QStringList out;
    for (const char *i : itens)
        out << QString::fromUtf8(i);
    return out;
}

} // namespace LinhasDescricao
