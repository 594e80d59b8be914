#pragma once
// DefineFont2 of a device font: a name and flags, no glyph outlines.

#include "flaActionRecord.h"

class flaActionDefineFont2 : public flaActionRecord
{
public:
    flaActionDefineFont2() : flaActionRecord(48) {}
    void SetId(int id) { m_id = static_cast<unsigned short>(id); }
    void SetHasWideCodes(bool value) { m_wideCodes = value; }
    void SetIsBold(bool value) { m_bold = value; }
    void SetLanguage(int code) { m_language = static_cast<unsigned char>(code); }
    // Ignored when null.
    void SetName(char const* name);
    void SetGlyphCount(int count) { m_glyphCount = static_cast<unsigned short>(count); }
    void SetCodeOffset(int offset) { m_codeOffset = static_cast<unsigned short>(offset); }
    void DumpActionRecordInFile(flaDump& writer) override;

private:
    unsigned short m_id = 0;
    bool m_hasLayout = false;
    bool m_shiftJIS = false;
    bool m_smallText = false;
    bool m_ansi = false;
    bool m_wideOffsets = false;
    bool m_wideCodes = false;
    bool m_italic = false;
    bool m_bold = false;
    unsigned char m_language = 0;
    std::string m_name;
    unsigned short m_glyphCount = 0;
    unsigned short m_codeOffset = 0;
};
