/*
 * Counts how often each media object is exposed and places the repeated ones as shared sprites.
 * The counts must be complete before CanBeExportedAsSprite is asked, since it compares them with
 * 1. ExportLevelAsSprite then has the run build a sprite on first use and places the cached one
 * afterwards.
 */
#include "FL_ExportMedia.h"

#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaObj.h"
#include "AS_MediaSequence.h"
#include "FL_FlashExport.h"
#include "FL_Info.h"
#include "flaCharacterInfo.h"
#include "flaFrame.h"
#include "flaSprite.h"

#include <algorithm>

// Deletes no sprite: m_sprites holds plain pointers, and the run hands the sprites themselves to
// the movie.
FL_ExportMedia::~FL_ExportMedia() = default;

void FL_ExportMedia::AddToSeenMediaLinkLevels(AS_MediaLinkLevelObj* level, unsigned frame)
{
    AS_MediaSequence const* sequence =
        level ? level->GetMediaSequenceUnderSeq(static_cast<int>(frame), 1) : nullptr;
    AS_MediaObj const* media = sequence ? sequence->GetMediaObj() : nullptr;
    if (!media)
        return;
    AS_MediaSequence const* previous =
        frame > 0 ? level->GetMediaSequenceUnderSeq(static_cast<int>(frame) - 1, 1) : nullptr;
    // The first sighting counts as 1 even in the middle of a sequence. A sequence on frames 0 to 4
    // stays at 1; another of the same media starting at frame 10 follows a different one or none,
    // and makes it 2.
    auto found = m_seen.find(media);
    if (found == m_seen.end())
        m_seen.emplace(media, 1u);
    else if (previous != sequence)
        ++found->second;
}

bool FL_ExportMedia::CanBeExportedAsSprite(AS_MediaLinkLevelObj* level, unsigned frame) const
{
    AS_MediaSequence const* sequence =
        level ? level->GetMediaSequenceUnderSeq(static_cast<int>(frame), 1) : nullptr;
    return sequence && sequence->GetMediaObj() && GetExposures(sequence->GetMediaObj()) > 1;
}

unsigned FL_ExportMedia::GetExposures(AS_MediaObj const* media) const
{
    auto found = m_seen.find(media);
    return found != m_seen.end() ? found->second : 0;
}

void FL_ExportMedia::ExportLevelAsSprite(flaFrame& frame, unsigned sceneFrame, FL_Info const& info,
                                         unsigned depth, AS_MediaLinkLevelObj& level, unsigned costCode,
                                         flaMatrix const& matrix)
{
    AS_MediaSequence const* sequence = level.GetMediaSequenceUnderSeq(static_cast<int>(sceneFrame), 1);
    AS_MediaObj* media = sequence ? sequence->GetMediaObj() : nullptr;
    if (!media)
        return;
    // A null result is cached as well, so a failed build is not tried again. costCode matters only
    // on the call that builds.
    auto found = m_sprites.find(media);
    if (found == m_sprites.end())
        found = m_sprites.emplace(media, m_run.BuildMediaSprite(*media, costCode)).first;
    if (found->second)
        PlaceSpriteInFrame(found->second, frame, static_cast<int>(depth), static_cast<int>(sceneFrame),
                           matrix, sequence, info);
}

void PlaceSpriteInFrame(flaSprite* sprite, flaFrame& frame, int depth, int sceneFrame,
                        flaMatrix const& matrix, AS_MediaSequence const* sequence, FL_Info const& info)
{
    int linkFrame = 0;
    sequence->ConvertLevelIndexToLinkIndex(sceneFrame, linkFrame);
    // Ten sprite frames allow 0 to 9; the inner max keeps the range valid for a sprite without
    // frames.
    linkFrame = std::clamp(linkFrame, 0, std::max(0, sprite->GetFrameCount() - 1));
    flaCharacterInfo placed(sprite, depth, matrix, linkFrame);
    placed.SetColorTransform(info.GetFlaColorTransform());
    frame.PlaceNewCharacterInFrame(placed);
}
