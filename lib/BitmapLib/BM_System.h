#pragma once
// Image files: reads files and encoded bytes into pixel maps and writes pixel
// maps as encoded files, through the platform's image readers and writers
// chosen by file name extension, and TGA through the program's own codec.
// Failures are never thrown: loading gives no image, storing false.

#include "BM_Bitmap.h"
#include "BM_StoredBitmap.h"
#include "UT_String.h"

#include <map>
#include <set>
#include <string>

class PL_FileSpec;

class BM_System
{
public:
    // Format description -> its extensions, as the file dialogs show them.
    using FormatMap = std::map<std::string, std::set<std::string>>;

    // True when the platform can read and write images.
    static bool Initialize();

    // bits 24 gives an RGB 24-bit map; 0 an RGBA 32-bit map when the file's
    // image has 32-bit pixels (alpha) and RGB 24-bit otherwise; any other value
    // an RGBA 32-bit map. The caller owns the result; none on any failure.
    static BM_Bitmap* Load(const PL_FileSpec& file, unsigned int bits);
    static BM_Bitmap* Load(const BM_StoredBitmap& stored, unsigned int bits);

    // Encodes image by the stored bitmap's extension. quality (0..100, or the
    // codec scale where 1024 is lossless) counts for lossy formats only. False,
    // stored unchanged, when no writer handles the extension or encoding fails.
    static bool Store(const BM_Bitmap& image, unsigned int quality, BM_StoredBitmap& stored);
    // Store at quality 80, then the whole file at once: an earlier file of the
    // name stays untouched unless the new one was written completely.
    static bool Save(const PL_FileSpec& file, const BM_Bitmap& image, const char* extension,
                     unsigned long type);

    static bool IsFormatSupported(const UT_String& extension);
    // extension = "bmp"; filter = the file-dialog filter of every readable
    // format. False, filter unchanged, when nothing can be read.
    static bool GetExtensionAndFilterForImport(UT_String& extension, UT_String& filter);
    static bool GetExtensionAndFilterForImport(FormatMap& formats);
    static bool GetMimeTypeFromExtension(const std::string& extension, std::string& mime);

    // The filter text for a map of formats ("pnt" is left out).
    static UT_String BuildImportFilter(const FormatMap& formats);

    // Largest image file read into memory.
    static constexpr std::int64_t kMaxFileSize = std::int64_t(512) << 20;
};
