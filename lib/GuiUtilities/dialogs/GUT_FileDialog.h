#pragma once
// The open and save-as dialogs of the application. Each call site passes a
// dialog key; the folder last chosen under that key is remembered in the
// preferences (section "UserFilePath") and offered again.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <vector>

class QWidget;

// The folder remembered under the key, or the fallback.
PL_FileSpec GUT_GetUserFilePath(const char* key, const PL_FileSpec& fallback);
void GUT_SetUserFilePath(const char* key, const PL_FileSpec& folder);

class GUT_FileDialog
{
public:
    // Empty when the user cancels. With multiple, the files come grouped by
    // sequence (base names without regard to case), each group in number order.
    static std::vector<PL_FileSpec> GetOpenFileName(bool multiple, const PL_FileSpec& defaultFolder,
                                                    const UT_String& filter, QWidget* parent, const char* key,
                                                    const UT_String& caption);
    // Asks again until the name is valid and, for an existing file, the user
    // agreed to replace it. An empty file spec when the user cancels.
    static PL_FileSpec GetSaveAsFileName(const PL_FileSpec& defaultFolder, const UT_String& defaultName,
                                         const UT_String& filter, const UT_String& extension, QWidget* parent,
                                         const char* key, const UT_String& caption);
};
