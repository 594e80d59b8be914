#pragma once
// The swatches of one palette, one row per entry (corrected colours are never
// shown). The user reorders entries by dragging a swatch and renames one in
// place by double-clicking its name; both are undoable. Double-clicking the
// swatch itself, or any cell while names are hidden, reports doubleClicked.

#include "CM_ColorId_t.h"
#include "UI_DragListBox.h"

#include <vector>

class CM_BaseColorObj;
class CM_Palette;
class CM_PaletteList;
class GUT_LineEdit;
class UT_UndoRedoManager;

class CUI_ColorListBox : public UI_DragListBox
{
    Q_OBJECT
public:
    CUI_ColorListBox(QWidget* parent, const char* name);

    void SetUndoManager(UT_UndoRedoManager* manager) { m_undoManager = manager; }
    // Shows the palette's entries in palette order; an unknown palette shows none.
    void SetPalette(CM_PaletteList* list, const CM_ColorId_t& palette);
    void UnloadColor();
    // Returns the new row.
    int Add(const CM_BaseColorObj* colour);
    void RemoveItem(int index);

    // -1 when no row holds it.
    int GetIndex(const CM_ColorId_t& id) const;
    int GetNumItems() const { return static_cast<int>(m_colorIds.size()); }
    // The all-ones id for an index that is no row.
    CM_ColorId_t GetColorID(int index) const;
    CM_ColorId_t GetCurrentColorID() const;
    CM_Palette* GetPalette() const { return m_palette; }
    CM_PaletteList* GetPaletteList() const { return m_paletteList; }

    void ShowText(bool show);
    bool IsTextShown() const { return m_showText; }
    // Opens the name editor on the current row.
    void StartEdit();
    GUT_LineEdit* GetNameEditor() const { return m_nameEditor; }
    int GetEditIndex() const { return m_editIndex; }

Q_SIGNALS:
    // The selection changed, or a rename made the current colour change.
    void ColorSelectionChanged();
    void doubleClicked();

public Q_SLOTS:
    void Dropped(int i_src, int i_dest);
    void OnColorNewName();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void OnListSelectionChanged();

private:
    void HideEditor();
    // Positions in the palette itself, which holds the rows and the corrected colours.
    int PalettePosition(const CM_ColorId_t& id) const;

    bool m_showText = true;
    CM_Palette* m_palette = nullptr;
    CM_PaletteList* m_paletteList = nullptr;
    UT_UndoRedoManager* m_undoManager = nullptr;
    std::vector<CM_ColorId_t> m_colorIds;
    GUT_LineEdit* m_nameEditor = nullptr;
    int m_editIndex = -1;
};
