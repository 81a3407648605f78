#pragma once
// A constant list of a screen module (list items, optionally with a picture index per item) that a list
// column or an editor row offers; the stored value of an item is its text.
#include <QStringList>
#include <QVector>

struct FixedList
{
    QStringList items;
    QVector<int> images; // parallel to items; empty for a plain list

    bool isEmpty() const { return items.isEmpty(); }
    bool hasImages() const { return !images.isEmpty(); }
    int indexOf(const QString &text) const { return items.indexOf(text); }
    // Picture index of the item with this text, -1 when the text is not an item or the list has no pictures.
    int imageOf(const QString &text) const
    {
        const int i = items.indexOf(text);
        return i >= 0 && i < images.size() ? images[i] : -1;
    }
};
