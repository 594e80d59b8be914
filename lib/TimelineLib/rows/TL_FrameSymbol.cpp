/*
 * Draws the small marks in the timeline's cells and works out which peg mark a frame needs. Each
 * Draw adds the symbol's own position to the origin it is given, so the caller places the symbol
 * before drawing it. The cursors walk the point lists of motion functions forward only: each
 * NextSymbol call answers one frame and moves to the next. The child cursor runs such cursors for
 * the pegs below a given peg and merges their answers.
 */
#include "TL_FrameSymbol.h"

#include "AS_CompositionOrder.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "C3DFunction.h"
#include "C3DFunctionPoint.h"
#include "CFunctionBase.h"
#include "CFunctionPoint.h"
#include "TL_FrameTypeCursor.h"
#include "TL_GraphicToolbox.h"

#include <type_traits>

namespace {

constexpr unsigned long kSymbolBlack = 0x00000000;
constexpr unsigned long kSymbolWhite = 0x00FFFFFF;

} // namespace

void TL_KeyFrameSymbol::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int w, int h)
{
    const int L = originX + GetPositionX();
    const int T = originY + GetPositionY();
    toolbox->DrawSolidRectangle(L + 2, T + 6, w - 4, h - 13, IsSelected() ? kSymbolWhite : kSymbolBlack);
}

void TL_ExposureSymbol::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int w, int h)
{
    if (!m_selected || m_type == eNone)
        return;
    const int L = originX + GetPositionX();
    const int T = originY + GetPositionY();
    const int R = L + w - 1;
    toolbox->DrawLine(L, T, R, T, kSymbolWhite, 0);
    toolbox->DrawLine(L, T + h, R, T + h, kSymbolWhite, 0);
    // A run of cells is outlined piece by piece: the first cell closes the left side, the last the
    // right, and a single cell both. First and middle cells get only a short tick at the bottom
    // right.
    if (m_type == eMiddle || m_type == eFirst)
        toolbox->DrawLine(R, T + h - 3, R, T + h, kSymbolWhite, 0);
    if (m_type == eFirst || m_type == eSingle)
        toolbox->DrawLine(L, T, L, T + h, kSymbolWhite, 0);
    if (m_type == eLast || m_type == eSingle)
        toolbox->DrawLine(R, T, R, T + h, kSymbolWhite, 0);
}

void TL_DrawingSymbol::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int w, int h)
{
    const int L = originX + GetPositionX();
    const int T = originY + GetPositionY();
    const unsigned long colour = IsSelected() ? kSymbolWhite : kSymbolBlack;
    if (m_type == eNewDrawing) {
        const int m = L + w / 2;
        // The upright is drawn at xm - 1, so in a cell of 2 or 3 pixels xm moves right to keep it
        // inside. With w = 3, xm is L + 1 and the upright falls on L; with w = 10, xm is L + 4 and
        // the uprights fall on L + 3 and L + 2.
        const int xm = m - 1 == L ? m : m - 1;
        toolbox->DrawLine(xm - 1, T + 5, xm - 1, T + h - 6, colour, 0);
        if (w > 7)
            toolbox->DrawLine(xm - 2, T + 5, xm - 2, T + h - 6, colour, 0);
        toolbox->DrawLine(xm, T + h / 2, L + w - 1, T + h / 2, colour, 0);
    } else if (m_type == eRepeatedDrawing) {
        toolbox->DrawLine(L + 1, T + h / 2, L + w - 2, T + h / 2, colour, 0);
    }
}

void TL_PegSymbol::Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int, int, int w, int h)
{
    if (m_motion == eNothing && m_rotation == eNothing && m_scale == eNothing && m_children == eNothing)
        return;
    const int L = originX + GetPositionX();
    const int T = originY + GetPositionY();
    auto colourOf = [this](FrameType type) {
        if (IsSelected())
            return kSymbolWhite;
        return type == eKeyFrame ? kSymbolBlack : kInterpolatedColor;
    };

    // A key of the children only shows as a dark red key of the motion.
    FrameType motion = m_motion;
    unsigned long motionColour = colourOf(m_motion);
    // A key of the peg's own motion wins over the children's. The child colour replaces the one
    // from colourOf, so it stays even when the symbol is selected.
    if (m_motion != eKeyFrame && m_children == eKeyFrame) {
        motion = eKeyFrame;
        motionColour = kChildKeyColor;
    }
    if (motion == eKeyFrame)
        toolbox->DrawSolidRectangle(L + 2, T + 6, w - 4, h - 12, motionColour);
    else if (motion == eInterpolated)
        toolbox->DrawSolidRectangle(L, T + 7, w, h - 15, motionColour);

    const unsigned long rotationColour = colourOf(m_rotation);
    if (m_rotation == eKeyFrame) {
        if (w > 5)
            toolbox->DrawLine(L + 3, T + 2, L + w - 4, T + 2, rotationColour, 0);
        toolbox->DrawLine(L + 2, T + 3, L + w - 3, T + 3, rotationColour, 0);
    } else if (m_rotation == eInterpolated) {
        toolbox->DrawLine(L, T + 3, L + w - 1, T + 3, rotationColour, 0);
    }

    const unsigned long scaleColour = colourOf(m_scale);
    if (m_scale == eKeyFrame) {
        toolbox->DrawLine(L + 2, T + h - 4, L + w - 3, T + h - 4, scaleColour, 0);
        if (w > 5)
            toolbox->DrawLine(L + 3, T + h - 3, L + w - 4, T + h - 3, scaleColour, 0);
    } else if (m_scale == eInterpolated) {
        toolbox->DrawLine(L, T + h - 5, L + w - 1, T + h - 5, scaleColour, 0);
    }
}

// The walk shared by both cursors: the keys reached by the frame counter
// become current one after the other; a frame on the current key is a key
// frame, a frame after it is between keys unless the key starts a constant
// segment.
namespace {

bool TL_IsConstant(const CFunctionPoint* point)
{
    return point->IsConstantKeyFrame();
}

bool TL_IsConstant(const C3DFunctionPoint* point)
{
    return point->GetConstantInterval();
}

// Takes the points whose frame has been reached; the last one taken becomes current. It stops at
// the first point still ahead, so the list has to be in ascending frame order. Starting at frame 5
// with keys at 1, 3 and 8, it leaves 3 current and position on 8.
template <class Point>
void TL_TakeReached(const std::vector<Point*>& points, int frame, std::size_t& position,
                    const Point*& current, bool lockedOnly)
{
    while (position < points.size() && double(frame) >= points[position]->GetFrame()) {
        current = points[position];
        ++position;
        if constexpr (std::is_same_v<Point, C3DFunctionPoint>) {
            // The unlocked points behind a taken one are skipped at once, not when reached.
            // Position then stands at the end as soon as no locked point is left, which is how
            // TL_Answer knows the last key. The very first point is taken whatever its lock.
            if (lockedOnly)
                while (position < points.size() && !points[position]->GetLockedInTime())
                    ++position;
        }
    }
}

template <class Point>
TL_PegSymbol::FrameType TL_Answer(const std::vector<Point*>* points, int frame, std::size_t position,
                                  const Point*& current)
{
    if (!current)
        return TL_PegSymbol::eNothing;
    if (double(frame) == current->GetFrame()) {
        // Current is cleared once the last key is answered, so the frames after it give eNothing
        // instead of an endless interpolation. With keys at 3 and 6 and a walk from 2, the answers
        // are nothing, key, interpolated, interpolated, key, then nothing.
        if (position >= points->size())
            current = nullptr;
        return TL_PegSymbol::eKeyFrame;
    }
    return TL_IsConstant(current) ? TL_PegSymbol::eNothing : TL_PegSymbol::eInterpolated;
}

} // namespace

TL_FrameTypeCursor2D::TL_FrameTypeCursor2D(CFunctionBase* function, int firstFrame) : m_frame(firstFrame)
{
    // The cursor keeps a pointer to the function's own list, so the function has to outlive it.
    if (function)
        m_points = &function->GetPointList();
    TakeReachedKeys();
}

void TL_FrameTypeCursor2D::TakeReachedKeys()
{
    if (m_points)
        TL_TakeReached(*m_points, m_frame, m_position, m_current, false);
}

TL_PegSymbol::FrameType TL_FrameTypeCursor2D::NextSymbol()
{
    TakeReachedKeys();
    const TL_PegSymbol::FrameType type =
        m_points ? TL_Answer(m_points, m_frame, m_position, m_current) : TL_PegSymbol::eNothing;
    ++m_frame;
    return type;
}

TL_FrameTypeCursor3D::TL_FrameTypeCursor3D(C3DFunction* path, int firstFrame) : m_frame(firstFrame)
{
    if (path)
        m_points = &path->GetPointList();
    TakeReachedKeys();
}

void TL_FrameTypeCursor3D::TakeReachedKeys()
{
    if (m_points)
        TL_TakeReached(*m_points, m_frame, m_position, m_current, true);
}

TL_PegSymbol::FrameType TL_FrameTypeCursor3D::NextSymbol()
{
    TakeReachedKeys();
    const TL_PegSymbol::FrameType type =
        m_points ? TL_Answer(m_points, m_frame, m_position, m_current) : TL_PegSymbol::eNothing;
    ++m_frame;
    return type;
}

TL_FrameTypeChildPegCursor::TL_FrameTypeChildPegCursor(AS_CompositionOrder* order, AS_PegLevelBase* peg)
{
    if (!order || !peg)
        return;
    int node = -1;
    for (int i = 0; i < order->GetSize() && node < 0; ++i)
        if (dynamic_cast<AS_PegLevelBase*>(order->GetLevelPtr(unsigned(i))) == peg)
            node = i;
    if (node < 0)
        return;
    const int depth = order->GetLevelDepth(node);
    // The entries below a node follow it with a greater depth, so the walk ends at the first one
    // that is not deeper. With depths 1, 2, 3, 2, 1 and the peg first, it visits the next three.
    for (int i = node + 1; i < order->GetSize() && order->GetLevelDepth(i) > depth; ++i) {
        auto* child = dynamic_cast<AS_PegLevelBase*>(order->GetLevelPtr(unsigned(i)));
        if (!child)
            continue;
        // Turns the peg's first frame into the child's own count: a peg starting at 10 over a
        // child starting at 4 begins at the child's frame 6. The value is negative when the child
        // starts later.
        const int first = peg->GetStartFrame() - child->GetStartFrame();
        m_paths.emplace_back(child->GetPegMotionPath(), first);
        for (CFunctionBase* function : {child->GetPegRotationAngle(), child->GetPegSkewingAngle(),
                                        child->GetPegScaleEW(), child->GetPegScaleNS()})
            m_functions.emplace_back(function, first);
    }
}

TL_PegSymbol::FrameType TL_FrameTypeChildPegCursor::NextSymbol()
{
    bool key = false;
    // NextSymbol stands before the || so that it runs even once key is true. Each cursor has to
    // advance on each call, or its counter would lag behind the others.
    for (TL_FrameTypeCursor3D& cursor : m_paths)
        key = (cursor.NextSymbol() == TL_PegSymbol::eKeyFrame) || key;
    for (TL_FrameTypeCursor2D& cursor : m_functions)
        key = (cursor.NextSymbol() == TL_PegSymbol::eKeyFrame) || key;
    return key ? TL_PegSymbol::eKeyFrame : TL_PegSymbol::eNothing;
}
