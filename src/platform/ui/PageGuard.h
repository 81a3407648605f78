#pragma once
// Keeps a page control on its page while a condition holds (a record being edited): a refused change,
// by mouse, keyboard or code, is undone at once and silently, and the page's change handler does not run.
#include <QObject>
#include <QPointer>
#include <functional>

class QTabWidget;

class PageGuard : public QObject
{
    Q_OBJECT
public:
    explicit PageGuard(QTabWidget *pages, QObject *parent = nullptr);

    // Asked before every change; a change is allowed when it answers true (or when it is unset).
    void setCanChange(std::function<bool()> canChange) { m_canChange = std::move(canChange); }
    bool canChange() const { return !m_canChange || m_canChange(); }
    // Changes the page from code even while changes are refused.
    void forcePage(int index);
    int currentIndex() const { return m_current; }

Q_SIGNALS:
    // The page actually changed (the change handler's moment).
    void changed(int index);
    void refused(int index);

private:
    void onCurrentChanged(int index);
    QPointer<QTabWidget> m_pages;
    std::function<bool()> m_canChange;
    int m_current = -1;
    bool m_forcing = false;
};
