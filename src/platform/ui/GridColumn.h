#pragma once
// One column of a list grid as a screen's grid builder describes it.
#include "platform/ui/FixedList.h"

#include <QPixmap>
#include <QString>
#include <Qt>
#include <functional>

// How a column's values are typed for display, filtering and export.
enum class ValueType { String, Integer, Currency, Date, DateTime, Picture };

// How a column draws its cells.
enum class ColumnEditor {
    Default,    // the value type's own display
    Text,
    Currency,   // "R$ 1.234,56"
    ImageCombo, // the item's picture left of its text
    Picture,    // the value is an image
    Check,      // a tick for the checked value
};

struct ListColumn
{
    ListColumn() = default;
    ListColumn(QString caption, QString field, ValueType type = ValueType::String, int width = 100,
               ColumnEditor editor = ColumnEditor::Default, FixedList list = {})
        : caption(std::move(caption)), field(std::move(field)), type(type), editor(editor), width(width), list(std::move(list))
    {
    }

    QString name; // "Col_" plus the field when empty
    QString caption;
    QString field;
    ValueType type = ValueType::String;
    ColumnEditor editor = ColumnEditor::Default;
    int width = 100;       // a proportion: columns share the grid's width
    FixedList list;        // items of an image combo, with their picture indexes
    bool filterable = true;
    bool sortable = true; // a click on its header orders the rows by it
    // An image combo the user changes in place: the grid then offers its own navigator, and the current row's
    // cell becomes a drop-down of the list's items while the row is being edited.
    bool editable = false;
    QString checkedValue = QStringLiteral("Sim"); // Check columns
    // Picture columns whose pictures stay out of the list's query: asked only for the rows a view draws
    // (row among the dataset's rows the filter leaves); rows keep a fixed height, so sizing asks nothing.
    std::function<QPixmap(int row)> pictureOf;
};
