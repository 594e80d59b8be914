/*
 * Reports the missing export once, while preparing, and refuses; DoExport just returns false and
 * sets no title.
 */
#include "EX_QuickTimeExporter.h"

#include "EX_Unavailable.h"

bool EX_QuickTimeExporter::PrepareExport(unsigned long, PL_FileSpec const&, AS_SceneExportIterator const&,
                                         VL_DrawingView*, Settings, QWidget*)
{
    EX_ReportExportUnavailable();
    return false;
}

bool EX_QuickTimeExporter::DoExport(UT_Progress*, UT_String*)
{
    return false;
}
