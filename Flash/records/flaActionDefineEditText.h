#pragma once
// DefineEditText tag: a text field with its bounds, flags, font, colour,
// layout, variable name and initial text.

#include "flaActionRecord.h"
#include "flaBoundingBox.h"
#include "flaRGBA.h"

class flaActionDefineEditText : public flaActionRecord
{
public:
    flaActionDefineEditText() : flaActionRecord(37) {}

    void SetId(int id) { m_id = static_cast<unsigned short>(id); }
    flaBoundingBox& GetBounds() { return m_bounds; }
    void SetHasText(bool value) { m_hasText = value; }
    void SetIsReadOnly(bool value) { m_readOnly = value; }
    void SetHasColor(bool value) { m_hasTextColor = value; }
    void SetHasFont(bool value) { m_hasFont = value; }
    void SetHasLayout(bool value) { m_hasLayout = value; }
    void SetFontId(int id) { m_fontId = static_cast<unsigned short>(id); }
    void SetFontHeight(int pixels) { m_fontHeight = static_cast<unsigned short>(pixels); }
    flaRGBA& GetRGBAColor() { return m_color; }
    void SetAlignment(int alignment) { m_alignment = static_cast<unsigned char>(alignment); }
    void SetLayout(int leftMargin, int rightMargin, int indent, int leading);
    // Owned copies; none gives an empty text.
    void SetVarName(char const* name);
    void SetInitialText(char const* text);
    // Zeroes bounds, flags, font, colour and layout, and clears the variable name.
    void SetDefault();

    void DumpActionRecordInFile(flaDump& writer) override;

private:
    unsigned short m_id = 0;
    flaBoundingBox m_bounds;
    bool m_hasText = false;
    bool m_wordWrap = false;
    bool m_multiline = false;
    bool m_password = false;
    bool m_readOnly = false;
    bool m_hasTextColor = false;
    bool m_hasMaxLength = false;
    bool m_hasFont = false;
    bool m_autoSize = false;
    bool m_hasLayout = false;
    bool m_noSelect = false;
    bool m_border = false;
    bool m_html = false;
    bool m_useOutlines = false;
    unsigned short m_fontId = 0;
    unsigned short m_fontHeight = 0;
    flaRGBA m_color;
    unsigned char m_alignment = 0;
    unsigned short m_leftMargin = 0;
    unsigned short m_rightMargin = 0;
    unsigned short m_indent = 0;
    unsigned short m_leading = 0;
    std::string m_varName;
    std::string m_initialText;
};
