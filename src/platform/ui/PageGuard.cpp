/*
 * The guard remembers the last accepted page and watches the tab widget's currentChanged. A change
 * that canChange() refuses puts the old page back with the widget's signals blocked and emits
 * refused. An accepted or forced change updates the remembered page and emits changed.
 */
#include "platform/ui/PageGuard.h"

#include <QSignalBlocker>
#include <QTabWidget>

PageGuard::PageGuard(QTabWidget *pages, QObject *parent) : QObject(parent ? parent : pages), m_pages(pages)
{
    m_current = pages->currentIndex();
    connect(pages, &QTabWidget::currentChanged, this, &PageGuard::onCurrentChanged);
}

void PageGuard::forcePage(int index)
{
    if (!m_pages)
        return;
    m_forcing = true;
    m_pages->setCurrentIndex(index);
    m_forcing = false;
}

void PageGuard::onCurrentChanged(int index)
{
    if (index == m_current)
        return;
    // A remembered page that no longer exists is not restored.
    if (!m_forcing && m_current >= 0 && m_current < m_pages->count() && !canChange()) {
        QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(m_current);
        Q_EMIT refused(index);
        return;
    }
    m_current = index;
    Q_EMIT changed(index);
}
