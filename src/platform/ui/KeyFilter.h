#pragma once
// The grid key filter: keys swallowed before a list grid or record editor handles them, so that the grid
// itself never deletes, inserts or cancels a row. Three variants, as the screens use them.
#include <QObject>
#include <QSet>

class QWidget;

class KeyFilter : public QObject
{
    Q_OBJECT
public:
    enum class Variant {
        None,
        A, // Delete, Insert, Tab, Escape
        B, // Delete, Insert, Escape (Tab passes)
        C, // as A, and F4 while only Alt is held
    };

    explicit KeyFilter(Variant variant, QObject *parent = nullptr);
    Variant variant() const { return m_variant; }
    void setVariant(Variant variant) { m_variant = variant; }

    static bool swallows(Variant variant, int key, Qt::KeyboardModifiers modifiers);

    // Filters the widget's own key presses (not its children's).
    void attach(QWidget *widget);
    void detach(QWidget *widget);
    // Widgets where Delete and Insert act on the text being typed, not on the grid's rows.
    void setTextEditing(QWidget *widget, bool textEditing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Variant m_variant;
    QSet<QObject *> m_textEditors;
};
