#pragma once
// One row of the scene manager: the current-scene mark, the scene's
// visibility check box and its name. The list's delegate paints and sizes
// rows through it.

#include <QListWidgetItem>
#include <QPixmap>

class CAnimationSetObj;
class CDopeSheetObj;
class QPainter;
class QStyleOptionViewItem;

class SQ_SceneListItem : public QListWidgetItem
{
public:
    // Appends itself to the list.
    SQ_SceneListItem(QListWidget* list, CAnimationSetObj* project, CDopeSheetObj* scene,
                     const QPixmap& currentIcon);

    CDopeSheetObj* GetDopeSheet() const { return m_scene; }

    int width() const;
    int height() const;
    // The row's content within rect (the row's place in the viewport).
    void paint(QPainter* painter, const QRect& rect, bool selected) const;
    // True when the point, on the screen, lies in the row's check box.
    bool OnVisibilityPixmap(const QPoint& globalPos) const;
    // The check box of a row of that height, from the row's top-left corner.
    QRect CheckBoxRect(int rowHeight) const;

private:
    CAnimationSetObj* m_project;
    CDopeSheetObj* m_scene;
    const QPixmap& m_currentIcon;
};
