#pragma once
// The row headers of the timeline, one 19-pixel row each: selection by
// press and release, opening and closing parents, visibility, renames, and
// drags of rows between or onto rows, of the pane's own rows or of a
// payload from another window. Every change goes through the row list.

#include "TL_VisualControl.h"
#include "UT_Point.h"

class TL_LayerList;

class TL_LayersControl : public TL_GenericVisualControl, public TL_Listener
{
public:
    static constexpr int kDragDistance = 5;
    static constexpr int kLineZone = 4;

    explicit TL_LayersControl(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}

    void SetSize(int width, int height) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnRightButtonDown(int x, int y, Flags flags) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftDoubleClick(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnContinueMouseOperation(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnPauseMouseOperation(TL_VisualControl* capture) override;
    void FillMenu(TL_Menu& menu, int x, int y) override;
    void ExecuteMenuCommand(int id) override;
    void OnExternalDrop(unsigned long effect) override;
    using TL_Listener::OnNotified;
    void OnNotified(TL_Notifier*) override { UpdateData(true); }

    void SetLayerList(TL_LayerList* layers);
    TL_LayerList* GetLayerList() const { return m_layers; }
    void UpdateData(bool refresh);
    void UpdateFromList();
    void UpdateCurrentSelectedLayer(bool refresh);
    int GetMinimalWidth() const;
    int GetMinimalHeight() const;

    int GetDropRow() const { return m_dropRow; }
    bool IsDropAllowed() const { return m_dropAllowed; }
    int GetMarkerDepth() const { return m_markerDepth; }

private:
    enum class Place { kAbove, kOnto, kBelow };
    struct Target
    {
        int row;
        bool onLayer;
        bool after;
    };

    int RowCount() const;
    Target TargetOf(int row, Place place) const;
    void ResetLines(int row);
    void SelectAlone(int row);
    void DragOver(int x, int y, Flags flags, bool own);
    void Drop(Flags flags, bool own);

    TL_LayerList* m_layers = nullptr;
    int m_dropRow = -1;
    bool m_externalDrag = false;
    bool m_dropAllowed = false;
    int m_markerDepth = 1;
    Flags m_lastFlags{false};
    bool m_selectedAtPress = false;
    UT_Point m_pressPoint;
    // The last drop place, so that a move to the same place changes nothing.
    int m_lastPlaceRow = -1;
    Place m_lastPlace = Place::kOnto;
    bool m_dragging = false;
};
