#pragma once
// A constant list of a screen module (list items, optionally with a picture index per item) that a list
// column or an editor row offers; the stored value of an item is its text, unless the list gives each item
// a stored value of its own (codes shown as words), which the list grids show as the item's text.
#include <QStringList>
#include <QVector>

struct FixedList
{
    QStringList items;
    QVector<int> images = {}; // parallel to items; empty for a plain list
    QStringList values = {};  // stored values parallel to items; empty when an item is stored as its text
    int emptyItem = -1;       // item an empty value shows as; -1: it shows empty

    bool isEmpty() const { return items.isEmpty(); }
    bool hasImages() const { return !images.isEmpty(); }
    int indexOf(const QString &text) const { return items.indexOf(text); }
    // Item a stored value shows as: -1 when the value is no item's.
    int itemOf(const QString &value) const
    {
        if (value.isEmpty() && emptyItem >= 0 && emptyItem < items.size())
            return emptyItem;
        return values.isEmpty() ? items.indexOf(value) : values.indexOf(value);
    }
    QString valueOf(int item) const
    {
        return item < 0 || item >= items.size() ? QString() : values.isEmpty() ? items[item] : values.value(item);
    }
    // Picture index of the item a stored value shows as, -1 when it is no item's or the list has no pictures.
    int imageOf(const QString &value) const
    {
        const int i = itemOf(value);
        return i >= 0 && i < images.size() ? images[i] : -1;
    }
};
