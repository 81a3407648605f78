#pragma once
// A screen's grid pop-up: it serves the grid in use, the one a tab change names or the last of the
// screen's grids to take the focus, whose column-header menu is then the one the pop-up stands for.
#include <QObject>
#include <QPointer>

class ListGrid;
class QWidget;

class GridPopup : public QObject
{
    Q_OBJECT
public:
    explicit GridPopup(QWidget *screen);

    ListGrid *grid() const { return m_grid; }
    void setGrid(ListGrid *grid) { m_grid = grid; }

private:
    void focusMoved(QWidget *now);

    QWidget *m_screen;
    QPointer<ListGrid> m_grid;
};
