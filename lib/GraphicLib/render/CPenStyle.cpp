/*
 * Pen settings are written to and read from a store in two layouts, chosen by the store's file
 * version, and turned into the line style or tip shape used for drawing. Store and Load must keep
 * the same field order and switch layout at the same version, since the fields follow one another
 * without tags.
 */
#include "CPenStyle.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_UtilityEncodings.h"
#include "GR_LineStyle.h"
#include "GR_ShapeBuilderList.h"

namespace {
CPersistentType<CPenStyle> s_penStyleType("CPenStyle");

// Older files keep the smoothing in the name, right after a NUL.
constexpr int kFirstVersionWithSmoothing = 52;
} // namespace

CPenStyle::CPenStyle() : m_name(UT_String("Pen")) {}

void CPenStyle::Store(CPersistentStore& store) const
{
    store << m_minimum << m_maximum << static_cast<std::int32_t>(m_shape) << m_color;
    if (store.GetFileVersion() >= kFirstVersionWithSmoothing) {
        store << m_name << m_smoothing;
        return;
    }
    // Streams in an older version are written as those files were.
    UT_String name = m_name;
    // Smoothing 3 on "Pen" gives the five characters P, e, n, NUL, 3; the cast keeps the low 16
    // bits of the smoothing.
    name.push_back(u'\0');
    name.push_back(static_cast<char16_t>(m_smoothing));
    store << name;
}

void CPenStyle::Load(CPersistentStore& store)
{
    std::int32_t shape = 0;
    UT_String name;
    store >> m_minimum >> m_maximum >> shape >> m_color >> name;
    m_shape = static_cast<PenStyleEnum>(shape);
    // Found before the name is cut, because the smoothing sits behind it. An older name without a
    // character after the NUL leaves m_smoothing as it was, which is 2 in a new pen.
    const std::size_t nul = name.find(u'\0');
    if (store.GetFileVersion() >= kFirstVersionWithSmoothing)
        store >> m_smoothing;
    else if (nul != UT_String::npos && nul + 1 < name.size())
        m_smoothing = name[nul + 1];
    // The cut applies to both layouts, so a loaded name holds no NUL.
    if (nul != UT_String::npos)
        name.resize(nul);
    m_name = name;
}

GR_LineStyle CPenStyle::GetLineStyle() const
{
    if (m_maximum != 0)
        return GR_LineStyle(GR_LineStyle::ThickLine, m_color, static_cast<float>(m_maximum));
    return GR_LineStyle(GR_LineStyle::ZeroWidthLine, m_color, 1.0f);
}

bool CPenStyle::IsSameSettings(const CPenStyle& other) const
{
    return m_minimum == other.m_minimum && m_maximum == other.m_maximum && m_name == other.m_name &&
           m_shape == other.m_shape && m_smoothing == other.m_smoothing;
}

GR_BrushShape* CPenStyle::GetBrushShape() const
{
    return GR_ShapeBuilderList::Instance()->GetShape(m_shape);
}
