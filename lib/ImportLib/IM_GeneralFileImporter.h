#pragma once
// The one way outside files come into the current scene from the dope sheet
// and the timeline: images into consecutive cells of a bitmap element,
// sounds into a sound element, and the element that receives them. Errors
// of one import are kept, one line per file, until ShowError shows them
// together. It is the dope-sheet commands' file importer
// (UT_Link<DC_FileImporterLink>), installed by the application.

#include "DC_FileImporterLink.h"

#include "UT_String.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class UT_Command;

class IM_GeneralFileImporter : public DC_FileImporterLink
{
public:
    // Importer kinds.
    enum : int { eFlashImport = 1, eImageImport = 16, eMultimediaImport = 256, eDrawingImport = 4096 };
    static_assert(eFlashImport == kFlash && eImageImport == kImages && eMultimediaImport == kSounds &&
                  eDrawingImport == kDrawings);
    // Sounds larger than this ask before they are imported.
    static constexpr unsigned long long kLargeSound = 30000000;

    static IM_GeneralFileImporter& GetInstance();

    // Without regard to case; kinds is a union of the kinds above.
    bool IsFormatSupported(const UT_String& extension, int kinds) override;
    // Kinds 0 to 5 make elements of that type, 6 to 8 effects, at the
    // program's position; with a group the undo goes into it, otherwise it
    // is recorded on its own. False when nothing was made.
    bool AddElement(unsigned count, const UT_String& name, int kind, int length, bool notify,
                    UT_ComplexCommand* complex, bool placement) override;
    bool ImportImageFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                         UT_ComplexCommand* complex, bool notify, bool showProgress) override;
    bool ImportSoundFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                         UT_ComplexCommand* complex, bool notify, bool showProgress) override;
    // Each movie as new elements named after the file; the fourth argument
    // has no effect.
    bool ImportFlashFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                         UT_ComplexCommand* complex, bool notify, bool showProgress) override;
    // Illustrator, PDF and plug-in files into cells through the drawing
    // factory; its error text becomes one line.
    bool ImportIllustratorFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                               bool preserveLayers) override;
    // One new vector element per file, named after it, its drawings
    // imported into it; the user chooses whether layers are kept. An element
    // whose import fails is removed again (both steps stay undoable).
    bool AddAndInsertIllustratorFile(const std::vector<PL_FileSpec>& files) override;
    // The file dialog's filter of the kinds in the mask: all their formats,
    // each family, then each format; an extension appears once.
    void GetAllFilterForImport(UT_String& filter, int kinds) override;
    void BuildFilterString(UT_String& filter, int kinds) const;
    void ShowError(const UT_String& heading) override;
    void ClearError() override { m_errors.clear(); }
    const std::vector<UT_String>& GetErrors() const { return m_errors; }

    // Kind, then format name, then its extensions without the dot.
    using ExtensionTable = std::map<int, std::map<std::string, std::set<std::string>>>;
    // For tests: the table as the sources would fill it.
    void SetExtensionTable(ExtensionTable table)
    {
        m_extensions = std::move(table);
        m_built = true;
    }
    void ForgetExtensionTable()
    {
        m_extensions.clear();
        m_built = false;
    }

private:
    void BuildExtensionList();
    void AddCannotImport(const PL_FileSpec& file);
    // Takes an import's reverse and moves on a frame; without one, notes the
    // file as not imported. Whether it was imported.
    bool KeepImport(UT_Command* reverse, const PL_FileSpec& file, UT_ComplexCommand* complex,
                    AS_CellIterator& at);

    ExtensionTable m_extensions;
    bool m_built = false;
    std::vector<UT_String> m_errors;
};
