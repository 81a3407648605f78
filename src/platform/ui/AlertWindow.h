#pragma once
// A short-lived notification in the bottom-right corner of the screen: caption, text, a row of buttons, pin and
// close. It hides itself after its display time, which stops while the pointer rests on it or it is pinned; a
// right click or the close button closes it at once. Each alert deletes itself once closed.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QTimer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPropertyAnimation;

class AlertWindow : public QWidget
{
    Q_OBJECT
public:
    struct Button
    {
        QIcon icon;
        QString hint;
    };
    struct Look
    {
        QFont captionFont;
        QColor captionColor = Qt::blue;
        QFont textFont;
        QColor textColor = Qt::darkBlue;
        int width = 400;
        int maxHeight = 600;
        int buttonSize = 24;
        int displayTime = 7000; // ms
        int showTime = 100;     // fade in
        int hideTime = 1000;    // slide out
        qreal opacity = 250.0 / 255.0;
    };

    AlertWindow(const QString &caption, const QString &text, const QList<Button> &buttons, const Look &look);
    ~AlertWindow() override;

    QString caption() const { return m_caption; }
    QString text() const { return m_text; }

    // Shows it above the alerts already on screen.
    void popUp();
    bool isPinned() const;
    void setPinned(bool pinned);
    // Display time left in ms; -1 while it is held (pointer over it, pinned) or hiding.
    int remainingTime() const;
    bool isHiding() const { return m_hiding; }

    QAbstractButton *button(int index) const { return m_buttons.value(index); }
    QAbstractButton *pinButton() const { return m_pin; }
    QAbstractButton *closeButton() const { return m_close; }

    static QList<AlertWindow *> openAlerts();

Q_SIGNALS:
    void buttonClicked(AlertWindow *alert, int index);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void hold();
    void release();
    void startHiding();

    QString m_caption, m_text;
    Look m_look;
    QList<QAbstractButton *> m_buttons;
    QAbstractButton *m_pin = nullptr;
    QAbstractButton *m_close = nullptr;
    QTimer m_display;
    QPropertyAnimation *m_animation = nullptr;
    QPoint m_restingPlace;
    bool m_hovered = false;
    bool m_hiding = false;
};
