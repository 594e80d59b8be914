#pragma once
// A palette list fixture for the palette commands: one palette of six solid
// colours, a texture and a corrected colour of the first colour, shown in
// scene 1; the list's stored bytes; a recorder of notifications.

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CM_CorrectedColor.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "UT_Command.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cuitest {

const AS_DopeSheetId kScene(1);

class Recorder : public CM_PaletteListObserverInterface
{
public:
    void OnUpdatePaletteList(const CM_PaletteListData& data) override { events.push_back(data); }
    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (const auto& data : events)
            kinds.push_back(data.m_kind);
        return kinds;
    }
    std::vector<CM_PaletteListData> events;
};

class PaletteCommands : public ::testing::Test
{
protected:
    PaletteCommands()
    {
        list.AddNewScene(kScene);
        palette = list.CreateNewPalette(UT_String("P"), UT_String("Day"));
        day = palette->GetCurrentStyleId();
        for (int i = 0; i < 6; ++i) {
            auto* colour = new CM_Color(day, UT_String("c") + UT_String(std::to_string(i)), CM_Color::kSolid,
                                        CM_ColorId_t(), false);
            colour->AddColorMarker(
                day, CM_GradientData(0.0, CM_Rgba(static_cast<unsigned char>(10 * i), 0, 0, 255), 0));
            palette->AddColor(colour);
        }
        auto* image = new BM_PixelMap<BM_PixelRgba32>(4, 4);
        texture = new CM_Texture(day, UT_String("Wood"), image, true);
        palette->AddColor(texture);
        source = static_cast<CM_Color*>(palette->GetEntries()[0]);
        corrected = new CM_CorrectedColor(1, 1, 1, 0.5, day, &list, source->m_id);
        palette->AddColor(corrected);
        source->GetCorrections()[0.5f] = corrected->m_id;
        list.OnAddNewPalette(*palette);
        list.AddObserver(&recorder);
    }
    ~PaletteCommands() override { list.RemoveObserver(&recorder); }

    std::vector<unsigned char> Bytes() const
    {
        DB_MemFile file;
        CPersistentStore store(file, true);
        store.SetColorContext(const_cast<CM_PaletteList*>(&list), kScene);
        list.Store(store);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }

    // The user's change is made and `undo` is the command pushed for it;
    // `before` are the list's bytes before the change. Undo must give back
    // those bytes and redo the bytes after the change, twice over.
    void ExpectUndoRedo(const std::vector<unsigned char>& before, UT_Command* undo)
    {
        ASSERT_NE(undo, nullptr);
        std::unique_ptr<UT_Command> command(undo);
        const std::vector<unsigned char> after = Bytes();
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<UT_Command> redo(command->Execute());
            ASSERT_NE(redo, nullptr);
            EXPECT_EQ(Bytes(), before) << "undo, round " << round;
            command.reset(redo->Execute());
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(Bytes(), after) << "redo, round " << round;
        }
    }

    std::vector<CM_ColorId_t> Ids() const
    {
        std::vector<CM_ColorId_t> ids;
        for (const CM_BaseColorObj* entry : palette->GetEntries())
            ids.push_back(entry->m_id);
        return ids;
    }

    CM_PaletteList list;
    CM_Palette* palette = nullptr;
    CM_StyleId day;
    CM_Color* source = nullptr;
    CM_Texture* texture = nullptr;
    CM_CorrectedColor* corrected = nullptr;
    Recorder recorder;
};

} // namespace cuitest
