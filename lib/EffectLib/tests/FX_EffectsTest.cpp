// The colour transform, clip and drop-shadow effects: parameters at a frame,
// key frames across the channels, stream bodies, and the factory.

#include "CPersistentStore.h"
#include "CSpline.h"
#include "DB_MemFile.h"
#include "FX_ClipEffect.h"
#include "FX_ColorTransform.h"
#include "FX_DropShadow.h"
#include "FX_Factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Function = FX_ColorTransform::Function;

// Receives one GetColorTransform result; both arrays run red, green, blue, alpha.
struct Transform
{
    float multipliers[4];
    float offsets[4];
};

// Evaluates the effect at one frame of its own, counted from 0, and returns the result by value so
// that states before and after an edit can be compared.
Transform At(const FX_ColorTransform& effect, int frame)
{
    Transform t{};
    effect.GetColorTransform(t.multipliers, t.offsets, frame);
    return t;
}

// The key frames of one channel.
std::vector<double> Keys(const FX_ColorTransform& effect, Function which)
{
    // Frames are kept in list order, so comparing the result with a literal list checks the order
    // of the keys as well as their number.
    std::vector<double> frames;
    for (const CFunctionPoint* point : effect.GetFunction(which)->GetPointList())
        frames.push_back(point->GetFrame());
    return frames;
}

TEST(ColorTransform, a_new_transform_changes_nothing_over_twenty_frames)
{
    const FX_ColorTransform effect;
    // Covers both keys, a frame between them, and frames outside 0 to 19 on either side.
    for (int frame : {-5, 0, 10, 19, 25}) {
        const Transform t = At(effect, frame);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_FLOAT_EQ(t.multipliers[channel], 1.0f) << frame;
            EXPECT_FLOAT_EQ(t.offsets[channel], 0.0f) << frame;
        }
    }
    // The range counts frames, so it is one more than the last key's frame, 19.
    EXPECT_EQ(effect.Range(), 20);
    EXPECT_TRUE(effect.IsKeyFrame(0));
    EXPECT_TRUE(effect.IsKeyFrame(19));
    EXPECT_FALSE(effect.IsKeyFrame(10));
    EXPECT_EQ(effect.GetEffectType(), FX_Base::kColorTransformType);
    EXPECT_TRUE(effect.IsEffectDynamic());
    EXPECT_TRUE(effect.GetParamList().empty());
}

// The line rises by 0.1 a frame, so frame 10 reads 1.0. Outside the keys it is not extended: frame
// -5 reads 0 rather than -0.5, and frame 21 reads 1.9 rather than 2.1.
TEST(ColorTransform, frames_before_the_start_or_past_the_end_read_the_ends)
{
    FX_ColorTransform effect;
    // Red multiplier rising from 0 at frame 0 to 1.9 at frame 19.
    effect.UpdateRedMultiplicative(new CInterpolation(1.0f, 0, 0.0, 19, 1.9));
    EXPECT_FLOAT_EQ(At(effect, -5).multipliers[0], 0.0f);
    EXPECT_FLOAT_EQ(At(effect, 10).multipliers[0], 1.0f);
    EXPECT_FLOAT_EQ(At(effect, 21).multipliers[0], 1.9f);
}

TEST(ColorTransform, only_linear_functions_replace_a_channel)
{
    FX_ColorTransform effect;
    CInterpolation* before = effect.GetBlueAdditive();
    // The spline is refused and stays the caller's, so a unique_ptr holds it here and frees it at
    // the end of the test.
    auto bezier = std::make_unique<CSpline>(0.0f, 0, 5.0, 19, 5.0, true);
    effect.UpdateBlueAdditive(bezier.get());
    EXPECT_EQ(effect.GetBlueAdditive(), before);
    // Null is not a linear function either: the channel keeps what it has and is never left empty.
    effect.UpdateBlueAdditive(nullptr);
    EXPECT_EQ(effect.GetBlueAdditive(), before);
    // Passed as a raw pointer because the effect takes ownership of a function it accepts;
    // deleting it here as well would free it twice.
    auto* linear = new CInterpolation(0.0f, 0, 5.0, 19, 5.0);
    effect.UpdateBlueAdditive(linear);
    EXPECT_EQ(effect.GetBlueAdditive(), linear);
    EXPECT_FLOAT_EQ(At(effect, 3).offsets[2], 5.0f);
}

TEST(ColorTransform, key_frames_go_into_all_eight_channels_without_changing_the_look)
{
    FX_ColorTransform effect;
    // Gives green a slope, so that a new key with the wrong value would show. At frame 10 the line
    // reads 1.0, and the key added there must hold that same value.
    effect.UpdateGreenMultiplicative(new CInterpolation(1.0f, 0, 0.0, 19, 1.9));
    const Transform before = At(effect, 10);
    effect.AddKeyFrame(10);
    for (int i = 0; i < FX_ColorTransform::kFunctionCount; ++i)
        EXPECT_EQ(Keys(effect, Function(i)), (std::vector<double>{0, 10, 19})) << i;
    const Transform after = At(effect, 10);
    EXPECT_FLOAT_EQ(after.multipliers[1], before.multipliers[1]);
    EXPECT_TRUE(effect.IsKeyFrame(10));

    // Already a key everywhere: nothing changes.
    effect.AddKeyFrame(10);
    EXPECT_EQ(Keys(effect, FX_ColorTransform::kAlphaOffset).size(), 3u);

    // A key in one channel only is removed from that one.
    effect.GetRedAdditive()->AddPoint(true, false, 5, 0.0, true);
    effect.RemoveKeyFrame(5);
    EXPECT_EQ(Keys(effect, FX_ColorTransform::kRedOffset), (std::vector<double>{0, 10, 19}));
    // This key is in every channel, so one call removes it from all eight and leaves the two end
    // keys.
    effect.RemoveKeyFrame(10);
    for (int i = 0; i < FX_ColorTransform::kFunctionCount; ++i)
        EXPECT_EQ(Keys(effect, Function(i)), (std::vector<double>{0, 19})) << i;
}

// Tries a duration below the default 20 and one above it, as shortening and lengthening may handle
// keys differently. Red is the yardstick because Range reports the red multiplier's duration.
TEST(ColorTransform, a_new_duration_keeps_the_channels_keyed_alike)
{
    for (int duration : {10, 40}) {
        FX_ColorTransform effect;
        effect.SetAllFunctionDuration(duration);
        EXPECT_EQ(effect.Range(), duration);
        const std::vector<double> red = Keys(effect, FX_ColorTransform::kRedMultiplier);
        for (int i = 1; i < FX_ColorTransform::kFunctionCount; ++i)
            EXPECT_EQ(Keys(effect, Function(i)), red) << duration << " " << i;
    }
}

TEST(ColorTransform, the_body_reads_back_and_older_files_have_no_flatten_flag)
{
    FX_ColorTransform effect;
    effect.SetFlatten(true);
    // Alpha gets values other than the default 1, so a match after reading can only come from the
    // stream.
    effect.UpdateAlphaMultiplicative(new CInterpolation(1.0f, 0, 0.25, 19, 0.5));
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    out.StoreObject(&effect);
    {
        CPersistentStore in(memory, true);
        std::unique_ptr<CPersistentObjBase> object(in.LoadDynamic());
        auto* back = dynamic_cast<FX_ColorTransform*>(object.get());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->GetFlatten());
        EXPECT_FLOAT_EQ(At(*back, 0).multipliers[3], 0.25f);
        // The ban on constant keys must hold for functions that came from a stream too, not only
        // for those made by the constructor.
        EXPECT_FALSE(back->GetAlphaMultiplicative()->CanCreateConstantKeyFrame());
    }
}

TEST(ColorTransform, a_body_from_version_53_has_no_flatten_flag_and_gains_one_when_written)
{
    // Eight empty linear functions as version 53 writes them: type id and a
    // key count of 0, no default value; then no flag.
    DB_MemFile memory;
    CPersistentStore old(memory, true);
    for (int i = 0; i < FX_ColorTransform::kFunctionCount; ++i)
        old << static_cast<unsigned short>(DB_TypeId::kCInterpolation) << 0u;
    // Load goes by the store's file version, so it is set to 53 before the body is read; at 54 or
    // later a flag would be expected after the eight functions.
    old.SetFileVersion(53);
    FX_ColorTransform effect;
    // Starts as true so that the check below proves Load clears the flag when the file has none,
    // instead of leaving the old value.
    effect.SetFlatten(true);
    effect.Load(old);
    EXPECT_FALSE(effect.GetFlatten());
    // All eight functions were read and nothing was sought after them.
    EXPECT_EQ(old.GetBytesLeft(), 0u);

    // Written again, at the store's own version this time, the body includes the flag. The second
    // effect also starts as true, so its false has to come from the stream.
    DB_MemFile again;
    CPersistentStore out(again, true);
    effect.Store(out);
    CPersistentStore in(again, true);
    FX_ColorTransform back;
    back.SetFlatten(true);
    back.Load(in);
    EXPECT_FALSE(back.GetFlatten());
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}

TEST(ColorTransform, a_slot_of_another_kind_keeps_its_function)
{
    // Supplies ordinary linear functions for the seven slots after the first.
    FX_ColorTransform source;
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    const CSpline bezier(0.0f, 0, 7.0, 19, 7.0, true);
    // A spline goes where the red multiplier is expected. Load must still read it completely, or
    // the seven functions and the flag behind it would be read from the wrong place.
    out.StoreObject(&bezier);
    for (int i = 1; i < FX_ColorTransform::kFunctionCount; ++i)
        out.StoreObject(source.GetFunction(Function(i)));
    // The flag comes last in the body. Reading it as true shows that the stream stayed in step
    // past the refused spline.
    out << true;
    CPersistentStore in(memory, true);
    FX_ColorTransform effect;
    CInterpolation* red = effect.GetRedMultiplicative();
    effect.Load(in);
    // The same pointer as before: the slot's function was neither replaced nor rebuilt.
    EXPECT_EQ(effect.GetRedMultiplicative(), red);
    EXPECT_TRUE(effect.GetFlatten());
}

TEST(DropShadow, the_default_shadow_shears_and_paints_half_transparent_black)
{
    FX_DropShadow shadow;
    const VS_Matrix& m = shadow.GetMatrix();
    double x = 0.0, y = 0.0;
    m.TransformVector2D(1.0, 0.0, &x, &y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    // (0, 1) goes to 0 * (1, 0) + 1 * (1, 1) = (1, 1), which is the shear; (1, 0) above stays
    // where it is.
    m.TransformVector2D(0.0, 1.0, &x, &y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);

    float multipliers[4];
    float offsets[4];
    shadow.GetColorTransform(multipliers, offsets, 12);
    for (float value : multipliers)
        EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(offsets[0], 0.0f);
    // The default opacity of 0.5 times 255.
    EXPECT_FLOAT_EQ(offsets[3], 127.5f);

    // The low byte is red: 0x40 is 64, 0x80 for green is 128 and 0xC0 for blue is 192.
    shadow.SetColor(0x00C08040);
    shadow.SetOrigin(GR_Point2d(5.0, -3.0));
    shadow.GetColorTransform(multipliers, offsets, 0);
    EXPECT_FLOAT_EQ(offsets[0], 64.0f);
    EXPECT_FLOAT_EQ(offsets[1], 128.0f);
    EXPECT_FLOAT_EQ(offsets[2], 192.0f);
    // GetMatrix rebuilds on every call, so it picks up the origin set above. The translation sits
    // in elements 12 and 13.
    EXPECT_FLOAT_EQ(shadow.GetMatrix()[12], 5.0f);
    EXPECT_FLOAT_EQ(shadow.GetMatrix()[13], -3.0f);
    EXPECT_TRUE(shadow.IsEnabled());
    EXPECT_FALSE(shadow.IsEffectDynamic());
}

// Two flags of 1 byte, six doubles, a float and a 4-byte colour make 2 + 48 + 4 + 4 = 58. The
// values set differ from the defaults and from each other, so fields swapped between Store and
// Load would show.
TEST(DropShadow, its_body_is_58_bytes_and_reads_back)
{
    FX_DropShadow shadow;
    shadow.SetHideElements(true);
    shadow.SetAlpha(0.75f);
    shadow.SetColor(0x0000FF00);
    shadow.SetXAxis(GR_Vector2d(2.0, 0.5));
    shadow.SetYAxis(GR_Vector2d(-1.0, 3.0));
    shadow.SetOrigin(GR_Point2d(10.0, 20.0));
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    // Store is called directly, so only the body is counted; StoreObject would write the type id
    // as well.
    shadow.Store(out);
    EXPECT_EQ(memory.GetLength(), 58u);
    CPersistentStore in(memory, true);
    FX_DropShadow back;
    back.Load(in);
    EXPECT_TRUE(back.GetHideElements());
    EXPECT_FLOAT_EQ(back.GetAlpha(), 0.75f);
    EXPECT_EQ(back.GetColor(), 0x0000FF00u);
    EXPECT_DOUBLE_EQ(back.GetXAxis().y, 0.5);
    EXPECT_DOUBLE_EQ(back.GetYAxis().x, -1.0);
    EXPECT_DOUBLE_EQ(back.GetOrigin().y, 20.0);
}

// Unlike the other two effects, a clip is composite, cannot be cloned and names a parameter group.
// It stores nothing, so its body has length 0.
TEST(ClipEffect, a_clip_has_one_parameter_group_and_an_empty_body)
{
    FX_ClipEffect clip;
    ASSERT_EQ(clip.GetParamList().size(), 1u);
    EXPECT_FALSE(clip.GetParamList().front().empty());
    EXPECT_TRUE(clip.IsComposite());
    EXPECT_FALSE(clip.IsClonable());
    EXPECT_EQ(clip.GetEffectName(), FX_ClipEffect::GetStaticEffectName());
    DB_MemFile memory;
    CPersistentStore out(memory, true);
    clip.Store(out);
    EXPECT_EQ(memory.GetLength(), 0u);
}

TEST(EffectFactory, builds_each_kind_and_nothing_for_other_numbers)
{
    struct Case
    {
        // The factory's own number, which is separate from the type the built effect reports.
        int kind;
        int type; // -1: none
    };
    const Case cases[] = {{6, FX_Base::kColorTransformType},
                          {7, FX_Base::kClipType},
                          {8, FX_Base::kDropShadowType},
                          {5, -1},
                          {0, -1}};
    for (const Case& c : cases) {
        // FXType has int as its underlying type, so casting 5 or 0 to it is well defined and
        // simply matches no case. The unique_ptr owns the new effect, or holds null.
        std::unique_ptr<FX_Base> effect(FX_Factory::GetInstance().BuildEffect(FX_Factory::FXType(c.kind)));
        EXPECT_EQ(effect ? effect->GetEffectType() : -1, c.type) << c.kind;
    }
    EXPECT_EQ(&FX_Factory::GetInstance(), &FX_Factory::GetInstance());
}

} // namespace
