#pragma once
// A pop-up panel that points at the control it belongs to (an arrow from its top centre, a blue border) and
// hosts one content widget, such as the grid export frame. It lives inside its window, stays open until
// it is closed, and closes with the window.
#include <QPointer>
#include <QWidget>

class Callout : public QWidget
{
    Q_OBJECT
public:
    explicit Callout(QWidget *window);

    // The content is owned by whoever set it; a new content replaces the old one without deleting it.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    void setBorderColor(const QColor &color) { m_border = color; update(); }

    // Opens under the rectangle (in the coordinates of anchorParent), the arrow at its centre.
    void popup(QWidget *anchorParent, const QRect &rect);
    void popupAt(QWidget *anchor) { popup(anchor->parentWidget(), anchor->geometry()); }
    void closeUp();
    bool isOpen() const { return isVisible(); }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int Arrow = 10;
    QPointer<QWidget> m_content;
    QColor m_border = QColor(0, 90, 200);
    int m_arrowX = 0;
};
