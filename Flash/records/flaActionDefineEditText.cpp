#include "flaActionDefineEditText.h"

#include "flaDump.h"
#include "flaRecordFields.h"

void flaActionDefineEditText::SetLayout(int leftMargin, int rightMargin, int indent, int leading)
{
    m_leftMargin = static_cast<unsigned short>(leftMargin);
    m_rightMargin = static_cast<unsigned short>(rightMargin);
    m_indent = static_cast<unsigned short>(indent);
    m_leading = static_cast<unsigned short>(leading);
}

void flaActionDefineEditText::SetVarName(char const* name)
{
    m_varName.assign(name ? name : "");
}

void flaActionDefineEditText::SetInitialText(char const* text)
{
    m_initialText.assign(text ? text : "");
}

void flaActionDefineEditText::SetDefault()
{
    m_bounds.SetBounds(0, 0, 0, 0);
    m_hasText = m_wordWrap = m_multiline = m_password = m_readOnly = m_hasTextColor = false;
    m_hasMaxLength = m_hasFont = m_autoSize = m_hasLayout = m_noSelect = m_border = false;
    m_html = m_useOutlines = false;
    m_fontId = 0;
    m_fontHeight = 0;
    m_color = {0, 0, 0, 0};
    m_alignment = 0;
    SetLayout(0, 0, 0, 0);
    m_varName.clear();
}

void flaActionDefineEditText::DumpActionRecordInFile(flaDump& writer)
{
    const int start = writer.GetCurrentPosition();
    writer.DataU16(2431);
    writer.DataU32(0);
    writer.DataU16(m_id);
    flaWritePixelRect(writer, m_bounds);
    const bool flags[16] = {m_hasText,  m_wordWrap,     m_multiline,    m_password,
                            m_readOnly, m_hasTextColor, m_hasMaxLength, m_hasFont,
                            false,      m_autoSize,     m_hasLayout,    m_noSelect,
                            m_border,   false,          m_html,         m_useOutlines};
    for (bool flag : flags)
        writer.Bit(flag);
    if (m_hasFont) {
        writer.DataU16(m_fontId);
        writer.DataU16(static_cast<unsigned short>(m_fontHeight * 20));
    }
    if (m_hasTextColor) {
        writer.DataU8(m_color.r);
        writer.DataU8(m_color.g);
        writer.DataU8(m_color.b);
        writer.DataU8(m_color.a);
    }
    if (m_hasLayout) {
        writer.DataU8(m_alignment);
        writer.DataU16(m_leftMargin);
        writer.DataU16(m_rightMargin);
        writer.DataU16(m_indent);
        writer.DataU16(m_leading);
    }
    writer.StringPrint(m_varName);
    if (m_hasText)
        writer.StringPrint(m_initialText);
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
}
