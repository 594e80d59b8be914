/*
 * Presents another palette entry's markers with four channel factors laid over them. Marker calls
 * look the source up again by id through the palette list, so no source pointer is kept and a
 * change to the source shows at the next call. Resolve does that lookup, refuses cyclic chains and
 * settles the style; the forward iterator methods then put this colour's factors on the source's
 * iterators. Edits such as Clear change the source itself, not the inherited values.
 */
#include "CM_CorrectedColor.h"

#include "CM_PaletteList.h"
#include "CPersistentType.h"
#include "DB_ProjectLink.h"

namespace {

CPersistentType<CM_CorrectedColor> s_correctedColorType("CM_CorrectedColor");

// The range read when there is no source: never written to.
CM_GradientList& NoMarkers()
{
    // Both ends of an empty range must come from this one list, as iterators of different lists
    // can't be compared.
    static CM_GradientList s_none;
    return s_none;
}

// Longest chain of corrected colours followed before giving up: a chain
// that long is a cycle of a damaged file.
constexpr int kMaxChain = 32;

} // namespace

CM_CorrectedColor::CM_CorrectedColor() : m_sourceId(-1) {}

CM_CorrectedColor::CM_CorrectedColor(double red, double green, double blue, double alpha,
                                     const CM_StyleId& style, CM_PaletteList* palettes,
                                     const CM_ColorId_t& source)
    : CM_Color(style, UT_String("Correction"), kSolid, CM_ColorId_t(), false), m_palettes(palettes),
      m_sourceId(source), m_factors{red, green, blue, alpha}
{
}

void CM_CorrectedColor::Load(CPersistentStore& store)
{
    // Not part of the record; without a list GetOriginalColor finds no source and the marker
    // ranges are empty.
    m_palettes = store.GetPalettes();
    store >> m_sourceId >> m_factors[0] >> m_factors[1] >> m_factors[2] >> m_factors[3];
    LoadTypeAndValues(store);
}

void CM_CorrectedColor::Store(CPersistentStore& store) const
{
    store << m_sourceId << m_factors[0] << m_factors[1] << m_factors[2] << m_factors[3];
    StoreTypeAndValues(store);
}

CM_Color* CM_CorrectedColor::GetOriginalColor(bool& viaScene, CM_StyleId& style) const
{
    viaScene = false;
    if (!m_palettes)
        return nullptr;
    // A texture held by a palette fails the cast and gives null; the fallback below serves only an
    // id that no palette holds.
    if (CM_Palette* palette = m_palettes->GetPaletteForColor(m_sourceId))
        return dynamic_cast<CM_Color*>(palette->GetColor(m_sourceId));
    const CM_StylizedColor fallback = m_palettes->GetColor(DB_ProjectLink::CurrentSceneId(), CM_ColorId_t(2));
    viaScene = true;
    style = fallback.m_style;
    return dynamic_cast<CM_Color*>(fallback.m_color);
}

CM_Color* CM_CorrectedColor::Resolve(CM_StyleId& style) const
{
    bool viaScene = false;
    CM_Color* source = GetOriginalColor(viaScene, style);
    const CM_Color* walk = source;
    // The walk only checks the chain, so it uses its own style copy; the caller's style reflects
    // the direct source's lookup alone.
    CM_StyleId walkStyle = style;
    for (int depth = 0; walk && walk->IsCorrection(); ++depth) {
        // With A sourced from B and B from A, A's walk meets itself at depth 1. With A to B to C
        // to B it never meets A, so the limit ends it: 32 corrected colours are followed and the
        // 33rd gives null.
        if (walk == this || depth >= kMaxChain)
            return nullptr;
        walk = static_cast<const CM_CorrectedColor*>(walk)->GetOriginalColor(viaScene, walkStyle);
    }
    return source;
}

int CM_CorrectedColor::GetKindOfColor() const
{
    // The source's kind, also when it is a texture (which gives no colours).
    CM_Palette* palette = m_palettes ? m_palettes->GetPaletteForColor(m_sourceId) : nullptr;
    const CM_BaseColorObj* source = palette ? palette->GetColor(m_sourceId) : nullptr;
    // Settled before Resolve, whose cast would turn a texture into null and so report kColor. A
    // corrected source must pass Resolve's cycle check first.
    if (source && source != this && !source->IsCorrection())
        return source->GetKindOfColor();
    CM_StyleId style(0);
    const CM_Color* color = Resolve(style);
    return color ? color->GetKindOfColor() : kColor;
}

bool CM_CorrectedColor::IsOpaque(const CM_StyleId& style) const
{
    // Alpha is read through the factors: 255 with factor 0.5 truncates to 127, which is not
    // opaque. An empty range counts as opaque.
    for (auto it = Begin(style), end = End(style); !(it == end); ++it)
        if ((*it).m_color.a != 255)
            return false;
    return true;
}

int CM_CorrectedColor::AddColorMarker(const CM_StyleId& style, const CM_GradientData& marker)
{
    CM_StyleId unused = style;
    CM_Color* source = Resolve(unused);
    return source ? source->AddColorMarker(style, marker) : 0;
}

CM_Color::iterator CM_CorrectedColor::RemoveColorMarker(const CM_StyleId& style, int id)
{
    CM_StyleId unused = style;
    CM_Color* source = Resolve(unused);
    return WithFactors(source ? source->RemoveColorMarker(style, id) : iterator(NoMarkers().end()));
}

CM_GradientData CM_CorrectedColor::GetColorMarker(const CM_StyleId& style, int id) const
{
    // Gives the stored marker without the factors, as ModifyColorMarker stores it, so reading and
    // writing back does not scale the colour.
    CM_StyleId effective = style;
    const CM_Color* source = Resolve(effective);
    return source ? source->GetColorMarker(effective, id) : CM_GradientData();
}

void CM_CorrectedColor::ModifyColorMarker(const CM_StyleId& style, const CM_GradientData& marker, bool final)
{
    CM_StyleId effective = style;
    if (CM_Color* source = Resolve(effective))
        source->ModifyColorMarker(effective, marker, final);
}

CM_Color::enColorType CM_CorrectedColor::GetColorType() const
{
    CM_StyleId style(0);
    const CM_Color* source = Resolve(style);
    return source ? source->GetColorType() : kSolid;
}

void CM_CorrectedColor::ChangeColorType(enColorType type)
{
    CM_StyleId style(0);
    if (CM_Color* source = Resolve(style))
        source->ChangeColorType(type);
}

CM_Color::iterator CM_CorrectedColor::Begin(const CM_StyleId& style)
{
    // Begin and End resolve separately, so a range holds only while both calls reach the same
    // source and style.
    CM_StyleId effective = style;
    CM_Color* source = Resolve(effective);
    return WithFactors(source ? source->Begin(effective) : iterator(NoMarkers().begin()));
}

CM_Color::iterator CM_CorrectedColor::End(const CM_StyleId& style)
{
    CM_StyleId effective = style;
    CM_Color* source = Resolve(effective);
    return WithFactors(source ? source->End(effective) : iterator(NoMarkers().end()));
}

CM_Color::const_iterator CM_CorrectedColor::Begin(const CM_StyleId& style) const
{
    CM_StyleId effective = style;
    const CM_Color* source = Resolve(effective);
    return WithFactors(source ? source->Begin(effective) : const_iterator(EmptyList().begin()));
}

CM_Color::const_iterator CM_CorrectedColor::End(const CM_StyleId& style) const
{
    CM_StyleId effective = style;
    const CM_Color* source = Resolve(effective);
    return WithFactors(source ? source->End(effective) : const_iterator(EmptyList().end()));
}

CM_Color::const_reverse_iterator CM_CorrectedColor::RBegin(const CM_StyleId& style) const
{
    // Plain list iterators carry no factors, so markers read backwards show the stored colours.
    CM_StyleId effective = style;
    const CM_Color* source = Resolve(effective);
    return source ? source->RBegin(effective) : EmptyList().rbegin();
}

CM_Color::const_reverse_iterator CM_CorrectedColor::REnd(const CM_StyleId& style) const
{
    CM_StyleId effective = style;
    const CM_Color* source = Resolve(effective);
    return source ? source->REnd(effective) : EmptyList().rend();
}

void CM_CorrectedColor::Clear(const CM_StyleId& style)
{
    CM_StyleId effective = style;
    if (CM_Color* source = Resolve(effective))
        source->Clear(effective);
}

std::size_t CM_CorrectedColor::Size(const CM_StyleId& style) const
{
    CM_StyleId effective = style;
    const CM_Color* source = Resolve(effective);
    return source ? source->Size(effective) : 0;
}
