#pragma once
// Placement values of a level turned into matrices and back: the standard
// composition from translation, rotation, skew, scale and two pivots, its
// inverse, the chain of parent matrices at a frame, the decomposition of a
// matrix, the placement that reproduces a target matrix, static offsets and
// the drawing pivot a peg borrows. Row vectors (p' = p * M); angles in
// degrees; a parent's matrix applies after its child's. No state.

#include "AS_LevelIds.h"
#include "VS_RGBA.h"
#include "VS_Vector.h"

class AS_DopeSheetLevelObj;
class AS_SPCompositionOrder;
class AS_VectorGraphicLevelObj;
class C3DPoint;
class CGraphicOps;
class VS_Matrix;

class SP_Utils
{
public:
    SP_Utils() = delete;

    // The kinds of parent chain (GetParentMatrix).
    enum ParentMatrixKind {
        kFullMatrix = 0,              // pegs and elements with their full matrix
        kTranslationRotation = 1,     // cameras in the top and side views
        kTranslationThenRotation = 2, // the nearest parent translates, those above turn too
        kInvTranslationRotation = 3,  // the view matrix of the camera view
        kTranslationOnly = 4,
        kTranslationThenFull = 5,  // the nearest parent translates, those above in full
        kWithoutOrientRotation = 6 // the nearest parent without its turn along the path
    };

    // Scales the scale pivot, skews and turns about the rotation pivot, then
    // moves by t. A scale of exactly 0 counts as 0.001.
    static void ComposeStandardMatrix(VS_Matrix& m, VS_Vector t, double rotation, double skew,
                                      VS_Vector scale, VS_Vector scalePivot, VS_Vector rotationPivot);
    static void ComposeStandardMatrixInverse(VS_Matrix& m, VS_Vector t, double rotation, double skew,
                                             VS_Vector scale, VS_Vector scalePivot, VS_Vector rotationPivot);

    // The product of the matrices of the level's ancestors at frame, nearest
    // first, up to and including stopLevel (-1: up to the root). A null order
    // is that of the global cell iterator.
    static void GetParentMatrix(const AS_SPCompositionOrder* order, int frame, DopeSheetLevelId level,
                                int kind, VS_Matrix& m, DopeSheetLevelId stopLevel);
    // The full chain of a level, or of the current level of the global cell
    // iterator when level is null (identity without one).
    static void GetParentMatrix(VS_Matrix& m, int frame, AS_DopeSheetLevelObj* level);

    // The rotation, skew and scale the standard composition needs for the
    // upper-left 2 x 2 part of m; flips recover negative scales.
    static void ExtractComponents(const VS_Matrix& m, bool flipX, bool flipY, double& rotation, double& skew,
                                  VS_Vector& scale);
    // The change of placement that makes a level reproduce target: on entry
    // rotation, skew and scale hold the level's values; on return the changes
    // of rotation and skew, the factors of scale and the offset from base.
    static void GetEquivalentTransform(CGraphicOps& ops, const VS_Matrix& parentModel, const VS_Matrix& local,
                                       const VS_Vector& base, const VS_Vector& scalePivot,
                                       const VS_Vector& rotationPivot, bool flipX, bool flipY,
                                       const VS_Matrix& target, VS_Vector& position, double& rotation,
                                       double& skew, VS_Vector& scale);

    // The static offset of an element, peg or camera; false for other levels.
    static bool GetObjectOffset(AS_DopeSheetLevelObj* level, C3DPoint& offset);

    // Whether the level is a vector drawing element whose parent peg or
    // element takes its pivot from the drawing.
    static bool HasPivotLinkedParent(AS_SPCompositionOrder* order, AS_DopeSheetLevelObj* level,
                                     bool& isFirstChild);
    static bool HasPivotLinkedParent(AS_DopeSheetLevelObj* level, bool& isFirstChild);
    static AS_VectorGraphicLevelObj* GetFirstVectorDrawingChild(AS_SPCompositionOrder* order,
                                                                DopeSheetLevelId peg);
    // The pivot of that drawing in the peg's space at frame.
    static bool GetChildPivot(AS_SPCompositionOrder* order, DopeSheetLevelId peg, int frame, C3DPoint& pivot);

    // Markers of a fixed screen size, drawn on the context's canvas.
    // A disc (or a ring round a smaller disc) 5 pixels across the diagonal,
    // facing the viewer; the double is not used.
    static void DrawPivotPoint(CGraphicOps& ops, VS_Vector& point, VS_RGBA colour, double, bool filled);
    // An equilateral triangle 8 pixels wide centred on the point, apex up.
    static void DrawAnchor(CGraphicOps& ops, VS_Vector& point);
    // A square in one colour: the size is its turn in degrees and the depth
    // its side in pixels, in the order the drawing utilities take them.
    static void DrawFixedSizeFilledSquare(CGraphicOps& ops, VS_Vector& point, double size, VS_RGBA colour,
                                          double depth);
    // The world size of width by height pixels at the point.
    static void ScreenSizeToWorld(CGraphicOps& ops, VS_Vector& point, int width, int height, VS_Vector& size);
};
