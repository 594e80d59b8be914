/*
 * Turns the version text of a template into a store version, and uses it to read and write whole
 * templates. Both the reader and the writer do all their work in the constructor. The reader takes
 * the header first, which sets the store to the version found, and goes on to the two lists only
 * if that version is accepted. The writer puts out the same fields in the same order, so a change
 * on one side needs the same change on the other.
 */
#include "CPersistentStore.h"
#include "DB_FileIO.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_PresenceFlag.h"
#include "TB_QuorrelTemplateReader.h"
#include "TB_QuorrelTemplateWriter.h"
#include "TB_Version.h"

#include <array>
#include <utility>

int TB_Version::StoreVersionOf(const std::string& version)
{
    // The texts are matched letter for letter: "v3.5" gives 56, while "3.5" gives 0. The numbers
    // do not follow the order of the texts, so versions must not be compared by their place here.
    const std::array<std::pair<std::string, int>, 7> versions = {{{kVersionCurrent(), 57},
                                                                  {kVersion3_5(), 56},
                                                                  {kVersion3_0(), 53},
                                                                  {kVersion2_0(), 51},
                                                                  {kVersionGM(), 30},
                                                                  {kVersionMac1_2(), 31},
                                                                  {kVersionPreview1_1(), 40}}};
    for (const auto& [text, storeVersion] : versions)
        if (text == version)
            return storeVersion;
    // The reader takes 0 as unknown, so no entry of the table may use it.
    return 0;
}

TB_QuorrelTemplateReader::TB_QuorrelTemplateReader(CPersistentStore& store, Section section)
{
    LoadHeader(store);
    if (m_valid && section == kHeaderAndBody)
        LoadBody(store);
}

// Defined here because the unique_ptr members need the complete list types to delete them, and the
// header only declares those types.
TB_QuorrelTemplateReader::~TB_QuorrelTemplateReader() = default;

DD_DragLevelList* TB_QuorrelTemplateReader::GetLevelList(bool release)
{
    // After a release the reader holds null, so a second call gives null. Without release the
    // pointer lives only as long as the reader.
    return release ? m_levels.release() : m_levels.get();
}

DD_DragLevelDescriptorList* TB_QuorrelTemplateReader::GetLevelDescriptorList(bool release)
{
    return release ? m_descriptors.release() : m_descriptors.get();
}

void TB_QuorrelTemplateReader::LoadHeader(CPersistentStore& store)
{
    char signature[kSignatureBuffer];
    // A wrong signature stops before anything else is read: the version stays 0 and the reader
    // invalid.
    if (!store.ReadStringNull(signature, kSignatureBuffer) || TB_Version::kSignature() != signature)
        return;
    // The array returned belongs to the reader and is freed here. A null is caught because a
    // std::string cannot be built from one.
    std::unique_ptr<char[]> version(store.ReadStringNull());
    m_fileVersion = version ? version.get() : "";
    m_storeVersion = TB_Version::StoreVersionOf(m_fileVersion);
    // A text can be in the table and still be refused here. GetStoreVersion is then not 0 although
    // the reader is invalid, so callers must ask IsValid.
    m_valid = m_storeVersion != 0 && DB_FileIO::IsVersionSupported(m_storeVersion);
    if (m_valid)
        store.SetFileVersion(m_storeVersion);
    // The texts are read even for an unknown version, under the stream's own.
    store >> m_copyright >> m_artistName;
}

void TB_QuorrelTemplateReader::LoadBody(CPersistentStore& store)
{
    // An object of another type is freed by its unique_ptr and the list stays null, while the
    // reader remains valid. Callers must therefore test both lists as well as IsValid. The type is
    // checked before release, so no object is let go without an owner.
    std::unique_ptr<CPersistentObjBase> descriptors(DD_LoadPayloadItem(store));
    if (dynamic_cast<DD_DragLevelDescriptorList*>(descriptors.get()))
        m_descriptors.reset(static_cast<DD_DragLevelDescriptorList*>(descriptors.release()));
    std::unique_ptr<CPersistentObjBase> levels(DD_LoadPayloadItem(store));
    if (dynamic_cast<DD_DragLevelList*>(levels.get()))
        m_levels.reset(static_cast<DD_DragLevelList*>(levels.release()));
}

TB_QuorrelTemplateWriter::TB_QuorrelTemplateWriter(CPersistentStore& store, const std::string& signature,
                                                   const UT_String& copyright, const UT_String& artistName,
                                                   const std::string& version,
                                                   const DD_DragLevelDescriptorList* descriptors,
                                                   const DD_DragLevelList* levels)
{
    SaveHeader(store, signature, version, copyright, artistName);
    SaveBody(store, descriptors, levels);
}

void TB_QuorrelTemplateWriter::SaveHeader(CPersistentStore& store, const std::string& signature,
                                          const std::string& version, const UT_String& copyright,
                                          const UT_String& artistName)
{
    // The version text is only written; the store's own version is not set from it. The caller
    // must make them agree, such as "v3.5" with a store at 56, or the body will be read under the
    // wrong version.
    store.WriteStringNull(signature.c_str());
    store.WriteStringNull(version.c_str());
    store << copyright << artistName;
}

void TB_QuorrelTemplateWriter::SaveBody(CPersistentStore& store,
                                        const DD_DragLevelDescriptorList* descriptors,
                                        const DD_DragLevelList* levels)
{
    // Callers always have both lists; a missing one writes nothing.
    if (descriptors)
        store.StoreObject(descriptors);
    if (levels)
        store.StoreObject(levels);
}
