/*
 * One table of formats answers both which extensions can be read and what the import dialog
 * offers. Extensions are compared in ASCII lower case, and the MIME lookup judges a file by its
 * last extension without opening it. Initialize and InvalidFormatError report to the user, the
 * latter through a flag that lasts for the whole process, so a missing-file message shown for one
 * sound silences it for the others.
 */
#include "MMX_Util.h"

#include "QT_Init.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QMimeDatabase>

namespace {

// The missing-file message is shown the first time only.
bool s_reportMissingFile = true;

// Versions must be above this value, so 0x04100000 is the lowest that Initialize accepts.
constexpr long kMinimumVersion = 0x040FFFFF;

std::string LowerAscii(std::string text)
{
    // Bytes of multi-byte UTF-8 characters lie outside A to Z and pass unchanged, whatever the
    // locale.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// After the last "." when that is not the first character.
std::string ExtensionOf(const UT_String& name)
{
    const std::string utf8 = name.utf8();
    // "Song.WAV" gives "wav"; ".wav" and "song." both give an empty result.
    const std::size_t dot = utf8.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return LowerAscii(utf8.substr(dot + 1));
}

UT_String MmxString(const char* id)
{
    return UT_LoadString(UT_String(id), "MMX_Strings");
}

} // namespace

const MMX_Util::FormatTable& MMX_Util::GetFormats()
{
    static const FormatTable formats{
        {"AIFF", {"aif", "aifc", "aiff"}},
        {"MP3 - mpeg1 layer3", {"mp3"}},
        {"SUN uLaw", {"au"}},
        {"Wave", {"wav", "wave"}},
        {"m4a", {"m4a"}},
    };
    return formats;
}

bool MMX_Util::Initialize()
{
    if (QT_Init::GetQuickTimeVersion() > kMinimumVersion)
        return true;
    const UT_String text = MmxString("IDS_MMX_SOUND_WONT_WORK");
    QT_Init::QuickTimeMissingMessage(reinterpret_cast<const unsigned short*>(text.c_str()));
    return false;
}

bool MMX_Util::IsFormatSupported(const UT_String& extension)
{
    const std::string lowered = LowerAscii(extension.utf8());
    if (lowered.empty())
        return false;
    // These two are not in the table, so the import filter does not offer them.
    if (lowered == "mov" || lowered == "moov")
        return true;
    for (const auto& [name, extensions] : GetFormats()) {
        if (extensions.contains(lowered))
            return true;
    }
    return false;
}

bool MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(FormatTable& formats)
{
    formats = GetFormats();
    return true;
}

bool MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(UT_String& extension, UT_String& filter)
{
    extension = UT_String("wav");
    const FormatTable& formats = GetFormats();
    if (formats.empty())
        return false;
    std::string all;
    std::string groups;
    // The map orders names by character code, so "m4a" comes after "Wave". Each group ends in
    // ";;", as in "AIFF (*.aif *.aifc *.aiff);;", which lets the all-files entry follow directly.
    for (const auto& [name, extensions] : formats) {
        std::string patterns;
        for (const std::string& e : extensions)
            patterns += (patterns.empty() ? "*." : " *.") + e;
        all += (all.empty() ? "" : " ") + patterns;
        groups += name + " (" + patterns + ");;";
    }
    filter = MmxString("IDS_MMX_SUPPORTED_FORMATS") + UT_String(" (" + all + ");;" + groups) +
             MmxString("IDS_MMX_ALL_FILES") + UT_String(" (*)");
    return true;
}

bool MMX_Util::GetMimeTypeFromName(const UT_String& name, std::string& mime)
{
    const std::string extension = ExtensionOf(name);
    if (extension.empty())
        return false;
    // Any file of that extension: the name alone decides.
    const QMimeDatabase database;
    const QMimeType type =
        database.mimeTypeForFile(QString::fromStdString("sound." + extension), QMimeDatabase::MatchExtension);
    // Qt answers with its default type for an extension it does not know; that counts as a
    // failure, and mime keeps its old value.
    if (!type.isValid() || type.isDefault())
        return false;
    mime = type.name().toStdString();
    return true;
}

void MMX_Util::InvalidFormatError(const UT_String& name, int code)
{
    UT_String message;
    if (code == -43) {
        if (s_reportMissingFile) {
            s_reportMissingFile = false;
            message = UT_FormatMessage(MmxString("IDS_MMX_FILE_NOT_FOUND_NO_MORE_ERROR"), name);
        }
    } else {
        message = UT_FormatMessage(MmxString("IDS_MMX_INVALID_FORMAT"), name);
    }
    // A repeated -43 leaves the message empty, so nothing is shown.
    if (!message.empty())
        UT_ErrorMessage(message);
}
