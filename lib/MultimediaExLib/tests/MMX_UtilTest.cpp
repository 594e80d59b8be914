/*
 * Checks the format helpers: which extensions are accepted, how the import filter and its table
 * are put together, how a name leads to a MIME type, and which failures reach the user. The last
 * group captures messages through a recorder that must exist before the errors are raised.
 */
#include "MMX_Util.h"
#include "MMX_RecordingMessages.h"

#include <gtest/gtest.h>

#include <string>

TEST(MMX_Util, formats_are_known_by_extension_in_any_case)
{
    for (const char* extension :
         {"WAV", "Wave", "wav", "aif", "AIFC", "aiff", "au", "mp3", "m4a", "MOV", "moov"})
        EXPECT_TRUE(MMX_Util::IsFormatSupported(UT_String(extension))) << extension;
    // The extension is compared whole, so a leading dot or a trailing blank makes it unknown.
    for (const char* extension : {"ogg", "", "flac", ".wav", "wav "})
        EXPECT_FALSE(MMX_Util::IsFormatSupported(UT_String(extension))) << extension;
    EXPECT_TRUE(MMX_Util::Initialize());
}

TEST(MMX_Util, the_import_filter_lists_every_format_then_all_files)
{
    UT_String extension;
    UT_String filter;
    ASSERT_TRUE(MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(extension, filter));
    EXPECT_EQ(extension.utf8(), "wav");
    EXPECT_EQ(filter.utf8(), "All sound files (*.aif *.aifc *.aiff *.mp3 *.au *.wav *.wave *.m4a);;"
                             "AIFF (*.aif *.aifc *.aiff);;MP3 - mpeg1 layer3 (*.mp3);;SUN uLaw (*.au);;"
                             "Wave (*.wav *.wave);;m4a (*.m4a);;All files (*)");
    MMX_Util::FormatTable formats;
    ASSERT_TRUE(MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(formats));
    // The filter string has seven entries but the table five: the combined first entry and the
    // closing all-files entry are not formats.
    EXPECT_EQ(formats.size(), 5u);
    EXPECT_EQ(formats.at("Wave"), (std::set<std::string>{"wav", "wave"}));
}

TEST(MMX_Util, mime_types_come_from_the_name_alone)
{
    std::string mime;
    ASSERT_TRUE(MMX_Util::GetMimeTypeFromName(UT_String("Voice.MP3"), mime));
    EXPECT_EQ(mime, "audio/mpeg");
    ASSERT_TRUE(MMX_Util::GetMimeTypeFromName(UT_String("a.b.wav"), mime));
    // Looks only for the part "wav", so audio/wav and audio/x-wav both pass.
    EXPECT_NE(mime.find("wav"), std::string::npos);
    EXPECT_FALSE(MMX_Util::GetMimeTypeFromName(UT_String("sound"), mime));
    // A name that is nothing but an extension counts as having none.
    EXPECT_FALSE(MMX_Util::GetMimeTypeFromName(UT_String(".wav"), mime));
    EXPECT_FALSE(MMX_Util::GetMimeTypeFromName(UT_String("x.nosuchextension"), mime));
}

// A project with many missing sounds shows one message for them; a sound in
// a format that cannot be read is named each time.
TEST(MMX_Util, a_missing_file_is_reported_once_per_run)
{
    MMX_RecordingMessages messages;
    MMX_Util::InvalidFormatError(UT_String("gone.wav"), -43);
    MMX_Util::InvalidFormatError(UT_String("also gone.wav"), -43);
    MMX_Util::InvalidFormatError(UT_String("bad.mp3"), 0);
    MMX_Util::InvalidFormatError(UT_String("bad.mp3"), -2048);
    // Four calls leave three messages: the second -43 is silent although its name differs, while
    // bad.mp3 is reported both times.
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_NE(messages.texts[0].utf8().find("\"gone.wav\" cannot be found"), std::string::npos);
    EXPECT_NE(messages.texts[1].utf8().find("\"bad.mp3\" is not in a format"), std::string::npos);
    EXPECT_EQ(messages.types[2], UT_MessageHandler::Error);
}
