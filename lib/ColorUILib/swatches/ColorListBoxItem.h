#pragma once
// One row of the swatch list. It holds nothing of its own: its colour is the
// list's colour id at the row's index, looked up for the current scene.

#include <QListWidgetItem>

class CUI_ColorListBox;
class QPainter;

class ColorListBoxItem : public QListWidgetItem
{
public:
    static constexpr int kHeight = 16;
    // The swatch and the grid line right of it, before the name.
    static constexpr int kSwatchWidth = 16;

    explicit ColorListBoxItem(CUI_ColorListBox* list);

    int height() const { return kHeight; }
    // The list's width while names are shown, one cell otherwise.
    int width() const;
    // The painter is placed at the row's cell; paints only onto the list's viewport.
    void paint(QPainter* painter, bool selected, bool current) const;

private:
    CUI_ColorListBox* m_list;
};
