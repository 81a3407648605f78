/*
 * Lays each placed child over its cell again whenever a child is placed or the panel is resized;
 * cells come from whole-number division of the contents size.
 */
#include "platform/ui/EqualCells.h"

EqualCells::EqualCells(int columns, int rows, QWidget *parent)
    : QWidget(parent), m_columns(qMax(1, columns)), m_rows(qMax(1, rows))
{
}

void EqualCells::place(QWidget *panel, int column, int row)
{
    panel->setParent(this);
    m_cells.append({panel, column, row});
    panel->show();
    layoutCells();
}

QRect EqualCells::cell(QSize client, int column, int row) const
{
    const int w = client.width() / m_columns, h = client.height() / m_rows;
    // A width of 302 over 3 columns gives cells of 100; flush right puts the last cell at 202
    // instead of 200, leaving the spare pixels before it.
    const int left = m_lastRight && column == m_columns - 1 ? client.width() - w : column * w;
    return QRect(left, row * h, w, h);
}

void EqualCells::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void EqualCells::layoutCells()
{
    for (const Cell &c : std::as_const(m_cells))
        c.panel->setGeometry(cell(contentsRect().size(), c.column, c.row));
}
