// The sheet's import of image files vectorized into cells.

#include "AS_CellIteratorObservable.h"
#include "CAnimationSetObj.h"
#include "DS_ActionShell.h"
#include "DS_DopeSheetViewImpl.h"
#include "GUT_MainWindow.h"
#include "IM_BmpVectorize.h"

#include <vector>

void DS_DopeSheetViewImpl::DopeSheetImportVectorize()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project)
        return;
    std::vector<PL_FileSpec> files;
    unsigned char threshold = 127;
    unsigned filter = IM_BmpVectorize::kNoFilter;
    bool withTexture = false;
    if (!Shell().ImportVectorize(files, threshold, filter, withTexture, GUT_MainWindow::Get()))
        return;
    // From the current cell on; the program's position stays where it is.
    IM_BmpVectorize import(AS_GlobalCellIteratorObservable, project, files, threshold, filter,
                           withTexture ? IM_BmpVectorize::eWithTexture : IM_BmpVectorize::eBlackAndWhite);
    import.VectorizeBmp();
}
