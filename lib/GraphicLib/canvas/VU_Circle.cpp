/*
 * Computes circle points and feeds them to a canvas object builder as polylines, fans or strips.
 * Build steps through a sine and cosine table that is filled once and shared between calls, while
 * the disc and ring builders compute a Rim for each call. Both routes place their points with
 * PointAt and repeat the first one to close the shape.
 */
#include "VU_Circle.h"

#include "VS_CanvasObjBuilder.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kTableSize = 1024;
// Rim points of the disc builders: 4 * 2^level. Levels past this would ask
// for more points than any screen shows.
constexpr int kMaxDiscLevel = 12;

// Axis (1, 0, 0) gives the yz plane and (0, 1, 0) the zx plane. The axis length scales the radius,
// so (0, 0, 2) doubles it. The sums are done in double and rounded to float only at the end.
VS_Vector PointAt(VS_Vector const& c, VS_Vector const& n, double r, double cosine, double sine)
{
    return VS_Vector(static_cast<float>(c.x + r * (n.z * cosine + n.y * sine)),
                     static_cast<float>(c.y + r * (n.x * cosine + n.z * sine)),
                     static_cast<float>(c.z + r * (n.y * cosine + n.x * sine)));
}

// The unit circle at the 4n angles k * pi / (2n), from one computed quarter.
struct Rim
{
    std::vector<float> cosines;
    std::vector<float> sines;

    explicit Rim(int level)
    {
        // The level is capped before the power is taken, so the conversion to unsigned below stays
        // in range. Level 3 gives 8 points per quarter and 32 in all; levels above 12 give 16384.
        double const count = level > kMaxDiscLevel ? std::pow(2.0, kMaxDiscLevel) : std::pow(2.0, level);
        // A negative level leaves both arrays empty, and callers must check size() before reading
        // element 0.
        auto const n = level < 0 ? 0u : static_cast<unsigned>(count);
        std::vector<float> cq(n), sq(n);
        for (unsigned i = 0; i < n; ++i) {
            double const a = i * std::numbers::pi / (2.0 * n);
            cq[i] = static_cast<float>(std::cos(a));
            sq[i] = static_cast<float>(std::sin(a));
        }
        cosines.reserve(4 * n);
        sines.reserve(4 * n);
        // Each further quarter is the first turned: (-sin, cos), (-cos, -sin), (sin, -cos).
        for (int quarter = 0; quarter < 4; ++quarter)
            for (unsigned i = 0; i < n; ++i) {
                float const c = cq[i], s = sq[i];
                // Turning only swaps and negates values, so the quarters match exactly, without
                // the rounding differences of separately computed angles.
                float const turned[4][2] = {{c, s}, {-s, c}, {-c, -s}, {s, -c}};
                cosines.push_back(turned[quarter][0]);
                sines.push_back(turned[quarter][1]);
            }
    }
    std::size_t size() const { return cosines.size(); }
};

// Expects a rim that is not empty. Level 0 has 4 rim points and sends 6 vertices: the centre, the
// rim, and its first point again.
void AddFan(VS_CanvasObjBuilder& builder, Rim const& rim, VS_Vector const& centre, VS_Vector const& axis,
            double radius)
{
    builder.BeginTriangleFan();
    builder.AddVertice(centre);
    for (std::size_t i = 0; i < rim.size(); ++i)
        builder.AddVertice(PointAt(centre, axis, radius, rim.cosines[i], rim.sines[i]));
    builder.AddVertice(PointAt(centre, axis, radius, rim.cosines[0], rim.sines[0]));
    builder.EndObject();
}

} // namespace

void VU_Circle::Build(VS_CanvasObjBuilder* builder, VS_Vector const& centre, VS_Vector const& axis,
                      double radius, int level)
{
    static std::vector<float> fCosArray(kTableSize);
    static std::vector<float> fSinArray(kTableSize);
    static bool first = true;
    // The table is filled before the builder is checked, so even a call with a null builder
    // prepares it.
    if (first) {
        first = false;
        for (int k = 0; k < kTableSize; ++k) {
            double const a = 2.0 * std::numbers::pi * k / kTableSize;
            fCosArray[k] = static_cast<float>(std::cos(a));
            fSinArray[k] = static_cast<float>(std::sin(a));
        }
    }
    if (!builder)
        return;
    // The step is a power of two that divides the table size, so the points are evenly spaced:
    // level 5 steps by 8 and gives 128 points. Low and negative levels still draw 16 points,
    // unlike the Rim builders, which draw nothing below level 0.
    int const step = level <= 1 ? 64 : level >= 9 ? 1 : 1 << (8 - level);
    builder->BeginPolyline();
    for (int k = 0; k < kTableSize; k += step)
        builder->AddVertice(PointAt(centre, axis, radius, fCosArray[k], fSinArray[k]));
    builder->AddVertice(PointAt(centre, axis, radius, fCosArray[0], fSinArray[0]));
    builder->EndObject();
}

void VU_Circle::BuildFilledOutline(VS_CanvasObjBuilder* builder, VS_Vector const& centre,
                                   VS_Vector const& axis, double radius, int level, VS_RGBA const& fillColour,
                                   VS_RGBA const& outlineColour)
{
    Rim const rim(level);
    // A negative level has no rim: there is nothing to fill or outline.
    if (!builder || rim.size() == 0)
        return;
    builder->AddColor(fillColour);
    AddFan(*builder, rim, centre, axis, radius);
    // The colour applies to what is added after it, so it must change between the two shapes. The
    // outline comes second and runs through the same rim points as the edge of the fan.
    builder->AddColor(outlineColour);
    builder->BeginPolyline();
    for (std::size_t i = 0; i < rim.size(); ++i)
        builder->AddVertice(PointAt(centre, axis, radius, rim.cosines[i], rim.sines[i]));
    builder->AddVertice(PointAt(centre, axis, radius, rim.cosines[0], rim.sines[0]));
    builder->EndObject();
}

void VU_Circle::BuildFilled(VS_CanvasObjBuilder* builder, VS_Vector const& centre, VS_Vector const& axis,
                            double radius, int level)
{
    Rim const rim(level);
    if (builder && rim.size() != 0)
        AddFan(*builder, rim, centre, axis, radius);
}

void VU_Circle::BuildThick(VS_CanvasObjBuilder* builder, VS_Vector const& centre, VS_Vector const& axis,
                           double radius, int level, float thickness)
{
    Rim const rim(level);
    if (!builder || rim.size() == 0)
        return;
    double const half = thickness / 2.0;
    // Radius 10 and thickness 4 give a ring from 8 to 12.
    double const outer = radius + half;
    double const inner = radius - half;
    builder->BeginTriangleStrip();
    // Runs one past the last rim point, where k wraps to 0 and the first outer and inner pair is
    // sent again to close the strip. Level 1 has 8 rim points and sends 18 vertices.
    for (std::size_t i = 0; i <= rim.size(); ++i) {
        std::size_t const k = i % rim.size();
        builder->AddVertice(PointAt(centre, axis, outer, rim.cosines[k], rim.sines[k]));
        builder->AddVertice(PointAt(centre, axis, inner, rim.cosines[k], rim.sines[k]));
    }
    builder->EndObject();
}
