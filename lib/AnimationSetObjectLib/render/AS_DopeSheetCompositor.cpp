/*
 * Turns a composition order, a flat run of nodes with depths, into rendering lists for one frame.
 * Compose walks the nodes once and keeps a stack of render states, from which a node inherits its
 * matrix, colours and target list. Some effects redirect their children to a nested list, while a
 * media link fills one by running a second compositor on the linked scene and then flattening the
 * result. ComposeDM is a simpler path that reads a cell iterator and does not touch the stack.
 * Bounds go to the list handed to Compose, even for drawings that land in an effect's nested list.
 */
#include "AS_DopeSheetCompositor.h"

#include "AS_BaseLevelElement.h"
#include "AS_CameraBuilder.h"
#include "AS_CellIterator.h"
#include "AS_CompositionOrder.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_MediaCompositionGuard.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaObj.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "FX_Base.h"
#include "GR_Box2d.h"
#include "SP_Utils.h"

#include <cmath>

using LevelInfo = AS_DopeSheetRenderData::LevelInfo;

namespace {

// The z to which the matrix moves the origin. It serves as the single depth of a whole drawing.
float OriginDepth(const VS_Matrix& m)
{
    return m.TransformVector(VS_Vector(0.0f, 0.0f, 0.0f)).z;
}

// Null when the order is not an AS_SPCompositionOrder; the callers here pass that null on to
// SP_Utils unchecked.
const AS_SPCompositionOrder* AsSceneOrder(const AS_CompositionOrder* order)
{
    return dynamic_cast<const AS_SPCompositionOrder*>(order);
}

} // namespace

// Sets the matrix and colours from the given state, or to values that change nothing. The target
// is null either way, so the caller must set it before anything is inserted. The effect matrix and
// the matte and flattening flags are not touched.
void AS_DopeSheetCompositor::RenderState::Init(const RenderState* from)
{
    if (from) {
        matrix = from->matrix;
        for (int k = 0; k < 4; ++k) {
            colorMultipliers[k] = from->colorMultipliers[k];
            colorOffsets[k] = from->colorOffsets[k];
        }
    } else {
        matrix.IdentityMatrix();
        for (int k = 0; k < 4; ++k) {
            colorMultipliers[k] = 1.0f;
            colorOffsets[k] = 0.0f;
        }
    }
    depth = 1;
    groupDepth = 0;
    target = nullptr;
}

// Reads the top of the stack, not the state a Compose method is preparing. Changes a node makes to
// its own state therefore reach its children only, after Push.
void AS_DopeSheetCompositor::ApplyRenderState(LevelInfo& info) const
{
    const RenderState& top = m_stack.back();
    for (int k = 0; k < 4; ++k) {
        info.colorMultipliers[k] = top.colorMultipliers[k];
        info.colorOffsets[k] = top.colorOffsets[k];
    }
    info.groupDepth = top.groupDepth;
}

// The current level is listed even when it is hidden or not considered.
bool AS_DopeSheetCompositor::IsListed(const Request& request, int node) const
{
    const AS_CompositionOrder& order = *request.order;
    return (order.IsSceneVisible(node) && order.IsConsidered(node)) ||
           order.GetLevelId(node) == request.currentLevel;
}

// Points the entry at the list that receives it. FlattenList relies on this: an entry whose
// renderData is another list is taken to have nested content.
void AS_DopeSheetCompositor::Insert(LevelInfo& info, const RenderState& state) const
{
    ApplyRenderState(info);
    info.renderData = state.target;
    info.effectMatrix = state.effectMatrix;
    info.showMatte = state.showMatte;
    state.target->GetRenderingList().insert(info);
}

// Stores the depth of the node's children, one more than its own, which is what Compose compares
// when it unwinds the stack.
void AS_DopeSheetCompositor::Push(RenderState& state, int depth)
{
    state.depth = depth + 1;
    m_stack.push_back(state);
}

// The render data and the order must not be null. Parents must come before their children in the
// order, because a child finds its inherited state on the stack.
void AS_DopeSheetCompositor::Compose(AS_DopeSheetRenderData* renderData, AS_CompositionOrder* order,
                                     int frame, const DopeSheetLevelId& currentLevel,
                                     AS_DopeSheetLevelObj* activeCamera, const Options& options)
{
    m_stack.clear();
    renderData->Clear();
    renderData->SetFrame(frame);
    RenderState root;
    root.Init(nullptr);
    root.target = renderData;
    m_stack.push_back(root);
    const Request request{renderData, order, frame, currentLevel, activeCamera, options};

    for (int node = 0; node < order->GetSize(); ++node) {
        const int depth = order->GetLevelDepth(node);
        // Drops the states of finished branches but never the root. With node depths 0, 1, 2, 1
        // the first three nodes push states of depth 1, 2 and 3; the fourth pops 3 and 2 and so
        // inherits from the first node.
        while (m_stack.size() > 1 && m_stack.back().depth > depth)
            m_stack.pop_back();
        // A node that lost its level lists nothing and moves nothing.
        AS_DopeSheetLevelObj* level = order->GetLevelPtr(static_cast<unsigned int>(node));
        if (!level)
            continue;
        // This must be a copy: Push grows the vector, which could move its elements, and siblings
        // still need the unchanged parent state. A node that pushes nothing leaves its children
        // with the nearest pushed state above them.
        RenderState state = m_stack.back();
        switch (level->GetLevelType()) {
        case AS_VECTOR_LEVEL:
        case AS_BITMAP_LEVEL:
        case AS_MEDIA_LINK_LEVEL:
            ComposeElement(request, node, *level, state);
            break;
        case AS_PEG_LEVEL:
            ComposePeg(request, node, *level, state);
            break;
        case AS_CAMERA_LEVEL:
            ComposeCamera(request, node, *level, state);
            break;
        case AS_SOUND_LEVEL:
            if (m_includeSounds && order->IsSceneVisible(node)) {
                LevelInfo info;
                info.frame = frame;
                info.level = level;
                info.index = node;
                Insert(info, state);
            }
            break;
        case AS_PARAM_GROUP_LEVEL:
            // Groups are counted only below an effect that opened a nested list. That effect
            // resets the count to 0, so children of the first group get 1 and those of a group
            // inside it get 2.
            if (state.inFlattenedGroup)
                ++state.groupDepth;
            Push(state, depth);
            break;
        case AS_EFFECT_LEVEL:
            if (auto* effect = dynamic_cast<AS_EffectLevel*>(level))
                ComposeEffect(request, node, *effect, state);
            break;
        default:
            break;
        }
    }
}

// Lists a drawing or media link if it is to be shown, then pushes its matrix in either case, so a
// hidden element still moves its children.
void AS_DopeSheetCompositor::ComposeElement(const Request& request, int node, AS_DopeSheetLevelObj& level,
                                            RenderState& state)
{
    auto* element = dynamic_cast<AS_BaseLevelElement*>(&level);
    if (!element)
        return;
    VS_Matrix own;
    element->GetMatrix(own, request.frame);
    if (IsListed(request, node)) {
        LevelInfo info;
        info.frame = request.frame;
        info.level = &level;
        info.index = node;
        info.matrix = own * state.matrix;
        VS_Matrix staticMatrix;
        element->GetStaticTranslationMatrix(staticMatrix, request.frame);
        info.staticMatrix = staticMatrix * state.matrix;
        if (auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(&level)) {
            ComposeMediaLink(request, *link, info, state);
        } else {
            Insert(info, state);
            const float z = OriginDepth(info.matrix);
            const GR_Box2d box = element->GetTransformedBBox(request.frame, info.matrix);
            // The box is flat, with the drawing's origin depth on both corners. An empty drawing
            // adds nothing here.
            if (!box.IsEmpty())
                request.renderData->UpdateBoundingCube(
                    VS_Vector(float(box.GetMin().x), float(box.GetMin().y), z),
                    VS_Vector(float(box.GetMax().x), float(box.GetMax().y), z));
        }
        SP_Cube motion;
        element->GetBoundingCube(motion, info.staticMatrix);
        request.renderData->UpdateBoundingCube(motion);
    }
    state.matrix = own * m_stack.back().matrix;
    Push(state, request.order->GetLevelDepth(node));
}

// Composes the media scene behind a link into a new nested list and points info at it. On false,
// info is unchanged and the caller must not insert it.
bool AS_DopeSheetCompositor::ComposeMediaContent(AS_DopeSheetRenderData& topLevel, AS_MediaLinkLevelObj& link,
                                                 int frame, const DopeSheetLevelId& currentLevel,
                                                 int viewType, LevelInfo& info)
{
    // A link without a sequence at this frame gives a null media. Entered() is tested before media
    // is used and has to be false for null. The guard must also stay alive during inner.Compose to
    // catch repeated links.
    const AS_MediaSequence* sequence = link.GetMediaSequenceUnderSeq(frame, 1);
    AS_MediaObj* media = sequence ? sequence->GetMediaObj() : nullptr;
    // A media scene that shows itself, directly or through other media,
    // is drawn once: the repeated link lists nothing.
    AS_MediaCompositionGuard guard(media);
    AS_CellIterator iterator;
    if (!guard.Entered() || !media->GetCellIterator(iterator))
        return false;
    // A separate compositor is needed because Compose clears the stack, which the outer walk is
    // still using.
    AS_DopeSheetCompositor inner;
    inner.SetIncludeSounds(m_includeSounds);
    AS_DopeSheetRenderData* nested = topLevel.CreateNestedRenderData();
    nested->SetPaletteList(media->GetPaletteList());
    nested->SetDopeSheetId(media->GetDopeSheetId());
    info.renderData = nested;
    int linkFrame = 0;
    sequence->ConvertLevelIndexToLinkIndex(frame, linkFrame);
    inner.Compose(nested, iterator.GetSPCompositionOrder(), linkFrame, currentLevel, nullptr,
                  {.viewType = viewType});
    inner.FlattenAndClipMediaList(nested);
    return true;
}

void AS_DopeSheetCompositor::ComposeMediaLink(const Request& request, AS_MediaLinkLevelObj& link,
                                              LevelInfo& info, const RenderState& state)
{
    if (!ComposeMediaContent(*request.renderData, link, request.frame, request.currentLevel,
                             request.options.viewType, info))
        return;
    AS_DopeSheetRenderData* nested = info.renderData;
    ApplyRenderState(info);
    info.effectMatrix = state.effectMatrix;
    info.showMatte = state.showMatte;
    // Inserted directly, since Insert would replace the nested list in info.renderData with the
    // target list and lose the media content.
    state.target->GetRenderingList().insert(info);
    SP_Cube box;
    nested->GetBoundingCube(box);
    if (box.IsEmpty())
        return;
    VS_Vector min;
    VS_Vector max;
    box.GetMinCorner(min);
    box.GetMaxCorner(max);
    // The media content was flattened, so both corners take the depth of the link itself.
    const float z = OriginDepth(info.matrix);
    VS_Vector a = info.matrix.TransformVector(min);
    VS_Vector b = info.matrix.TransformVector(max);
    a.z = z;
    b.z = z;
    request.renderData->UpdateBoundingCube(a, b);
}

void AS_DopeSheetCompositor::ComposePeg(const Request& request, int node, AS_DopeSheetLevelObj& level,
                                        RenderState& state)
{
    auto* peg = dynamic_cast<AS_PegLevelBase*>(&level);
    if (!peg)
        return;
    // Pegs are listed only for scene planning; showHiddenPegs then lists them whatever their
    // visibility.
    if (request.options.includeScenePlanning && (request.options.showHiddenPegs || IsListed(request, node))) {
        LevelInfo info;
        info.frame = request.frame;
        info.level = &level;
        info.index = node;
        VS_Matrix staticMatrix;
        peg->GetStaticTranslationMatrix(staticMatrix, request.frame);
        info.staticMatrix = staticMatrix * state.matrix;
        info.matrix = info.staticMatrix;
        Insert(info, state);
        SP_Cube motion;
        peg->GetBoundingCube(motion, info.staticMatrix);
        request.renderData->UpdateBoundingCube(motion);
    }
    // A peg that is not listed still moves its children.
    VS_Matrix own;
    level.GetMatrix(own, request.frame);
    state.matrix = own * m_stack.back().matrix;
    Push(state, request.order->GetLevelDepth(node));
}

// Lists a camera for scene planning. Its matrix comes from SP_Utils instead of the stack, and no
// state is pushed. The active camera is listed but adds no bounds.
void AS_DopeSheetCompositor::ComposeCamera(const Request& request, int node, AS_DopeSheetLevelObj& level,
                                           RenderState& state)
{
    if (!request.options.includeScenePlanning || !IsListed(request, node))
        return;
    LevelInfo info;
    info.frame = request.frame;
    info.level = &level;
    info.index = node;
    SP_Utils::GetParentMatrix(AsSceneOrder(request.order), request.frame, level.GetLevelId(),
                              SP_Utils::kTranslationRotation, info.matrix, DopeSheetLevelId(kNoLevelId));
    Insert(info, state);
    if (&level == request.activeCamera)
        return;
    if (AS_CameraBuilder* cameras = UT_Link<AS_CameraBuilder>::Get()) {
        SP_Cube box;
        cameras->GetCameraBoundingCube(level, box, request.frame, request.options.viewType);
        request.renderData->UpdateBoundingCube(box);
    }
}

void AS_DopeSheetCompositor::ComposeEffect(const Request& request, int node, AS_EffectLevel& level,
                                           RenderState& state)
{
    FX_Base* effect = level.GetEffect();
    if (!effect)
        return;
    const AS_CompositionOrder& order = *request.order;
    const bool current = order.GetLevelId(node) == request.currentLevel;
    // The current effect is never off, even when it is hidden or effects are disabled.
    const bool off = !current && (request.options.disableEffects ||
                                  !(order.IsSceneVisible(node) && order.IsConsidered(node)));
    const int depth = order.GetLevelDepth(node);
    auto plainPush = [&] {
        state.groupDepth = 0;
        Push(state, depth);
    };
    switch (effect->GetEffectType()) {
    case FX_Base::kColorTransformType:
        if (!off) {
            float m[4];
            float a[4];
            effect->GetColorTransform(m, a, level.GetEffectiveFrameNumber(request.frame));
            // The transform of the effects above acts first, this one after.
            for (int k = 0; k < 4; ++k) {
                // Example: multiplier 0.5 and offset 10 from above, then m = 2 and a = 3, give
                // multiplier 1 and offset 23. A value of 4 becomes 12 and then 27 step by step,
                // and 4 * 1 + 23 is also 27.
                state.colorOffsets[k] = state.colorOffsets[k] * m[k] + a[k];
                state.colorMultipliers[k] *= m[k];
            }
        }
        if (!off && effect->GetFlatten())
            OpenEffectGroup(request, node, level, state, FX_Base::kColorTransformType);
        else
            plainPush();
        break;
    case FX_Base::kClipType:
        if (!off) {
            OpenEffectGroup(request, node, level, state, FX_Base::kClipType);
        } else {
            // The matte and the content compose as ordinary levels.
            state.inFlattenedGroup = false;
            plainPush();
        }
        break;
    case FX_Base::kDropShadowType:
        if (!off && effect->IsEnabled())
            OpenEffectGroup(request, node, level, state, FX_Base::kDropShadowType);
        else
            plainPush();
        break;
    default:
        break;
    }
}

// Inserts one entry for the effect into the parent's list and sends the children to a new nested
// list. Push must stay last, as the group entry takes its colours, effect matrix and target from
// the parent state still on top.
void AS_DopeSheetCompositor::OpenEffectGroup(const Request& request, int node, AS_EffectLevel& level,
                                             RenderState& state, int effectType)
{
    const AS_CompositionOrder& order = *request.order;
    const int depth = order.GetLevelDepth(node);
    LevelInfo group;
    group.frame = request.frame;
    group.level = &level;
    group.index = node;
    // Without a listed drawing the group sorts where the state above it is.
    group.matrix = state.matrix;
    group.primeOrder = 1;
    AS_DopeSheetRenderData* nested = request.renderData->CreateNestedRenderData();
    const VS_Matrix above = state.matrix;
    state.inFlattenedGroup = true;
    state.groupDepth = 0;
    if (effectType == FX_Base::kDropShadowType) {
        VS_Matrix inverse;
        // For a child with matrix own * above, multiplying by this gives own * effect * above, so
        // the effect acts in the space of its own level. If above has no inverse, the inherited
        // effect matrix stays.
        if (inverse.MatrixInverse(above))
            state.effectMatrix = inverse * (level.GetEffect()->GetMatrix() * above);
    }

    bool showMatte = false;
    // Scans the descendants only, up to the first node that is not deeper. The first listed vector
    // level ends the search and gives the group its matrix and prime order.
    for (int j = node + 1; j < order.GetSize() && order.GetLevelDepth(j) > depth; ++j) {
        AS_DopeSheetLevelObj* child = order.GetLevelPtr(static_cast<unsigned int>(j));
        if (!child)
            continue;
        if (effectType == FX_Base::kClipType && child->GetLevelType() == AS_PARAM_GROUP_LEVEL)
            showMatte = IsListed(request, j) && !m_hideMattes;
        if (!IsListed(request, j) || child->GetLevelType() != AS_VECTOR_LEVEL)
            continue;
        if (auto* drawing = dynamic_cast<AS_BaseLevelElement*>(child)) {
            switch (drawing->GetElementType()) {
            case AS_BaseLevelElement::kNormal:
                group.primeOrder = 1;
                break;
            case AS_BaseLevelElement::kForeground:
                group.primeOrder = 4;
                break;
            default:
                group.primeOrder = 0;
                break;
            }
            if (child->GetLevelId() == request.currentLevel)
                showMatte = !m_hideMattes;
            VS_Matrix parents;
            SP_Utils::GetParentMatrix(AsSceneOrder(request.order), request.frame, child->GetLevelId(),
                                      SP_Utils::kFullMatrix, parents, DopeSheetLevelId(kNoLevelId));
            VS_Matrix own;
            drawing->GetMatrix(own, request.frame);
            group.matrix = own * parents;
        }
        break;
    }
    group.renderData = nested;
    ApplyRenderState(group);
    group.effectMatrix = m_stack.back().effectMatrix;
    group.showMatte = m_stack.back().showMatte;
    m_stack.back().target->GetRenderingList().insert(group);

    state.showMatte = effectType == FX_Base::kClipType && showMatte;
    state.target = nested;
    Push(state, depth);
}

// Null arguments are ignored. Entries get no inherited matrix or colours.
void AS_DopeSheetCompositor::ComposeDM(AS_DopeSheetRenderData* renderData, AS_CellIterator* iterator,
                                       int frame)
{
    if (!renderData || !iterator)
        return;
    renderData->Clear();
    renderData->SetFrame(frame);
    int counter = 0;
    for (bool more = iterator->FirstLevel(); more; more = iterator->NextLevel()) {
        // Counted before the null check, so indices start at 1 and keep the iterator's positions
        // even where a level is absent.
        ++counter;
        AS_DopeSheetLevelObj* level = iterator->GetCurrentLevelPtr();
        if (!level)
            continue;
        const int type = level->GetLevelType();
        LevelInfo info;
        info.frame = frame;
        info.index = counter;
        info.level = level;
        info.renderData = renderData;
        if (type == AS_MEDIA_LINK_LEVEL) {
            auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(level);
            if (link && ComposeMediaContent(*renderData, *link, frame, DopeSheetLevelId(kNoLevelId), 1, info))
                renderData->GetRenderingList().insert(info);
        } else if (type == AS_VECTOR_LEVEL || type == AS_BITMAP_LEVEL || type == AS_SOUND_LEVEL) {
            renderData->GetRenderingList().insert(info);
        }
    }
}

void AS_DopeSheetCompositor::FlattenAndClipMediaList(AS_DopeSheetRenderData* renderData) const
{
    if (renderData)
        FlattenList(*renderData, AS_MediaObj::CameraDistance());
}

// Projects the entries onto the plane z = 0 as seen from the given distance, and does the same for
// nested lists.
void AS_DopeSheetCompositor::FlattenList(AS_DopeSheetRenderData& renderData, float distance) const
{
    AS_DopeSheetRenderData::RenderingList flat;
    int counter = 0;
    const AS_DopeSheetRenderData::RenderingList& list = renderData.GetRenderingList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        LevelInfo info = *it;
        // Drops what lies at or behind the camera, which also keeps the divisor below above zero.
        if (OriginDepth(info.matrix) >= distance)
            continue;
        // With distance 10, depth 5 gives a scale of 2 and depth -10 gives 0.5, so nearer drawings
        // grow.
        const float scale = distance / (distance - info.matrix[14]);
        VS_Matrix scaling;
        scaling.ScaleMatrix(scale, scale, 1.0f);
        info.matrix = info.matrix * scaling;
        info.matrix[14] = 0.0f;
        // With every depth now 0, the former order survives only in the index, numbered from the
        // end of the old list.
        info.index = counter++;
        flat.insert(info);
        if (info.renderData && info.renderData != &renderData)
            FlattenList(*info.renderData, distance);
    }
    renderData.GetRenderingList() = std::move(flat);
}
