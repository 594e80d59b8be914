#pragma once
// One timeline row: its header in the layers pane (visibility button,
// collapse control, the kind's icon, the name, the note icon, the insertion
// line of a drag) and its track in the track area (bar, exposure and frame
// symbols, selected cells, the ghost of a bar being dragged). The kinds of
// row derive from it.

#include "GUT_RenameLineEdit.h"
#include "TL_CellsSelection.h"
#include "TL_CollapseExpandControl.h"
#include "TL_RadioButton.h"
#include "TL_Track.h"
#include "TL_VisualControl.h"
#include "UT_String.h"

#include <QPointer>

#include <memory>

class TL_Bitmap;
class TL_TimelineMapper;

class TL_Layer : public TL_GenericVisualControl
{
public:
    enum LineMode : int { eLineTop = 0, eNoLine = 1, eLineBottom = 2 };

    static constexpr int TL_LAYER_HEIGHT = 19;
    static constexpr int TL_LAYER_INDENT = 20;
    static constexpr int kNoteRoom = 10;
    static constexpr unsigned long kGhostColor = 0x000094DD;       // (221, 148, 0)
    static constexpr unsigned long kHandleGhostColor = 0x00800000; // (0, 0, 128)
    static constexpr unsigned long kLockedTextColor = 0x004040FF;  // (255, 64, 64)

    TL_Layer(TL_VisualControl* parent, const UT_String& name, int depth, bool visible, bool hasChildren,
             bool collapsed, bool childrenShown, int trackStart, int trackFrames, int unused,
             unsigned long barColor, bool hasBackground, unsigned long backgroundColor,
             const UT_String& annotation, bool special, bool excluded, bool locked);
    ~TL_Layer() override;

    void SetBasicWindow(TL_BasicWindow* window) override;
    void SetSize(int width, int height) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;

    virtual void DrawTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                           bool selected, TL_CellsSelection cells, bool dragging, int firstCell,
                           int cellCount, const TL_TimelineMapper& mapper);
    virtual TL_Bitmap* GetLayerImage() const = 0;
    virtual bool CanBeParent() const = 0;
    virtual bool CanBeChild() const = 0;
    virtual bool IsMoveable() const { return true; }
    virtual bool IsPreviousLayerFixed() const { return false; }
    virtual bool IsNextLayerFixed() const { return false; }
    virtual bool SupportsCellSelection() const { return false; }
    virtual void DragBar(int from, int to, const TL_CellsSelection& cells, Flags flags);
    virtual void DropBar(int from, int to, const TL_CellsSelection& cells, Flags flags);
    virtual bool CanDragBar(const TL_CellsSelection& cells, Flags flags) const;
    virtual void DragStretchBarFromStart(int delta, Flags flags, int start, int count);
    virtual void DragStretchBarFromEnd(int delta, Flags flags, int start);
    virtual void DropStretchBarFromStart(int delta, Flags flags);
    virtual void DropStretchBarFromEnd(int delta, Flags flags);
    virtual bool CanStretchBarFromStart() const { return false; }
    virtual bool CanStretchBarFromEnd() const { return false; }
    virtual bool CanStretchChildBarFromStart() const { return false; }
    virtual bool CanStretchChildBarFromEnd() const { return false; }
    virtual void DragOverwrite(int start, int count);
    virtual void ClearOverwrite();
    virtual void DragHandle(int delta, Flags flags);
    virtual void DropHandle(int frame, Flags flags);
    virtual int GetMinimumNumberOfFrames() const { return 1; }
    virtual bool GetToolTip(int, UT_String&) const { return false; }
    virtual int GetMaximumFrame(bool withGhost) const;
    virtual void CancelGhostSelection();
    virtual int GetHandleFrame() const { return -1; }
    virtual bool DoCellsSelection() const { return true; }
    // The children's span is given by its first frame and number of frames.
    virtual void DrawBackgroundTrack(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y,
                                     int cellWidth, bool selected, TL_CellsSelection cells, int firstCell,
                                     int cellCount, const TL_TimelineMapper& mapper, int childStart,
                                     int childFrames);
    virtual bool ShouldDrawTopSelectionBar() { return true; }
    virtual bool ShouldDrawBottomSelectionBar() { return true; }
    virtual bool CanShowImplicitPeg() const = 0;

    TL_Track& GetTrack() { return m_track; }
    const TL_Track& GetTrack() const { return m_track; }
    const UT_String& GetName() const { return m_name; }
    void SetName(const UT_String& name) { m_name = name; }
    void SetAnnotation(const UT_String& annotation) { m_annotation = annotation; }
    const UT_String& GetAnnotation() const { return m_annotation; }
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth);
    void SetLock(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }
    void SetSpecialFlag(bool special) { m_special = special; }
    bool IsSpecial() const { return m_special; }
    void SetExcluded(bool excluded) { m_excluded = excluded; }
    bool IsExcluded() const { return m_excluded; }
    void SetGhostColor(unsigned long color) { m_ghostColor = color; }
    unsigned long GetGhostColor() const { return m_ghostColor; }
    int GetGhostStart() const { return m_ghostStart; }
    int GetGhostCount() const { return m_ghostCount; }
    void SetSelectedMode(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }
    void SetChildSelectedMode(bool selected) { m_childSelected = selected; }
    bool IsChildSelected() const { return m_childSelected; }
    void SetLineMode(LineMode mode) { m_lineMode = mode; }
    LineMode GetLineMode() const { return m_lineMode; }
    bool IsShown() const { return m_visibility.GetState(); }
    void SetVisibility(bool shown) { m_visibility.SetState(shown); }
    bool IsCollapsed() const { return m_collapse.GetState() == TL_CollapseExpandControl::eCollapsed; }
    bool HasChild() const { return m_collapse.GetState() != TL_CollapseExpandControl::eNoChildren; }
    void SetCollapsed(bool collapsed);
    void SetShowChildElements(bool shown);
    void SetHasChildsAndCollapsed(bool hasChildren, bool collapsed, bool hasChildToggle, bool childrenShown);
    bool TestCollapseControlHit(int x, int y) const { return m_collapse.TestCollapseControlHit(x, y); }
    void SetCurrentMode(bool current) { m_current = current; }
    bool IsCurrent() const { return m_current; }
    int GetMinimalWidth() const;
    int GetRadioButtonExtent() const { return GetButtonWidth() + 16; }
    // The header's room for the visibility button: the check box and, over
    // the 10 pixels after it, the note icon. Presses toggle the box only
    // left of that room, and the box itself stays clear of the icon.
    int GetButtonWidth() const { return m_visibility.GetWidth() + kNoteRoom; }
    static int GetLayerHeight() { return TL_LAYER_HEIGHT; }
    static int GetLayerIndent() { return TL_LAYER_INDENT; }

    TL_RadioButton& GetVisibilityButton() { return m_visibility; }
    TL_CollapseExpandControl& GetCollapseControl() { return m_collapse; }
    // Null until the first rename.
    GUT_RenameLineEdit* GetRenameField() const { return m_renameField.data(); }
    // The note icon, predefined image 17, made through the row's window.
    TL_Bitmap* GetNoteImage() const;

    void DrawTrackSymbols(TL_GraphicToolbox* toolbox, TL_VisualControl& control, int x, int y, int cellWidth,
                          bool selected, const TL_CellsSelection& cells, int firstCell, int cellCount,
                          const TL_TimelineMapper& mapper);
    void DrawTrackSelectedCells(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth,
                                const TL_CellsSelection& cells, const TL_TimelineMapper& mapper);
    void DrawTrackGhost(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth,
                        const TL_TimelineMapper& mapper);
    void DrawMiniBar(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth, int firstCell, int cellCount,
                     const TL_TimelineMapper& mapper, int spanStart, int spanFrames);

protected:
    // The columns [first, end) of the bar cut to the visible range; false when
    // nothing of it shows.
    bool CutToBar(int firstCell, int cellCount, const TL_TimelineMapper& mapper, int& first, int& end) const;
    // The three black lines along the top and bottom edges over columns
    // [first, end).
    void DrawSelectionBars(TL_GraphicToolbox* toolbox, int x, int y, int cellWidth, int first, int end);
    // A predefined image of the row's window, made once into the given slot.
    TL_Bitmap* SharedImage(std::unique_ptr<TL_Bitmap>& slot, int id) const;
    void SetGhost(int start, int count, unsigned long color);

private:
    int NameX() const;
    void PlaceInnerControls();

    UT_String m_name;
    int m_depth;
    bool m_locked;
    TL_Track m_track;
    TL_RadioButton m_visibility;
    TL_CollapseExpandControl m_collapse;
    bool m_selected = false;
    LineMode m_lineMode = eNoLine;
    bool m_current = false;
    bool m_childSelected = false;
    int m_ghostStart = 0;
    int m_ghostCount = 0;
    unsigned long m_ghostColor = kGhostColor;
    int m_lastDrawX = 0;
    int m_lastDrawY = 0;
    UT_String m_annotation;
    bool m_special;
    bool m_excluded;
    // Made at the first rename; its window may delete it first.
    QPointer<GUT_RenameLineEdit> m_renameField;
};
