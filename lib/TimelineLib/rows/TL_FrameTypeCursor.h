#pragma once
// Walks the keys of a motion function once, frame by frame, and tells for
// each frame whether it is a key, between keys or neither
// (TL_PegSymbol::FrameType values).

#include "TL_FrameSymbol.h"

#include <cstddef>
#include <memory>
#include <vector>

class AS_CompositionOrder;
class AS_PegLevelBase;
class C3DFunction;
class C3DFunctionPoint;
class CFunctionBase;
class CFunctionPoint;

class TL_FrameTypeCursor2D
{
public:
    // A null function answers nothing at every frame.
    TL_FrameTypeCursor2D(CFunctionBase* function, int firstFrame);
    TL_PegSymbol::FrameType NextSymbol();

private:
    void TakeReachedKeys();

    const std::vector<CFunctionPoint*>* m_points = nullptr;
    int m_frame;
    std::size_t m_position = 0;
    const CFunctionPoint* m_current = nullptr;
};

// Only the points locked in time count as keys of a 3D path.
class TL_FrameTypeCursor3D
{
public:
    TL_FrameTypeCursor3D(C3DFunction* path, int firstFrame);
    TL_PegSymbol::FrameType NextSymbol();

private:
    void TakeReachedKeys();

    const std::vector<C3DFunctionPoint*>* m_points = nullptr;
    int m_frame;
    std::size_t m_position = 0;
    const C3DFunctionPoint* m_current = nullptr;
};

// A key frame wherever any peg below the given one has a key of its motion
// path, rotation, skew or scales, counted on the given peg's frames.
class TL_FrameTypeChildPegCursor
{
public:
    TL_FrameTypeChildPegCursor(AS_CompositionOrder* order, AS_PegLevelBase* peg);
    TL_PegSymbol::FrameType NextSymbol();

private:
    std::vector<TL_FrameTypeCursor3D> m_paths;
    std::vector<TL_FrameTypeCursor2D> m_functions;
};
