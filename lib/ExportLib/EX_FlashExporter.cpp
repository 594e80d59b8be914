/*
 * Refuses in PrepareExport after reporting it; DoExport fails quietly and leaves progress and
 * title untouched.
 */
#include "EX_FlashExporter.h"

#include "EX_Unavailable.h"

bool EX_FlashExporter::PrepareExport(unsigned long, PL_FileSpec const&, AS_SceneExportIterator const&,
                                     VL_DrawingView*, Settings, QWidget*)
{
    EX_ReportExportUnavailable();
    return false;
}

bool EX_FlashExporter::DoExport(UT_Progress*, UT_String*)
{
    return false;
}
