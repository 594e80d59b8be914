#include "DB_FileIO.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_ExceptionText.h"
#include "DB_File.h"
#include "DB_MemFile.h"
#include "DB_ReplaceFile.h"
#include "DB_TestObjects.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kMagic = {'Q', 'u', 'o', 'r', 'r', 'e', 'l', 'T', 'e', 'c', 'h', 'n',
                      'o', 'l', 'o', 'g', 'i', 'e', 's', 'I', 'n', 'c', ' ', 0};

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

UT_String FileIOText(const char* id, const char* name)
{
    return UT_FormatMessage(UT_LoadString(UT_String(id), "DB_Strings"), UT_String(name));
}

class DB_FileIOTest : public ::testing::Test
{
protected:
    PL_FileSpec Spec(const char* name) const
    {
        return PL_FileSpec(UT_String(m_dir.path()) + UT_String("/") + UT_String(name));
    }

    Bytes Contents(const char* name) const
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        const QByteArray data = file.readAll();
        return Bytes(data.begin(), data.end());
    }

    void Write(const char* name, const Bytes& bytes) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // Parses a header from bytes; the error text, or empty when accepted.
    UT_String ParseError(const Bytes& bytes, DB_FileIO::FileType expected, CPersistentStore** kept = nullptr)
    {
        m_input = bytes;
        m_buffer.SetBuffer(m_input.data(), static_cast<unsigned int>(m_input.size()), false);
        m_buffer.Reset(); // a new buffer keeps the old read position
        m_store = std::make_unique<CPersistentStore>(m_buffer, false);
        if (kept)
            *kept = m_store.get();
        try {
            DB_FileIO::ParseHeader(*m_store, expected);
        } catch (const DB_Exception& e) {
            return e.GetMessage();
        }
        return UT_String();
    }

    QTemporaryDir m_dir;
    Bytes m_input;
    DB_BufferFile m_buffer;
    std::unique_ptr<CPersistentStore> m_store;
};

TEST_F(DB_FileIOTest, a_project_file_starts_with_magic_version_type_and_flag)
{
    DB_TestShape project(7, UT_String());
    DB_FileIO::StoreFile(Spec("p.qzp"), &project, DB_FileIO::kProjectFile, nullptr);
    EXPECT_EQ(Contents("p.qzp"),
              Join({kMagic, {'5', '7', 0}, {0, 0, 0, 0}, {1}, {7, 0, 0, 0}, {0, 0, 0, 0}}));

    DB_TestShape read;
    DB_FileIO::LoadFile(Spec("p.qzp"), &read, DB_FileIO::kProjectFile, nullptr);
    EXPECT_EQ(read.value, 7);
}

TEST_F(DB_FileIOTest, a_drawing_file_carries_a_tagged_body_read_back_with_its_context)
{
    DB_TestShape drawing(3, UT_String("d"));
    DB_FileIO::StoreTaggedFile(Spec("d.qzd"), &drawing, DB_FileIO::kVectorDrawingFile, AS_DopeSheetId(2),
                               nullptr, 0);
    const Bytes bytes = Contents("d.qzd");
    EXPECT_EQ(Bytes(bytes.begin() + 27, bytes.begin() + 34), (Bytes{1, 0, 0, 0, 1, 0x61, 0xEA}));

    DB_TestShape read;
    DB_FileIO::LoadTaggedFile(Spec("d.qzd"), &read, DB_FileIO::kVectorDrawingFile, nullptr);
    EXPECT_EQ(read.name, UT_String("d"));

    DB_TestNode wrongClass;
    EXPECT_THROW(
        DB_FileIO::LoadTaggedFile(Spec("d.qzd"), &wrongClass, DB_FileIO::kVectorDrawingFile, nullptr),
        DB_Exception);
}

TEST_F(DB_FileIOTest, a_tagged_file_may_be_written_at_an_older_version)
{
    DB_TestShape drawing(3, UT_String("d"));
    DB_FileIO::StoreTaggedFile(Spec("old.qzd"), &drawing, DB_FileIO::kVectorDrawingFile, AS_DopeSheetId(),
                               nullptr, 55);
    const Bytes bytes = Contents("old.qzd");
    EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.begin() + 27), (Bytes{'5', '5', 0}));
}

TEST_F(DB_FileIOTest, a_catalog_file_has_a_dynamic_body)
{
    DB_TestNode root;
    root.label = UT_String("lib");
    DB_FileIO::StoreDynamicFile(Spec("c.qzk"), &root, DB_FileIO::kCatalogFile);
    const Bytes bytes = Contents("c.qzk");
    EXPECT_EQ(Bytes(bytes.begin() + 27, bytes.begin() + 34), (Bytes{3, 0, 0, 0, 1, 0x62, 0xEA}));

    std::unique_ptr<CPersistentObjBase> read(
        DB_FileIO::LoadDynamicFile(Spec("c.qzk"), DB_FileIO::kCatalogFile));
    auto* node = dynamic_cast<DB_TestNode*>(read.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->label, UT_String("lib"));
}

TEST_F(DB_FileIOTest, version_30_and_31_files_have_no_flag_and_count_as_mac)
{
    for (const char* version : {"31", "30"}) {
        CPersistentStore* store = nullptr;
        const Bytes bytes = Join({kMagic, {Bytes(version, version + 3)}, {0, 0, 0, 0}, {0xAB}});
        EXPECT_TRUE(ParseError(bytes, DB_FileIO::kProjectFile, &store).empty());
        EXPECT_EQ(store->GetFileVersion(), std::stoi(version));
        EXPECT_TRUE(store->IsSystemMac());
        EXPECT_EQ(store->GetBytesLeft(), 1u); // the body starts right after the type
    }
}

TEST_F(DB_FileIOTest, a_flag_byte_other_than_one_means_not_mac)
{
    CPersistentStore* store = nullptr;
    EXPECT_TRUE(ParseError(Join({kMagic, {'5', '7', 0}, {0, 0, 0, 0}, {0}}), DB_FileIO::kProjectFile, &store)
                    .empty());
    EXPECT_FALSE(store->IsSystemMac());
    EXPECT_TRUE(ParseError(Join({kMagic, {' ', '+', '5', '1', 'x', 0}, {0, 0, 0, 0}, {1}}),
                           DB_FileIO::kProjectFile, &store)
                    .empty());
    EXPECT_EQ(store->GetFileVersion(), 51);
    EXPECT_TRUE(store->IsSystemMac());
}

struct HeaderCase
{
    const char* what;
    Bytes bytes;
    const char* errorId; // null: the stream's own error
};

TEST_F(DB_FileIOTest, damaged_or_foreign_headers_are_refused_with_their_texts)
{
    Bytes noBlank = kMagic;
    noBlank.erase(noBlank.end() - 2);
    const Bytes longMagic = Join({Bytes(200, 'Q'), {0}, {'5', '7', 0}, {0, 0, 0, 0}, {1}});
    const HeaderCase cases[] = {
        {"drawing opened as project", Join({kMagic, {'5', '7', 0}, {1, 0, 0, 0}, {1}}),
         "IDS_DB_IS_NOT_XRV_FILE"},
        {"magic without the blank", Join({noBlank, {'5', '7', 0}, {0, 0, 0, 0}, {1}}),
         "IDS_DB_IS_NOT_XRV_FILE"},
        {"wrong magic and unsupported version", Join({noBlank, {'9', 0}, {0, 0, 0, 0}}),
         "IDS_DB_IS_NOT_XRV_FILE"},
        {"magic far too long", longMagic, "IDS_DB_IS_NOT_XRV_FILE"},
        {"version 58", Join({kMagic, {'5', '8', 0}, {0, 0, 0, 0}, {1}}), "IDS_DB_NOT_SUPPORTED_VERSION"},
        {"version 50", Join({kMagic, {'5', '0', 0}, {0, 0, 0, 0}, {1}}), "IDS_DB_NOT_SUPPORTED_VERSION"},
        {"no digits", Join({kMagic, {'v', 0}, {0, 0, 0, 0}, {1}}), "IDS_DB_NOT_SUPPORTED_VERSION"},
        {"huge version", Join({kMagic, Bytes(30, '9'), {0}, {0, 0, 0, 0}, {1}}),
         "IDS_DB_NOT_SUPPORTED_VERSION"},
        {"ends inside the magic", Bytes(kMagic.begin(), kMagic.begin() + 10), nullptr},
        {"ends before the flag", Join({kMagic, {'5', '7', 0}, {0, 0, 0, 0}}), nullptr},
    };
    for (const auto& c : cases) {
        const UT_String expected =
            c.errorId ? FileIOText(c.errorId, "<buffer file>") : UT_String("Read paste end of file");
        EXPECT_EQ(ParseError(c.bytes, DB_FileIO::kProjectFile), expected) << c.what;
    }
}

// Catalogs are read in the later layout with ids too; no other file is.
TEST_F(DB_FileIOTest, version_10002_is_read_for_catalogs_only)
{
    struct Case
    {
        DB_FileIO::FileType type;
        const char* version;
        bool read;
    };
    const Case cases[] = {
        {DB_FileIO::kCatalogFile, "10002", true},    {DB_FileIO::kCatalogFile, "57", true},
        {DB_FileIO::kCatalogFile, "10001", false},   {DB_FileIO::kCatalogFile, "10003", false},
        {DB_FileIO::kProjectFile, "10002", false},   {DB_FileIO::kVectorDrawingFile, "10002", false},
        {DB_FileIO::kVectorDrawingFile, "57", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " of type " + std::to_string(c.type));
        const std::string digits(c.version);
        Bytes version(digits.begin(), digits.end());
        version.push_back(0);
        const auto type = static_cast<unsigned char>(c.type);
        CPersistentStore* store = nullptr;
        const UT_String error = ParseError(Join({kMagic, version, {type, 0, 0, 0}, {1}}), c.type, &store);
        EXPECT_EQ(error, c.read ? UT_String() : FileIOText("IDS_DB_NOT_SUPPORTED_VERSION", "<buffer file>"));
        if (c.read)
            EXPECT_EQ(store->GetFileVersion(), std::stoi(digits));
    }
}

TEST_F(DB_FileIOTest, files_that_cannot_be_opened_or_are_foreign_report_with_the_file_name)
{
    Write("foreign.qzp", Join({kMagic, {'5', '7', 0}, {3, 0, 0, 0}, {1}}));
    DB_TestShape object;
    EXPECT_EQ(DB_ExceptionText(
                  [&] { DB_FileIO::LoadFile(Spec("none.qzp"), &object, DB_FileIO::kProjectFile, nullptr); }),
              FileIOText("IDS_DB_FILE_MISSING", "none.qzp"));
    EXPECT_EQ(DB_ExceptionText(
                  [&] { delete DB_FileIO::LoadDynamicFile(Spec("none.qzk"), DB_FileIO::kCatalogFile); }),
              FileIOText("IDS_DB_FILE_MISSING", "none.qzk"));
    EXPECT_EQ(DB_ExceptionText([&] {
                  DB_FileIO::StoreFile(Spec("missing-folder/x.qzp"), &object, DB_FileIO::kProjectFile,
                                       nullptr);
              }),
              UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_FOLDER_MISSING"), "DB_Strings"),
                               Spec("missing-folder").GetDisplayName()));
    EXPECT_EQ(DB_ExceptionText([&] {
                  DB_FileIO::LoadFile(Spec("foreign.qzp"), &object, DB_FileIO::kProjectFile, nullptr);
              }),
              FileIOText("IDS_DB_IS_NOT_XRV_FILE", "foreign.qzp"));
}

TEST_F(DB_FileIOTest, a_damaged_body_is_refused_by_the_size_of_the_file_before_allocating)
{
    // value 1, then a name claiming two billion units
    Write("damaged.qzp",
          Join({kMagic, {'5', '7', 0}, {0, 0, 0, 0}, {1}, {1, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0x7F}, {'a', 0}}));
    DB_TestShape object;
    EXPECT_EQ(DB_ExceptionText([&] {
                  DB_FileIO::LoadFile(Spec("damaged.qzp"), &object, DB_FileIO::kProjectFile, nullptr);
              }),
              UT_LoadString(UT_String("IDS_DB_UNEXPECTED_DATA"), "DB_Strings") + UT_String(" damaged.qzp"));
}

TEST_F(DB_FileIOTest, a_failed_store_leaves_no_half_written_file)
{
    DB_TestUnregisteredShape unregistered;
    EXPECT_THROW(DB_FileIO::StoreDynamicFile(Spec("half.qzk"), &unregistered, DB_FileIO::kCatalogFile),
                 DB_Exception);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("half.qzk")));
}

} // namespace

// A full disk says so, in the user's words, whether the write itself fails or
// only the flush at close does.
TEST(DB_FileWriteErrors, a_full_disk_is_reported_as_one_from_the_string_table)
{
    const PL_FileSpec full(UT_String("/dev/full"));
    const UT_String expected =
        UT_FormatMessage(UT_LoadString(UT_String("IDS_DB_DISK_FULL"), "DB_Strings"), UT_String("full"));

    DB_File large;
    ASSERT_TRUE(large.CreateForOutput(full));
    const std::string bytes(1 << 20, 'x');
    EXPECT_EQ(DB_ExceptionText([&] { large.Write(bytes.data(), static_cast<unsigned long>(bytes.size())); }),
              expected);

    DB_File small;
    ASSERT_TRUE(small.CreateForOutput(full));
    small.Write("abc", 3);
    EXPECT_NE(small.Close(), 0);
    EXPECT_EQ(DB_ReplaceFile::WriteErrorText(full, small.GetWriteError()), expected);
}
