#pragma once
// A panel cut into equal cells, columns by rows, by whole-number division of its client size, each cell
// holding one child panel: a third of the width and half the height each, wherever the window is resized.
// The last column can sit flush against the right edge (a panel aligned right) instead of at its multiple.
#include <QList>
#include <QWidget>

class EqualCells : public QWidget
{
    Q_OBJECT
public:
    EqualCells(int columns, int rows, QWidget *parent = nullptr);

    // The child `panel` (reparented here) in column `column` and row `row`.
    void place(QWidget *panel, int column, int row);
    void setLastColumnRight(bool on) { m_lastRight = on; }

    // Where a cell sits for a client size: what resizing applies.
    QRect cell(QSize client, int column, int row) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCells();

    struct Cell
    {
        QWidget *panel;
        int column, row;
    };
    int m_columns, m_rows;
    bool m_lastRight = false;
    QList<Cell> m_cells;
};
