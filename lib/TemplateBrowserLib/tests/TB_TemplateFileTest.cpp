// Template files: the header's versions, the reader's refusals and the bytes
// the writer puts out, checked by a Python reader of our own.

#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DD_DragDataStore.h"
#include "PL_UnreadableFiles.h"
#include "TB_QuorrelTemplate.h"
#include "TB_QuorrelTemplateReader.h"
#include "TB_TestLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A reader over a copy of the bytes, as the template items read their content.
struct ReadBack
{
    // The order counts: the bytes are copied, the file is pointed at the copy, and only then is
    // the reader made, since it reads while it is constructed. A damaged body therefore throws
    // from this constructor.
    ReadBack(const std::vector<unsigned char>& bytes, TB_QuorrelTemplateReader::Section section)
        : copy(bytes), store(file, false)
    {
        file.SetBuffer(copy.data(), static_cast<unsigned int>(copy.size()), false);
        reader = std::make_unique<TB_QuorrelTemplateReader>(store, section);
    }
    // The file works on this vector's memory, so the vector is declared first, is destroyed last
    // and must not be resized after SetBuffer.
    std::vector<unsigned char> copy;
    DB_BufferFile file;
    CPersistentStore store;
    std::unique_ptr<TB_QuorrelTemplateReader> reader;
};

// Writes a header with any signature and version and no lists after it, for the cases the reader
// has to refuse.
std::vector<unsigned char> Header(const std::string& signature, const std::string& version)
{
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    TB_QuorrelTemplateWriter::SaveHeader(store, signature, version, UT_String("(c) Studio"),
                                         UT_String("Ann"));
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

// Gives the line printed by the Python reader without its line end. An empty string stands for
// every failure: the command could not be started, or the script ended with an error, which is how
// it refuses a file.
std::string ReadOutside(const std::vector<unsigned char>& bytes)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("file.zqv").toStdString();
    // The stream is a temporary and closes at the end of this statement, so the bytes are on disk
    // before the script opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string command =
        std::string("python3 '") + TB_TEMPLATE_READER + "' '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe)
        return {};
    std::string line;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        line += buffer;
    // The exit status is known only after the output has been read to its end. Whatever was
    // printed is dropped if the script failed.
    if (pclose(pipe) != 0)
        return {};
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

} // namespace

TEST(TemplateFile, every_version_of_the_table_is_read_under_its_store_version)
{
    // The text written in the header and the store version the lists are saved under. The reader
    // is given only the bytes and has to find the number from the text.
    const struct
    {
        std::string text;
        int store;
    } versions[] = {{"v4.0", 57}, {"v3.5", 56}, {"3.0", 53}, {"2.0", 51}, {"1.0", 30}, {"1.2", 31}};
    for (const auto& version : versions) {
        SCOPED_TRACE(version.text);
        ReadBack back(TemplateBytes(version.text, version.store), TB_QuorrelTemplateReader::kHeaderAndBody);
        const TB_QuorrelTemplateReader& reader = *back.reader;
        ASSERT_TRUE(reader.IsValid());
        EXPECT_EQ(reader.GetFileVersion(), version.text);
        EXPECT_EQ(reader.GetStoreVersion(), version.store);
        // The reader must also set the version on the store itself, since the lists are read
        // through that store.
        EXPECT_EQ(back.store.GetFileVersion(), version.store);
        EXPECT_EQ(reader.GetCopyright(), UT_String("(c) Studio"));
        EXPECT_EQ(reader.GetArtistName(), UT_String("Ann"));
        DD_DragLevelDescriptorList* descriptors = back.reader->GetLevelDescriptorList(false);
        ASSERT_NE(descriptors, nullptr);
        EXPECT_EQ(descriptors->CountObjectDescriptor(), 2u);
        DD_DragLevelList* levels = back.reader->GetLevelList(false);
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->CountLevel(), 2u);
        // The list's name travels from version 45 on.
        EXPECT_EQ(levels->GetName(), version.store > 44 ? UT_String("Walk") : UT_String());
    }
}

TEST(TemplateFile, the_writer_puts_out_the_current_header_and_the_lists_byte_for_byte)
{
    const std::vector<unsigned char> bytes = TemplateBytes(TB_Version::kVersionCurrent(), 57);
    const std::string signature = TB_Version::kSignature();
    // Guards the range built below, which takes six bytes after the signature: a nul, the four
    // characters of "v4.0" and another nul.
    ASSERT_GT(bytes.size(), signature.size() + 5);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(signature.size()) + 6),
              signature + std::string(1, '\0') + "v4.0" + std::string(1, '\0'));
    // The whole line is compared, so a change in any value or in the order of the fields shows up
    // here.
    EXPECT_EQ(ReadOutside(bytes), "ver=v4.0 store=57 copyright=(c) Studio artist=Ann "
                                  "desc=56[53(1;0,4;1),63(2;;0)]runs() data=66{-,-;Walk;3}");
    // A file cut short is refused by the outside reader too.
    EXPECT_EQ(ReadOutside(std::vector<unsigned char>(bytes.begin(), bytes.end() - 3)), "");
}

TEST(TemplateFile, headers_that_are_not_ours_leave_the_reader_invalid)
{
    // The flag tells whether the signature is accepted. A bad version behind a good signature
    // still lets the two texts be read; a bad signature stops before them.
    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
        bool textsRead;
    } cases[] = {
        // Recognised, but no object stream of version 40 exists.
        {"Preview 1.1", Header(TB_Version::kSignature(), "Preview 1.1"), true},
        {"letter case", Header(TB_Version::kSignature(), "V4.0"), true},
        {"no leading letter", Header(TB_Version::kSignature(), "4.0"), true},
        {"unknown version", Header(TB_Version::kSignature(), "v9.9"), true},
        {"wrong signature", Header("Palette - Quorrel Animation (c)2006", "v4.0"), false},
        {"signature of another case", Header("template - Quorrel Technologies (c)2000", "v4.0"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The body is asked for although none was written. The reader must stop at the refused
        // header, as reading on would run past the end of the bytes.
        ReadBack back(c.bytes, TB_QuorrelTemplateReader::kHeaderAndBody);
        EXPECT_FALSE(back.reader->IsValid());
        EXPECT_EQ(back.reader->GetLevelList(false), nullptr);
        EXPECT_EQ(back.reader->GetLevelDescriptorList(false), nullptr);
        // Past an accepted signature the texts are read all the same.
        EXPECT_EQ(back.reader->GetArtistName(), c.textsRead ? UT_String("Ann") : UT_String());
        EXPECT_EQ(back.reader->GetCopyright(), c.textsRead ? UT_String("(c) Studio") : UT_String());
    }
}

TEST(TemplateFile, a_signature_without_its_nul_in_42_bytes_stops_the_reading_there)
{
    // Sixty characters without a nul are more than the 42 bytes the reader looks at. A complete
    // template follows after them, to show that the reader does not search onward for a signature.
    std::vector<unsigned char> bytes(60, 'T');
    bytes.push_back(0);
    const std::vector<unsigned char> rest = TemplateBytes("v4.0", 57);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    ReadBack back(bytes, TB_QuorrelTemplateReader::kHeaderAndBody);
    EXPECT_FALSE(back.reader->IsValid());
    // Exactly 42 bytes were taken, neither the whole run of 60 nor anything of the template behind
    // it.
    EXPECT_EQ(back.file.GetPos(), 42u);
    EXPECT_EQ(back.reader->GetFileVersion(), "");
}

TEST(TemplateFile, the_header_section_alone_reads_no_lists_and_released_lists_are_the_callers)
{
    const std::vector<unsigned char> bytes = TemplateBytes("v4.0", 57);
    ReadBack header(bytes, TB_QuorrelTemplateReader::kHeaderOnly);
    EXPECT_TRUE(header.reader->IsValid());
    EXPECT_EQ(header.reader->GetLevelList(false), nullptr);
    EXPECT_EQ(header.reader->GetLevelDescriptorList(false), nullptr);
    EXPECT_EQ(header.reader->GetArtistName(), UT_String("Ann"));

    ReadBack whole(bytes, TB_QuorrelTemplateReader::kHeaderAndBody);
    // Passing true hands the list to the caller, so it goes straight into a unique_ptr. The reader
    // gives null from then on, and the list is not freed twice.
    std::unique_ptr<DD_DragLevelList> levels(whole.reader->GetLevelList(true));
    EXPECT_NE(levels, nullptr);
    EXPECT_EQ(whole.reader->GetLevelList(false), nullptr);
    std::unique_ptr<DD_DragLevelDescriptorList> descriptors(whole.reader->GetLevelDescriptorList(true));
    EXPECT_NE(descriptors, nullptr);
    // Asking to take the list a second time gives null as well, not the pointer already handed
    // out.
    EXPECT_EQ(whole.reader->GetLevelDescriptorList(true), nullptr);
}

TEST(TemplateFile, a_body_of_other_classes_gives_no_lists_and_a_damaged_one_throws)
{
    // The level list where the descriptor list belongs, and nothing after it.
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    std::unique_ptr<DD_DragLevelList> levels(TwoElementLevels());
    TB_QuorrelTemplateWriter::SaveHeader(store, TB_Version::kSignature(), "v4.0", UT_String(), UT_String());
    // The level list is stored twice. The first stands in the place of the descriptor list and is
    // not accepted there because of its class; the second stands in its own place and is found.
    store.StoreObject(levels.get());
    store.StoreObject(levels.get());
    ReadBack swapped(std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength()),
                     TB_QuorrelTemplateReader::kHeaderAndBody);
    // Validity speaks for the header only: it holds although one of the lists is absent, so a
    // caller has to check each list for null.
    EXPECT_TRUE(swapped.reader->IsValid());
    EXPECT_EQ(swapped.reader->GetLevelDescriptorList(false), nullptr);
    EXPECT_NE(swapped.reader->GetLevelList(false), nullptr);

    const std::vector<unsigned char> bytes = TemplateBytes("v4.0", 57);
    // One byte short, twenty bytes short, and only the first fifty bytes. The explicit size_t
    // gives all three values the same type, which the braced list needs.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() - 20, std::size_t(50)}) {
        SCOPED_TRACE(cut);
        // The exception leaves the constructor, so no ReadBack comes into being; the members
        // already built are destroyed on the way out.
        EXPECT_THROW(
            ReadBack(std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(cut)),
                     TB_QuorrelTemplateReader::kHeaderAndBody),
            DB_Exception);
    }
}

namespace {

// A FIFO no one writes, /dev/zero, a folder and a file past the limit (a
// sparse one: a template is held in memory whole) load nothing, at once.
TEST(TemplateFile, only_a_regular_file_within_the_limit_is_read)
{
    // One byte more than allowed, the smallest size that has to be refused.
    const PL_UnreadableFiles files(TB_TemplateNode::kMaxFileBytes + 1, ".zqv");
    // Without this check an empty set of files would let the loop below pass without testing
    // anything.
    ASSERT_EQ(files.Files().size(), PL_UnreadableFiles::Expected(1));
    for (const PL_UnreadableFile& file : files.Files()) {
        SCOPED_TRACE(file.what);
        // Made from a path instead of content, so the data store has to be loaded from the file
        // itself. A read that waited on the FIFO would hang the test here.
        TB_QuorrelTemplate item(nullptr, UT_String("Walk.zqv"), PL_FileSpec(UT_String(file.path)));
        std::unique_ptr<DD_DragDataStore> content(item.GetDataStore());
        EXPECT_FALSE(content);
    }
}

} // namespace
