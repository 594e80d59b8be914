/*
 * Holds a colour transform as a set of curves over frames, multipliers first and offsets from
 * kRedOffset on. Key frames are added to and removed from all curves together, which lets the red
 * multiplier curve answer for the duration and the key frames of the whole effect. Load() and
 * Store() go through the curves in array order, so that order is part of the file format.
 */
#include "FX_ColorTransform.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_DynamicContainers.h"
#include "FX_Strings.h"
#include "PR_Preferences.h"

#include <algorithm>
#include <utility>

namespace {
CPersistentType<FX_ColorTransform> s_colorTransformType("FX_ColorTransform");

// The flatten flag came with this file version.
constexpr int kFirstVersionWithFlatten = 54;
} // namespace

FX_ColorTransform::FX_ColorTransform()
{
    for (int i = 0; i < kFunctionCount; ++i) {
        // Multiplying by 1 and adding 0 leaves colours unchanged until a curve is edited.
        const float neutral = i < kRedOffset ? 1.0f : 0.0f;
        m_functions[i] = std::make_unique<CInterpolation>(neutral, 0, neutral, kDefaultLastFrame, neutral);
    }
    NeverCreateConstantKeys();
}

FX_ColorTransform::~FX_ColorTransform() = default;

void FX_ColorTransform::NeverCreateConstantKeys()
{
    for (auto& function : m_functions)
        function->SetNeverCreateConstantKeyFrame(true);
}

void FX_ColorTransform::LoadFunction(CPersistentStore& store, std::unique_ptr<CInterpolation>& slot)
{
    // When no curve can be read the slot keeps the one it had, so it does not become null and the
    // other methods need no check.
    if (std::unique_ptr<CInterpolation> function = DB_LoadDynamicAs<CInterpolation>(store))
        slot = std::move(function);
}

void FX_ColorTransform::Load(CPersistentStore& store)
{
    for (auto& function : m_functions)
        LoadFunction(store, function);
    // Reset first, so that an older file, which has no flag, does not leave an earlier value
    // standing.
    m_flatten = false;
    if (store.GetFileVersion() >= kFirstVersionWithFlatten)
        store >> m_flatten;
    // Loading may have replaced the curve objects, and the setting belongs to each object, so it
    // is made again.
    NeverCreateConstantKeys();
}

void FX_ColorTransform::Store(CPersistentStore& store) const
{
    for (const auto& function : m_functions)
        store.StoreObject(function.get());
    store << m_flatten;
}

UT_String FX_ColorTransform::GetEffectName() const
{
    return FX_LoadString("IDS_FX_COLOR_TRANS");
}

int FX_ColorTransform::Range() const
{
    return GetRedMultiplicative()->GetDuration();
}

bool FX_ColorTransform::IsKeyFrame(int frame) const
{
    return GetRedMultiplicative()->GetKeyPointNumber(frame) >= 0;
}

void FX_ColorTransform::GetColorTransform(float* multipliers, float* offsets, int frame) const
{
    const int duration = Range();
    // With a duration of 10, frame 25 reads frame 9 and frame -3 reads frame 0.
    const int at = frame > duration ? duration - 1 : std::max(frame, 0);
    for (int i = 0; i < kFunctionCount; ++i) {
        const auto value = static_cast<float>(m_functions[i]->ValueAt(at));
        if (i < kRedOffset)
            multipliers[i] = value;
        else
            offsets[i - kRedOffset] = value;
    }
}

void FX_ColorTransform::AddKeyFrame(int frame)
{
    const bool useLinearSpline = PR_Preferences::GetInstance().m_useLinearSpline;
    // The new key takes the curve's present value at that frame, and a curve that already has a
    // key there is left alone.
    for (auto& function : m_functions)
        if (function->GetKeyPointNumber(frame) < 0)
            function->AddPoint(useLinearSpline, false, frame, function->ValueAt(frame), true);
}

void FX_ColorTransform::RemoveKeyFrame(int frame)
{
    for (auto& function : m_functions)
        if (const short number = function->GetKeyPointNumber(frame); number >= 0)
            function->RemovePoint(number);
}

void FX_ColorTransform::SetAllFunctionDuration(int duration)
{
    // Read before the change, because Range() gives the new duration afterwards.
    const int oldLastFrame = Range() - 1;
    const std::size_t oldPoints = GetRedMultiplicative()->GetPointList().size();
    NeverCreateConstantKeys();
    for (auto& function : m_functions)
        function->ChangeDuration(static_cast<short>(duration), false, false, false);
    // If the change gave some curve more points than the red multiplier had before, the old last
    // frame becomes a key in all curves. Going from 10 to 20 frames, that is frame 9.
    const bool gained =
        std::any_of(m_functions.begin(), m_functions.end(), [oldPoints](const auto& function) {
            return function->GetPointList().size() > oldPoints;
        });
    if (gained)
        AddKeyFrame(oldLastFrame);
}

void FX_ColorTransform::Update(Function which, CFunctionBase* function)
{
    // Takes ownership and deletes the old curve, but only for a CInterpolation; null or another
    // kind of function leaves the slot unchanged and is not taken over.
    if (auto* linear = dynamic_cast<CInterpolation*>(function))
        m_functions[which].reset(linear);
}
