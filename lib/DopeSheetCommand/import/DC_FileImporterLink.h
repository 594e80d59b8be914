#pragma once
// The general file importer as the dope-sheet commands and the windows that
// import files reach it: it lives in the import library above, whose
// importer the application installs (UT_Link<DC_FileImporterLink>). Without
// it nothing is inserted.

#include "UT_Link.h"

#include <vector>

class AS_CellIterator;
class PL_FileSpec;
class UT_ComplexCommand;
class UT_String;

class DC_FileImporterLink
{
public:
    // Importer kinds, unions of which are passed as kinds.
    static constexpr int kFlash = 0x1;
    static constexpr int kImages = 0x10;
    static constexpr int kSounds = 0x100;
    // Illustrator, PDF and plug-in files, read into vector drawings.
    static constexpr int kDrawings = 0x1000;

    virtual ~DC_FileImporterLink() { UT_Link<DC_FileImporterLink>::Withdraw(this); }

    // Whether an importer of the kinds reads files of that extension (no dot).
    virtual bool IsFormatSupported(const UT_String& extension, int kinds) = 0;
    // Creates count elements of the type at the program's position, their
    // undo going into the group (none: recorded on its own); false on failure.
    virtual bool AddElement(unsigned count, const UT_String& name, int type, int duration, bool notify,
                            UT_ComplexCommand* undo, bool placement) = 0;
    // Imports into cells from the position on, the undo going into the
    // group; false when nothing was imported, the errors being kept.
    virtual bool ImportImageFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                                 UT_ComplexCommand* undo, bool notify, bool showProgress) = 0;
    virtual bool ImportSoundFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                                 UT_ComplexCommand* undo, bool notify, bool showProgress) = 0;
    virtual bool ImportFlashFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                                 UT_ComplexCommand* undo, bool notify, bool showProgress) = 0;
    // Drawing files into cells from the position on, flattened or with
    // their layers; false when nothing was imported, the errors being kept.
    virtual bool ImportIllustratorFile(const std::vector<PL_FileSpec>& files, const AS_CellIterator& position,
                                       bool preserveLayers) = 0;
    // One new vector element per drawing file, named after it, its drawings
    // imported into it; false when none was made.
    virtual bool AddAndInsertIllustratorFile(const std::vector<PL_FileSpec>& files) = 0;
    // The file dialog's filter of every format of the kinds.
    virtual void GetAllFilterForImport(UT_String& filter, int kinds) = 0;
    // One warning listing the errors kept, under the title; then none are kept.
    virtual void ShowError(const UT_String& title) = 0;
    // Forgets the errors kept without showing them.
    virtual void ClearError() = 0;
};
