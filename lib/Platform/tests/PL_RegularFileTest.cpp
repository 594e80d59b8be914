// Files opened for reading: only a regular file within the limit opens, at
// once (a FIFO no one writes does not hold the open), and its size comes back.
#include "PL_RegularFile.h"
#include "PL_FileSpec.h"
#include "PL_UnreadableFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <unistd.h>

namespace {

TEST(PL_RegularFile, a_regular_file_within_the_limit_opens_with_its_size_and_reads_whole)
{
    // The content is 9 bytes: three letters, the byte 6, a space and four letters. The space also
    // ends the hex escape; a b directly after \x06 would be read as another hex digit.
    QTemporaryDir dir;
    const QString path = dir.filePath("movie.swf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FWS\x06 body");
    file.close();
    const PL_FileSpec spec{UT_String(path)};

    // Starts with a wrong value, so the check for kNone proves that Open writes the result on
    // success too.
    PL_RegularFile::Refusal refusal = PL_RegularFile::Refusal::kTooLarge;
    unsigned long long size = 0;
    // The limit is inclusive: 9 bytes pass a limit of 9, and further down a limit of 8 refuses
    // them. The descriptor belongs to the caller, who has to close it.
    const int fd = PL_RegularFile::Open(spec, 9, refusal, size);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(refusal, PL_RegularFile::Refusal::kNone);
    EXPECT_EQ(size, 9u);
    close(fd);

    std::string bytes;
    ASSERT_TRUE(PL_RegularFile::ReadAll(spec, 9, bytes, refusal));
    EXPECT_EQ(bytes, std::string("FWS\x06 body"));
    EXPECT_FALSE(PL_RegularFile::ReadAll(spec, 8, bytes, refusal));
    EXPECT_EQ(refusal, PL_RegularFile::Refusal::kTooLarge);
    EXPECT_EQ(PL_RegularFile::Check(spec, PL_RegularFile::kAnySize), PL_RegularFile::Refusal::kNone);
    // A missing file and an empty path give the same answer, kCannotOpen, apart from kNotRegular
    // for things that exist but are no plain file.
    EXPECT_EQ(PL_RegularFile::Check(dir.filePath("missing").toStdString(), PL_RegularFile::kAnySize),
              PL_RegularFile::Refusal::kCannotOpen);
    EXPECT_EQ(PL_RegularFile::Check(std::string(), PL_RegularFile::kAnySize),
              PL_RegularFile::Refusal::kCannotOpen);
}

TEST(PL_RegularFile, fifos_devices_folders_and_files_past_the_limit_are_refused_at_once)
{
    constexpr unsigned long long kLimit = 1 << 20;
    // One byte over the limit, 1048577, is the smallest size that has to be refused.
    const PL_UnreadableFiles files(kLimit + 1);
    // Without this count, a list that came out short or empty would let the loop pass with little
    // or nothing checked.
    ASSERT_EQ(files.Files().size(), PL_UnreadableFiles::Expected(kLimit + 1));
    for (const PL_UnreadableFile& file : files.Files()) {
        SCOPED_TRACE(file.what);
        // The expected refusal is chosen by the word "limit" in the item's description, so
        // rewording a description in the helper can change what is expected here.
        const PL_RegularFile::Refusal expected = std::string(file.what).find("limit") != std::string::npos
                                                     ? PL_RegularFile::Refusal::kTooLarge
                                                     : PL_RegularFile::Refusal::kNotRegular;
        EXPECT_EQ(PL_RegularFile::Check(file.path, kLimit), expected);
        std::string bytes;
        // Starts as kNone, so a ReadAll that failed without giving its reason would be noticed.
        PL_RegularFile::Refusal refusal = PL_RegularFile::Refusal::kNone;
        EXPECT_FALSE(PL_RegularFile::ReadAll(PL_FileSpec(UT_String(file.path)), kLimit, bytes, refusal));
        EXPECT_EQ(refusal, expected);
        EXPECT_TRUE(bytes.empty());
    }
}

} // namespace
