/*
 * Shows one fixed, localized message saying that the export is not available.
 */
#include "EX_Unavailable.h"

#include "UT_LoadString.h"
#include "UT_MessageBox.h"

void EX_ReportExportUnavailable()
{
    UT_InfoMessage(UT_LoadString(UT_String("IDS_EX_NOT_AVAILABLE"), "EX_Strings"));
}
