#pragma once
// Imports one image into a new cell of the bitmap element at the iterator's
// position, at its current frame (later cells move down), as a new drawing.
// The image is read from a file, or given (the command takes it). An image
// that cannot be read, or an element that is not a bitmap element, gives
// none and changes nothing. Callers run Execute and record what comes back.

#include "DC_IteratorCommand.h"

#include "DD_DropMode.h"
#include "PL_FileSpec.h"

#include <memory>

class BM_ZQVBitmap;

class DC_ImportImageCommand : public DC_IteratorCommand
{
public:
    DC_ImportImageCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                          const PL_FileSpec& file, DD_DropMode options, const AS_DopeSheetId& scene);
    DC_ImportImageCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                          BM_ZQVBitmap* bitmap, DD_DropMode options, const AS_DopeSheetId& scene);
    ~DC_ImportImageCommand() override;

    UT_Command* Execute() override;

private:
    PL_FileSpec m_file;
    std::unique_ptr<BM_ZQVBitmap> m_bitmap;
    DD_DropMode m_options;
};
