/*
 * Checks how a palette list takes back colours that a drawing carried along, and how such a
 * recovery is undone and redone. The fixture joins a fake project, which owns the undo manager,
 * with a list and an observer. Tests build a map of recovery records, pass it to RecoverPalette,
 * then compare the list, the undo state and the sequence of notification numbers. Two further
 * tests run the removal command directly and read records written at several file versions.
 */
#include "CM_ColorStreams.h"
#include "CM_RecoverColors.h"
#include "CM_TestSupport.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

using cmtest::FakeProject;
using cmtest::Recorder;
using cmtest::Solid;

namespace {

const AS_DopeSheetId kRecoveryScene(1);
const CM_Rgba kRecoveryGreen(0, 255, 0, 255);
const CM_Rgba kPink(255, 100, 200, 255);

UT_String CmString(const char* id)
{
    return UT_LoadString(UT_String(id), "CM_Strings");
}

// A project with its palette list, recording undo steps and notifications.
struct Recovery : ::testing::Test
{
    // The scene has to be in the list first, because recovery and the colour lookups below are
    // made for that scene.
    Recovery()
    {
        list.AddNewScene(kRecoveryScene);
        list.AddObserver(&recorder);
    }

    // A drawing's copy of a colour: one value in a style of its own.
    CM_PaletteList::RecoveryMap Carry(const CM_ColorId_t& id, const CM_Rgba& colour, const UT_String& palette,
                                      const UT_String& styleName)
    {
        // A style id made on the spot, so the carried value starts under a style that no palette
        // of the test has handed out.
        const CM_StyleId style;
        CM_PaletteList::RecoveryMap records;
        // release() gives up ownership: from here the map holds a bare pointer, which
        // RecoverPalette is expected to take over.
        records[id] = CM_ColorRecoveryInfo(palette, Solid(style, colour, id).release(), style, styleName);
        return records;
    }

    // Returns the colour value the recovery scene displays for the id. The downcast is unchecked,
    // so the id must belong to a CM_Color and not to a texture.
    CM_Rgba Shown(const CM_ColorId_t& id)
    {
        const CM_StylizedColor found = list.GetColor(kRecoveryScene, id);
        return static_cast<const CM_Color*>(found.m_color)->GetColor(found.m_style);
    }

    // Declared before the list, so the project is constructed first and destroyed last; the undo
    // steps of the list land in its undo manager.
    FakeProject project;
    CM_PaletteList list{true};
    Recorder recorder;
};

} // namespace

TEST_F(Recovery, a_missing_colour_comes_back_into_its_palette_and_undo_and_redo_follow)
{
    // A palette with another name already exists, so the test also shows that the colour goes to a
    // new palette "P" and not into whichever one is at hand.
    list.CreateNewPalette(UT_String("Other"), UT_String("A"));
    const CM_ColorId_t id;
    auto records = Carry(id, kPink, UT_String("P"), UT_String("Night"));
    list.RecoverPalette(records, kRecoveryScene);

    // A null entry shows that the list took the colour over; the record must not be used as its
    // owner afterwards.
    EXPECT_EQ(records.at(id).m_entry, nullptr);
    CM_Palette* palette = list.GetPaletteByName(UT_String("P"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetStyleName(palette->GetCurrentStyleId()), UT_String("Night"));
    EXPECT_EQ(list.GetPaletteForColor(id), palette);
    EXPECT_EQ(Shown(id), kPink);
    EXPECT_EQ(palette->GetColor(id)->GetStyles(), std::vector<CM_StyleId>{palette->GetCurrentStyleId()});
    // The recorder was not cleared since the fixture was set up, so this also shows that
    // CreateNewPalette sent no notification.
    EXPECT_EQ(recorder.kinds, std::vector<int>{7});
    EXPECT_EQ(project.undo.GetUndoLabel(), CmString("IDS_CM_COLOR_RECOVERT"));

    // Copied by value, because the undo takes the palette out of the list; later checks look it up
    // by id and no longer use the old pointer.
    const CM_ColorId_t paletteId = palette->GetId();
    recorder.kinds.clear();
    ASSERT_TRUE(project.undo.Undo());
    EXPECT_EQ(list.GetPalette(paletteId), nullptr);
    EXPECT_EQ(list.GetRealColor(kRecoveryScene, id).m_color, nullptr);
    // Undo reports two steps in this order, whereas the recovery and its redo report a single one.
    EXPECT_EQ(recorder.kinds, (std::vector<int>{9, 10}));

    recorder.kinds.clear();
    ASSERT_TRUE(project.undo.Redo());
    ASSERT_NE(list.GetPalette(paletteId), nullptr);
    EXPECT_EQ(list.GetPaletteForColor(id), list.GetPalette(paletteId));
    EXPECT_EQ(Shown(id), kPink);
    EXPECT_EQ(recorder.kinds, std::vector<int>{7});

    // A second undo after the redo shows that redoing leaves a working inverse behind, not just
    // the right state.
    ASSERT_TRUE(project.undo.Undo());
    EXPECT_EQ(list.GetPalette(paletteId), nullptr);
}

TEST_F(Recovery, a_held_colour_changes_only_with_automatic_update_and_undo_restores_it)
{
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    const CM_ColorId_t id;
    palette->AddColor(Solid(palette->GetCurrentStyleId(), kRecoveryGreen, id).release());

    // The list already holds this id in green, and automatic update has not been switched on, so
    // the pink copy is ignored: no undo step and no notification.
    auto records = Carry(id, kPink, UT_String("P"), UT_String("A"));
    list.RecoverPalette(records, kRecoveryScene);
    EXPECT_EQ(Shown(id), kRecoveryGreen);
    EXPECT_TRUE(project.undo.IsUndoListEmpty());
    EXPECT_TRUE(recorder.kinds.empty());

    EXPECT_FALSE(list.SetAutomaticColorUpdate(true));
    // Built afresh, since a recovery can leave a record with a null entry, as the first test
    // shows.
    records = Carry(id, kPink, UT_String("P"), UT_String("A"));
    list.RecoverPalette(records, kRecoveryScene);
    EXPECT_EQ(Shown(id), kPink);
    // Still one entry: the value is replaced in place and no second colour with the same id is
    // added.
    EXPECT_EQ(palette->GetCount(), 1u);
    EXPECT_EQ(recorder.kinds, std::vector<int>{7});

    recorder.kinds.clear();
    ASSERT_TRUE(project.undo.Undo());
    EXPECT_EQ(Shown(id), kRecoveryGreen);
    EXPECT_EQ(recorder.kinds, std::vector<int>{2});
    ASSERT_TRUE(project.undo.Redo());
    EXPECT_EQ(Shown(id), kPink);
}

TEST_F(Recovery, a_copy_of_no_colour_comes_back_under_the_record_id_as_a_deleted_colour)
{
    const CM_ColorId_t id;
    auto records = Carry(CM_ColorId_t(-1), kPink, UT_String("P"), UT_String("A"));
    // The right side is evaluated before records[id] creates its element, so begin() is still the
    // -1 record. The result is a record filed under a real id whose entry itself carries -1.
    records[id] = records.begin()->second;
    records.erase(CM_ColorId_t(-1));
    list.RecoverPalette(records, kRecoveryScene);
    const CM_BaseColorObj* entry = list.GetRealColor(kRecoveryScene, id).m_color;
    ASSERT_NE(entry, nullptr);
    // The entry was built with the name "c"; coming back as a deleted colour replaces that name.
    EXPECT_EQ(entry->m_name, CmString("IDS_CM_DELETED_COLOR"));
}

TEST_F(Recovery, a_record_without_names_lands_in_the_recovered_palette)
{
    const CM_ColorId_t id;
    auto records = Carry(id, kPink, UT_String(), UT_String());
    records[CM_ColorId_t()] = CM_ColorRecoveryInfo(); // a record without entry is skipped
    list.RecoverPalette(records, kRecoveryScene);
    const CM_Palette* palette = list.GetPaletteByName(CmString("IDS_CM_RECOVERED"));
    ASSERT_NE(palette, nullptr);
    // With both names empty, palette and style fall back to the same string.
    EXPECT_EQ(palette->GetStyleName(palette->GetCurrentStyleId()), CmString("IDS_CM_RECOVERED"));
    EXPECT_EQ(palette->GetCount(), 1u);
    EXPECT_EQ(list.GetPaletteCount(), 1u);
}

TEST_F(Recovery, a_list_that_records_no_undo_still_recovers)
{
    // The false argument turns undo recording off. A project with an undo manager is still
    // present, so the empty undo list below is due to this flag alone.
    CM_PaletteList media(false);
    const CM_ColorId_t id;
    auto records = Carry(id, kPink, UT_String("P"), UT_String("A"));
    media.RecoverPalette(records, kRecoveryScene);
    EXPECT_NE(media.GetPaletteForColor(id), nullptr);
    EXPECT_TRUE(project.undo.IsUndoListEmpty());
}

TEST_F(Recovery, putting_back_an_entry_a_palette_holds_again_keeps_ids_unique)
{
    CM_Palette* palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
    const CM_StyleId style = palette->GetCurrentStyleId();
    const CM_ColorId_t id;
    auto* color = Solid(style, kRecoveryGreen, id).release();
    palette->AddColor(color);
    // A second colour with its own id, so that the count can tell the cases apart: 2 before the
    // removal, 1 after it, and 2 once the id is added again.
    palette->AddColor(Solid(style, kRecoveryGreen).release());
    std::list<CM_ColorRecoveryInfo> records{CM_ColorRecoveryInfo(palette, color, style)};
    CM_RecoverColors remove(records, {}, true, &list, kRecoveryScene);
    std::unique_ptr<UT_Command> putBack(remove.Execute());
    ASSERT_NE(putBack, nullptr);
    EXPECT_EQ(palette->GetCount(), 1u);

    // The id is taken again, now in pink, before the removed green entry is put back. The held
    // entry wins: the count stays 2 rather than rising to 3, and pink remains visible.
    palette->AddColor(Solid(style, kPink, id).release());
    std::unique_ptr<UT_Command> removeAgain(putBack->Execute());
    EXPECT_EQ(palette->GetCount(), 2u);
    EXPECT_EQ(Shown(id), kPink);
}

TEST(CM_ColorRecoveryInfo, older_records_take_the_legacy_style_and_an_empty_style_name)
{
    const CM_StyleId style;
    // Ownership stays here; the record written below only borrows the pointer through get().
    auto color = Solid(style, kPink);
    // Versions 56 and 57 hold the current form; 55 lacks the style name; 54
    // also lacks the style and holds the entry in the per-index form.
    struct Case
    {
        int version;
        std::vector<unsigned char> bytes;
        CM_StyleId style;
        UT_String styleName;
    };
    std::vector<Case> cases;
    {
        cmtest::Writer w(57);
        *w << CM_ColorRecoveryInfo(UT_String("P"), color.get(), style, UT_String("Night"));
        cases.push_back({57, w.Bytes(), style, UT_String("Night")});
    }
    // A colour record of the older versions: no corrections part.
    const auto olderColour = [&](cmtest::Writer& w, int version) {
        *w << DB_TypeId::kCM_Color << 0;
        // The style part of a colour record differs by version: from 55 on a count of one and the
        // style id, before that two plain numbers.
        if (version >= 55)
            *w << 1u << style;
        else
            *w << 3u << 1;
        (*w).WriteCount(1);
        *w << CM_GradientData(0.0, kPink, 1) << UT_String("c") << CM_ColorId_t(8);
    };
    for (int version : {56, 55, 54}) {
        cmtest::Writer w(version);
        *w << UT_String("P");
        // Field order is palette name, entry, style, style name. Later versions only append, so
        // version 55 stops after the style and is expected to read back with an empty style name.
        olderColour(w, version);
        if (version >= 55)
            *w << style;
        if (version >= 56)
            *w << UT_String("Night");
        // Version 54 stores no style after the entry, and the reader is expected to supply style
        // 3.
        cases.push_back({version, w.Bytes(), version >= 55 ? style : CM_StyleId(3),
                         version >= 56 ? UT_String("Night") : UT_String()});
    }
    for (const Case& c : cases) {
        DB_MemFile file;
        file.Write(c.bytes.data(), static_cast<unsigned long>(c.bytes.size()));
        file.Reset();
        CPersistentStore in(file, true);
        // Must be set before reading, because the version decides which fields are taken from the
        // stream.
        in.SetFileVersion(c.version);
        CM_ColorRecoveryInfo read;
        in >> read;
        // The record does not free its entry, so the test takes ownership of what the reader
        // created.
        std::unique_ptr<CM_BaseColorObj> entry(read.m_entry);
        ASSERT_NE(entry, nullptr) << c.version;
        EXPECT_EQ(read.m_paletteName, UT_String("P"));
        EXPECT_EQ(read.m_styleName, c.styleName) << c.version;
        EXPECT_EQ(read.m_style, c.style) << c.version;
        // Zero bytes left shows that the reader consumed exactly the fields of that version.
        EXPECT_EQ(in.GetBytesLeft(), 0u) << c.version;
    }
}
