/*
 * Wraps a colour that keeps one value under its own style, so that values can be exchanged between
 * colours whose styles differ.
 */
#include "CM_SingleVersionColor.h"

// m_style must stay declared before m_color: members are built in declaration order, and the
// colour is built from the style.
CM_SingleVersionColor::CM_SingleVersionColor(const UT_String& name, CM_Color::enColorType type,
                                             const CM_ColorId_t& id, bool keepId)
    : m_color(std::make_unique<CM_Color>(m_style, name, type, id, keepId))
{
}

CM_SingleVersionColor::CM_SingleVersionColor(const CM_Color& source, const CM_StyleId& style)
    : m_style(style),
      m_color(std::make_unique<CM_Color>(style, source.m_name, source.GetColorType(), CM_ColorId_t(), false))
{
    m_color->ModifyColor(style, style, source);
    m_color->RemoveValuesExcept(style);
}

CM_SingleVersionColor::~CM_SingleVersionColor() = default;

void CM_SingleVersionColor::ModifyColor(const CM_SingleVersionColor& other)
{
    m_color->ModifyColor(m_style, other.m_style, *other.m_color);
}
