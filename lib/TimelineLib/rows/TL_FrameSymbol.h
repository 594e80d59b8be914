#pragma once
// The marks drawn in a track's cells: frame symbols (a key frame, a drawing,
// a peg's key-frame glyph) and exposure symbols (the outline of a run of
// cells). They hold no frame of their own: a few shared instances are placed
// and drawn in every cell where they occur.

#include "TL_VisualControl.h"

class TL_FrameSymbol : public TL_GenericVisualControl
{
public:
    explicit TL_FrameSymbol(TL_VisualControl* parent) : TL_GenericVisualControl(parent) {}

    void SetSelectMode(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }

private:
    bool m_selected = false;
};

class TL_KeyFrameSymbol : public TL_FrameSymbol
{
public:
    explicit TL_KeyFrameSymbol(TL_VisualControl* parent) : TL_FrameSymbol(parent) {}

    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;
};

class TL_DrawingSymbol : public TL_FrameSymbol
{
public:
    enum Type : int { eNone = 0, eNewDrawing = 1, eRepeatedDrawing = 2 };

    TL_DrawingSymbol(TL_VisualControl* parent, int type) : TL_FrameSymbol(parent), m_type(type) {}
    int GetType() const { return m_type; }

    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    int m_type;
};

class TL_PegSymbol : public TL_FrameSymbol
{
public:
    // Nothing at this frame (before the first key, after the last or inside a
    // constant segment), between two keys, or a key frame.
    enum FrameType : int { eNothing = 0, eInterpolated = 1, eKeyFrame = 2 };

    static constexpr unsigned long kInterpolatedColor = 0x00646464; // (100, 100, 100)
    static constexpr unsigned long kChildKeyColor = 0x000000C0;     // (192, 0, 0)

    TL_PegSymbol(TL_VisualControl* parent, FrameType motion, FrameType rotation, FrameType scale,
                 FrameType children)
        : TL_FrameSymbol(parent), m_motion(motion), m_rotation(rotation), m_scale(scale), m_children(children)
    {
    }
    FrameType GetMotionType() const { return m_motion; }
    FrameType GetRotationType() const { return m_rotation; }
    FrameType GetScaleType() const { return m_scale; }
    FrameType GetChildrenType() const { return m_children; }

    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    FrameType m_motion;
    FrameType m_rotation;
    FrameType m_scale;
    FrameType m_children;
};

class TL_ExposureSymbol : public TL_GenericVisualControl
{
public:
    enum SymbolType : int { eNone = 0, eMiddle = 1, eFirst = 2, eLast = 3, eSingle = 4 };

    TL_ExposureSymbol(TL_VisualControl* parent, SymbolType type)
        : TL_GenericVisualControl(parent), m_type(type)
    {
    }

    void SetSelectMode(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }
    SymbolType GetType() const { return m_type; }

    // Only a selected symbol shows: its outline is drawn over the black
    // selected cells.
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    bool m_selected = false;
    SymbolType m_type;
};
