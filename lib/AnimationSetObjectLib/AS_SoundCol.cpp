/*
 * Places sound clips on a scene's frames and gathers them from the levels an iterator walks. An
 * element keeps its start and stop apart from its offset, so a whole collection can be moved
 * without touching the clip positions. AS_CollectSound takes clips from sound levels directly, and
 * those behind media links through a nested collection that is shifted and then merged.
 */
#include "AS_SoundCol.h"

#include "AS_CellIterator.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "MMX_SoundBuffer.h"

#include <algorithm>

AS_SoundColElem::AS_SoundColElem(MMX_SoundBuffer* buffer, int linkOffset, int sceneStart, int sceneStop)
    : clip(buffer)
{
    const MMX_SoundBufferDesc& desc = clip->GetProperties();
    const int clipStart = static_cast<int>(desc.start);
    // With linkOffset 10 and sceneStart 100, a clip starting at 25 begins at frame 115 with
    // nothing skipped; one starting at 4 begins at frame 100 with its first 6 frames skipped.
    if (clipStart > linkOffset) {
        skip = 0;
        start = sceneStart + clipStart - linkOffset;
    } else {
        skip = linkOffset - clipStart;
        start = sceneStart;
    }
    // The end shifts by the same amount as the start, but is cut at sceneStop.
    stop = std::min(sceneStart + static_cast<int>(desc.stop) - linkOffset, sceneStop);
}

void AS_SoundColElem::Init(MMX_SoundBuffer* buffer)
{
    clip = buffer;
    offset = 0;
    skip = 0;
    start = static_cast<int>(clip->GetProperties().start);
    stop = static_cast<int>(clip->GetProperties().stop);
}

void AS_SoundCol::AddOffset(int n)
{
    for (AS_SoundColElem& element : *this)
        element.offset += n;
}

int AS_SoundCol::GetLastFrame() const
{
    int last = 0;
    for (const AS_SoundColElem& element : *this)
        last = std::max(last, element.stop + element.offset);
    return last;
}

void AS_SoundCol::Merge(const AS_SoundCol& other)
{
    insert(end(), other.begin(), other.end());
}

void AS_CollectSound(AS_CellIterator& iterator, bool onlyStreamed, bool withMediaLinks,
                     AS_SoundCol& collection, int offset)
{
    AS_SPCompositionOrder* order = iterator.GetSPCompositionOrder();
    if (!order)
        return;
    do {
        const int node = order->GetIdxFromVisIdx(iterator.GetCurrentPos().GetVisIdx());
        // In this do loop, continue goes to the NextLevel test, so a hidden level is passed over
        // and the walk goes on.
        if (node < 0 || !order->IsSceneVisible(node))
            continue;
        if (AS_SoundLevel* level = iterator.GetCurrentSoundLevelPtr()) {
            if (onlyStreamed && !level->IsStreamed())
                continue;
            std::vector<MMX_SoundBuffer*> clips;
            level->GetBuffers(clips);
            for (MMX_SoundBuffer* clip : clips) {
                AS_SoundColElem element(clip);
                element.offset = offset;
                collection.push_back(element);
            }
        } else if (AS_MediaLinkLevelObj* link =
                       withMediaLinks ? iterator.GetCurrentMediaLinkLevelPtr() : nullptr) {
            AS_SoundCol media;
            link->GetSoundBufferIds(media, onlyStreamed);
            // Adds to the offsets the linked clips already carry, where a direct clip has its
            // offset set.
            media.AddOffset(offset);
            collection.Merge(media);
        }
    } while (iterator.NextLevel());
}
