#pragma once
// Reads a template file: the signature, the version text that selects the
// store version of the rest, the copyright and artist name, then the level
// descriptor list and the level list. A wrong signature or version leaves the
// reader invalid with no lists; stream errors (a cut-off or damaged file)
// pass on as DB_Exception.

#include "UT_String.h"

#include <memory>
#include <string>

class CPersistentStore;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;

class TB_QuorrelTemplateReader
{
public:
    // kHeaderAndBody reads everything; any other value the header alone.
    enum Section { kHeaderOnly = 0, kHeaderAndBody = 1 };

    // The longest signature read, its NUL included.
    static constexpr unsigned int kSignatureBuffer = 42;

    TB_QuorrelTemplateReader(CPersistentStore& store, Section section);
    ~TB_QuorrelTemplateReader();
    TB_QuorrelTemplateReader(const TB_QuorrelTemplateReader&) = delete;
    TB_QuorrelTemplateReader& operator=(const TB_QuorrelTemplateReader&) = delete;

    const std::string& GetFileVersion() const { return m_fileVersion; }
    int GetStoreVersion() const { return m_storeVersion; }
    const UT_String& GetCopyright() const { return m_copyright; }
    const UT_String& GetArtistName() const { return m_artistName; }
    bool IsValid() const { return m_valid; }

    // With release the caller takes the list and the reader forgets it.
    DD_DragLevelList* GetLevelList(bool release);
    DD_DragLevelDescriptorList* GetLevelDescriptorList(bool release);

private:
    void LoadHeader(CPersistentStore& store);
    void LoadBody(CPersistentStore& store);

    std::string m_fileVersion;
    int m_storeVersion = 0;
    UT_String m_copyright;
    UT_String m_artistName;
    std::unique_ptr<DD_DragLevelDescriptorList> m_descriptors;
    std::unique_ptr<DD_DragLevelList> m_levels;
    bool m_valid = false;
};
