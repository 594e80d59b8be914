/*
 * Replaces selected geometry with its lattice-deformed copy, first taking back the previous commit
 * when asked. The order carries the result: the originals are serialised from the cache, the
 * revert runs, the deformed layers are created, then the originals are found again in the shifted
 * drawing and deleted. Scope guards undo the lattice swap and remove the listeners even when a
 * step throws. The new layers the listener heard of become the answer.
 */
#include "DT_LatticeCommit.h"

#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_DrawingSelection.h"
#include "DT_SelectableLatticeManipulator.h"
#include "DT_UndoMark.h"
#include "DT_VectorToolContext.h"
#include "GR_VectorDrawingObj.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>
#include <vector>

namespace {

// Exchanges the lattice's current and backup corners for its lifetime.
class SwappedLattice
{
public:
    explicit SwappedLattice(DT_SelectableLatticeManipulator& lattice) : m_lattice(lattice)
    {
        m_lattice.SwapBackupWithCurrentLattice();
    }
    ~SwappedLattice() { m_lattice.SwapBackupWithCurrentLattice(); }

    SwappedLattice(SwappedLattice const&) = delete;
    SwappedLattice& operator=(SwappedLattice const&) = delete;

private:
    DT_SelectableLatticeManipulator& m_lattice;
};

// A listener on the access for its lifetime.
class Listening
{
public:
    // A null listener is allowed and makes both ends do nothing, since record is optional in
    // Commit.
    Listening(GR_DrawingAccess& access, GR_DrawingAccess::GR_Listener* listener)
        : m_access(access), m_listener(listener)
    {
        if (m_listener)
            m_access.AddListener(m_listener);
    }
    ~Listening()
    {
        if (m_listener)
            m_access.RemoveListener(m_listener);
    }

    Listening(Listening const&) = delete;
    Listening& operator=(Listening const&) = delete;

private:
    GR_DrawingAccess& m_access;
    GR_DrawingAccess::GR_Listener* m_listener;
};

} // namespace

std::set<UT_NodePosition> DT_LatticeCommit::Commit(DT_VectorToolContext& context,
                                                   DT_SelectableLatticeManipulator& lattice, StrokeMap& cache,
                                                   DT_DrawingSelection& selection, UT_Command* revert,
                                                   GR_DrawingAccess::GR_Listener* record)
{
    std::set<UT_NodePosition> created;
    // A cache kept from an earlier commit is used as it is: its strokes are undeformed, so
    // repeated drags do not pile one distortion on another.
    if (cache.empty())
        lattice.GetOriginalStrokes(selection, cache);
    OwnedStrokes deformed;
    StrokeMap& transformed = deformed.map;
    lattice.GetTransformedStrokes(cache, transformed);
    auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(context.GetDrawingObj());
    if (!drawing || transformed.empty())
        return created;
    // Declared outside the block because it is still read after the guard has taken it off the
    // access.
    DT_DrawingSelection::ChangeListener listener;
    {
        // The undo snapshot keeps the lattice of before the drag.
        SwappedLattice swapped(lattice);
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(context);
        Listening changes(access, &listener);

        const UT_String label = UT_LoadString(UT_String("IDS_DT_LATICE_TOOL"), "DT_Strings");
        DT_UndoMark mark(context);
        context.BeginUndo(label);
        // A revert that throws still closes the bracket before the mark.
        struct Bracket
        {
            DT_VectorToolContext& context;
            ~Bracket() { context.EndUndo(); }
        } bracket{context};
        // The selection by geometry, read back once the new layers moved the old ones.
        DB_MemFile file;
        {
            // Written from the cache, not the selection: after an earlier commit the selection
            // holds the deformed layers, which the revert takes away.
            CPersistentStore store(&file, true);
            DT_DrawingSelection::StoreStrokes(context, store, cache);
        }
        selection.Clear();
        if (revert) {
            if (UT_UndoRedoManager* undo = context.GetUndoRedoManager())
                undo->ExecuteCommand(revert, label);
            else
                std::unique_ptr<UT_Command>(revert->Execute());
        }
        {
            // Starts after the revert, so the record holds this commit's edits alone. If it heard
            // the revert too, taking this commit back would also bring the older one back.
            Listening recording(access, record);
            std::vector<GR_Layer*> sources;
            // Goes from the last position to the first, so that an insertion does not shift the
            // positions still to be looked up. With layers 0 and 2, a copy above 2 leaves 0 in
            // place; starting at 0 would push the other layer to 3 and the lookup at 2 would miss
            // it.
            for (auto entry = transformed.rbegin(); entry != transformed.rend(); ++entry) {
                GR_Layer* layer = drawing->GetLayerAt(entry->first);
                if (!layer)
                    continue;
                sources.push_back(layer);
                access.CreateLayerAbove(entry->second.strokes, layer->GetLayerType(), layer);
            }
            {
                file.Reset();
                CPersistentStore store(&file, true);
                selection.RestoreStrokes(context, store, &listener);
            }
            access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
            // Works from layer pointers, since the positions in transformed went stale with the
            // insertions.
            for (GR_Layer* layer : sources)
                DT_SelectionManipulator::DeleteSelection(access, selection, *layer);
            access.EndOperations(true);
            selection.Clear();
            context.EndUndo();
            mark.Close(label);
        }
    }
    std::set<UT_NodePosition> inserted;
    listener.GetAllNewLayerPosition(inserted);
    // A recorded position that no longer has a layer is left out.
    for (UT_NodePosition const& position : inserted)
        if (drawing->GetLayerAt(position))
            created.insert(position);
    return created;
}
