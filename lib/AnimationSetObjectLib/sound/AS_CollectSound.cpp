/*
 * Walks a cell iterator level by level and appends what each visible level plays to one
 * collection. Sound levels give their clips directly, while media links gather their own
 * collection, which is then merged.
 */
#include "AS_CollectSound.h"

#include "AS_CellIterator.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "MMX_SoundBuffer.h"

#include <algorithm>

void AS_CollectSound(AS_CellIterator& iterator, bool onlyStreamed, bool withMediaLinks,
                     AS_SoundCol& collection, int offset)
{
    AS_SPCompositionOrder* order = iterator.GetSPCompositionOrder();
    if (!order)
        return;
    do {
        // In a do-while, continue jumps to the loop condition, so a skipped level still advances
        // the iterator.
        const int node = order->GetIdxFromVisIdx(iterator.GetCurrentPos().GetVisIdx());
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
            // A separate collection lets the offset move the link's clips alone, not those already
            // gathered.
            AS_SoundCol media;
            link->GetSoundBufferIds(media, onlyStreamed);
            media.AddOffset(offset);
            collection.Merge(media);
        }
    } while (iterator.NextLevel());
}
