/*
 * Exports scenes to an SWF movie in two passes over the same frame loop. PrepareScene runs for
 * each scene first and gathers streamed sounds, media exposures, largest scales and matte
 * drawings; BeginExport writes the streams and rewinds the frame offset; ExportScene then runs for
 * the same scenes in the same order, and EndExport writes the file. In both passes SceneLoop
 * composes a frame, AddLevels flattens it into a list, and m_frameOperation prepares or renders
 * that list. m_frameOffset carries the movie position from scene to scene.
 */
#include "FL_FlashExport.h"

#include "AS_BitmapLevelObj.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetCompositor.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelType.h"
#include "AS_DopeSheetRenderData.h"
#include "AS_DrawingLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "CDopeSheetObj.h"
#include "FL_ExportBitmap.h"
#include "FL_ExportDrawing.h"
#include "FL_ExportMatrix.h"
#include "FL_ExportMedia.h"
#include "FL_ExportSound.h"
#include "FL_Preloader.h"
#include "FX_Base.h"
#include "GR_BitmapDrawingObj.h"
#include "GR_VectorDrawingObj.h"
#include "PL_FileSpec.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"
#include "flaDump.h"
#include "flaFrame.h"
#include "flaMovie.h"
#include "flaSprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRunFieldSize = 5000.0;

// The depths an entry of that level uses in a frame.
int FL_PlacementsOf(AS_DopeSheetLevelObj const* level)
{
    // A sound is placed without a depth, so it adds nothing to the depths a matte has to cover.
    return level && level->GetLevelType() != AS_SOUND_LEVEL ? 1 : 0;
}

FL_Info RootInfo(AS_DopeSheetRenderData const& data)
{
    // The neutral start of the nesting: with offsets 0 and multipliers 1, AddLevel leaves an
    // element's own colours as they are.
    return FL_Info({0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, VS_Matrix(), data.GetPaletteList(),
                   data.GetDopeSheetId(), data.GetFrame(), 0, nullptr);
}

} // namespace

// The palette list is kept by address and must outlive the run. A height of 0 gives aspect 1
// instead of a division by zero.
FL_FlashExport::FL_FlashExport(bool inScenePlanning, unsigned frameRate, unsigned width, unsigned height,
                               bool protect, bool spriteMedia, bool palette, unsigned jpegQuality,
                               bool compress, bool preloader, CM_PaletteList const& paletteList,
                               AS_DopeSheetId const& sceneId, VL_DrawingView const* drawingView,
                               UT_Progress* progress)
    : m_width(width), m_height(height), m_aspect(height > 0 ? double(width) / double(height) : 1.0),
      m_spriteMedia(spriteMedia), m_compress(compress), m_preloader(preloader), m_progress(progress),
      m_scenePlanning(inScenePlanning), m_frameOffset(preloader ? kPreloaderFrameCount : 0),
      m_paletteList(&paletteList), m_sceneId(sceneId)
{
    m_renderData = std::make_unique<AS_DopeSheetRenderData>();
    m_renderData->SetPaletteList(&paletteList);
    m_renderData->SetDopeSheetId(sceneId);
    if (m_progress)
        m_progress->SetRange(0, 100, 1);
    // The view is copied, so later changes to the caller's do not reach the export. Without one,
    // the default view serves.
    if (drawingView)
        m_drawingView = *drawingView;
    m_drawingView.SetAspectRatio(1.0);
    m_drawingView.SetTargetAspectRatio(1.0);
    // Made before the exporters, which are given its address; the movie below likewise exists
    // before they take a reference to it.
    m_sizeReporter = std::make_unique<FL_SizeReporter>(this);
    m_movie = std::make_unique<flaMovie>();
    m_movie->SetFrameSize(static_cast<int>(width), static_cast<int>(height));
    m_movie->SetFrameRate(static_cast<int>(frameRate));
    m_movie->SetProtect(protect);
    m_movie->SetPaletteTag(palette);
    VS_Matrix const m12 = Get12FieldsToFlashTransformation(m_aspect);
    m_bitmaps = std::make_unique<FL_ExportBitmap>(*m_movie, jpegQuality, m12, m_sizeReporter.get());
    m_drawings = std::make_unique<FL_ExportDrawing>(*m_movie, *m_bitmaps, paletteList, m12,
                                                    m_sizeReporter.get(), sceneId);
    // Gets the offset BeginExport later returns to, so streamed blocks and scene frames start on
    // the same movie frame.
    m_sounds = std::make_unique<FL_ExportSound>(*m_movie, m_frameOffset);
    m_media = std::make_unique<FL_ExportMedia>(*this);
}

FL_FlashExport::~FL_FlashExport() = default;

// The scenes start after kPreloaderFrameCount frames because of the constructor's preloader flag,
// whether or not this has been called.
void FL_FlashExport::ExportPreloader()
{
    FL_BuildPreloader(*m_movie);
}

void FL_FlashExport::InitIterator(AS_CellIterator const& iterator)
{
    // Outside scene planning both stay null, and PlacementOf goes through the drawing view
    // instead. The matrices are made anew for each scene, since each has its own camera and order.
    AS_CameraLevelObj* camera = nullptr;
    AS_CompositionOrder* order = nullptr;
    if (m_scenePlanning) {
        if (CDopeSheetObj* scene = iterator.GetDopeSheet())
            camera = dynamic_cast<AS_CameraLevelObj*>(scene->GetCurrentCamera());
        order = iterator.GetSPCompositionOrder();
    }
    m_matrices = std::make_unique<FL_ExportMatrix>(camera, order, m_aspect);
}

void FL_FlashExport::PrepareScene(AS_CellIterator const& iterator)
{
    m_frameOperation = &FL_FlashExport::PrepareLoopEndFrame;
    // Must come before SceneLoop, which moves m_frameOffset past this scene. Sounds of media links
    // join the stream only when media are not made into sprites.
    m_sounds->CollectStreamedSounds(iterator, m_frameOffset, !m_spriteMedia);
    InitIterator(iterator);
    // SceneLoop moves the iterator it is given; the copy keeps the caller's position.
    AS_CellIterator copy(iterator);
    SceneLoop(copy);
    // m_frameOffset now counts the frames of all scenes prepared so far, preloader frames
    // included, so the last scene leaves the full range.
    if (m_progress)
        m_progress->SetRange(0, m_frameOffset, 1);
}

void FL_FlashExport::BeginExport(int totalFrames)
{
    // Needs the sounds of every scene, so it belongs after the last PrepareScene. The rewind below
    // makes the export pass write the same movie frames that the prepare pass visited.
    m_sounds->ExportAllStreams(totalFrames);
    m_frameOffset = m_preloader ? kPreloaderFrameCount : 0;
}

void FL_FlashExport::ExportScene(AS_CellIterator const& iterator)
{
    CDopeSheetObj* scene = iterator.GetDopeSheet();
    // Set before the loop, because the frames and levels rendered in it are reported under this
    // item.
    m_sceneItem = m_sizeReporter->AddItem(scene ? scene->GetName() : UT_String(), 0);
    m_frameOperation = &FL_FlashExport::ExportLoopEndFrame;
    InitIterator(iterator);
    AS_CellIterator copy(iterator);
    SceneLoop(copy);
}

void FL_FlashExport::SceneLoop(AS_CellIterator& iterator)
{
    CDopeSheetObj* scene = iterator.GetDopeSheet();
    if (!scene)
        return;
    int i = 0;
    // False when already on the first frame: the answer is the move.
    iterator.FirstFrame();
    {
        for (;;) {
            // The frames may already exist, from the stream export or the prepare pass; only those
            // still lacking are created.
            while (m_movie->GetFrameCount() <= i + static_cast<int>(m_frameOffset))
                m_movie->CreateFrames(1);
            flaFrame& frame = *m_movie->GetFrame(i + static_cast<int>(m_frameOffset));
            VS_RGBA const background = scene->GetBackgroundColor();
            frame.SetBackGroundColor(background.r, background.g, background.b, background.a);

            m_renderData->SetPaletteList(m_paletteList);
            m_renderData->SetDopeSheetId(scene->GetDopeSheetId());
            // Sounds are included because sound levels are rendered from the same list as the
            // pictures.
            AS_DopeSheetCompositor compositor;
            compositor.SetIncludeSounds(true);
            int const current = iterator.GetCurrentFrame();
            if (m_scenePlanning)
                compositor.Compose(m_renderData.get(), iterator.GetSPCompositionOrder(), current,
                                   DopeSheetLevelId(-1), nullptr, {});
            else
                compositor.ComposeDM(m_renderData.get(), &iterator, current);
            FL_Info::LevelList list;
            AddLevels(list, *m_renderData, i, RootInfo(*m_renderData));
            // Runs PrepareLoopEndFrame or ExportLoopEndFrame, whichever the calling pass stored. A
            // false answer means that the user cancelled.
            bool const goOn = (this->*m_frameOperation)(iterator, list, frame, i);
            // Cleared only after the frame operation, since PlacementOf reads the bounding cube
            // from it.
            m_renderData->Clear();
            if (!goOn) {
                ++i;
                break;
            }
            ++i;
            // The last frame is tested before moving on, so NextFrame is not called from there.
            if (iterator.IsLastDrawableFrame() || !iterator.NextFrame())
                break;
        }
    }
    // Two scenes of 10 and 5 frames without a preloader start at 0 and 10 and leave 15. A
    // cancelled frame is counted too.
    m_frameOffset += static_cast<unsigned>(i);
}

void FL_FlashExport::AddLevels(FL_Info::LevelList& list, AS_DopeSheetRenderData const& renderData, int frame,
                               FL_Info const& parent)
{
    for (AS_DopeSheetRenderData::LevelInfo const& e : renderData.GetRenderingList())
        AddLevel(list, renderData, e, frame, parent, 0);
}

// Adds the entries one composed level needs: none, one, or the contents of its nested render data.
// maskCount is nonzero only for a matte and counts the depths from its own upward, itself
// included.
void FL_FlashExport::AddLevel(FL_Info::LevelList& list, AS_DopeSheetRenderData const& renderData,
                              AS_DopeSheetRenderData::LevelInfo const& e, int frame, FL_Info const& parent,
                              int maskCount)
{
    AS_DopeSheetLevelObj* level = e.level;
    if (!level)
        return;
    int const type = level->GetLevelType();
    // An effect without a render list of its own adds nothing. One pointing back at the list being
    // walked is left out as well, since following it would recurse without end.
    if (type == AS_EFFECT_LEVEL) {
        // The compositor has already given the content its matrices and
        // colours: the content is placed in the effect's stead, a clip's
        // content under its matte.
        if (!e.renderData || e.renderData == &renderData)
            return;
        // A level whose effect cannot be found falls through to the last branch, which places its
        // content unchanged.
        auto const* effectLevel = dynamic_cast<AS_EffectLevel const*>(level);
        FX_Base const* effect = effectLevel ? effectLevel->GetEffect() : nullptr;
        if (effect && effect->GetEffectType() == FX_Base::kClipType) {
            AddClipGroup(list, *e.renderData, frame, parent);
        } else if (effect && effect->GetEffectType() == FX_Base::kDropShadowType && effect->IsEnabled()) {
            // The shadow: one flat copy of the content, in the shadow's
            // colour, then the content itself unless it is hidden.
            auto* children = new FL_Info::LevelList;
            AddShadowLevels(*children, *e.renderData, frame, parent, *effect);
            std::array<float, 4> multipliers{};
            std::array<float, 4> offsets{};
            // Multipliers are passed first here, while FL_Info takes the offsets first. The shadow
            // uses these colours alone, not combined with the parent's.
            effect->GetColorTransform(multipliers.data(), offsets.data(), 0);
            list.emplace_back(level,
                              new FL_Info(offsets, multipliers, e.matrix * parent.GetMatrix(),
                                          e.renderData->GetPaletteList(), e.renderData->GetDopeSheetId(),
                                          e.renderData->GetFrame(), 0, children));
            // The content follows the shadow in the list and so gets higher depths, which puts it
            // in front.
            if (!effect->GetHideElements())
                AddLevels(list, *e.renderData, frame, parent);
        } else {
            AddLevels(list, *e.renderData, frame, parent);
        }
        return;
    }
    std::array<float, 4> offsets{};
    std::array<float, 4> multipliers{};
    for (int k = 0; k < 4; ++k) {
        // The element's colours apply first, then the parent's. Offset 0.2 under parent multiplier
        // 0.5 and offset 0.1 gives 0.2 * 0.5 + 0.1 = 0.2, and multiplier 0.8 becomes 0.4.
        offsets[k] = e.colorOffsets[k] * parent.GetMultipliers()[k] + parent.GetOffsets()[k];
        multipliers[k] = e.colorMultipliers[k] * parent.GetMultipliers()[k];
    }
    VS_Matrix const matrix = e.matrix * parent.GetMatrix();
    if (type == AS_MEDIA_LINK_LEVEL) {
        auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(level);
        // Exposures are counted in the prepare pass alone; counting again while exporting would
        // raise the numbers on which the sprite choice depends.
        if (link && m_spriteMedia && !m_inSprite && m_frameOperation == &FL_FlashExport::PrepareLoopEndFrame)
            m_media->AddToSeenMediaLinkLevels(link, static_cast<unsigned>(e.frame));
        // False for the whole prepare pass, so media are opened up there and the scales of their
        // drawings are recorded even if they later become sprites.
        if (link && ShouldBeExportedAsSprite(*link, e.frame)) {
            AS_DopeSheetRenderData const* own = e.renderData ? e.renderData : &renderData;
            list.emplace_back(level, new FL_Info(offsets, multipliers, matrix, own->GetPaletteList(),
                                                 own->GetDopeSheetId(), own->GetFrame(), maskCount, nullptr));
            return;
        }
        // Media shown once are written into the main timeline, their
        // content placed through the link.
        if (e.renderData && e.renderData != &renderData) {
            // The link's combined colours and matrix become the parent of its content, so nested
            // links add up level by level.
            FL_Info const link(offsets, multipliers, matrix, e.renderData->GetPaletteList(),
                               e.renderData->GetDopeSheetId(), e.renderData->GetFrame(), 0, nullptr);
            AddLevels(list, *e.renderData, frame, link);
        }
        return;
    }
    // Palettes, scene and frame come from the level's own render data when it has some, otherwise
    // from the list that holds it.
    AS_DopeSheetRenderData const* own = e.renderData ? e.renderData : &renderData;
    list.emplace_back(level, new FL_Info(offsets, multipliers, matrix, own->GetPaletteList(),
                                         own->GetDopeSheetId(), own->GetFrame(), maskCount, nullptr));
}

// Gathers the drawings and bitmaps that cast the shadow, descending into nested effects and links.
// The entries carry the shadow's colour transform in place of their own.
void FL_FlashExport::AddShadowLevels(FL_Info::LevelList& list, AS_DopeSheetRenderData const& content,
                                     int frame, FL_Info const& parent, FX_Base const& shadow)
{
    std::array<float, 4> multipliers{};
    std::array<float, 4> offsets{};
    shadow.GetColorTransform(multipliers.data(), offsets.data(), 0);
    for (AS_DopeSheetRenderData::LevelInfo const& e : content.GetRenderingList()) {
        AS_DopeSheetLevelObj* level = e.level;
        if (!level)
            continue;
        int const type = level->GetLevelType();
        // Effects and media inside the shadow cast their content's shadow.
        if (type == AS_EFFECT_LEVEL || type == AS_MEDIA_LINK_LEVEL) {
            if (e.renderData && e.renderData != &content) {
                // A link's matrix is applied here because its content does not include it yet. The
                // content of an effect already has its matrices, so only the parent's is passed
                // on.
                FL_Info const inner(parent.GetOffsets(), parent.GetMultipliers(),
                                    type == AS_MEDIA_LINK_LEVEL ? e.matrix * parent.GetMatrix()
                                                                : parent.GetMatrix(),
                                    e.renderData->GetPaletteList(), e.renderData->GetDopeSheetId(),
                                    e.renderData->GetFrame(), 0, nullptr);
                AddShadowLevels(list, *e.renderData, frame, inner, shadow);
            }
            continue;
        }
        // Pegs, cameras, sounds and other levels cast no shadow.
        if (type != AS_VECTOR_LEVEL && type != AS_BITMAP_LEVEL)
            continue;
        // The element where the shadow's projection puts it.
        VS_Matrix const matrix = e.matrix * e.effectMatrix * parent.GetMatrix();
        AS_DopeSheetRenderData const* own = e.renderData ? e.renderData : &content;
        list.emplace_back(level, new FL_Info(offsets, multipliers, matrix, own->GetPaletteList(),
                                             own->GetDopeSheetId(), own->GetFrame(), 0, nullptr));
    }
}

void FL_FlashExport::AddClipGroup(FL_Info::LevelList& list, AS_DopeSheetRenderData const& content, int frame,
                                  FL_Info const& parent)
{
    // The matte part comes first; its first vector drawing clips, the rest
    // of it shows nothing.
    AS_DopeSheetRenderData::LevelInfo const* matte = nullptr;
    // Kept apart until the matte is added: the matte must come first in the list, but its count
    // depends on what it clips.
    FL_Info::LevelList clipped;
    for (AS_DopeSheetRenderData::LevelInfo const& e : content.GetRenderingList()) {
        if (e.groupDepth != 0) {
            if (!matte && e.level && e.level->GetLevelType() == AS_VECTOR_LEVEL)
                matte = &e;
            continue;
        }
        AddLevel(clipped, content, e, frame, parent, 0);
    }
    if (matte) {
        // The matte's own depth and one for every character placed under it.
        int count = 1;
        // Three drawings and a sound under the matte give 1 + 3 = 4.
        for (auto const& [level, info] : clipped)
            count += FL_PlacementsOf(level);
        AddLevel(list, content, *matte, frame, parent, count);
    }
    // Moves the entries behind the matte without copying them. With no vector matte found, they
    // are placed unclipped.
    list.splice(list.end(), clipped);
}

bool FL_FlashExport::PrepareLoopEndFrame(AS_CellIterator&, FL_Info::LevelList& list, flaFrame&, int i)
{
    // The loop has already given the frame its background colour by the time this runs.
    m_movie->ForceBackgroundColour(i + static_cast<int>(m_frameOffset));
    PrepareLevels(list);
    // Lets the user cancel without moving the bar, whose range is not known until all scenes are
    // prepared.
    return AdvanceProgressBar(false);
}

// Records, for each vector level, the largest scale it reaches in any frame, and notes which
// drawings serve as mattes. Shadow groups are entered through their children, so the drawings
// inside them are measured too.
void FL_FlashExport::PrepareLevels(FL_Info::LevelList const& list)
{
    for (auto const& [level, info] : list) {
        if (level && info->GetChildren())
            PrepareLevels(*info->GetChildren());
        if (!level || level->GetLevelType() != AS_VECTOR_LEVEL)
            continue;
        // The transformed diagonal is compared with its original length, the square root of 2. A
        // uniform scale of 2 gives 2.828 / 1.414 = 2; unequal scales give their root mean square.
        VS_Vector const diagonal = info->GetMatrix().TransformFloatingVector(VS_Vector(1.0f, 1.0f, 0.0f));
        float const scale =
            static_cast<float>(std::sqrt(double(diagonal.x) * diagonal.x + double(diagonal.y) * diagonal.y +
                                         double(diagonal.z) * diagonal.z) /
                               1.4142135623730951);
        // A level met for the first time starts at 0, so its first scale replaces that.
        float& kept = m_levelMaxScales[level];
        kept = std::max(kept, scale);
        // Matte drawings have to be known before the export pass, because ExportDrawingLevel
        // decides by them how a drawing is built.
        if (info->GetMaskCount() > 0)
            if (auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(level))
                if (AS_DopeSheetDrawingObj* cell =
                        drawings->GetDrawing(static_cast<unsigned>(info->GetFrame())))
                    if (auto* vector = dynamic_cast<GR_VectorDrawingObj*>(cell->GetDrawingObj()))
                        m_maskDrawings[vector] = true;
    }
}

bool FL_FlashExport::ExportLoopEndFrame(AS_CellIterator& iterator, FL_Info::LevelList& list, flaFrame& frame,
                                        int i)
{
    // Starts just above the frame's lowest depth. RenderLevels raises it with each entry, so the
    // order of the list is the order from back to front.
    unsigned depth = static_cast<unsigned>(frame.GetMinDepth() + 1);
    RenderLevels(frame, iterator.GetCurrentFrame(), list, depth, m_sceneItem);
    // On cancel the frame keeps what was placed in it but gets no cost item, and the scene loop
    // ends.
    if (!AdvanceProgressBar(true))
        return false;
    frame.SetCostCode(m_sizeReporter->AddItem(
        UT_FormatMessage(UT_LoadString(UT_String("IDS_FL_FRAME_REPORT"), "FL_Strings"), i + 1), m_sceneItem));
    return true;
}

// Places the entries in list order, raising depth as it goes. Depths must advance as
// FL_PlacementsOf counted them, since a matte clips a range of depths and not a set of elements.
void FL_FlashExport::RenderLevels(flaFrame& frame, int sceneFrame, FL_Info::LevelList& list, unsigned& depth,
                                  unsigned costParent)
{
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        AS_DopeSheetLevelObj* level = entry->first;
        FL_Info const& info = *entry->second;
        switch (level->GetLevelType()) {
        case AS_VECTOR_LEVEL:
            // When the drawing is exported, advancing depth is left to the call, which takes it by
            // reference. When nothing is placed, the depth is used up here.
            if (!ExportDrawingLevel(frame, info, sceneFrame, *level, depth, costParent)) {
                ++depth;
                // A matte that shows nothing hides what it clips.
                for (int skipped = 1; skipped < info.GetMaskCount(); ++skipped) {
                    // A mask count of 4 skips the next three entries. If the list ends sooner,
                    // nothing is left to render.
                    auto next = std::next(entry);
                    if (next == list.end())
                        return;
                    entry = next;
                }
            }
            break;
        case AS_BITMAP_LEVEL:
            ExportBitmapLevel(frame, info, sceneFrame, *level, depth, costParent);
            ++depth;
            break;
        case AS_SOUND_LEVEL:
            ExportSoundLevel(frame, info, *level, costParent);
            break;
        // They draw nothing, but each still uses the depth that a matte's count allows for it.
        case AS_PEG_LEVEL:
        case AS_CAMERA_LEVEL:
            ++depth;
            break;
        case AS_EFFECT_LEVEL:
            // The entries of this type are the shadow groups AddLevel made; other effects were
            // replaced by their content.
            ExportFlattenedDrawingLevels(frame, info, sceneFrame, *level, depth, costParent);
            break;
        case AS_MEDIA_LINK_LEVEL:
            if (auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(level);
                link && ShouldBeExportedAsSprite(*link, sceneFrame)) {
                // Without a placement the sprite is left out, but its depth is still used.
                if (std::unique_ptr<flaMatrix> const placement = PlacementOf(info, sceneFrame))
                    m_media->ExportLevelAsSprite(frame, static_cast<unsigned>(sceneFrame), info, depth, *link,
                                                 GetLevelCostCode(*level, costParent), *placement);
                ++depth;
            }
            break;
        default:
            break;
        }
    }
}

std::unique_ptr<flaMatrix> FL_FlashExport::PlacementOf(FL_Info const& info, int sceneFrame) const
{
    return PlacementOf(info.GetMatrix(), sceneFrame);
}

bool FL_FlashExport::ShouldBeExportedAsSprite(AS_MediaLinkLevelObj& link, int frame) const
{
    // Exposure counts are only final in the export pass. Inside a sprite, nested media are opened
    // up into its frames, so no sprite is started while another is being built.
    if (m_frameOperation != &FL_FlashExport::ExportLoopEndFrame || !m_spriteMedia || m_inSprite)
        return false;
    return m_media->CanBeExportedAsSprite(&link, static_cast<unsigned>(frame));
}

// Renders every frame of the media into a sprite that the movie then owns. The run's own state
// (cost override, colour context, m_inSprite) is switched for the duration and put back at the
// end. Returns null without changing any of it when the media has no palettes or no length.
flaSprite* FL_FlashExport::BuildMediaSprite(AS_MediaObj& media, unsigned costParent)
{
    CM_PaletteList const* palettes = media.GetPaletteList();
    int const length = media.GetLength();
    if (!palettes || length <= 0)
        return nullptr;
    unsigned const item = m_sizeReporter->AddItem(media.GetName(), costParent);
    auto sprite = std::make_unique<flaSprite>(m_movie->GetNewCharacterId(), m_movie.get());
    sprite->SetCostCode(item);
    // Whatever the sprite's content makes is counted in the sprite.
    unsigned const override = m_sizeReporter->GetCostCodeOverride();
    m_sizeReporter->SetCostCodeOverride(item);
    // The drawing exporter works with one colour context at a time; the caller's is kept here so
    // that the scene goes on with its own.
    CM_PaletteList const* savedPalettes = m_drawings->GetPalette();
    AS_DopeSheetId const savedScene = m_drawings->GetDopeSheetId();
    m_drawings->SetColorContext(*palettes, media.GetDopeSheetId());
    // From here PlacementOf leaves out the camera and the drawing view, which reach the content
    // through the sprite's placement.
    m_inSprite = true;
    // All frames are made even if the media gives no cell iterator; they then stay empty.
    sprite->CreateFrames(length);
    AS_CellIterator cells;
    bool const composed = media.GetCellIterator(cells);
    for (int f = 0; f < length; ++f) {
        flaFrame& spriteFrame = *sprite->GetFrame(f);
        spriteFrame.SetCostCode(item);
        if (!composed)
            continue;
        // A render data of its own, because m_renderData still holds the scene frame in which this
        // sprite is about to be placed.
        AS_DopeSheetRenderData data;
        data.SetPaletteList(palettes);
        data.SetDopeSheetId(media.GetDopeSheetId());
        AS_DopeSheetCompositor compositor;
        compositor.SetIncludeSounds(true);
        compositor.Compose(&data, cells.GetSPCompositionOrder(), f, DopeSheetLevelId(-1), nullptr, {});
        compositor.FlattenAndClipMediaList(&data);
        FL_Info::LevelList list;
        AddLevels(list, data, f, RootInfo(data));
        // Each sprite frame has its own depths, independent of those in the main timeline.
        unsigned depth = 1;
        RenderLevels(spriteFrame, f, list, depth, item);
    }
    m_inSprite = false;
    if (savedPalettes)
        m_drawings->SetColorContext(*savedPalettes, savedScene);
    // An override of 0 stands for none, so it is cleared and not set again.
    if (override != 0)
        m_sizeReporter->SetCostCodeOverride(override);
    else
        m_sizeReporter->ClearCostCodeOverride();
    flaSprite* kept = sprite.release();
    // Handed over last, when everything its frames refer to has been made.
    m_movie->AddNewCharacter(kept);
    return kept;
}

// Gives the SWF placement of a scene matrix, or null when it cannot be shown; callers then leave
// the element out. There are three ways: plain inside a sprite, through the camera in scene
// planning, and otherwise through the drawing view.
std::unique_ptr<flaMatrix> FL_FlashExport::PlacementOf(VS_Matrix const& matrix, int sceneFrame) const
{
    if (m_inSprite) {
        // Inside a sprite: where the element shows in the media's own frame,
        // which the sprite's placement then carries.
        VS_Matrix const m12 = Get12FieldsToFlashTransformation(m_aspect);
        VS_Matrix inverse;
        if (!inverse.MatrixInverse(m12))
            return nullptr;
        // Movie units go to scene units, through the element and back. A move by 500 scene units
        // in x becomes 500 / 5000 = 0.1, and in y -0.1, because y is flipped.
        VS_Matrix const r = inverse * matrix * m12;
        // A w of exactly 0 is replaced by 1 to avoid dividing by zero.
        float const w = r[15] != 0.0f ? r[15] : 1.0f;
        return std::make_unique<flaMatrix>(r[0] / w, r[1] / w, r[4] / w, r[5] / w, r[12] / w, r[13] / w);
    }
    std::optional<flaMatrix> placed;
    if (m_scenePlanning) {
        SP_Cube box;
        // The cube is that of the whole composed frame, so all elements of a frame go through the
        // same camera setup.
        m_renderData->GetBoundingCube(box);
        placed = m_matrices->BuildMatrix(matrix, sceneFrame, box);
    } else {
        placed = m_matrices->BuildMatrix(matrix, m_drawingView);
    }
    return placed ? std::make_unique<flaMatrix>(*placed) : nullptr;
}

// Merges the vector drawings of a shadow group into one drawing and exports that as a single shape
// in the group's colours. Nothing is placed, and depth stays as it was, when there are no
// children, no placement or no usable drawing.
void FL_FlashExport::ExportFlattenedDrawingLevels(flaFrame& frame, FL_Info const& info, int sceneFrame,
                                                  AS_DopeSheetLevelObj& level, unsigned& depth,
                                                  unsigned costParent)
{
    FL_Info::LevelList const* children = info.GetChildren();
    if (!children || children->empty())
        return;
    // The drawings of the children merged where they show, placed at the
    // depth of the last of them: overlapping parts are shown once.
    float z = 0.0f;
    for (auto const& [child, childInfo] : *children)
        if (child && child->GetLevelType() == AS_VECTOR_LEVEL)
            z = childInfo->GetMatrix()[14];
    VS_Matrix at;
    // Only the depth goes into the placement. Each child's own matrix is applied while merging, so
    // putting it here as well would move the drawing twice.
    at.TranslateMatrix(0.0f, 0.0f, z);
    std::unique_ptr<flaMatrix> const placement = PlacementOf(at, sceneFrame);
    if (!placement)
        return;
    auto merged = std::make_unique<GR_VectorDrawingObj>();
    float maxScale = 0.0f;
    bool any = false;
    for (auto const& [child, childInfo] : *children) {
        auto* drawings = child && child->GetLevelType() == AS_VECTOR_LEVEL
                             ? dynamic_cast<AS_DrawingLevelObj*>(child)
                             : nullptr;
        AS_DopeSheetDrawingObj* cell =
            drawings ? drawings->GetDrawing(static_cast<unsigned>(childInfo->GetFrame())) : nullptr;
        auto* vector = cell ? dynamic_cast<GR_VectorDrawingObj*>(cell->GetDrawingObj()) : nullptr;
        // The placement is computed only as a test: a child that cannot be shown, such as one
        // behind the camera, is kept out of the merged shape.
        if (!vector || !PlacementOf(*childInfo, sceneFrame))
            continue;
        m_drawings->MergeDrawings(vector, merged.get(), childInfo->GetMatrix());
        any = true;
        // The merged shape takes the largest scale any of its drawings reached in the prepare
        // pass.
        if (auto found = m_levelMaxScales.find(child); found != m_levelMaxScales.end())
            maxScale = std::max(maxScale, found->second);
    }
    if (!any)
        return;
    // Each flattened effect of each frame is a shape of its own; the cells
    // stay for the run, so that no later one takes an earlier one's place.
    auto cell = std::make_unique<AS_DopeSheetDrawingObj>();
    // The cell takes over the merged drawing, and m_flattened then owns the cell; kept remains
    // valid after the move because only the unique_ptr is moved.
    cell->SetDrawingObj(merged.release());
    AS_DopeSheetDrawingObj* kept = cell.get();
    m_flattened.push_back(std::move(cell));
    // The group's colours may come from another scene's palettes, so the current context is saved
    // and put back after the export.
    CM_PaletteList const* palettes = m_drawings->GetPalette();
    AS_DopeSheetId const scene = m_drawings->GetDopeSheetId();
    if (info.GetPaletteList())
        m_drawings->SetColorContext(*info.GetPaletteList(), info.GetSceneId());
    m_drawings->ExportDrawing(frame, depth, level.GetLevelName(), kept, *placement,
                              GetLevelCostCode(level, costParent), info.GetFlaColorTransform(),
                              info.GetMaskCount(), maxScale, true);
    if (palettes)
        m_drawings->SetColorContext(*palettes, scene);
}

// Exports one drawing of a level with that level's palettes. The false results matter to the
// caller, which then also hides whatever this drawing would have clipped.
bool FL_FlashExport::ExportDrawingLevel(flaFrame& frame, FL_Info const& info, int sceneFrame,
                                        AS_DopeSheetLevelObj& level, unsigned& depth, unsigned costParent)
{
    auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(&level);
    if (!drawings || !drawings->GetDrawing(static_cast<unsigned>(info.GetFrame())))
        return false;
    std::unique_ptr<flaMatrix> const placement = PlacementOf(info, sceneFrame);
    if (!placement)
        return false;
    unsigned const cost = GetLevelCostCode(level, costParent);
    CM_PaletteList const* palettes = m_drawings->GetPalette();
    AS_DopeSheetId const scene = m_drawings->GetDopeSheetId();
    if (info.GetPaletteList())
        m_drawings->SetColorContext(*info.GetPaletteList(), info.GetSceneId());
    auto found = m_levelMaxScales.find(&level);
    // A matte's layers are merged into one, so that all of it clips.
    AS_DopeSheetDrawingObj* cell = drawings->GetDrawing(static_cast<unsigned>(info.GetFrame()));
    auto const* vector = dynamic_cast<GR_VectorDrawingObj const*>(cell->GetDrawingObj());
    // Looked up by drawing and not by level or frame: a drawing that is a matte anywhere in the
    // movie is merged wherever it shows.
    bool const mask = vector && m_maskDrawings.count(vector) != 0;
    // A level without a recorded scale passes 0.
    bool const placed =
        m_drawings->ExportLevel(frame, depth, static_cast<unsigned>(info.GetFrame()), *placement, *drawings,
                                cost, info.GetFlaColorTransform(), info.GetMaskCount(),
                                found != m_levelMaxScales.end() ? found->second : 0.0f, mask);
    if (palettes)
        m_drawings->SetColorContext(*palettes, scene);
    return placed;
}

// The depth comes by value; the caller advances it by one whether or not a bitmap was placed.
void FL_FlashExport::ExportBitmapLevel(flaFrame& frame, FL_Info const& info, int sceneFrame,
                                       AS_DopeSheetLevelObj& level, unsigned depth, unsigned costParent)
{
    auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(&level);
    AS_DopeSheetDrawingObj* cell =
        drawings ? drawings->GetDrawing(static_cast<unsigned>(info.GetFrame())) : nullptr;
    auto* bitmap = cell ? dynamic_cast<GR_BitmapDrawingObj*>(cell->GetDrawingObj()) : nullptr;
    if (!bitmap)
        return;
    std::unique_ptr<flaMatrix> const placement = PlacementOf(info, sceneFrame);
    if (!placement)
        return;
    m_bitmaps->ExportBitmap(frame, static_cast<int>(depth), cell->GetName(), *bitmap, *placement,
                            GetLevelCostCode(level, costParent), info.GetFlaColorTransform(),
                            info.GetMaskCount());
}

void FL_FlashExport::ExportSoundLevel(flaFrame& frame, FL_Info const& info, AS_DopeSheetLevelObj& level,
                                      unsigned costParent)
{
    auto* sound = dynamic_cast<AS_SoundLevel*>(&level);
    if (!sound)
        return;
    if (sound->IsStreamed()) {
        std::vector<MMX_SoundBuffer*> clips;
        sound->GetBuffers(clips);
        if (clips.empty())
            return;
        // One clip already in the mixed stream is enough to leave the level out, otherwise it
        // would sound twice. A streamed level whose clips were not collected goes on as an event
        // sound.
        for (MMX_SoundBuffer* clip : clips)
            if (m_sounds->AlreadyExportAsStream(clip))
                return;
    }
    m_sounds->ExportLevel(frame, info.GetFrame(), *sound, GetLevelCostCode(level, costParent),
                          m_sizeReporter.get());
}

// Each level gets one report item, made on first use. The parent given then is kept, so later
// calls with another parent return the same code.
unsigned FL_FlashExport::GetLevelCostCode(AS_DopeSheetLevelObj const& level, unsigned costParent)
{
    auto found = m_levelCostCodes.find(&level);
    if (found == m_levelCostCodes.end())
        found =
            m_levelCostCodes.emplace(&level, m_sizeReporter->AddItem(level.GetLevelName(), costParent)).first;
    return found->second;
}

bool FL_FlashExport::AdvanceProgressBar(bool step)
{
    // An export without a progress display cannot be cancelled.
    if (!m_progress)
        return true;
    if (step)
        m_progress->NextStep();
    else
        m_progress->PeekAndPump();
    return !m_progress->Cancelled();
}

// Writes the movie and ends the run. The movie is destroyed even if writing failed, so a second
// call returns false. The exporters refer to that movie, so no scene may be exported afterwards.
bool FL_FlashExport::EndExport(PL_FileSpec const& file)
{
    if (!m_movie)
        return false;
    flaDump dump(static_cast<int>(m_width), m_sizeReporter.get());
    bool const written = m_movie->DumpMovieToFile(file, dump, m_compress);
    if (!written)
        m_compress = false;
    // Comes after the dump, which is given the size reporter, and before the reset, because the
    // header also reads the movie's frame rate.
    m_sizeReporter->AddHeader(
        UT_FormatMessage(UT_LoadString(UT_String("IDS_FL_REPORT_DUMP"), "FL_Strings"), file.GetFilePath(),
                         static_cast<unsigned>(m_sizeReporter->GetTotalSize() / 8), m_width, m_height,
                         static_cast<unsigned>(m_movie->GetFrameRate())));
    m_movie.reset();
    return written;
}
