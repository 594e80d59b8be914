/*
 * Turns the colours of imported shapes into palette entries, then answers each style with a
 * reference to its entry. ImportShape has to run on a shape before ConvertColor is asked for its
 * colours, because ConvertColor looks entries up and makes none. The reference cache is keyed by
 * the address of the colour, so it must be cleared after each shape. FinalizeImport comes last: it
 * drops new palettes left empty and announces the rest, while GetMadeSoFar reports the state at
 * any moment without changing it.
 */
#include "FL_FlashImportPalette.h"

#include "FL_FlashImportBitmap.h"

#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"
#include "UT_LoadString.h"
#include "UT_MakeUnique.h"
#include "VS_Matrix.h"
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaPalette.h"
#include "flaSubGeometry.h"

namespace {

UT_String NormalStyle()
{
    return UT_LoadString(UT_String("IDS_FL_NORMAL_STYLE"), "FL_Strings");
}

CM_Rgba Rgba(flaRGBA const& c)
{
    return CM_Rgba(c.r, c.g, c.b, c.a);
}

// Null when the movie has no palette information; callers take null to mean an untagged colour,
// which belongs in the default palette.
flaPalette::ColourInfo const* TagEntry(flaMovie const& movie, flaColor const& colour)
{
    flaPalette const* tag = movie.GetExistingPaletteInformation();
    return tag ? tag->GetColourInformation(colour.key) : nullptr;
}

// A failed lookup counts the same as a colour with id -1: either way AddOne goes on to make the
// tagged colour.
bool IsBuiltIn(CM_BaseColorObj const* colour)
{
    return !colour || colour->m_id == CM_ColorId_t(-1);
}

} // namespace

FL_FlashImportPalette::FL_FlashImportPalette(flaMovie const& movie, CM_PaletteList& palettes,
                                             const UT_String& name, const AS_DopeSheetId& scene)
    : m_palettes(palettes), m_scene(scene), m_movie(movie), m_name(name)
{
}

void FL_FlashImportPalette::ImportShape(flaGeometry const& shape)
{
    // The default palette is made with the first shape and kept under the null key, so its name is
    // made unique once and later shapes share it. It exists even if no colour ends up in it;
    // FinalizeImport then removes it.
    if (!m_paletteMap.count(nullptr)) {
        const UT_String unique =
            UT_MakeUnique<CM_PaletteList>(m_palettes, &CM_PaletteList::DoesNameExist).MakeUnique(m_name);
        m_paletteMap[nullptr] = {m_palettes.CreateNewPalette(unique, NormalStyle()), false};
    }
    for (auto const& group : shape.GetGroups()) {
        for (flaColor const* line : group->GetLines())
            if (line)
                AddOne(*line);
        for (flaColor const* fill : group->GetFills())
            if (fill)
                AddOne(*fill);
    }
}

FL_FlashImportPalette::PaletteStatus& FL_FlashImportPalette::GetPalette(void const* key,
                                                                        UT_String const& name)
{
    // The status is remembered per key, so a palette created here still counts as made by this
    // import when the next colour asks with the same key.
    auto found = m_paletteMap.find(key);
    if (found != m_paletteMap.end())
        return found->second;
    PaletteStatus status;
    status.palette = m_palettes.GetPaletteByName(name);
    status.existed = status.palette != nullptr;
    if (!status.palette)
        status.palette = m_palettes.CreateNewPalette(name, NormalStyle());
    // The reference stays valid while more palettes are added, since inserting into a std::map
    // does not move its elements.
    return m_paletteMap[key] = status;
}

void FL_FlashImportPalette::AddOne(flaColor const& colour)
{
    flaPalette::ColourInfo const* entry = TagEntry(m_movie, colour);
    if (entry) {
        // The project's own colour wins. Nothing needs recording, as ConvertColor finds a tagged
        // colour again by its id.
        if (!IsBuiltIn(m_palettes.GetColor(m_scene, CM_ColorId_t::FromInt64(entry->colourId)).m_color))
            return;
    } else if (m_main.count(colour)) {
        return;
    }
    // The range test relies on eSolid and eBitmap being the ends of the enum. An untagged colour
    // outside it gets no entry, so ConvertColor later returns null for it.
    if (colour.type < flaColor::eSolid || colour.type > flaColor::eBitmap)
        return;
    // The null key is already filled here, because ImportShape sets it before it calls AddOne.
    PaletteStatus& status =
        entry ? GetPalette(entry->palette, entry->GetPaletteName()) : m_paletteMap[nullptr];
    // FinalizeImport nulls the pointer of a palette it found empty, so a colour that came later
    // under that key would be dropped here.
    if (!status.palette)
        return;
    CM_BaseColorObj* made = MakeColour(colour, entry, *status.palette);
    if (!made)
        return;
    status.palette->AddColor(made);
    if (!entry)
        m_main[colour] = made;
    // Colours in a palette made by this import are covered by that palette's own place in the
    // created list.
    if (status.existed)
        m_added.push_back(made->m_id);
}

CM_BaseColorObj* FL_FlashImportPalette::MakeColour(flaColor const& colour, void const* entryPointer,
                                                   CM_Palette& palette)
{
    // The pointer must be a ColourInfo or null, since the cast checks nothing.
    auto const* entry = static_cast<flaPalette::ColourInfo const*>(entryPointer);
    const CM_StyleId style = palette.GetCurrentStyleId();
    // A tagged colour keeps the name and id of its tag; an untagged one takes the next number as
    // its name. Each untagged call uses up a number: if a bitmap tried as "4" gives no texture,
    // the red that replaces it is named "5".
    auto newColour = [&](CM_Color::enColorType type) {
        if (entry)
            return new CM_Color(style, entry->colourName, type, CM_ColorId_t::FromInt64(entry->colourId),
                                true);
        return new CM_Color(style, GetNextName(), type, CM_ColorId_t(-1), false);
    };
    switch (colour.type) {
    case flaColor::eSolid:
    case flaColor::eLine: {
        CM_Color* made = newColour(CM_Color::kSolid);
        made->AddColorMarker(made->GetFirstStyle(), CM_GradientData(0.0, Rgba(colour.color), 0));
        return made;
    }
    case flaColor::eLinearGradient:
    case flaColor::eRadialGradient: {
        CM_Color* made = newColour(colour.type == flaColor::eLinearGradient ? CM_Color::kLinearGradient
                                                                            : CM_Color::kCircularGradient);
        // Ratios run from 0 to 255 and markers from 0 to 1, so a ratio of 51 lands at 0.2. The
        // loop stops at kMaxSteps even when count claims more.
        for (unsigned i = 0; i < colour.steps.count && i < flaGradientSteps::kMaxSteps; ++i)
            made->AddColorMarker(made->GetFirstStyle(), CM_GradientData(colour.steps.ratios[i] / 255.0,
                                                                        Rgba(colour.steps.colors[i]), 0));
        return made;
    }
    case flaColor::eBitmap: {
        CM_Texture* texture =
            entry ? FL_FlashImportBitmap::ImportBitmap(m_movie, colour.bitmapId, entry->colourName, style,
                                                       CM_ColorId_t::FromInt64(entry->colourId))
                  : FL_FlashImportBitmap::ImportBitmap(m_movie, colour.bitmapId, GetNextName(), style);
        if (texture)
            return texture;
        // No picture to show: a plain red says so.
        CM_Color* red = newColour(CM_Color::kSolid);
        red->AddColorMarker(red->GetFirstStyle(), CM_GradientData(0.0, CM_Rgba(255, 0, 0, 255), 0));
        return red;
    }
    }
    return nullptr;
}

GR_Matrix2x3 FL_FlashImportPalette::Repair(GR_Matrix2x3 const& m)
{
    GR_Matrix2x3 r = m;
    if (r.Determinant() != 0.0)
        return r;
    // The y axis becomes the x axis turned by a right angle, so the determinant is m00² + m01².
    // With x (3, 4) and y (6, 8) the determinant is 0; y becomes (-4, 3) and the determinant 25.
    if (m.m00 != 0.0 && m.m01 != 0.0) {
        r.m10 = -m.m01;
        r.m11 = m.m00;
    } else if (m.m10 != 0.0 && m.m11 != 0.0) {
        r.m00 = -m.m11;
        r.m01 = m.m10;
        r.m10 = -m.m10;
        r.m11 = m.m11;
    } else {
        // Reached when each axis has a zero component, as with x (2, 0) and y (0, 0). The scale of
        // 2 is dropped too.
        r.m00 = 1.0;
        r.m01 = 0.0;
        r.m10 = 0.0;
        r.m11 = 1.0;
    }
    // The second repair can stay singular (a y axis along x): then the
    // plain axes.
    if (r.Determinant() == 0.0) {
        r.m00 = 1.0;
        r.m01 = 0.0;
        r.m10 = 0.0;
        r.m11 = 1.0;
    }
    return r;
}

UT_SharedPtr<GR_Color> FL_FlashImportPalette::ConvertColor(flaColor const* colour, VS_Matrix const& matrix)
{
    if (!colour)
        return nullptr;
    CM_BaseColorObj* entry = nullptr;
    CM_StyleId style;
    // Entries made for untagged colours are tried first, then the tag's id is looked up in the
    // project. A made entry uses its first style, a looked-up one the style the lookup returned.
    auto main = m_main.find(*colour);
    if (main != m_main.end()) {
        entry = main->second;
        style = entry->GetFirstStyle();
    } else if (flaPalette::ColourInfo const* tag = TagEntry(m_movie, *colour)) {
        const CM_StylizedColor found = m_palettes.GetColor(m_scene, CM_ColorId_t::FromInt64(tag->colourId));
        entry = found.m_color;
        style = found.m_style;
    }
    if (!entry)
        return nullptr;
    // Strokes that point to the same colour object share one reference within a shape.
    auto cached = m_temporary.find(colour);
    if (cached != m_temporary.end())
        return cached->second;

    int width = 0;
    int height = 0;
    m_movie.GetFrameSize(width, height);
    // Both directions are scaled by the frame's width alone; a width of 0 becomes 1 so that the
    // divisions below stay finite.
    const double w = width > 0 ? width : 1.0;
    bool hasMatrix = true;
    GR_Matrix2x3 unit;
    auto const* paletteColour = dynamic_cast<CM_Color const*>(entry);
    auto const* texture = dynamic_cast<CM_Texture const*>(entry);
    if (paletteColour && paletteColour->GetColorType() == CM_Color::kLinearGradient) {
        // Along x, 0 to 1 is laid from -819.2 / w to 819.2 / w, which centres the gradient on the
        // fill's origin. The negative y scale flips the vertical direction.
        unit = GR_Matrix2x3({1638.4 / w, 0.0}, {0.0, -1638.4 / w}, {-819.2 / w, -819.2 / w});
    } else if (paletteColour && paletteColour->GetColorType() == CM_Color::kCircularGradient) {
        // No offset here: the circle already has its centre at the origin, and 1 lies 819.2 / w
        // away from it.
        unit = GR_Matrix2x3({819.2 / w, 0.0}, {0.0, -819.2 / w}, {0.0, 0.0});
    } else if (texture) {
        BM_Bitmap const* bitmap = texture->GetBitmap(style);
        const double bw = bitmap ? bitmap->GetWidth() : 0.0;
        const double bh = bitmap ? bitmap->GetHeight() : 0.0;
        // A bitmap 200 wide in a frame 400 wide gives 200 / 400 / 20 = 0.025. The y axis is
        // flipped and then moved up by the same height, so y = 1 lands on 0. Without a bitmap both
        // sizes are 0, and Repair replaces the singular result with plain axes.
        unit = GR_Matrix2x3({bw / w / 20.0, 0.0}, {0.0, -bh / w / 20.0}, {0.0, bh / w / 20.0});
    } else {
        hasMatrix = false;
    }
    UT_SharedPtr<GR_Color> reference;
    if (!hasMatrix) {
        reference = GR_Color::CreateWith(entry->m_id);
    } else {
        flaMatrix const& f = colour->matrix;
        const GR_Matrix2x3 fill({f.sx, f.r0}, {f.r1, f.sy}, {f.tx, f.ty});
        // Takes the x axis, y axis and translation of the drawing matrix and leaves out everything
        // that concerns z.
        const GR_Matrix2x3 view({matrix[0], matrix[1]}, {matrix[4], matrix[5]}, {matrix[12], matrix[13]});
        // The product applies the unit matrix first, then the fill's own, then the view. Repair
        // comes after the product because any of the three can make it singular.
        reference = GR_Color::CreateWith(entry->m_id, Repair(unit * fill * view));
    }
    m_temporary[colour] = reference;
    return reference;
}

void FL_FlashImportPalette::GetMadeSoFar(std::vector<CM_ColorId_t>& createdPalettes,
                                         std::vector<CM_ColorId_t>& addedColours) const
{
    // Empty palettes are listed as well, since they exist until FinalizeImport removes them. The
    // lists are appended to, not cleared.
    for (auto const& [key, status] : m_paletteMap)
        if (status.palette && !status.existed)
            createdPalettes.push_back(status.palette->GetId());
    addedColours.insert(addedColours.end(), m_added.begin(), m_added.end());
}

void FL_FlashImportPalette::FinalizeImport(std::vector<CM_ColorId_t>& createdPalettes,
                                           std::vector<CM_ColorId_t>& addedColours)
{
    for (auto& [key, status] : m_paletteMap) {
        if (!status.palette)
            continue;
        if (status.palette->GetCount() == 0) {
            // Only a palette this import made goes: an empty one of the
            // project's stays as it was.
            if (!status.existed)
                m_palettes.RemovePalette(status.palette->GetId());
            // Forgetting the pointer keeps GetMadeSoFar from reading a palette that has been
            // removed.
            status.palette = nullptr;
            continue;
        }
        if (!status.existed) {
            m_palettes.Notify(CM_PaletteListData::kPaletteAdded, status.palette->GetId());
            createdPalettes.push_back(status.palette->GetId());
        }
    }
    addedColours.insert(addedColours.end(), m_added.begin(), m_added.end());
}
