#pragma once
// The commit of a lattice deformation, shared by the tools that deform a
// selection through the lattice: each layer's deformed copy goes into a new
// layer just above it and the untransformed geometry leaves that layer, as
// one undo step "IDS_DT_LATICE_TOOL".

#include "DT_SelectionManipulator.h"
#include "GR_DrawingAccess.h"
#include "UT_NodePosition.h"

#include <set>

class DT_DrawingSelection;
class DT_SelectableLatticeManipulator;
class DT_VectorToolContext;
class UT_Command;

class DT_LatticeCommit
{
public:
    using StrokeMap = DT_SelectionManipulator::StrokeMap;

    // A stroke map that frees its stroke data when it goes.
    struct OwnedStrokes
    {
        StrokeMap map;
        OwnedStrokes() = default;
        ~OwnedStrokes() { DT_SelectionManipulator::ClearContainer(map); }
        OwnedStrokes(OwnedStrokes const&) = delete;
        OwnedStrokes& operator=(OwnedStrokes const&) = delete;
    };

    // The untransformed strokes of the cache (filled from the selection when
    // empty) deformed through the lattice replace the selected geometry. The
    // step's tool snapshot sees the lattice of before the drag (the backup).
    // revert, when given, runs first inside the step, so that it can take a
    // previous commit back; record, when given, also hears the step's edits.
    // The selection is left empty. Answers the positions of the new layers
    // still present: none, and no step, when nothing was deformed.
    static std::set<UT_NodePosition> Commit(DT_VectorToolContext& context,
                                            DT_SelectableLatticeManipulator& lattice, StrokeMap& cache,
                                            DT_DrawingSelection& selection, UT_Command* revert = nullptr,
                                            GR_DrawingAccess::GR_Listener* record = nullptr);
};
