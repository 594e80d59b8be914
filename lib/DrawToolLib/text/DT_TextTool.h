#pragma once
// The text tool: a click on empty space makes a text block there (dragging
// to the right sets a fixed width of at least 100 units), a click on a block
// puts the caret there and a drag selects text, a drag on the block's border
// moves it, a drag on its corner handle changes its width, a double click on
// the handle gives the block its automatic width back. While typing, a caret
// blinks on the view's overlay (half the toolkit's cursor flash time each
// phase) and the keys go to the text engine, which makes every change and its
// undo step; the tool only turns input into the engine's calls, draws the
// block's frame and handle and chooses the pointer.
//
// Hit tests are in model units: the handle within 40 of its corner, the
// border within 20 of a side.

#include "CDrawTool.h"
#include "DT_TypingTool.h"
#include "GR_Point2d.h"

#include <QObject>

#include <cstdint>

class DT_OverlayWindow;
class DT_TextAccess;
class QTimer;

class DT_TextTool : public QObject, public CDrawTool, public DT_TypingTool
{
    Q_OBJECT
public:
    enum State : std::int32_t {
        kIdle = 0,
        kTyping = 1,
        kWidthDrag = 2,
        kCreating = 3,
        kHighlighting = 4,
        kMoving = 5
    };

    explicit DT_TextTool(DT_ToolContext& context);
    ~DT_TextTool() override;

    void OnLButtonDown(PL_Keyboard::Flags flags, UT_Point const& point, float pressure) override;
    void OnLButtonUp(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void OnLButtonDblClk(PL_Keyboard::Flags flags, UT_Point const& point) override;
    void ResetTool() override;
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat) override;
    // The key handler proper; always false.
    bool OnKeyDown(PL_Keyboard::Key key, bool repeat, UT_String const& text) override;
    void Draw(CGraphicOps& ops) override;
    RM_CursorManager::Cursor GetCursor(UT_Point const& point) override;
    void SetPenStyle(CPenStyle const& pen, OB_PenStyleUpdateData const& update) const override;
    void SetFontProperties(OB_FontPropUpdateData const& update) override;
    bool SelectionExist() const override;
    void SetEmptySelection() override {}
    bool SelectAll() override;
    // Only a selection of its own.
    bool IsSupportingFeature(Feature feature) const override;
    bool StoreSelection(CPersistentStore& store) override;
    bool RestoreSelection(CPersistentStore& store) override;

    bool isTyping() const override { return m_state == kTyping; }
    void StartTyping();
    void StopTyping();
    void DrawTextCursor(DT_OverlayWindow& overlay);
    bool PointIsOnHandle(GR_Point2d const& point) const;
    bool PointIsOnBorder(GR_Point2d const& point) const;

    State GetState() const { return m_state; }
    DT_TextAccess* GetTextAccess() const { return m_access; }
    QTimer* GetBlinkTimer() const { return m_blinkTimer; }

public Q_SLOTS:
    void OnBlinkTimeout();

private:
    GR_Point2d Model(UT_Point const& point) const;
    // The vector context's engine, pointed at the current drawing.
    DT_TextAccess* TakeAccess();
    void StartHighlighting(GR_Point2d const& point);
    void Create(GR_Point2d const& point);
    void TakeCurrentBox();
    void InvalidateCanvas() const;
    // Shows or hides the caret at once and starts its period again.
    void BlinkNow();
    void DrawFrame(CGraphicOps& ops, bool editing) const;

    GR_Point2d m_corners[4];
    GR_Point2d m_start;
    GR_Point2d m_end;
    GR_Point2d m_last;
    State m_state = kIdle;
    DT_TextAccess* m_access = nullptr;
    QTimer* m_blinkTimer = nullptr;
    bool m_caretHidden = true;
    // A press of this tool that its release ends: the release that closes a
    // double click, or one after another tool handed a click over, has none.
    bool m_pressed = false;
};
