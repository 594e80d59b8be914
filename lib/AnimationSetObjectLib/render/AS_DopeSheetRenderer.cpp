/*
 * Draws composed render lists through a CGraphicOps and its visual builder. Both Draw methods
 * start with BeginList, which stores the context the helpers use and resets the per-list state,
 * then walk the entries in list order and hand them to DrawLevel. DrawLevel chooses by level type;
 * media links and effect groups come back to it for the entries of their nested lists. What an
 * outer level imposes on inner ones, such as link matrix and colours, shadow level and flatten
 * depth, travels in members that are set before the descent and reset after it.
 */
#include "AS_DopeSheetRenderer.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_EditingCanvas.h"
#include "AS_EffectLevel.h"
#include "CGraphicOps.h"
#include "FX_Base.h"
#include "GR_GraphicOpsAplhaWashColorTransform.h"
#include "GR_GraphicOpsColorWashColorTransform.h"
#include "GR_GraphicOpsHiliteColorTransform.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "GR_PickingColorTransform.h"
#include "GR_RendererAdaptor.h"
#include "PR_Preferences.h"
#include "UT_Link.h"
#include "VS_Canvas.h"
#include "VS_CanvasObjBuilder.h"

#include <cstdlib>
#include <memory>

using Builder = VS_CanvasObjBuilder;

namespace {

constexpr int kPickingPurpose = 1;

GR_GraphicOpsColorTransform* Highlight()
{
    // Static because the context keeps a plain pointer to the installed transform; the callers put
    // the previous one back when the element or link is drawn.
    static GR_GraphicOpsHiliteColorTransform highlight(0.6f);
    return &highlight;
}

bool IsNeutral(const float multipliers[4], const float offsets[4])
{
    // Compares exactly, so a multiplier of 0.999 already counts as a colour change and gets a
    // transform of its own.
    for (int k = 0; k < 4; ++k)
        if (multipliers[k] != 1.0f || offsets[k] != 0.0f)
            return false;
    return true;
}

bool IsPeg(const AS_DopeSheetRenderData::LevelInfo& entry)
{
    return entry.level && entry.level->GetLevelType() == AS_PEG_LEVEL;
}

bool IsCamera(const AS_DopeSheetRenderData::LevelInfo& entry)
{
    return entry.level && entry.level->GetLevelType() == AS_CAMERA_LEVEL;
}

// A transform with the given multipliers and offsets.
class ChannelTransform : public GR_GraphicOpsColorTransform
{
public:
    ChannelTransform(const float multipliers[4], const float offsets[4])
    {
        SetChannelTransform(multipliers, offsets);
    }
};

// Installs a colour transform on the context and puts the previous one back.
class TransformScope
{
public:
    TransformScope(CGraphicOps& ops, GR_GraphicOpsColorTransform* transform)
        : m_ops(ops), m_previous(ops.SetColorTransform(transform))
    {
    }
    ~TransformScope() { m_ops.SetColorTransform(m_previous); }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;

private:
    CGraphicOps& m_ops;
    GR_GraphicOpsColorTransform* m_previous;
};

// Begins a pickable for a level through the scene-planning interface and
// draws in its code; ends it when destroyed.
class PickableScope
{
public:
    PickableScope(CGraphicOps& ops, AS_DopeSheetLevelObj* level) : m_ops(ops)
    {
        m_context.m_saved =
            AS_DopeSheetRenderer::GetSPRenderingImplementation()->CreatePickingObject(ops, level);
        // Sent after the picking object is created, so that the colour comes from the state set up
        // for this level and not from the one before it.
        if (Builder* builder = ops.GetVisualBuilder())
            builder->AddColor(ops.ApplyColor(0ul));
    }
    ~PickableScope()
    {
        // The transform is fetched again and may be null, in which case there is nothing to end.
        if (GR_PickingColorTransform* picking = m_ops.GetPickingTransform())
            picking->EndPickableObj(m_context);
    }
    PickableScope(const PickableScope&) = delete;
    PickableScope& operator=(const PickableScope&) = delete;

private:
    CGraphicOps& m_ops;
    GR_PickingColorTransform::Context m_context{};
};

} // namespace

AS_DopeSheetRenderer::SPRendering::~SPRendering()
{
    UT_Link<SPRendering>::Withdraw(this);
}

AS_DopeSheetRenderer::SPRendering* AS_DopeSheetRenderer::GetSPRenderingImplementation()
{
    // An installed implementation takes precedence. Without one the plain base object is returned,
    // so callers can use the result without a null check.
    if (SPRendering* installed = UT_Link<SPRendering>::Get())
        return installed;
    static SPRendering none;
    return &none;
}

AS_DopeSheetRenderer::AS_DopeSheetRenderer()
{
    m_linkMatrix.IdentityMatrix();
}

bool AS_DopeSheetRenderer::IsPicking() const
{
    // Reads the context's mode live. DrawClipEffectLevel switches that mode off for a while, so it
    // asks once at its start and keeps the answer.
    return m_ops && m_ops->m_pickingMode == kPickingPurpose;
}

bool AS_DopeSheetRenderer::IsCurrent(const LevelInfo& entry) const
{
    // The first test keeps an unset current level from matching an entry whose level is null.
    return m_currentLevel && entry.level == m_currentLevel;
}

void AS_DopeSheetRenderer::Report(const LevelInfo& entry, VS_Matrix* outMatrix) const
{
    // If the current level occurs more than once, the last entry reported wins. The matrix is the
    // entry's own, without the matrix of a surrounding link.
    if (outMatrix && IsCurrent(entry))
        *outMatrix = entry.matrix;
}

bool AS_DopeSheetRenderer::SkipLocked(const LevelInfo& entry, bool skipLocked) const
{
    // Locking matters only while picking; locked levels are still drawn on screen. The entry must
    // have a level, which the callers check first.
    return skipLocked && IsPicking() && entry.level->IsScenePlanningLocked();
}

// Prepares context, members and depth state for one list. On a null result nothing has been saved,
// so the caller must leave without restoring the graphic state; otherwise it owes one
// RestoreGraphicState.
VS_CanvasObjBuilder* AS_DopeSheetRenderer::BeginList(CGraphicOps& ops, bool onionSkin)
{
    m_ops = &ops;
    m_cameraInfo = LevelInfo();
    m_inLink = false;
    m_linkMatrix.IdentityMatrix();
    m_depthCleared = false;
    Builder* builder = ops.GetVisualBuilder();
    if (!builder)
        return nullptr;
    builder->SaveGraphicState();
    // Mirrors the builder's setting, so that UpdateDepthClipping sends a new mode only when an
    // entry needs a different one.
    m_clipping = builder->IsDepthClippingEnabled();
    if (!builder->IsDepthModeEnabled())
        builder->SetDepthMode(true, m_clipping);
    // The onion skin starts with the test always passing.
    builder->SetDepthTest(m_clipping && !onionSkin ? Builder::NearerOrEqual : Builder::Always);
    return builder;
}

void AS_DopeSheetRenderer::UpdateDepthClipping(const LevelInfo& entry)
{
    Builder* builder = m_ops->GetVisualBuilder();
    // Relies on the list order, in which entries of prime order 0 come before the other ungrouped
    // ones. The first entry of another order triggers the clear, once per list. In drawing mode
    // the flag is set but the buffer is left alone.
    if (!m_depthCleared && entry.CalculatePrimeOrder() != 0) {
        // Background elements are drawn before the clear and hide nothing.
        m_depthCleared = true;
        if (!m_ops->IsInDrawingMode())
            if (VS_Canvas* canvas = m_ops->GetVisualCanvas())
                canvas->ClearDepthBuffer();
    }
    const bool need = entry.NeedDepthClipping();
    // Consecutive entries with the same need cost no state change. Pegs, cameras and sounds turn
    // the test on; elements and effects turn it off, so these cover each other purely by list
    // order.
    if (need != m_clipping) {
        m_clipping = need;
        builder->SetDepthMode(true, need);
        builder->SetDepthTest(need ? Builder::NearerOrEqual : Builder::Always);
    }
}

// Mode 1 draws the level like any other, mode 2 has the editing canvas draw its objects instead,
// and other modes draw nothing. The matrix has to be reported by the caller, since mode 2 does not
// use the entry.
void AS_DopeSheetRenderer::DrawCurrentVectorDrawing(const LevelInfo& entry, VS_Matrix* outMatrix)
{
    if (m_currentDrawingMode == 1)
        DrawLevel(entry, outMatrix);
    else if (m_currentDrawingMode == 2 && m_editingCanvas)
        m_editingCanvas->DrawAllCanvasObj(*m_ops, 1);
}

void AS_DopeSheetRenderer::Draw(CGraphicOps& ops, AS_DopeSheetRenderData& data, VS_Matrix* outMatrix)
{
    Builder* builder = BeginList(ops, false);
    if (!builder)
        return;
    for (const LevelInfo& entry : data.GetRenderingList()) {
        // An entry whose level is gone draws nothing.
        if (!entry.level)
            continue;
        if (IsCurrent(entry)) {
            // Reported before the test below, so the caller learns the matrix even when the
            // current level itself is not to be drawn.
            Report(entry, outMatrix);
            if (!m_drawCurrentLevel)
                continue;
        }
        // The active camera is remembered but not drawn. Leaving before UpdateDepthClipping keeps
        // it from triggering the depth clear or changing the test.
        if (entry.level == m_activeCamera) {
            m_cameraInfo = entry;
            continue;
        }
        // Comes before the lock test, so a locked entry still takes part in the depth clear.
        UpdateDepthClipping(entry);
        if (SkipLocked(entry, true))
            continue;
        if (entry.level->GetLevelType() == AS_VECTOR_LEVEL && IsCurrent(entry))
            DrawCurrentVectorDrawing(entry, outMatrix);
        else
            DrawLevel(entry, outMatrix);
    }
    builder->RestoreGraphicState();
}

// Draws a list that mixes entries of several frames: those of the data's own frame as usual, the
// others washed, each under the camera matrices of its frame. Matrices changed on the way are put
// back at the end.
void AS_DopeSheetRenderer::Draw(CGraphicOps& ops, AS_DopeSheetRenderData& data,
                                std::map<unsigned int, RenderFrameInfo>& frames, VS_Matrix* outMatrix)
{
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    Builder* builder = BeginList(ops, true);
    if (!builder)
        return;
    const VS_Matrix projection = ops.GetProjectionMatrix();
    const VS_Matrix view = ops.GetViewMatrix();
    const int drawn = data.GetFrame();
    int inPlace = drawn;
    for (const LevelInfo& entry : data.GetRenderingList()) {
        if (!entry.level)
            continue;
        // The same level can appear once per frame. Only its entry in the drawn frame gives the
        // matrix and obeys the current drawing mode.
        const bool currentHere = IsCurrent(entry) && entry.frame == drawn;
        if (currentHere && outMatrix)
            *outMatrix = entry.matrix;
        if (currentHere && entry.level->GetLevelType() == AS_VECTOR_LEVEL && m_currentDrawingMode == 0)
            continue;
        if (entry.level == m_activeCamera) {
            m_cameraInfo = entry;
            continue;
        }
        UpdateDepthClipping(entry);
        // The matrices are switched only when the frame changes. The drawn frame needs its own map
        // entry too, because once another frame's matrices are in place they are replaced only
        // from the map.
        if (entry.frame != inPlace) {
            // A frame missing from the map keeps the camera of the one before.
            if (auto it = frames.find(static_cast<unsigned int>(entry.frame)); it != frames.end()) {
                ops.SetProjectionMatrix(it->second.projection);
                ops.SetViewMatrix(it->second.view);
                inPlace = entry.frame;
            }
        }
        if (entry.frame == drawn) {
            if (IsCurrent(entry))
                DrawCurrentVectorDrawing(entry, outMatrix);
            else
                DrawLevel(entry, outMatrix);
            continue;
        }
        // The wash grows and the opacity falls with the distance in frames. With frame 5 drawn, an
        // entry of frame 4 gets wash 0.725 and alpha 0.75, one of frame 3 gets 0.85 and 0.5.
        // Frames before and after use different colours.
        const int n = std::abs(entry.frame - drawn);
        const unsigned long colour =
            entry.frame < drawn ? preferences.m_colorBefore : preferences.m_colorAfter;
        const auto wash = static_cast<float>(0.6 + 0.125 * n);
        const auto alpha = static_cast<float>(1.0 - 0.25 * n);
        std::unique_ptr<GR_GraphicOpsColorTransform> transform;
        if (preferences.m_enableOSTransparency && preferences.m_enableOSShade)
            transform = std::make_unique<GR_GraphicOpsColorWashColorTransform>(wash, colour, alpha);
        else if (preferences.m_enableOSTransparency)
            transform = std::make_unique<GR_GraphicOpsAplhaWashColorTransform>(alpha);
        else if (preferences.m_enableOSShade)
            transform = std::make_unique<GR_GraphicOpsColorWashColorTransform>(wash, colour, 1.0f);
        else
            transform = std::make_unique<GR_GraphicOpsWashColorTransform>(wash);
        // Declared after the transform it installs, so it is destroyed first and the context is
        // never left pointing to a deleted transform.
        TransformScope washed(ops, transform.get());
        // Outline mode covers this one entry only; it is cleared below so that entries of the
        // drawn frame keep their normal look.
        ops.m_outlineMode = preferences.m_outlineOnOnionSkin;
        DrawLevel(entry, outMatrix);
        ops.m_outlineMode = false;
    }
    ops.SetProjectionMatrix(projection);
    ops.SetViewMatrix(view);
    builder->RestoreGraphicState();
}

// Filters by the scene-planning and artwork switches, then passes the entry to the method for its
// type. Sounds and unknown types draw nothing.
void AS_DopeSheetRenderer::DrawLevel(const LevelInfo& entry, VS_Matrix* outMatrix)
{
    if (!entry.level)
        return;
    const int type = entry.level->GetLevelType();
    if (type == AS_PEG_LEVEL || type == AS_CAMERA_LEVEL) {
        if (!m_drawScenePlanning)
            return;
    } else if (!m_drawArtwork) {
        // With artwork off, an effect group is still walked, because pegs and cameras inside it
        // would otherwise be lost.
        if (type == AS_EFFECT_LEVEL && entry.renderData)
            DrawGroupScenePlanning(*entry.renderData, outMatrix);
        return;
    }
    switch (type) {
    case AS_VECTOR_LEVEL:
    case AS_BITMAP_LEVEL: {
        // A copy, because the shadow pass changes matrix and colours while set elements are const.
        // In that pass the effect matrix acts after the entry's own, and the effect supplies the
        // colour change.
        LevelInfo copy = entry;
        if (m_shadowPass && m_shadowLevel && m_shadowLevel->GetEffect()) {
            copy.matrix = entry.matrix * entry.effectMatrix;
            m_shadowLevel->GetEffect()->GetColorTransform(copy.colorMultipliers, copy.colorOffsets, 0);
        }
        DrawElement(copy);
        break;
    }
    case AS_PEG_LEVEL:
        GetSPRenderingImplementation()->DrawPeg(*this, entry);
        break;
    case AS_CAMERA_LEVEL:
        GetSPRenderingImplementation()->DrawCamera(*this, entry);
        break;
    case AS_MEDIA_LINK_LEVEL:
        DrawLinkLevel(entry, outMatrix);
        break;
    case AS_EFFECT_LEVEL: {
        auto* level = dynamic_cast<AS_EffectLevel*>(entry.level);
        FX_Base* effect = level ? level->GetEffect() : nullptr;
        if (!effect)
            break;
        // Clip groups are drawn without asking whether the effect is enabled. A colour transform
        // needs its flatten flag and a drop shadow must be enabled; an effect group that meets
        // none of these cases draws nothing here.
        if (effect->GetEffectType() == FX_Base::kClipType)
            DrawClipEffectLevel(entry, outMatrix);
        else if (effect->GetEffectType() == FX_Base::kColorTransformType && effect->GetFlatten())
            DrawColorTransformEffectLevel(entry, outMatrix);
        else if (effect->GetEffectType() == FX_Base::kDropShadowType && effect->IsEnabled())
            DrawDropShadowEffectLevel(entry, outMatrix);
        break;
    }
    default:
        break;
    }
}

// Draws one drawing or bitmap with its matrix, colours, highlight or picking code, then restores
// what it changed on the context. The link and shadow members decide how the entry's values are
// combined and which level a pick reports.
void AS_DopeSheetRenderer::DrawElement(const LevelInfo& entry)
{
    auto* drawing = dynamic_cast<AS_BaseLevelElement*>(entry.level);
    Builder* builder = m_ops ? m_ops->GetVisualBuilder() : nullptr;
    if (!drawing || !builder)
        return;
    CGraphicOps& ops = *m_ops;
    const bool selected = AS_GlobalCellIteratorObservable.IsLevelSelected(entry.level->GetLevelId());
    const bool picking = IsPicking();
    const int savedPass = ops.m_drawKind;
    const VS_Matrix savedModel = ops.GetModelMatrix();
    ops.m_drawKind = CGraphicOps::kElementDrawKind;

    float multipliers[4];
    float offsets[4];
    VS_Matrix model = entry.matrix;
    for (int k = 0; k < 4; ++k) {
        multipliers[k] = entry.colorMultipliers[k];
        offsets[k] = entry.colorOffsets[k];
    }
    if (m_inLink) {
        // The entry's transform acts first, the link's after.
        for (int k = 0; k < 4; ++k) {
            // Example for one channel: entry 0.8 and 20, link 0.5 and 10 give multiplier 0.4 and
            // offset 0.5 * 20 + 10 = 20. An input of 100 becomes 60, the same as applying the two
            // transforms one after the other.
            multipliers[k] = m_linkMultipliers[k] * entry.colorMultipliers[k];
            offsets[k] = m_linkMultipliers[k] * entry.colorOffsets[k] + m_linkOffsets[k];
        }
        model = entry.matrix * m_linkMatrix;
    }
    // Read before any transform is installed, since it also decides about the highlight below. If
    // a caller has already installed one, such as the onion skin's wash, that one must stay.
    const bool wasDefault = ops.IsDefaultColorTransform();
    GR_GraphicOpsColorTransform* previous = ops.GetColorTransform();
    // Picking keeps its codes unaltered, so the entry's colours are left out there.
    if (!picking && wasDefault && !IsNeutral(multipliers, offsets)) {
        m_entryTransform.Set(multipliers, offsets);
        ops.SetColorTransform(&m_entryTransform);
    }
    ops.SetModelMatrix(model);

    std::unique_ptr<PickableScope> pickable;
    // The shadow test comes first, so whatever is drawn for a shadow is picked as the shadow's
    // level. Inside a link no pickable is opened, because DrawLinkLevel has opened one for the
    // whole link.
    if (picking && m_pickingShadow)
        pickable = std::make_unique<PickableScope>(ops, m_shadowLevel);
    else if (picking && !m_inLink)
        pickable = std::make_unique<PickableScope>(ops, entry.level);
    else if (!picking && !m_inLink && !m_shadowPass && selected && !m_boxHighlighting && wasDefault)
        ops.SetColorTransform(Highlight());

    builder->SaveGraphicState();
    // Smoothing and blending stay off while picking, as mixed pixels would no longer hold a
    // level's exact code.
    if (!picking) {
        if (m_smoothElements) {
            builder->SetSmoothing(true);
            builder->SetTransparency(true);
        } else if (m_transparency) {
            builder->SetTransparency(true);
        }
    }
    drawing->Draw(ops, entry.frame);
    builder->RestoreGraphicState();
    // Ended explicitly, while the element's state is still in place; left to its destructor it
    // would end only after the restores below.
    pickable.reset();
    ops.SetColorTransform(previous);
    ops.m_drawKind = savedPass;
    ops.SetModelMatrix(savedModel);
}

// Draws the nested list of a media link with the link's matrix and colours laid over it. A link
// without content or without palettes draws nothing.
void AS_DopeSheetRenderer::DrawLinkLevel(const LevelInfo& entry, VS_Matrix* outMatrix)
{
    const AS_DopeSheetRenderData* content = entry.renderData;
    if (!content || !content->GetPaletteList() || !m_ops)
        return;
    CGraphicOps& ops = *m_ops;
    GR_GraphicOpsColorTransform* previous = ops.GetColorTransform();
    std::unique_ptr<PickableScope> pickable;
    // One pickable spans the whole content, so a click on any element in it picks the link.
    if (IsPicking())
        pickable = std::make_unique<PickableScope>(ops, entry.level);
    else if (IsCurrent(entry) && !PR_Preferences::GetInstance().m_useBoxHiliting)
        ops.SetColorTransform(Highlight());
    // From here DrawElement and DrawClipEffectLevel combine their values with the link members set
    // below. The flag is what makes those members count; the matrix and colours are simply left
    // behind afterwards.
    m_inLink = true;
    for (int k = 0; k < 4; ++k) {
        m_linkOffsets[k] = entry.colorOffsets[k];
        m_linkMultipliers[k] = entry.colorMultipliers[k];
    }
    m_linkMatrix = entry.matrix;
    const AS_DopeSheetId scene = ops.GetSceneId();
    // The content's colours refer to its own scene's palettes. The previous palettes come back as
    // the result and are attached again, with the scene read above, after the loop.
    const CM_PaletteList* palettes = ops.AttachPalettes(content->GetPaletteList(), content->GetDopeSheetId());
    for (const LevelInfo& inner : content->GetRenderingList()) {
        // Entries without a level get -1 and are passed over. Pegs, cameras, sounds and links that
        // stand directly in the content list are not drawn either.
        const int type = inner.level ? inner.level->GetLevelType() : -1;
        if (type == AS_VECTOR_LEVEL || type == AS_BITMAP_LEVEL || type == AS_EFFECT_LEVEL)
            DrawLevel(inner, outMatrix);
    }
    ops.AttachPalettes(palettes, scene);
    m_inLink = false;
    pickable.reset();
    ops.SetColorTransform(previous);
}

// Draws either the pegs or everything else of a range, so that callers can make two passes and put
// the pegs on top. It is a template because flattening walks the list with reverse iterators.
// Cameras are only remembered, the last one met staying in m_cameraInfo, and locked entries are
// still reported.
template <class Iterator>
void AS_DopeSheetRenderer::DrawGroupEntries(Iterator first, Iterator last, VS_Matrix* outMatrix,
                                            bool skipLocked, bool drawPegs)
{
    for (Iterator it = first; it != last; ++it) {
        const LevelInfo& entry = *it;
        if (!entry.level)
            continue;
        if (IsCamera(entry)) {
            m_cameraInfo = entry;
            continue;
        }
        if (IsPeg(entry) != drawPegs)
            continue;
        Report(entry, outMatrix);
        if (!SkipLocked(entry, skipLocked))
            DrawLevel(entry, outMatrix);
    }
}

// The walk for groups while artwork is off. Nested effect groups go through DrawLevel, which leads
// back here, so pegs at any nesting depth are reached. Elements are reported but not drawn.
void AS_DopeSheetRenderer::DrawGroupScenePlanning(const AS_DopeSheetRenderData& content, VS_Matrix* outMatrix)
{
    for (const LevelInfo& entry : content.GetRenderingList()) {
        if (!entry.level)
            continue;
        if (IsCamera(entry)) {
            m_cameraInfo = entry;
            continue;
        }
        Report(entry, outMatrix);
        if (IsPeg(entry) || entry.level->GetLevelType() == AS_EFFECT_LEVEL)
            DrawLevel(entry, outMatrix);
    }
}

void AS_DopeSheetRenderer::DrawGroupContent(const AS_DopeSheetRenderData& content, VS_Matrix* outMatrix,
                                            bool skipLocked, bool followReverseOrder)
{
    const auto& list = content.GetRenderingList();
    // Only callers that ask for it get the reversed order, and only while the context is
    // flattening. The peg pass below runs forwards in both cases.
    if (followReverseOrder && m_ops->m_flattening)
        DrawGroupEntries(list.rbegin(), list.rend(), outMatrix, skipLocked, false);
    else
        DrawGroupEntries(list.begin(), list.end(), outMatrix, skipLocked, false);
    DrawGroupEntries(list.begin(), list.end(), outMatrix, skipLocked, true);
}

void AS_DopeSheetRenderer::DrawColorTransformEffectLevel(const LevelInfo& entry, VS_Matrix* outMatrix)
{
    const AS_DopeSheetRenderData* content = entry.renderData;
    Builder* builder = m_ops ? m_ops->GetVisualBuilder() : nullptr;
    if (!content || !builder)
        return;
    GR_RendererAdaptor* renderer = m_ops->GetRenderer();
    // Only the outermost group opens the flattening, and nested ones draw into it. The depth goes
    // from 0 to 1 for the outer group and to 2 and back to 1 for an inner one; the outer group's
    // return to 0 closes it.
    if (m_flattenDepth == 0) {
        builder->SaveGraphicState();
        if (renderer)
            renderer->BeginFlatten(*m_ops, false);
    }
    ++m_flattenDepth;
    DrawGroupContent(*content, outMatrix, false, true);
    if (--m_flattenDepth == 0) {
        if (renderer)
            renderer->EndFlatten(*m_ops, false, VS_RGBA(0, 0, 0, 0));
        builder->RestoreGraphicState();
    }
}

// Draws the matte into the stencil, then the content clipped by it, then the pegs unclipped.
// Without a vector drawing in the matte part the content is drawn unclipped.
void AS_DopeSheetRenderer::DrawClipEffectLevel(const LevelInfo& entry, VS_Matrix* outMatrix)
{
    const AS_DopeSheetRenderData* content = entry.renderData;
    Builder* builder = m_ops ? m_ops->GetVisualBuilder() : nullptr;
    if (!content || !builder)
        return;
    CGraphicOps& ops = *m_ops;
    const bool picking = IsPicking();
    GR_RendererAdaptor* renderer = ops.GetRenderer();
    VS_Canvas* canvas = ops.GetVisualCanvas();
    const VS_Matrix savedModel = ops.GetModelMatrix();
    builder->SaveGraphicState();

    const auto& list = content->GetRenderingList();
    // The comparison of LevelInfo puts entries with a nonzero group depth first, so the matte part
    // is a prefix of the list and the loop leaves contentStart at the first content entry.
    auto contentStart = list.begin();
    bool matteDrawn = false;
    for (; contentStart != list.end() && contentStart->groupDepth != 0; ++contentStart) {
        const LevelInfo& matte = *contentStart;
        // Only the first vector drawing of the matte part clips; the rest of
        // that part is not drawn.
        if (matteDrawn || !matte.level || matte.level->GetLevelType() != AS_VECTOR_LEVEL)
            continue;
        matteDrawn = true;
        ops.SetModelMatrix(m_inLink ? matte.matrix * m_linkMatrix : matte.matrix);
        // The depth of the matte's origin after projection, which is why the model matrix is set
        // first. Outside -1 to 1, for example at 1.2, the whole group is dropped if the entry asks
        // for the test; this exit must undo the saved state itself.
        const float pz = builder->GetWorld2NormalizedDeviceMatrix().TransformVector(VS_Vector(0, 0, 0)).z;
        if (matte.depthRangeTest && (pz < -1.0f || pz > 1.0f)) {
            builder->RestoreGraphicState();
            ops.SetModelMatrix(savedModel);
            return;
        }
        if (!canvas || canvas->GetStencilLayers().empty()) {
            // Matte and content take the depth of the matte's origin.
            VS_Matrix flatten;
            // Replaces z by pz * w, so that every point has depth pz after the division: with pz
            // 0.3 and w 10 the new z is 3. It is added only when no stencil layer is open, so a
            // clip nested in another keeps the outer depth.
            flatten.IdentityMatrix();
            flatten[10] = 0.0f;
            flatten[14] = pz;
            builder->AddPostProjectionMatrix(flatten);
        }
        const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Zero multipliers drop the drawing's own colours and leave just the offsets. A shown
        // matte thus becomes an even, translucent black, with 64 in the last channel.
        const float shown[4] = {0.0f, 0.0f, 0.0f, 64.0f};
        ChannelTransform invisible(zero, zero);
        ChannelTransform visible(zero, shown);
        const int savedPass = ops.m_drawKind;
        ops.m_drawKind = CGraphicOps::kMatteDrawKind;
        const bool pickingNow = picking && !ops.IsInDrawingMode();
        builder->SaveGraphicState();
        GR_GraphicOpsColorTransform* transform = nullptr;
        bool pickingOff = false;
        std::unique_ptr<PickableScope> pickable;
        // The order of the cases matters. Drawing mode comes before the rest; a hidden matte, or
        // one inside a link, is drawn invisibly with picking off; a shown one is pickable or
        // translucent. Whichever case applies, the matte is drawn between BeginStencil and
        // EndStencil.
        if (ops.IsInDrawingMode()) {
            transform = &invisible;
        } else if ((pickingNow && !matte.showMatte) || m_inLink) {
            pickingOff = pickingNow;
            builder->SetDepthTest(Builder::Never);
            transform = &invisible;
        } else if (pickingNow) {
            pickable = std::make_unique<PickableScope>(ops, matte.level);
        } else if (matte.showMatte) {
            builder->SetTransparency(true);
            transform = &visible;
        } else {
            builder->SetDepthTest(Builder::Never);
            transform = &invisible;
        }
        if (pickingOff)
            ops.m_pickingMode = 0;
        // The previous transform is kept and put back only if one is installed here; with a
        // pickable open, the picking colours stay in charge.
        GR_GraphicOpsColorTransform* previous = transform ? ops.SetColorTransform(transform) : nullptr;
        if (renderer)
            renderer->BeginStencil(!pickingNow);
        // Calls the level directly and not DrawElement, so neither the entry's colours nor the
        // selection highlight affect the matte.
        matte.level->Draw(ops, matte.frame);
        Report(matte, outMatrix);
        if (renderer)
            renderer->EndStencil();
        // Picking has to be back on before the content is drawn, or its elements could not be
        // picked.
        if (pickingOff)
            ops.m_pickingMode = kPickingPurpose;
        pickable.reset();
        if (transform)
            ops.SetColorTransform(previous);
        ops.m_drawKind = savedPass;
        builder->RestoreGraphicState();
    }

    DrawGroupEntries(contentStart, list.end(), outMatrix, true, false);
    if (matteDrawn && renderer)
        renderer->ClearStencil();
    // Starts from the beginning of the list to include pegs of the matte part, and runs after the
    // stencil is cleared so that pegs are not cut off by the matte.
    DrawGroupEntries(list.begin(), list.end(), outMatrix, true, true);
    builder->RestoreGraphicState();
    ops.SetModelMatrix(savedModel);
}

// Draws the group's content once as a flattened shadow and then, unless the effect hides them, the
// elements themselves on top. The shadow members are saved first because groups can be nested and
// an outer shadow needs its own values back.
void AS_DopeSheetRenderer::DrawDropShadowEffectLevel(const LevelInfo& entry, VS_Matrix* outMatrix)
{
    auto* level = dynamic_cast<AS_EffectLevel*>(entry.level);
    FX_Base* shadow = level ? level->GetEffect() : nullptr;
    const AS_DopeSheetRenderData* content = entry.renderData;
    Builder* builder = m_ops ? m_ops->GetVisualBuilder() : nullptr;
    if (!shadow || !content || !builder)
        return;
    CGraphicOps& ops = *m_ops;
    const bool picking = IsPicking();
    GR_RendererAdaptor* renderer = ops.GetRenderer();
    const bool savedPickingShadow = m_pickingShadow;
    const bool savedShadowPass = m_shadowPass;
    AS_EffectLevel* savedShadowLevel = m_shadowLevel;
    // Makes DrawElement report the shadow's level for everything drawn in the shadow pass.
    if (picking)
        m_pickingShadow = true;
    if (m_flattenDepth == 0) {
        builder->SaveGraphicState();
        if (renderer)
            renderer->BeginFlatten(ops, !m_pickingShadow);
        // Set and cleared only by the outermost flattening group, in step with BeginFlatten and
        // EndFlatten.
        ops.m_shadowPass = true;
    }
    ++m_flattenDepth;
    m_shadowPass = true;
    m_shadowLevel = level;
    // Runs with the shadow members set, from which DrawLevel takes the effect matrix and colours
    // for each element.
    DrawShadowForLevel(entry, shadow, outMatrix);
    m_shadowPass = savedShadowPass;
    m_shadowLevel = savedShadowLevel;
    if (--m_flattenDepth == 0) {
        VS_RGBA background(static_cast<unsigned long>(shadow->GetColor()));
        // Alpha is scaled to a byte and cut off, not rounded: 0.5 gives 127.5 and so 127. It is
        // expected to lie between 0 and 1.
        background.a = static_cast<std::uint8_t>(static_cast<int>(255.0f * shadow->GetAlpha()));
        ops.m_shadowPass = false;
        if (renderer)
            renderer->EndFlatten(ops, !m_pickingShadow, background);
        builder->RestoreGraphicState();
    }
    // Put back only now, because EndFlatten must get the same picking argument as BeginFlatten
    // did.
    if (picking)
        m_pickingShadow = savedPickingShadow;
    if (!shadow->GetHideElements()) {
        builder->SaveGraphicState();
        // Locked elements are skipped here while picking, whereas the shadow pass does not skip
        // them. The pegs of the group are drawn in this step, so hiding the elements leaves them
        // out too.
        DrawGroupContent(*content, outMatrix, true, false);
        builder->RestoreGraphicState();
    }
}

// Draws the group's elements as shadows and leaves out the pegs, which cast none. The nested list
// must exist, which the caller has checked. The order is reversed while flattening, as in
// DrawGroupContent.
void AS_DopeSheetRenderer::DrawShadowForLevel(const LevelInfo& entry, FX_Base*, VS_Matrix* outMatrix)
{
    const auto& list = entry.renderData->GetRenderingList();
    if (m_ops->m_flattening)
        DrawGroupEntries(list.rbegin(), list.rend(), outMatrix, false, false);
    else
        DrawGroupEntries(list.begin(), list.end(), outMatrix, false, false);
}
