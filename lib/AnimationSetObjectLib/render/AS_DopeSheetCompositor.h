#pragma once
// Turns one frame of a scene into a render list: walks the composition order
// once with a stack of render states, one per open branch of the level tree,
// and lists elements, pegs, cameras, sounds and effect groups with their
// world matrices and accumulated colour transforms. The compositor keeps
// nothing between frames but its options.

#include "AS_DopeSheetRenderData.h"
#include "AS_LevelIds.h"
#include "VS_Matrix.h"

#include <vector>

class AS_CellIterator;
class AS_CompositionOrder;
class AS_DopeSheetLevelObj;
class AS_EffectLevel;
class AS_MediaLinkLevelObj;

class AS_DopeSheetCompositor
{
public:
    // The state of one open branch of the level tree.
    struct RenderState
    {
        // Matrix and colours from another state, or identity and neutral.
        void Init(const RenderState* from);

        VS_Matrix matrix;
        float colorMultipliers[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float colorOffsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        int depth = 1;
        int groupDepth = 0;
        bool inFlattenedGroup = false;
        AS_DopeSheetRenderData* target = nullptr;
        // What entries inside a drop-shadow or clip group carry.
        VS_Matrix effectMatrix;
        bool showMatte = false;
    };

    // What a composition lists and how.
    struct Options
    {
        // Pegs and cameras (the scene-planning views' and the Flash export's).
        bool includeScenePlanning = false;
        // Pegs the scene hides too (with includeScenePlanning).
        bool showHiddenPegs = false;
        // Effects listed without being applied.
        bool disableEffects = false;
        // 1 camera, 2 side, 3 top, 4 drawing view.
        int viewType = 1;
    };

    AS_DopeSheetCompositor() = default;
    virtual ~AS_DopeSheetCompositor() = default;

    // Clears renderData and fills it with the composition of order at frame.
    // The current level is listed and its effect applied even when hidden;
    // the active camera does not extend the box.
    void Compose(AS_DopeSheetRenderData* renderData, AS_CompositionOrder* order, int frame,
                 const DopeSheetLevelId& currentLevel, AS_DopeSheetLevelObj* activeCamera,
                 const Options& options);
    // Every drawing and sound of the iterator's scene with identity matrices,
    // numbered from 1 in the order the iterator meets the levels.
    void ComposeDM(AS_DopeSheetRenderData* renderData, AS_CellIterator* iterator, int frame);
    // A composed media scene seen by a fixed camera: entries at or behind it
    // are dropped, the others scaled by their distance and flattened.
    void FlattenAndClipMediaList(AS_DopeSheetRenderData* renderData) const;
    // Colours and group depth of the top state.
    void ApplyRenderState(AS_DopeSheetRenderData::LevelInfo& info) const;

    bool GetIncludeSounds() const { return m_includeSounds; }
    void SetIncludeSounds(bool on) { m_includeSounds = on; }
    bool GetHideMattes() const { return m_hideMattes; }
    void SetHideMattes(bool on) { m_hideMattes = on; }

private:
    // What one Compose call works on.
    struct Request
    {
        AS_DopeSheetRenderData* renderData;
        AS_CompositionOrder* order;
        int frame;
        DopeSheetLevelId currentLevel;
        AS_DopeSheetLevelObj* activeCamera;
        Options options;
    };

    bool IsListed(const Request& request, int node) const;
    void Insert(AS_DopeSheetRenderData::LevelInfo& info, const RenderState& state) const;
    void Push(RenderState& state, int depth);
    void ComposeElement(const Request& request, int node, AS_DopeSheetLevelObj& level, RenderState& state);
    // The media link's entry and content, the content's box in the top-level box.
    void ComposeMediaLink(const Request& request, AS_MediaLinkLevelObj& link,
                          AS_DopeSheetRenderData::LevelInfo& info, const RenderState& state);
    // Composes the media frame under the link into a new nested list of
    // topLevel given to info; false when the link shows nothing.
    bool ComposeMediaContent(AS_DopeSheetRenderData& topLevel, AS_MediaLinkLevelObj& link, int frame,
                             const DopeSheetLevelId& currentLevel, int viewType,
                             AS_DopeSheetRenderData::LevelInfo& info);
    void ComposePeg(const Request& request, int node, AS_DopeSheetLevelObj& level, RenderState& state);
    void ComposeCamera(const Request& request, int node, AS_DopeSheetLevelObj& level, RenderState& state);
    void ComposeEffect(const Request& request, int node, AS_EffectLevel& level, RenderState& state);
    void OpenEffectGroup(const Request& request, int node, AS_EffectLevel& level, RenderState& state,
                         int effectType);
    void FlattenList(AS_DopeSheetRenderData& renderData, float distance) const;

    std::vector<RenderState> m_stack;
    bool m_includeSounds = false;
    bool m_hideMattes = true;
};
