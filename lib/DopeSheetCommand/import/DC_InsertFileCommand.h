#pragma once
// Inserts files as new elements at the iterator's column, in front of the
// element there: an image or a sound becomes an element of its own named
// after the file, a Flash movie brings its own elements; other files are
// passed over. The progress the caller shows (a window) counts the files and
// can cancel between them. What was
// inserted is one undo step; nothing inserted gives none. The importer's
// errors are shown once at the end. Run by ExecuteCommand under
// "IDS_DC_INSERT_FILE".

#include "DC_IteratorCommand.h"

#include "PL_FileSpec.h"

#include <vector>

class UT_Progress;

class DC_InsertFileCommand : public DC_IteratorCommand
{
public:
    DC_InsertFileCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                         const AS_DopeSheetId& scene, std::vector<PL_FileSpec>& files, UT_Progress& progress);

    UT_Command* Execute() override;
    virtual UT_Command* GetReverseAddElementCommand(const DopeSheetLevelId& id);

private:
    std::vector<PL_FileSpec> m_files;
    UT_Progress& m_progress;
};
