/*
 * Colours spans from a cached texture. Screen points become texture points chunk by chunk, are
 * wrapped or tested against the unit square, have v flipped, and go to the texture as packed float
 * pairs. ShadeSpan applies the colour transform to each texel, while ShadeSpanWords serves only
 * untransformed fills whose texture keeps ready words and otherwise returns false, so that the
 * caller must be ready to use ShadeSpan. The texture reference is taken in the constructor and
 * given back in the destructor; Lock and Unlock pass straight through to the texture.
 */
#include "SR_BitMapShader.h"

#include "SR_ColourBytes.h"
#include "SR_Texture.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

SR_BitMapShader::SR_BitMapShader(GR_Matrix2x3 const& textureMatrix, SR_Matrix const& screenToModel,
                                 SR_TextureKey const& key, BM_Bitmap* bitmap, bool tiled, bool filtered,
                                 SR_TextureManager& manager)
    : SR_TextureSpaceDependentShader(textureMatrix, screenToModel), m_filtered(filtered), m_tiled(tiled)
{
    if (filtered) {
        // The change is measured between screen pixel (0, 0) and its right and lower neighbours,
        // taking the larger for each axis: if u moves by 0.01 along x and 0.002 along y, du is
        // 0.01. A perspective matrix changes at other rates elsewhere, but only this place is
        // measured.
        GR_Point2d const o = ScreenSpaceToTextureSpace(GR_Point2d(0.0, 0.0));
        GR_Point2d const px = ScreenSpaceToTextureSpace(GR_Point2d(1.0, 0.0));
        GR_Point2d const py = ScreenSpaceToTextureSpace(GR_Point2d(0.0, 1.0));
        double const du = std::max(std::fabs(px.x - o.x), std::fabs(py.x - o.x));
        double const dv = std::max(std::fabs(px.y - o.y), std::fabs(py.y - o.y));
        m_texture = SR_Texture::CreateFiltered(key, bitmap, du, dv, tiled, manager);
    } else {
        m_texture = SR_Texture::CreateUnfiltered(key, bitmap, tiled, manager);
    }
    m_mayBeTransparent = m_mayBeTransparent || m_texture->MayContainsAlpha();
}

SR_BitMapShader::~SR_BitMapShader()
{
    m_texture->Release();
}

void SR_BitMapShader::Lock()
{
    m_texture->Lock();
}

void SR_BitMapShader::Unlock()
{
    m_texture->Unlock();
}

void SR_BitMapShader::ShadeSpan(double x, double y, int count, SR_Colour* out) const
{
    // The colour outside the texture goes through the colour transform like any texel, so it is
    // worked out once here instead of being written as plain zero.
    SR_Colour transparent;
    Transform(SR_ColourNonPreMul(), transparent);
    ForEachChunk(x, y, count, [&](double const* points, int start, int n) {
        float uv[2 * kChunk];
        int index[kChunk];
        SR_ColourNonPreMul texels[kChunk];
        if (m_tiled) {
            // Every point falls inside once wrapped: the texels are the
            // span's in order.
            for (int i = 0; i < n; ++i) {
                double const u = points[2 * i], v = points[2 * i + 1];
                uv[2 * i] = static_cast<float>(u - std::floor(u));
                // Floor rounds downwards, so negative coordinates wrap in the same direction: v =
                // -0.25 has the fraction 0.75 and samples at 0.25. The flipped value lies above 0
                // and reaches 1 when v is whole.
                uv[2 * i + 1] = static_cast<float>(1.0 - (v - std::floor(v)));
            }
            m_texture->SampleSpan(uv, n, texels);
            for (int i = 0; i < n; ++i)
                Transform(texels[i], out[start + i]);
            // Leaves the lambda only; ForEachChunk goes on with the next chunk.
            return;
        }
        int inside = 0;
        for (int i = 0; i < n; ++i) {
            double const u = points[2 * i], v = points[2 * i + 1];
            // Written as a negated test so that a NaN coordinate, which fails every comparison,
            // counts as outside. Both ends of the unit square are inside.
            if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)) {
                out[start + i] = transparent;
                continue;
            }
            uv[2 * inside] = static_cast<float>(u);
            uv[2 * inside + 1] = static_cast<float>(1.0 - v);
            // Inside points are packed together for the texture, and index remembers the pixel
            // each came from. If only pixels 2 and 5 of a chunk are inside, they become samples 0
            // and 1.
            index[inside++] = start + i;
        }
        if (inside == 0)
            return;
        m_texture->SampleSpan(uv, inside, texels);
        for (int k = 0; k < inside; ++k)
            Transform(texels[k], out[index[k]]);
    });
}

namespace {

// The wrapped texture coordinates of pixels i = 0 to n - 1 of a chunk at
// (u + du i, v + dv i), interleaved, flipped in v, as ShadeSpan takes them
// from SpanToTextureSpace's points: each point's whole part is dropped
// exactly, in vector registers while the points lie within 2^30 of zero.
void SR_WrappedCoordinates(double u, double v, double du, double dv, int n, float* uv)
{
    int i = 0;
#if defined(__SSE2__)
    // The coordinates change linearly, so if both ends lie within the limit, so do all points
    // between them. The limit keeps the conversion to 32-bit integers below from overflowing;
    // larger or NaN values take the scalar loop.
    double const lastU = u + du * (n - 1), lastV = v + dv * (n - 1);
    double const most = 1073741824.0;
    if (std::fabs(u) < most && std::fabs(lastU) < most && std::fabs(v) < most && std::fabs(lastV) < most) {
        __m128d const startU = _mm_set1_pd(u), startV = _mm_set1_pd(v);
        __m128d const stepU = _mm_set1_pd(du), stepV = _mm_set1_pd(dv);
        __m128d const one = _mm_set1_pd(1.0);
        auto const fraction = [one](__m128d t) {
            // The conversion truncates towards zero, which is one too high for negative fractions,
            // so 1 is taken off where the whole part exceeds t. For t = -0.25 the whole part 0
            // becomes -1 and the fraction 0.75; for t = 2.25 it stays 2 and gives 0.25.
            __m128d const whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(t));
            return _mm_sub_pd(t, _mm_sub_pd(whole, _mm_and_pd(_mm_cmpgt_pd(whole, t), one)));
        };
        for (; i + 2 <= n; i += 2) {
            // Each point is computed from its index, not by adding steps up, so rounding does not
            // build up and the scalar loop follows the same formula.
            __m128d const index = _mm_set_pd(double(i + 1), double(i));
            __m128 const us = _mm_cvtpd_ps(fraction(_mm_add_pd(startU, _mm_mul_pd(stepU, index))));
            __m128 const vs =
                _mm_cvtpd_ps(_mm_sub_pd(one, fraction(_mm_add_pd(startV, _mm_mul_pd(stepV, index)))));
            _mm_storeu_ps(uv + 2 * i, _mm_unpacklo_ps(us, vs));
        }
    }
#endif
    // Takes the last pixel of an odd count, or the whole chunk when the vector loop did not run.
    for (; i < n; ++i) {
        double const pu = u + du * i, pv = v + dv * i;
        uv[2 * i] = static_cast<float>(pu - std::floor(pu));
        uv[2 * i + 1] = static_cast<float>(1.0 - (pv - std::floor(pv)));
    }
}

} // namespace

bool SR_BitMapShader::ShadeSpanWords(double x, double y, int count, SR_Colour* out,
                                     std::uint32_t* words) const
{
    // The words belong to the texture's own colours, so a colour transform rules them out. This
    // test comes before any write, since a false result promises untouched output.
    if (HasColourTransform() || !m_texture->HasTexelWords())
        return false;
    if (m_tiled && m_screenToModel.IsAffine()) {
        // SpanToTextureSpace's points, chunk by chunk, each chunk stepped
        // from its own first point.
        for (int start = 0; start < count; start += kChunk) {
            int const n = count - start < kChunk ? count - start : kChunk;
            // Under an affine matrix the step between neighbouring pixels is constant, so two
            // transformed points describe the whole chunk. With perspective the step varies, and
            // the general path below is used.
            GR_Point2d const first = ScreenSpaceToTextureSpace(GR_Point2d(x + start, y));
            GR_Point2d const next = ScreenSpaceToTextureSpace(GR_Point2d(x + start + 1.0, y));
            float uv[2 * kChunk];
            SR_WrappedCoordinates(first.x, first.y, next.x - first.x, next.y - first.y, n, uv);
            m_texture->SampleSpanWords(uv, n, out + start, words + start);
        }
        return true;
    }
    ForEachChunk(x, y, count, [&](double const* points, int start, int n) {
        float uv[2 * kChunk];
        if (m_tiled) {
            for (int i = 0; i < n; ++i) {
                double const u = points[2 * i], v = points[2 * i + 1];
                uv[2 * i] = static_cast<float>(u - std::floor(u));
                uv[2 * i + 1] = static_cast<float>(1.0 - (v - std::floor(v)));
            }
            m_texture->SampleSpanWords(uv, n, out + start, words + start);
            return;
        }
        // Outside the texture the colour is transparent black, as ShadeSpan
        // gives it.
        int index[kChunk];
        int inside = 0;
        for (int i = 0; i < n; ++i) {
            double const u = points[2 * i], v = points[2 * i + 1];
            if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)) {
                out[start + i] = SR_Colour();
                // Alpha is 0 here, so the word must be the marker for colours that are not opaque.
                words[start + i] = kSR_NotOpaqueWord;
                continue;
            }
            uv[2 * inside] = static_cast<float>(u);
            uv[2 * inside + 1] = static_cast<float>(1.0 - v);
            index[inside++] = start + i;
        }
        // The texture fills consecutive entries, so the results go to local arrays first and are
        // then spread to their pixels.
        SR_Colour colours[kChunk];
        std::uint32_t texels[kChunk];
        m_texture->SampleSpanWords(uv, inside, colours, texels);
        for (int k = 0; k < inside; ++k) {
            out[index[k]] = colours[k];
            words[index[k]] = texels[k];
        }
    });
    return true;
}
