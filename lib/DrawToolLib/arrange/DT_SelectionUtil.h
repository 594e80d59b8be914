#pragma once
// The operations that rebuild the layer graph of the current vector drawing
// around the shared drawing selection: bring to front, send to back, bring
// forward, send backward, group, ungroup, merge into one or several layers,
// and the permanent transformation of the selection. Each makes one undo
// step and leaves its result selected and backed up.
//
// A selected part of a layer never moves by itself: a new layer holding
// copies of the selected zones and strokes is made at the target and the
// selected parts are deleted from the source, whose emptied layer goes when
// the batch closes. A selected group moves whole.

#include "GR_Matrix2x3.h"
#include "UT_NodePosition.h"
#include "UT_String.h"

#include <set>

class DT_DrawingSelection;
class DT_Selection;
class DT_VectorToolContext;

class DT_SelectionUtil
{
public:
    static void SendToFront(DT_VectorToolContext& context, DT_Selection& selection);
    static void SendToBack(DT_VectorToolContext& context, DT_Selection& selection);
    static void UpOneLayer(DT_VectorToolContext& context, DT_Selection& selection);
    static void DownOneLayer(DT_VectorToolContext& context, DT_Selection& selection);
    // True when the drawing was changed.
    static bool Group(DT_VectorToolContext& context, DT_Selection& selection);
    static bool Ungroup(DT_VectorToolContext& context, DT_Selection& selection);
    static void MergeSelectionIntoOneLayer(DT_VectorToolContext& context, DT_Selection& selection);
    static void MergeSelectionIntoNLayer(DT_VectorToolContext& context, DT_Selection& selection);
    // With move set the selection itself is transformed; without it a
    // transformed copy is added and the selection stays.
    static void TransformSelection(DT_VectorToolContext& context, DT_Selection& selection,
                                   GR_Matrix2x3 const& matrix, bool move, UT_String const& label);
    // The matrix applied about the centre of the selection's bounding box.
    static GR_Matrix2x3 BuildSelectionTransformationMatrix(DT_Selection& selection,
                                                           GR_Matrix2x3 const& matrix);
};

// The positions of the top-level nodes holding the selected layers (text
// layers left out), in ascending order.
void Sg_GetAllPrimaryPositions(std::set<UT_NodePosition>& positions, DT_DrawingSelection const& selection);
