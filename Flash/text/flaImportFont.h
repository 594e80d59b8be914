#pragma once
// Font tags of a read movie, kept until the whole file was read and then
// built into fonts (DefineFont, DefineFont2) or completing them (the info
// tags).

#include "flaRead.h"

#include <memory>

class flaFont;

class ImportFont
{
public:
    virtual ~ImportFont();
    // The U16 font id, then the rest of the tag kept.
    bool ReadFromFile(flaRead& reader);
    int getId() const { return m_id; }

protected:
    int m_id = -1;
    std::unique_ptr<flaRead> m_source;
};

class ImportDefineFont : public ImportFont
{
public:
    // A new font that takes over the kept bytes.
    flaFont* buildBloated();
};

class ImportDefineFont2 : public ImportFont
{
public:
    flaFont* buildBloated();
};

class ImportDefineFontInfo : public ImportFont
{
public:
    virtual void bloatLanguage() {}
    void buildBloated(flaFont& font);
};

class ImportDefineFontInfo2 : public ImportDefineFontInfo
{
public:
    // Skips the language code.
    void bloatLanguage() override;
};
