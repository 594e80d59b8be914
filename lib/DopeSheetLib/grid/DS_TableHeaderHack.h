#pragma once
// Feedback while the user drags a column header: where the columns' tree
// refuses the column, a red crossed box marks the place instead of the
// header's own insertion mark.

#include <QObject>
#include <QPoint>

#include <vector>

class DS_DopeSheetGrid;
class QHeaderView;
class QPainter;
class QWidget;

// The boundary a header drag at x (header contents coordinates) points at:
// 0 before the first section, the section count after the last. sections
// are the sections' left edges and widths in visual order.
int DS_HeaderInsertionLine(int x, const std::vector<std::pair<int, int>>& sections);

// The red box crossed by an X centred on the boundary at pos, markSize wide,
// from y = 2 to height - 3.
void DS_DrawRefusedMoveMark(QPainter& painter, int pos, int markSize, int height);

class DS_TableHeaderHack : public QObject
{
    Q_OBJECT
public:
    // A child of the grid, watching its column header.
    explicit DS_TableHeaderHack(DS_DopeSheetGrid* grid);
    bool IsMoving() const { return m_moving; }
    // The boundary under the pointer during a move, -1 otherwise.
    int GetMoveLine() const;
    // Whether the column rule refuses the current move's place.
    bool IsRefused() const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QHeaderView* Header() const;
    void UpdateMark();

    DS_DopeSheetGrid* m_grid;
    QHeaderView* m_header;
    QObject* m_view;
    int m_pressed = -1; // visual index of the section pressed, -1 none
    int m_pressX = 0;
    bool m_moving = false;
    QWidget* m_mark = nullptr;
    // The pointer during a move: one value for the whole program.
    static inline int s_pointerX = 0;
};
