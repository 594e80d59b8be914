#pragma once
// Keeps the two working pens, the brush pen and the eraser pen, and makes
// one of them the program's current pen: the brush tool's erase mode
// switches to the eraser pen and back, so the pen editor shows and edits
// the pen in use. Follows the current pen's changes through the global
// observable. The one instance is GR_GlobalPenStyleManager.

#include "CPenStyle.h"
#include "GR_PenStyleObserverInterface.h"

class GR_PenStyleManager : public GR_PenStyleObserverInterface
{
public:
    GR_PenStyleManager() = default;
    GR_PenStyleManager(GR_PenStyleManager const&) = delete;
    GR_PenStyleManager& operator=(GR_PenStyleManager const&) = delete;
    // Leaves the global observable.
    ~GR_PenStyleManager() override;

    // Each time a document's editing windows are built: the brush pen back
    // to sizes 3 to 12 with smoothing 2 (name, shape and colour kept), the
    // eraser pen a copy of it, the brush pen current; announced as a change
    // of the pen's settings.
    void InitPenStyles();
    // Announced as a switch; nothing when that pen is already in use.
    void switchToBrushStyle();
    void switchToEraserStyle();
    // By name, exactly: the pen list marks the two working pens so.
    bool isBrushPenStyle(CPenStyle const& pen) const;
    bool isEraserPenStyle(CPenStyle const& pen) const;
    // The working pen named like a pen deleted from the list takes the
    // other working pen's settings.
    void styleWasDelete(CPenStyle const& pen);

    void OnUpdatePenstyleEditor(OB_PenStyleUpdateData const& data) override;

    CPenStyle& GetBrushPen() { return m_brush; }
    CPenStyle& GetEraserPen() { return m_eraser; }
    bool IsBrushMode() const { return m_brushMode; }
    bool BrushMatches() const { return m_brushMatch; }
    bool EraserMatches() const { return m_eraserMatch; }

private:
    void Announce(OB_PenStyleUpdateData::Status status, bool flag);

    CPenStyle m_brush;
    CPenStyle m_eraser;
    bool m_brushMatch = false;
    bool m_eraserMatch = false;
    bool m_brushMode = false;
    bool m_registered = false;
};

extern GR_PenStyleManager GR_GlobalPenStyleManager;
