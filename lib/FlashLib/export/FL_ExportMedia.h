#pragma once
// Media links of an SWF export that show their media more than once, as
// sprites: the prepare pass counts each media object's separate exposures,
// and a media object exposed more than once becomes one sprite of its own
// scene's frames, built on first use and placed wherever it shows, on the
// frame its link shows.

#include <map>
#include <memory>

class AS_MediaLinkLevelObj;
class AS_MediaObj;
class AS_MediaSequence;
class FL_FlashExport;
class FL_Info;
class flaFrame;
class flaMatrix;
class flaSprite;

class FL_ExportMedia
{
public:
    explicit FL_ExportMedia(FL_FlashExport& run) : m_run(run) {}
    FL_ExportMedia(FL_ExportMedia const&) = delete;
    FL_ExportMedia& operator=(FL_ExportMedia const&) = delete;
    ~FL_ExportMedia();

    // The prepare pass: one exposure more whenever the link's sequence at
    // frame differs from the one at the frame before.
    void AddToSeenMediaLinkLevels(AS_MediaLinkLevelObj* level, unsigned frame);
    // A sequence shows at frame and its media was exposed more than once.
    bool CanBeExportedAsSprite(AS_MediaLinkLevelObj* level, unsigned frame) const;
    // Places the media's sprite (built on first use) at depth.
    void ExportLevelAsSprite(flaFrame& frame, unsigned sceneFrame, FL_Info const& info, unsigned depth,
                             AS_MediaLinkLevelObj& level, unsigned costCode, flaMatrix const& matrix);

    unsigned GetExposures(AS_MediaObj const* media) const;

private:
    std::map<AS_MediaObj const*, flaSprite*> m_sprites; // null: cannot be a sprite
    FL_FlashExport& m_run;
    std::map<AS_MediaObj const*, unsigned> m_seen;
};

// The sprite frame the sequence shows at frame, placed at depth.
void PlaceSpriteInFrame(flaSprite* sprite, flaFrame& frame, int depth, int sceneFrame,
                        flaMatrix const& matrix, AS_MediaSequence const* sequence, FL_Info const& info);
