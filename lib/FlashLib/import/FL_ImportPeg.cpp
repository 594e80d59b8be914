/*
 * Collects where each element of an imported movie stands, frame by frame, and turns this into
 * pegs and colour effects. FL_ImportPeg::ImportFrame fills one list per curve and element and
 * hands the depths to a compactor by address; Compact rewrites them in place, so it has to run
 * before UpdatePegs reads them. UpdatePegs gives moving elements a peg and sets still ones
 * directly. FL_ImportColourTrans gathers colour factors and terms in the same way and puts an
 * effect above the element. It keeps the element's present parent, whereas a new peg does not, so
 * pegs come first.
 */
#include "FL_ImportPeg.h"

#include "FL_ImportSupport.h"

#include "AS_BaseLevelElement.h"
#include "AS_EffectLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "C3DFunction.h"
#include "C3DPoint.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"
#include "DC_CreateLevelCommand.h"
#include "FX_ColorTransform.h"
#include "FX_Factory.h"
#include "UT_LoadString.h"
#include "VS_Matrix.h"
#include "flaMatrix.h"
#include "flaMovie.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// A single value is doubled so that the function gets at least two points, the second equal to the
// first.
void BuildSpline(CFunctionBase* function, std::vector<double> const& values)
{
    if (!function || values.empty())
        return;
    std::vector<double> copy = values;
    if (copy.size() == 1)
        copy.push_back(copy.front());
    function->MakeCopyFromValues(copy, 0, static_cast<int>(copy.size()), true);
    function->Reshape(0);
}

// The three lists are read with the index of xs, so ys and zs must be at least as long.
void BuildCatmulCurve(C3DFunction* path, std::vector<double> const& xs, std::vector<double> const& ys,
                      std::vector<double> const& zs, CFunctionBox* velocity)
{
    if (!path || xs.empty())
        return;
    path->SetFunctionResolution(1);
    std::vector<C3DPoint> points;
    points.reserve(xs.size() + 1);
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.emplace_back(static_cast<float>(xs[i]), static_cast<float>(ys[i]), static_cast<float>(zs[i]));
    if (points.size() == 1)
        points.push_back(points.front());
    path->MakeCopyFromPoints(points, 0, static_cast<int>(points.size()), velocity);
}

} // namespace

// Replaces each depth by its rank times 1/256. Depths 7, 2, 7 become 0.00390625, 0 and 0.0078125:
// equal depths still get separate steps, in the order they were added. All sorting is done before
// the first write, because the comparison reads the same values through the pointers.
void FL_ValueCompactor::Compact()
{
    std::stable_sort(m_values.begin(), m_values.end(), [](double* a, double* b) { return *a < *b; });
    for (std::size_t i = 0; i < m_values.size(); ++i)
        *m_values[i] = static_cast<double>(i) * 0.00390625;
}

FL_ImportPeg::FL_ImportPeg(CDopeSheetObj& scene, const UT_String& name, flaMovie const& movie,
                           std::vector<DopeSheetLevelId> const& elements, FL_FrameDepth const& depth)
    : m_scene(scene), m_depth(depth), m_elements(elements), m_name(name),
      m_frameCount(static_cast<unsigned>(std::max(0, movie.GetFrameCount())))
{
    // Indexed by curve, element and frame. Everything starts at 0, scales included, so an element
    // has scale 0 until its first object appears. The lists must keep their size from here on,
    // since the compactor holds pointers into them.
    for (auto& lists : m_values)
        lists.assign(elements.size(), ListValue(m_frameCount, 0.0));
}

void FL_ImportPeg::ImportFrame(std::vector<ObjectTag> const& tags, int frame, FL_ValueCompactor& compactor,
                               VS_Matrix const& matrix)
{
    if (frame < 0 || static_cast<unsigned>(frame) >= m_frameCount)
        return;
    // An element without an object in this frame keeps its last placement. This needs the frames
    // in ascending order, as each one copies the one before.
    if (frame > 0)
        for (auto& lists : m_values)
            for (ListValue& list : lists)
                list[frame] = list[frame - 1];
    for (ObjectTag const& tag : tags)
        if (tag.matrix)
            ApplyMatrix(*tag.matrix, tag.position, frame, matrix);
    compactor.ReserveMore(m_elements.size());
    // Every element adds its depth, also those with no object in this frame, so the ranks cover
    // all elements.
    for (ListValue& z : m_values[kZ])
        compactor.AddValue(&z[frame]);
}

void FL_ImportPeg::ApplyMatrix(flaMatrix const& m, int position, int frame, VS_Matrix const& matrix)
{
    const int i = m_depth.FindLevelIndex(position);
    if (i < 0 || static_cast<std::size_t>(i) >= m_elements.size())
        return;
    // Only the translation and scaling of the import matrix are applied, and only to the position;
    // the object's own scale and angle are taken from its matrix unchanged.
    const VS_Vector t = matrix.GetTranslation();
    const VS_Vector s = matrix.GetScaling();
    const auto e = static_cast<std::size_t>(i);
    m_values[kX][e][frame] = static_cast<float>(m.tx * s.x + t.x);
    m_values[kY][e][frame] = static_cast<float>(m.ty * s.y + t.y);
    m_values[kZ][e][frame] = static_cast<double>(position);
    const double sx = m.sx, r0 = m.r0, r1 = m.r1, sy = m.sy;
    // Lengths of the images of the two unit axes, which are the scales whatever the rotation.
    const double ew = std::sqrt(sx * sx + r0 * r0);
    const double ns = std::sqrt(r1 * r1 + sy * sy);
    // Square roots lose the sign, so a flip is found from the signs of the diagonal, or of r0 and
    // r1 when sx or sy is zero. It goes to the east-west scale: sx = -2, sy = 1 without skew gives
    // -2 and angle 0. A quarter turn with r0 = 1, r1 = -1 is no flip and gives 90 degrees.
    bool mirrored = false;
    if (sx != 0.0 && sy != 0.0)
        mirrored = (sx > 0.0) != (sy > 0.0);
    else
        mirrored = r0 != 0.0 && r1 != 0.0 && (r0 > 0.0) == (r1 > 0.0);
    m_values[kScaleNS][e][frame] = ns;
    m_values[kScaleEW][e][frame] = mirrored ? -ew : ew;
    m_values[kAngle][e][frame] = std::atan2(r1, sy) * -180.0 / std::numbers::pi;
}

bool FL_ImportPeg::ContainsMotion(ListValue const& list)
{
    if (list.empty())
        return false;
    const double first = list.front();
    // An exact comparison: the smallest change counts as motion, and so does a NaN, which equals
    // nothing.
    return std::any_of(list.begin(), list.end(), [first](double v) { return !(v == first); });
}

bool FL_ImportPeg::ContainsMotion(std::size_t element) const
{
    for (auto const& lists : m_values)
        if (ContainsMotion(lists[element]))
            return true;
    return false;
}

DopeSheetLevelId FL_ImportPeg::CreatePegLevels(std::size_t element)
{
    const UT_String name =
        m_scene.UniqLevelName(m_name + UT_LoadString(UT_String("IDS_FL_PEG"), "FL_Strings"));
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> shared;
    FL_ImportLimit::EnsureRoom(m_scene, 1);
    // The peg is at least two frames long, which matches the doubled point that the curve builders
    // make from a single value.
    DC_CreateLevel(&m_scene, 1, name, AS_PEG_LEVEL, static_cast<int>(std::max(m_frameCount, 2u)), ids,
                   shared);
    if (ids.size() != 1)
        return DopeSheetLevelId(-1);
    m_pegs.push_back(ids.front());
    AS_SPCompositionOrder* order = m_scene.GetSPCompositionOrder();
    const int peg = order->GetIdxFromLevelId(ids.front());
    const int child = order->GetIdxFromLevelId(m_elements[element]);
    if (peg >= 0) {
        order->SetSceneVisible(peg, false);
        order->SetCollapsed(peg, true);
        // Puts the element below the peg, so that the peg's motion carries it.
        if (child >= 0)
            order->ChangeParent(child, peg);
    }
    return ids.front();
}

// Returns false only if a peg could not be created; the other elements are still handled. Call it
// once, as each call creates new pegs for all moving elements.
bool FL_ImportPeg::UpdatePegs()
{
    bool all = true;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (ContainsMotion(i)) {
            const DopeSheetLevelId id = CreatePegLevels(i);
            if (id == -1) {
                all = false;
                continue;
            }
            auto* peg = dynamic_cast<AS_PegLevelObj*>(m_scene.GetLevelPtr(id));
            if (!peg)
                continue;
            AS_PegLevelBase& base = *peg;
            if (CFunctionBase* velocity = base.GetPegVelocity())
                velocity->Reshape(0);
            BuildCatmulCurve(base.GetPegMotionPath(), m_values[kX][i], m_values[kY][i], m_values[kZ][i],
                             base.GetPegVelocityBox());
            BuildSpline(base.GetPegScaleNS(), m_values[kScaleNS][i]);
            BuildSpline(base.GetPegScaleEW(), m_values[kScaleEW][i]);
            BuildSpline(base.GetPegRotationAngle(), m_values[kAngle][i]);
        } else if (m_frameCount > 0) {
            // Nothing changes over time, so the values of frame 0 hold for the whole movie and no
            // peg is needed.
            auto* element = dynamic_cast<AS_BaseLevelElement*>(m_scene.GetLevelPtr(m_elements[i]));
            if (!element)
                continue;
            element->SetElementOffsetEW(m_values[kX][i][0]);
            element->SetElementOffsetNS(m_values[kY][i][0]);
            element->SetElementOffsetFB(m_values[kZ][i][0]);
            element->SetElementScaleEW(m_values[kScaleEW][i][0]);
            element->SetElementScaleNS(m_values[kScaleNS][i][0]);
            element->SetElementRotationAngle(m_values[kAngle][i][0]);
        }
    }
    return all;
}

void FL_ImportPeg::GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const
{
    levels.insert(levels.end(), m_pegs.begin(), m_pegs.end());
}

bool FL_ImportColourTrans::ObjectTag::IsIdentity() const
{
    // Written with negated equality so that a NaN counts as a change and not as identity.
    for (int i = 0; i < 4; ++i)
        if (!(factors[i] == 1.0) || !(terms[i] == 0.0))
            return false;
    return true;
}

void FL_ImportColourTrans::ObjectTransform::InitValues(unsigned frameCount)
{
    // Lists 0 to 3 are factors and start at 1, lists 4 to 7 are terms and start at 0, so frames
    // that are never set leave the colours unchanged.
    for (int i = 0; i < 8; ++i)
        lists[i].assign(frameCount, i < 4 ? 1.0 : 0.0);
}

void FL_ImportColourTrans::ObjectTransform::SetValues(ObjectTag const& tag, int frame, unsigned frameCount)
{
    if (frame < 0 || static_cast<unsigned>(frame) >= frameCount)
        return;
    // The lists are made at the first real transform. Empty lists mark an element that needs no
    // effect, which UpdateTransform relies on.
    if (lists[0].empty())
        InitValues(frameCount);
    for (int i = 0; i < 4; ++i) {
        lists[i][frame] = tag.factors[i];
        lists[4 + i][frame] = tag.terms[i];
    }
}

FL_ImportColourTrans::FL_ImportColourTrans(CDopeSheetObj& scene, const UT_String& name, flaMovie const& movie,
                                           std::vector<DopeSheetLevelId> const& elements,
                                           FL_FrameDepth const& depth)
    : m_scene(scene), m_depth(depth), m_name(name),
      m_frameCount(static_cast<unsigned>(std::max(0, movie.GetFrameCount())))
{
    // Same order as the elements, so an index from the depth analysis selects the right transform.
    for (DopeSheetLevelId const& id : elements) {
        m_transforms.emplace_back();
        m_transforms.back().element = id;
    }
}

void FL_ImportColourTrans::ImportFrame(std::vector<ObjectTag> const& tags, int frame)
{
    for (ObjectTag const& tag : tags) {
        // Nothing is carried over from the previous frame, unlike the pegs. A factor of 0.5 set on
        // frames 3 to 5 is back at 1 on frame 6.
        if (tag.IsIdentity())
            continue;
        const int i = m_depth.FindLevelIndex(tag.position);
        if (i >= 0 && static_cast<std::size_t>(i) < m_transforms.size())
            m_transforms[static_cast<std::size_t>(i)].SetValues(tag, frame, m_frameCount);
    }
}

void FL_ImportColourTrans::BuildFunction(CFunctionBase* function, std::vector<double> const& values)
{
    if (!function || values.empty())
        return;
    std::vector<double> copy = values;
    if (copy.size() == 1)
        copy.push_back(copy.front());
    function->MakeCopyFromValues(copy, 0, static_cast<int>(copy.size()), true);
}

void FL_ImportColourTrans::UpdateTransform()
{
    for (ObjectTransform const& transform : m_transforms) {
        if (transform.lists[0].empty())
            continue;
        FL_ImportLimit::EnsureRoom(m_scene, 1);
        std::unique_ptr<FX_Base> effect(FX_Factory::GetInstance().BuildEffect(FX_Factory::kColorTransform));
        if (!effect)
            continue;
        effect->SetAllFunctionDuration(static_cast<int>(m_frameCount));
        // Fetched before release() empties the owner; the functions are filled through this
        // pointer after the level is in the scene.
        auto* colour = dynamic_cast<FX_ColorTransform*>(effect.get());
        AS_EffectLevel* level =
            AS_EffectLevel::BuildLevel(UT_LoadString(UT_String("IDS_FL_LEVEL_PREFIX"), "FL_Strings"),
                                       m_scene.GetNextLevelId(), effect.release());
        if (!level)
            continue;
        level->SetFunctionDuration(static_cast<int>(m_frameCount));
        level->SetRange(static_cast<int>(m_frameCount));
        const DopeSheetLevelId id = level->GetLevelId();
        if (!m_scene.AddLevel(level))
            continue;
        m_effects.push_back(id);
        AS_SPCompositionOrder* order = m_scene.GetSPCompositionOrder();
        const int node = order->GetIdxFromLevelId(id);
        const int child = order->GetIdxFromLevelId(transform.element);
        if (node >= 0) {
            order->SetSceneVisible(node, true);
            order->SetCollapsed(node, false);
            if (child >= 0) {
                // The parent must be read before the move, since afterwards it would be the effect
                // itself. An element below a peg ends as peg, effect, element.
                const int parent = order->GetParentIdx(transform.element);
                order->ChangeParent(child, node);
                if (parent >= 0)
                    order->ChangeParent(node, parent);
            }
        }
        // Function i takes list i, so the function numbers must keep the order of the lists,
        // factors before terms, and stay within the eight filled here.
        if (colour)
            for (int i = 0; i < FX_ColorTransform::kFunctionCount; ++i)
                BuildFunction(colour->GetFunction(static_cast<FX_ColorTransform::Function>(i)),
                              transform.lists[i]);
    }
}

void FL_ImportColourTrans::GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const
{
    levels.insert(levels.end(), m_effects.begin(), m_effects.end());
}
