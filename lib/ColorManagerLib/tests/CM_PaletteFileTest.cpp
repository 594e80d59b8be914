/*
 * Exports palettes to real files in a temporary folder and reads them back, checking the bytes,
 * the ids and the files left behind. FillList builds two palettes that share one image; a writer
 * turns chosen palettes into a file by way of a temporary, and Import takes ownership of what a
 * reader returns. Other tests build headers and bodies by hand to reach versions and damage that
 * the writer does not produce. A bad header gives an empty result without an exception, whereas a
 * damaged body raises one.
 */
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CM_ColorStreams.h"
#include "CM_CorrectedColor.h"
#include "CM_PaletteFileReader.h"
#include "CM_PaletteFileWriter.h"
#include "CM_TestSupport.h"
#include "CM_Texture.h"
#include "DB_Exception.h"
#include "PR_Preferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using cmtest::Solid;
using cmtest::StoreBody;

namespace {

const CM_Rgba kFileRed(255, 0, 0, 255);

// Palettes read from a file, owned.
using Palettes = std::vector<std::unique_ptr<CM_Palette>>;

class CM_PaletteFile : public ::testing::Test
{
protected:
    std::string Path(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    PL_FileSpec Spec(const std::string& name) const { return PL_FileSpec(UT_String(Path(name))); }
    void Write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        // A file that cannot be opened gives a marker text, so a test can tell it from an empty
        // file.
        return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())
                  : "<missing>";
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(m_dir.path().toStdString()))
            names.push_back(item.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before tests compare
        // them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    Palettes Import(const std::string& name)
    {
        std::vector<CM_Palette*> read;
        CM_PaletteFileReader(Spec(name), &m_list).GetPaletteList(read);
        // The reader hands over raw pointers that the caller must delete; wrapping them here frees
        // them at the end of each test.
        return Palettes(read.begin(), read.end());
    }

    // "Wood" holds a colour, a texture and a corrected colour of the colour;
    // "Stone" a texture sharing the wood texture's image.
    void FillList()
    {
        m_wood = m_list.CreateNewPalette(UT_String("Wood"), UT_String("Day"));
        const CM_StyleId day = m_wood->GetCurrentStyleId();
        auto colour = Solid(day, kFileRed);
        m_colourId = colour->m_id;
        m_wood->AddColor(colour.release());
        auto* image = new BM_PixelMap<BM_PixelRgba32>(3, 2);
        auto* texture = new CM_Texture(day, UT_String("Grain"), image, true);
        m_wood->AddColor(texture);
        m_wood->AddColor(new CM_CorrectedColor(1, 1, 1, 0.5, day, &m_list, m_colourId));
        // Cloning comes after the entries are added, so each of them gets a value for Night as
        // well. It also makes Night, index 1, the current style.
        m_wood->Clone(UT_String("Night"));
        m_stone = m_list.CreateNewPalette(UT_String("Stone"), UT_String("Day"));
        auto* shared = new CM_Texture();
        shared->m_name = UT_String("Shared");
        // The version is taken from the wood texture, so both textures refer to the same image and
        // not to two equal ones. The import test relies on this to see whether sharing survives a
        // file.
        shared->AddNewVersion(m_stone->GetCurrentStyleId(), texture->GetVersion(day));
        m_stone->AddColor(shared);
    }

    // The folder and all files in it are deleted when the fixture is destroyed, so each test
    // starts with an empty folder.
    QTemporaryDir m_dir;
    CM_PaletteList m_list;
    CM_Palette* m_wood = nullptr;
    CM_Palette* m_stone = nullptr;
    CM_ColorId_t m_colourId;
};

// Header fields 1 to 4 of a file, by hand.
void WriteHeader(cmtest::Writer& w, const char* signature, int version)
{
    (*w).WriteStringNull(signature);
    *w << version << UT_String("notice") << UT_String("author");
}

std::vector<unsigned char> Header(const char* signature, int version)
{
    // Only the header is produced. A test that needs a complete file appends a body to it.
    cmtest::Writer w;
    WriteHeader(w, signature, version);
    return w.Bytes();
}

} // namespace

TEST_F(CM_PaletteFile, an_exported_file_starts_with_the_signature_a_zero_byte_and_version_57)
{
    FillList();
    // The writer takes the author from this preference and the notice from m_templateCopyright;
    // both are compared after reading back.
    PR_Preferences::GetInstance().m_templateName = UT_String("Ann");
    ASSERT_EQ(CM_PaletteFileWriter(&m_list, {m_wood->GetId()}, Spec("p.qzkp")).ExportInFile(), 1);
    const std::string bytes = Read("p.qzkp");
    const std::string signature = "Palette - Quorrel Animation (c)2006";
    // The signature is followed by one zero byte and four version bytes, so a file with anything
    // after them is longer than the signature plus 5.
    ASSERT_GT(bytes.size(), signature.size() + 5);
    EXPECT_EQ(bytes.substr(0, signature.size() + 1), signature + std::string(1, '\0'));
    // Version 57 is 0x39, stored with the lowest byte first. The explicit length 4 is needed
    // because the text contains zero bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(signature.size() + 1, 4), std::string("\x39\0\0\0", 4));
    EXPECT_EQ(Files(), std::vector<std::string>{"p.qzkp"}); // no temporary left

    CM_PaletteFileReader reader(Spec("p.qzkp"), &m_list);
    std::vector<CM_Palette*> read;
    reader.GetPaletteList(read);
    Palettes owned(read.begin(), read.end());
    EXPECT_EQ(reader.GetVersion(), 57);
    EXPECT_EQ(reader.GetAuthor(), UT_String("Ann"));
    EXPECT_EQ(reader.GetNotice(), PR_Preferences::GetInstance().m_templateCopyright);
    EXPECT_EQ(CM_PaletteFileReader::kFileFilter(), UT_String("Quorrel Color Palette (*.qzkp)"));
}

TEST_F(CM_PaletteFile, importing_gives_the_exported_palettes_under_new_ids_without_corrected_colours)
{
    FillList();
    ASSERT_EQ(
        CM_PaletteFileWriter(&m_list, {m_wood->GetId(), m_stone->GetId()}, Spec("p.qzkp")).ExportInFile(), 1);
    const Palettes read = Import("p.qzkp");
    ASSERT_EQ(read.size(), 2u);
    const CM_Palette& wood = *read[0];
    EXPECT_EQ(wood.GetName(), UT_String("Wood"));
    EXPECT_NE(wood.GetId(), m_wood->GetId());
    // Style ids are kept, unlike palette and colour ids, which are renewed. That is why the checks
    // below can look up values in the imported entries with the styles of m_wood.
    EXPECT_EQ(wood.GetStyleIds(), m_wood->GetStyleIds());
    EXPECT_EQ(wood.GetCurrentStyleNdx(), m_wood->GetCurrentStyleNdx());
    ASSERT_EQ(wood.GetCount(), 2u); // the corrected colour is left out
    EXPECT_NE(wood.GetEntries()[0]->m_id, m_colourId);
    EXPECT_EQ(wood.GetEntries()[0]->m_name, m_wood->GetEntries()[0]->m_name);
    const auto& colour = dynamic_cast<const CM_Color&>(*wood.GetEntries()[0]);
    // Index 1 is Night, so this shows that the cloned style's value was written too, not just that
    // of Day.
    EXPECT_EQ(colour.GetColor(m_wood->GetStyleFromNdx(1)), kFileRed);
    const auto& texture = dynamic_cast<const CM_Texture&>(*wood.GetEntries()[1]);
    EXPECT_TRUE(texture.IsTile(m_wood->GetStyleFromNdx(0)));
    EXPECT_EQ(texture.GetBitmap(m_wood->GetStyleFromNdx(0))->GetWidth(), 3u);

    // The image shared by both palettes was written once: it is read as one.
    const auto& shared = dynamic_cast<const CM_Texture&>(*read[1]->GetEntries()[0]);
    EXPECT_EQ(shared.GetVersion(shared.GetFirstStyle()).GetImage(),
              texture.GetVersion(m_wood->GetStyleFromNdx(0)).GetImage());

    // Importing again gives independent palettes.
    const Palettes again = Import("p.qzkp");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(again[0]->GetId(), wood.GetId());
}

TEST_F(CM_PaletteFile, rejected_files_give_no_palettes_and_no_exception)
{
    // A body that announces zero palettes. It completes the hand-made files, so that only the
    // header can be the reason for rejecting them.
    std::vector<unsigned char> body;
    {
        cmtest::Writer w;
        (*w).WriteCount(0);
        body = w.Bytes();
    }
    const auto withBody = [&](std::vector<unsigned char> bytes) {
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // Forty characters put the terminating zero at offset 40, beyond the 38 bytes in which the
    // reader expects it.
    const std::string longText(40, 'P');
    const auto Cut = [](std::vector<unsigned char> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    // The first signature differs in its last digit only. Versions 50 and 58 both fall outside
    // what the reader accepts. The cut header keeps 35 signature characters, the zero byte and
    // four version bytes, 40 in all, so it ends just before the notice.
    const Case cases[] = {
        {"another signature", withBody(Header("Palette - Quorrel Animation (c)2007", 57))},
        {"no zero byte within 38 bytes", withBody(Header(longText.c_str(), 57))},
        {"version 50", withBody(Header(CM_PaletteFileReader::kSignature(), 50))},
        {"version 58", withBody(Header(CM_PaletteFileReader::kSignature(), 58))},
        {"a header cut short", Cut(Header(CM_PaletteFileReader::kSignature(), 57), 40)},
        {"an empty file", {}},
    };
    // The list starts with one null element. A size that stays 1 shows that the reader neither
    // added palettes nor cleared what the caller already had.
    std::vector<CM_Palette*> out{nullptr};
    for (const Case& c : cases) {
        Write("bad.qzkp", c.bytes);
        CM_PaletteFileReader reader(Spec("bad.qzkp"), &m_list);
        EXPECT_NO_THROW(reader.GetPaletteList(out)) << c.what;
        EXPECT_EQ(out.size(), 1u) << c.what;
        EXPECT_FALSE(reader.IsVersionAccepted()) << c.what;
    }
    // A file that does not exist is treated like a rejected one: no exception and no palettes.
    CM_PaletteFileReader(Spec("missing.qzkp"), &m_list).GetPaletteList(out);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(CM_PaletteFile, a_version_55_file_is_read_with_the_version_55_rules)
{
    // One palette of one style and one solid colour, whose record has no
    // corrections part in version 55.
    cmtest::Writer w;
    // The order of the writes below is the record layout, so none can be moved: palette name, id
    // and current style index, then the styles, then the entries. In this version a style already
    // carries its id, and the colour's value is keyed by that id.
    WriteHeader(w, CM_PaletteFileReader::kSignature(), 55);
    (*w).WriteCount(1);
    *w << static_cast<unsigned short>(DB_TypeId::kCM_Palette);
    *w << UT_String("Old") << CM_ColorId_t(70) << 0u;
    (*w).WriteCount(1);
    *w << 0u << UT_String("Day") << CM_StyleId(9);
    (*w).WriteCount(1);
    *w << static_cast<unsigned short>(DB_TypeId::kCM_Color) << 0;
    (*w).WriteCount(1);
    *w << CM_StyleId(9);
    (*w).WriteCount(1);
    *w << CM_GradientData(0.0, kFileRed, 1);
    *w << UT_String("Brick") << CM_ColorId_t(71);
    Write("old.qzkp", w.Bytes());

    const Palettes read = Import("old.qzkp");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetName(), UT_String("Old"));
    // The style id 9 from the file is kept, so the colour's value is still found under it.
    EXPECT_EQ(read[0]->GetCurrentStyleId(), CM_StyleId(9));
    ASSERT_EQ(read[0]->GetCount(), 1u);
    const auto& colour = dynamic_cast<const CM_Color&>(*read[0]->GetEntries()[0]);
    EXPECT_EQ(colour.m_name, UT_String("Brick"));
    EXPECT_EQ(colour.GetColor(CM_StyleId(9)), kFileRed);
}

TEST_F(CM_PaletteFile, a_damaged_body_raises_and_hands_over_nothing)
{
    FillList();
    ASSERT_EQ(
        CM_PaletteFileWriter(&m_list, {m_wood->GetId(), m_stone->GetId()}, Spec("p.qzkp")).ExportInFile(), 1);
    std::string bytes = Read("p.qzkp");
    // Only the end is removed, so the header is still accepted and the failure comes while the
    // body is read. That is why an exception is expected here and not a quiet rejection.
    bytes.resize(bytes.size() - 6);
    Write("cut.qzkp", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    std::vector<CM_Palette*> out;
    EXPECT_THROW(CM_PaletteFileReader(Spec("cut.qzkp"), &m_list).GetPaletteList(out), DB_Exception);
    // Two palettes were announced, and none may be returned when the file ends early, not even one
    // that had been read completely.
    EXPECT_TRUE(out.empty());
}

TEST_F(CM_PaletteFile, exports_that_cannot_finish_leave_an_earlier_file_as_it_was)
{
    FillList();
    // The old content is three known bytes, so any write to the destination shows up in the
    // comparisons below.
    Write("p.qzkp", {'o', 'l', 'd'});
    // Nothing chosen: nothing written, success.
    EXPECT_EQ(CM_PaletteFileWriter(&m_list, {}, Spec("p.qzkp")).ExportInFile(), 1);
    EXPECT_EQ(Read("p.qzkp"), "old");
    EXPECT_EQ(CM_PaletteFileWriter(&m_list, {}, Spec("none.qzkp")).ExportInFile(), 1);
    EXPECT_EQ(Read("none.qzkp"), "<missing>");

    // A destination that cannot be replaced (a folder): failure, no temporary left.
    std::filesystem::create_directory(Path("folder.qzkp"));
    // Failure is reported by the result 0, not by an exception. The folder listing then proves
    // that the temporary was removed on this path as well.
    EXPECT_EQ(CM_PaletteFileWriter(&m_list, {m_wood->GetId()}, Spec("folder.qzkp")).ExportInFile(), 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder.qzkp", "p.qzkp"}));
    // A folder that does not exist.
    EXPECT_EQ(CM_PaletteFileWriter(&m_list, {m_wood->GetId()}, Spec("gone/p.qzkp")).ExportInFile(), 0);

    // A successful export replaces the earlier file.
    EXPECT_EQ(CM_PaletteFileWriter(&m_list, {m_wood->GetId()}, Spec("p.qzkp")).ExportInFile(), 1);
    // The first seven bytes are the start of the signature, which is enough to show that the old
    // content is gone.
    EXPECT_EQ(Read("p.qzkp").substr(0, 7), "Palette");
}

TEST_F(CM_PaletteFile, writers_of_one_file_each_write_a_temporary_of_their_own)
{
    FillList();
    Write("p.qzkp", {'o', 'l', 'd'});
    // An export of Stone with no competing writer. Its bytes are the reference for what the second
    // writer must leave in the shared destination.
    ASSERT_EQ(CM_PaletteFileWriter(&m_list, {m_stone->GetId()}, Spec("alone.qzkp")).ExportInFile(), 1);
    CM_PaletteFileWriter first(&m_list, {m_wood->GetId()}, Spec("p.qzkp"));
    CM_PaletteFileWriter second(&m_list, {m_stone->GetId()}, Spec("p.qzkp"));
    // Both have their temporaries before either writes: two files, two names.
    ASSERT_TRUE(first.CreateTemporary());
    ASSERT_TRUE(second.CreateTemporary());
    ASSERT_NE(first.GetTemporary(), nullptr);
    ASSERT_NE(second.GetTemporary(), nullptr);
    EXPECT_NE(first.GetTemporary()->GetUTF8Path(), second.GetTemporary()->GetUTF8Path());
    // The four files are the old destination, the reference export and two temporaries. The
    // destination still has its old content, since creating a temporary does not touch it.
    EXPECT_EQ(Files().size(), 4u);
    EXPECT_EQ(Read("p.qzkp"), "old");

    // The later export wins whole; neither writes into the other's bytes.
    ASSERT_EQ(first.ExportInFile(), 1);
    ASSERT_EQ(second.ExportInFile(), 1);
    EXPECT_EQ(Read("p.qzkp"), Read("alone.qzkp"));
    // Both writers still exist here, so the temporaries have to be gone once the exports end, not
    // only when the writers are destroyed.
    EXPECT_EQ(Files(), (std::vector<std::string>{"alone.qzkp", "p.qzkp"}));
}

TEST_F(CM_PaletteFile, a_writer_that_never_exports_leaves_no_temporary)
{
    FillList();
    Write("p.qzkp", {'o', 'l', 'd'});
    {
        CM_PaletteFileWriter writer(&m_list, {m_wood->GetId()}, Spec("p.qzkp"));
        ASSERT_TRUE(writer.CreateTemporary());
        EXPECT_EQ(Files().size(), 2u);
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"p.qzkp"}));
    EXPECT_EQ(Read("p.qzkp"), "old");
    // Nowhere to make one.
    EXPECT_FALSE(CM_PaletteFileWriter(&m_list, {m_wood->GetId()}, Spec("gone/p.qzkp")).CreateTemporary());
}
