/*
 * Joins folder and name as text, adding a slash unless the folder path already ends in one.
 */
#include "AS_FolderPath.h"

PL_FileSpec AS_FolderPath(const PL_FileSpec& folder, const UT_String& name)
{
    UT_String path = folder.GetFilePath();
    if (path.empty() || path.back() != u'/')
        path += u'/';
    return PL_FileSpec(path + name);
}
