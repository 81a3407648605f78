#pragma once
// The edit panel of a record screen: docked under the list, hidden at first, sliding open in 40-pixel steps
// until it reaches a third of the window's height (or the share its screen states), and shut the same way.
#include <QFrame>

class EditPanel : public QFrame
{
    Q_OBJECT
public:
    explicit EditPanel(QWidget *parent = nullptr);

    static constexpr int Step = 40;
    // The height the panel stops at for a window of this height: the first multiple of the step that
    // reaches the window's height divided by `share` (a 700-pixel window gives 240 for a third).
    static int openHeight(int windowHeight, int step = Step, int share = 3);

    void setStep(int pixels) { m_step = qMax(1, pixels); }
    int step() const { return m_step; }
    // The panel opens to the window's height divided by this (3, a third, unless a screen states another).
    void setShare(int divisor) { m_share = qMax(1, divisor); }
    int share() const { return m_share; }
    // Paints each step on the way (pending window messages run between steps, user input does not).
    void setAnimated(bool on) { m_animated = on; }

    bool isOpen() const { return !isHidden(); }
    void slideOpen(int windowHeight);
    void slideShut();

Q_SIGNALS:
    void opened();
    void shut();

private:
    int m_step = Step;
    int m_share = 3;
    bool m_animated = true;
};
