#pragma once
// Which sound files the program reads (by extension), the sound import
// filter, MIME types of file names, and the messages of sounds that cannot
// be decoded. GUI thread only.

#include "UT_String.h"

#include <map>
#include <set>
#include <string>

class MMX_Util
{
public:
    using FormatTable = std::map<std::string, std::set<std::string>>;

    // False, after telling the user, when the media libraries are too old
    // for sound.
    static bool Initialize();
    // Without the dot, any case; the sound of movies ("mov", "moov") too.
    static bool IsFormatSupported(const UT_String& extension);
    static bool MFCObtainDefaultExtensionAndFilterForImport(FormatTable& formats);
    // "wav" and the file-dialog filter, groups separated by ";;".
    static bool MFCObtainDefaultExtensionAndFilterForImport(UT_String& extension, UT_String& filter);
    static bool GetMimeTypeFromName(const UT_String& name, std::string& mime);
    // -43: the missing-file message, once per run; any other code: the
    // invalid-format message.
    static void InvalidFormatError(const UT_String& name, int code);

    // The format names and their extensions, built once.
    static const FormatTable& GetFormats();
};
