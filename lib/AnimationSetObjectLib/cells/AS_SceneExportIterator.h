#pragma once
// What the exporters walk: one cell iterator per scene to export, either
// every visible scene of the project or the current scene alone, either as
// the camera sees it (every level visible in the scene) or as the dope sheet
// shows it (the global selection, or a range of frames of it). Each iterator
// selects the frames from the first to the last one with something to draw.
//
// Scene-planning iterators refer to this object's copy of the scene's
// composition order: use each before advancing or destroying this object.

#include "AS_SPCompositionOrder.h"

class AS_CellIterator;
class CAnimationSetObj;
class CDopeSheetObj;

class AS_SceneExportIterator
{
public:
    AS_SceneExportIterator() = default;

    // Every visible scene, as the camera sees it.
    void InitIterator(CAnimationSetObj* project);
    // The current scene; frames counted from 1, first -1 for the whole range
    // (and, without scene planning, 0 for the global selection as it is).
    void InitIterator(CAnimationSetObj* project, bool inScenePlanning, int firstFrame, int lastFrame);

    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    bool InScenePlanning() const { return m_inScenePlanning; }
    bool ExportFullAnimation() const { return m_scene == nullptr; }

    // Fills it for the next scene; false, it untouched, when none is left.
    bool GetNextIterator(AS_CellIterator& it);
    // Frames of every scene still to come; this iterator does not move.
    int GetTotalNbOfFrames() const;

    // it on a copy of the scene's order whose visible levels are those
    // visible in the scene, over its whole drawable range or the frames asked.
    void InitIteratorForScenePlanning(AS_CellIterator& it, CDopeSheetObj* scene, bool wholeRange);
    // Drops the trailing frames where nothing is drawn.
    static void ClipToMaxVisible(AS_CellIterator& it);

private:
    void InitFromGlobalSelection(AS_CellIterator& it) const;

    CAnimationSetObj* m_project = nullptr;
    // Null: every visible scene, or the current scene already yielded.
    CDopeSheetObj* m_scene = nullptr;
    AS_SPCompositionOrder m_order;
    bool m_inScenePlanning = true;
    // Current scene: the first frame asked. Whole project: the visible scenes
    // yielded so far, -1 when finished.
    int m_firstFrame = 0;
    int m_lastFrame = 0;
};
