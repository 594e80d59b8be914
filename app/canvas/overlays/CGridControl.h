#pragma once
// The reference grid of an editor view: the animation field chart (a 4:3
// frame of 12 or 16 fields with compass letters and field numbers, optional
// TV-safety marks and 16:9 ratio lines) or a plain square grid, drawn under
// the artwork or over it. The grid is recorded once per level of detail into
// the process-wide canvas object cache under the control's own id, and
// recorded again only when a setting that shapes it changes: moving it over
// or under, or hiding it, keeps the recordings.

#include "VS_CanvasObjId.h"

#include <functional>

class CCanvas;
class CGraphicOps;
class GUT_CmdUI;
class VS_CanvasObjBuilder;

class CGridControl
{
public:
    // Grid kinds.
    static constexpr int kNormalGrid = 0;
    static constexpr int kFieldChart = 1;

    CGridControl();
    // Drops the recordings of the control's id from the cache.
    virtual ~CGridControl();
    CGridControl(CGridControl const&) = delete;
    CGridControl& operator=(CGridControl const&) = delete;

    // Not owned; invalidated after every command. None is allowed.
    void SetCanvas(CCanvas* canvas) { m_canvas = canvas; }
    // The side of the grid in world units.
    void SetWorldSize(int worldSize);
    // The width-to-height ratio of the grid's frame: 4:3 for the field
    // chart, square for the normal grid.
    double GetAspectRatio() const;

    // Nothing while hidden or for a kind other than the two above.
    void Draw(CGraphicOps& ops);
    void DrawUnderlay(CGraphicOps& ops);
    void DrawOverlay(CGraphicOps& ops);

    void OnShowHideGrid();
    void OnOverlayGrid();
    void On12FieldGrid();
    void On16FieldGrid();
    void OnNormalGrid();
    void OnTVSafety();
    void OnRatioField();
    void OnUpdateShowHideGrid(GUT_CmdUI* cmd);
    void OnUpdateShowHideGridMenu(GUT_CmdUI* cmd);
    void OnUpdateOverlayGrid(GUT_CmdUI* cmd);
    void OnUpdateOverlayGridMenu(GUT_CmdUI* cmd);
    void OnUpdate12FieldGrid(GUT_CmdUI* cmd);
    void OnUpdate16FieldGrid(GUT_CmdUI* cmd);
    void OnUpdateNormalGrid(GUT_CmdUI* cmd);
    void OnUpdateTVSafety(GUT_CmdUI* cmd);
    void OnUpdateRatioField(GUT_CmdUI* cmd);

    // A kind other than the two above draws nothing.
    void SetGridKind(int kind);
    int GetGridKind() const { return m_gridKind; }
    int GetFieldCount() const { return m_fields; }
    int GetWorldSize() const { return m_worldSize; }
    bool IsVisible() const { return m_visible; }
    bool IsOverlay() const { return m_overlay == 1; }
    bool IsTVSafetyOn() const { return m_tvSafety; }
    bool IsRatioFieldOn() const { return m_ratioField; }
    VS_CanvasObjId GetCanvasObjId() const { return m_canvasObjId; }

private:
    void Draw_FieldGrid(CGraphicOps& ops);
    void Draw_PixelGrid(CGraphicOps& ops);
    // Draws the recording of the key, recording it first with build when the
    // cache has none.
    void DrawCached(CGraphicOps& ops, float key, std::function<void(VS_CanvasObjBuilder&)> const& build);
    void BuildFieldGrid(VS_CanvasObjBuilder& builder, bool letters, bool edgeNumbers,
                        bool cornerNumbers) const;
    void BuildPixelGrid(VS_CanvasObjBuilder& builder) const;
    void AfterCommand();
    void SetUpdateText(GUT_CmdUI* cmd, bool checkable, bool forOverlay) const;

    CCanvas* m_canvas = nullptr; // not owned
    int m_fields = 12;
    int m_worldSize = 1;
    bool m_visible = true;
    int m_overlay = 0; // 1 over the artwork, 0 under it
    int m_gridKind = kFieldChart;
    bool m_tvSafety = false;
    bool m_ratioField = false;
    float m_tvSafetyMargin = 0.2f;
    float m_ratio = 1.777777f;
    VS_CanvasObjId m_canvasObjId;
    bool m_cacheValid = false;
};
