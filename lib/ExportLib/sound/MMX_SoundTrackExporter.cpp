/*
 * Walks the scenes of an export in order and gathers their sound elements into one collection.
 * DoExport keeps a running count of the frames exported so far, and from it each scene gets the
 * offset that moves its clips onto the frames of the whole sequence. Clips that miss the scene's
 * frame range are left out.
 */
#include "MMX_SoundTrackExporter.h"

#include "AS_CellIterator.h"
#include "AS_CollectSound.h"
#include "AS_SceneExportIterator.h"

void MMX_SoundTrackExporter::DoExport(const AS_SceneExportIterator& scenes, AS_SoundCol& sounds)
{
    sounds.clear();
    try {
        AS_SceneExportIterator walk = scenes;
        AS_CellIterator scene;
        int exported = 0;
        while (walk.GetNextIterator(scene)) {
            // The scene's top frame lands on the count of frames before it: with frames 0 to 9 and
            // then 5 to 8, the offsets are 0 and 10 - 5 = 5.
            BuildSoundTrackForOneScene(scene, exported - scene.GetTopFrame(), sounds);
            exported += scene.GetBottomFrame() - scene.GetTopFrame() + 1;
        }
    } catch (...) {
        sounds.clear();
        throw;
    }
}

void MMX_SoundTrackExporter::BuildSoundTrackForOneScene(AS_CellIterator& scene, int offset,
                                                        AS_SoundCol& sounds)
{
    // Every sound element of the scene, streamed or not, and the media links;
    // the caller's iterator stays where it is.
    AS_CellIterator walk = scene;
    walk.TopLeft();
    AS_SoundCol collected;
    AS_CollectSound(walk, false, true, collected, 0);
    const int top = scene.GetTopFrame();
    const int bottom = scene.GetBottomFrame();
    for (AS_SoundColElem element : collected) {
        const int start = element.start + element.offset;
        const int stop = element.stop + element.offset;
        const bool startsInside = top <= start && start < bottom;
        const bool endsInside = top < stop && stop <= bottom;
        const bool covers = start < top && stop > bottom;
        if (!startsInside && !endsInside && !covers)
            continue;
        element.offset += offset;
        sounds.push_back(element);
    }
}
