#pragma once
// One style-sheet file (".qss") in memory: the toolkit's style rules, a
// metadata block between "<XRV_METADATA>" and "</XRV_METADATA>" (its name and
// platform) and "$$$IMAGES$$$" placeholders that stand for the "images"
// folder beside the file. Files are read as UTF-8 when they are valid UTF-8,
// as ISO 8859-1 otherwise, and written as UTF-8.

#include "UT_String.h"

#include <map>

class PL_FileSpec;
class QApplication;

class UI_StyleSheet
{
public:
    // Empty and not valid.
    UI_StyleSheet() = default;
    // A file that cannot be read gives an empty sheet named after the file.
    explicit UI_StyleSheet(const PL_FileSpec& file);

    bool IsValid() const { return m_valid; }
    // With localized, the name looked up in "Localizable".
    UT_String name(bool localized) const;
    // The file's full path, or its folder (ending in "/").
    UT_String path(bool full) const;
    // With resolved, every placeholder replaced by the images folder.
    UT_String content(bool resolved) const;
    // Empty when the key is absent.
    UT_String meta(const UT_String& key) const;

    // Reads the metadata again; a new non-empty "Name" renames the sheet.
    void setContent(const UT_String& text);
    // Writes the raw content (placeholders kept) through a temporary file
    // beside the target; false (and the old file untouched) on failure or
    // for a sheet that is not valid.
    bool save(const UT_String& path) const;
    void applyOn(QApplication* application) const;

    void LoadMetaData(const UT_String& text);

    static constexpr const char* kImagesPlaceholder = "$$$IMAGES$$$";

private:
    UT_String ImagesFolder() const;
    UT_String Resolve(const UT_String& text) const;

    std::map<UT_String, UT_String> m_metadata;
    UT_String m_name;
    UT_String m_content;
    UT_String m_fileName;
    UT_String m_folder;
    bool m_valid = false;
};
