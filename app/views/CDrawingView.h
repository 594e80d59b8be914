#pragma once
// The drawing editor: the drawing of the current cell, flat, without
// camera, pegs or scene, over the grid, the static and automatic light
// tables and the onion skin. Its input always goes to the drawing tools.

#include "GR_Point2d.h"
#include "ZQV_BaseDrawingView.h"

#include <memory>

class DS_StaticLightTableControl;
class GUT_CmdUI;
class QMenu;

class CDrawingView : public ZQV_BaseDrawingView
{
    Q_OBJECT
public:
    // The context in drawing mode; the grid, onion-skin and auto light table
    // controls; the menu "drawing" of "canvas_popup_menus.xml".
    CDrawingView(CAnimationSetObj* project, char const* name);
    ~CDrawingView() override;

    DS_StaticLightTableControl* GetStaticLightTableControl() const { return m_staticLightTable.get(); }
    QMenu* GetContextMenu() const { return m_contextMenu; }

    DT_ToolManager* GetToolManager() override;
    // The grid's field, 1 without a grid.
    double GetTargetAspectRatio() const override;
    // The point in world units, as "X = %d" and "Y = %d" in the status bar.
    void UpdateStatusBar(UT_Point const& point);

    void OnInitialUpdate() override;
    void OnDisconnect() override;
    void Draw(CGraphicOps& ops) override;

    // The world of one drawing: -W to W, W the drawing view's world size.
    void GetWorldHorizontalMinMaxRange(int& min, int& max) const override;
    void GetWorldVerticalMinMaxRange(int& min, int& max) const override;
    void GetCanvasDimension(int& width, int& height) const override;
    void GetCanvasPosition(int& x, int& y) const override;
    void SetCanvasPosition(int x, int y) override;
    GR_Point2d GetCenter() const;

    void OnUpdateDopeSheetObj(AS_DopeSheetUpdateData const& data) override;
    void OnUpdateCellIterator(AS_CellIteratorObserverData const& data) override;

public Q_SLOTS:
    void OnShowSceneBGColor();
    void OnUpdateShowSceneBGColor(GUT_CmdUI* cmd);
    void OnResetCanvasZoom() override;
    void OnCanvasZoomIn() override;
    void OnCanvasZoomOut() override;
    void OnCenterOnMouse() override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void AttachCanvasObj();
    DT_DrawingToolManager* DrawingTools() const;
    double WorldSize() const;

    // Made with the view, deleted after the context menu.
    std::unique_ptr<DS_StaticLightTableControl> m_staticLightTable;
    bool m_attached = false;
    QMenu* m_contextMenu = nullptr;
    UT_Point m_lastPoint;
};
