#pragma once
// The header styles of the exposure grid: the row header's passes every
// request to the style the header had; the column header's draws each label
// as the element's icon, its name and its annotation mark.

#include <QPixmap>
#include <QProxyStyle>

class DS_DopeSheetGrid;
class QHeaderView;

class DS_VerticalDopeSheetGridHeaderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Installs itself on the header over the style it had.
    explicit DS_VerticalDopeSheetGridHeaderStyle(QHeaderView* header);
};

class DS_HorizontalDopeSheetGridHeaderStyle : public DS_VerticalDopeSheetGridHeaderStyle
{
    Q_OBJECT
public:
    DS_HorizontalDopeSheetGridHeaderStyle(QHeaderView* header, DS_DopeSheetGrid* grid);
    int GetAnnotationIconWidht() const { return m_annotation.width(); }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    DS_DopeSheetGrid* m_grid;
    QPixmap m_annotation;
    QPixmap m_image;
    QPixmap m_media;
    QPixmap m_sound;
    QPixmap m_vector;
};
