/*
 * Runs the colour panel's editing actions and checks that the palette data, the swatch list, the
 * current colour and the undo history agree afterwards. Actions are started by clicks, keys or
 * direct calls to the panel's handlers. Answers to dialogs and message boxes are put into the
 * shell and the box recorder before the action that asks for them. Undo is then used to show that
 * an action can be taken back as a whole.
 */
#include "CM_PaletteFileWriter.h"
#include "CM_TintOffsetFunc.h"
#include "CUI_ColorDlgTestSupport.h"
#include "GUT_ActionComboBox.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

using cuitest::ColorPanel;

UT_String Label(const UT_UndoRedoManager& undo)
{
    return undo.GetUndoLabel();
}

TEST_F(ColorPanel, the_add_button_copies_the_current_colour_under_a_new_name_in_one_undo_step)
{
    // A gradient is chosen because its type and its end colour show that the whole colour was
    // copied, not just one value.
    ClickRow(RowOf(gradient));
    QTest::mouseClick(Child<QPushButton>("addColorButton"), Qt::LeftButton);
    ASSERT_EQ(p->GetCount(), 8u);
    auto* added = dynamic_cast<CM_Color*>(p->GetEntries().back());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_name, UT_String("New 1"));
    EXPECT_EQ(added->GetColorType(), CM_Color::kLinearGradient);
    EXPECT_EQ(added->GetColor(day, 1.0), CM_Rgba(0, 0, 255, 255));
    EXPECT_EQ(panel->GetCurrentColorId(), added->m_id);
    EXPECT_EQ(pen.GetColor(), added->m_id);
    // The palette holds one entry more than the list shows: 8 entries make 7 rows, so the new
    // swatch is at row 6.
    EXPECT_EQ(List()->currentRow(), 6);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Label(Undo()), UT_String("Add Colour"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(p->GetCount(), 7u);
    EXPECT_EQ(List()->GetNumItems(), 6) << "the panel follows the removal";
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(List()->GetNumItems(), 7);
}

// A texture has no colour value to copy, so the new entry falls back to mid grey, and both styles
// must get it.
TEST_F(ColorPanel, adding_while_a_texture_is_current_makes_a_grey_colour_in_every_style)
{
    ClickRow(RowOf(texture));
    panel->OnAddColor();
    panel->OnAddColor();
    // Two colours were appended, so the first of them is the last entry but one.
    auto* added = dynamic_cast<CM_Color*>(p->GetEntries()[p->GetCount() - 2]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_name, UT_String("New 1"));
    EXPECT_EQ(added->GetColorType(), CM_Color::kSolid);
    EXPECT_EQ(added->GetColor(day), CM_Rgba(128, 128, 128, 255));
    EXPECT_EQ(added->GetColor(night), CM_Rgba(128, 128, 128, 255));
    EXPECT_EQ(p->GetEntries().back()->m_name, UT_String("New 2")) << "the counter goes on";
}

TEST_F(ColorPanel, removing_the_last_swatch_selects_the_new_last_and_the_only_colour_stays)
{
    // The id is kept because the texture object must not be used once its entry has been removed.
    const CM_ColorId_t textureId = texture->m_id;
    ClickRow(5);
    QTest::mouseClick(Child<QPushButton>("removeColorButton"), Qt::LeftButton);
    EXPECT_EQ(p->GetColor(textureId), nullptr);
    EXPECT_EQ(List()->GetNumItems(), 5);
    EXPECT_EQ(List()->currentRow(), 4);
    // Row 5 was the last one, so the selection moves up to row 4, where the gradient is.
    EXPECT_EQ(panel->GetCurrentColorId(), gradient->m_id);
    EXPECT_EQ(Label(Undo()), UT_String("Delete Colour"));

    auto* names = Child<GUT_ActionComboBox>("paletteNameList");
    names->setFocus();
    // One step down the name list moves from P to Q, which holds two colours: the first removal
    // leaves one, and the second must be refused without an undo step.
    QTest::keyClick(names, Qt::Key_Down);
    ClickRow(0);
    panel->OnRemoveColor();
    EXPECT_EQ(q->GetCount(), 1u);
    const std::size_t steps = Undo().GetUndoCount();
    panel->OnRemoveColor();
    EXPECT_EQ(q->GetCount(), 1u) << "the last colour of a palette stays";
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_FALSE(Child<QPushButton>("removeColorButton")->isEnabled());
}

// The corrected colour belongs to the first colour by a correction registered at 0.5. Both must go
// and return together, or the palette would keep a correction without its source.
TEST_F(ColorPanel, removing_a_colour_takes_its_corrected_colours_and_undo_brings_both_back)
{
    const CM_ColorId_t id = first->m_id;
    const CM_ColorId_t correctedId = corrected->m_id;
    ClickRow(0);
    panel->OnRemoveColor();
    EXPECT_EQ(p->GetColor(id), nullptr);
    EXPECT_EQ(p->GetColor(correctedId), nullptr);
    ASSERT_EQ(Undo().GetUndoCount(), 1u) << "one step";
    ASSERT_TRUE(Undo().Undo());
    // The colour is looked up again by id, since undo need not bring back the object that first
    // points to.
    auto* back = dynamic_cast<CM_Color*>(p->GetColor(id));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(p->GetColor(correctedId), nullptr);
    CM_ColorId_t registered;
    // Having both entries back is not enough: the link between them must be restored too, with the
    // same id.
    EXPECT_TRUE(back->FindCorrection(0.5f, registered));
    EXPECT_EQ(registered, correctedId);
    EXPECT_EQ(List()->GetNumItems(), 6);
    // Redo removes both again; the panel only follows what the commands did.
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(p->GetColor(id), nullptr);
    EXPECT_EQ(p->GetColor(correctedId), nullptr);
    EXPECT_EQ(List()->GetNumItems(), 5);
    EXPECT_EQ(panel->GetCurrentColorId(), List()->GetColorID(0));
}

// The gradient runs from red to blue. Switching it off leaves the red of its first marker, and
// switching it on again must bring back the blue at position 1.0, which the solid colour no longer
// shows.
TEST_F(ColorPanel, switching_gradients_off_in_the_colour_panel_keeps_the_first_marker_colour)
{
    ClickRow(RowOf(gradient));
    panel->OnColorTypeChange(false);
    EXPECT_EQ(gradient->GetColorType(), CM_Color::kSolid);
    EXPECT_EQ(gradient->GetColor(day), CM_Rgba(255, 0, 0, 255));
    panel->OnColorTypeChange(true);
    EXPECT_EQ(gradient->GetColorType(), CM_Color::kLinearGradient);
    EXPECT_EQ(gradient->GetColor(day, 1.0), CM_Rgba(0, 0, 255, 255)) << "the picker's gradient comes back";
    ASSERT_EQ(Undo().GetUndoCount(), 1u) << "one run of changes";
}

TEST_F(ColorPanel, a_new_palette_is_named_from_the_counter_and_holds_one_black_default_colour)
{
    panel->OnAddPalette();
    ASSERT_EQ(palettes->GetPaletteCount(), 3u);
    // P and Q take indices 0 and 1, so the added palette is at index 2.
    const CM_Palette* added = palettes->GetPalette(2u);
    EXPECT_EQ(added->GetName(), UT_String("New 1"));
    ASSERT_EQ(added->GetStyles().size(), 1u);
    EXPECT_EQ(added->GetStyleName(added->GetCurrentStyleId()), UT_String("Default"));
    ASSERT_EQ(added->GetCount(), 1u);
    const auto* black = static_cast<const CM_Color*>(added->GetEntries()[0]);
    EXPECT_EQ(black->m_name, UT_String("Default"));
    EXPECT_EQ(black->GetColor(added->GetCurrentStyleId()), CM_Rgba(0, 0, 0, 255));
    EXPECT_EQ(panel->GetCurrentPaletteId(), added->GetId());
    EXPECT_EQ(pen.GetColor(), black->m_id);
    EXPECT_EQ(Child<GUT_ActionComboBox>("paletteNameList")->currentIndex(), 2);
    EXPECT_EQ(Label(Undo()), UT_String("Add Palette"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(palettes->GetPaletteCount(), 2u);
    EXPECT_EQ(Child<GUT_ActionComboBox>("paletteNameList")->itemCount(), 2);
    panel->OnAddPalette();
    // Undo does not turn the name counter back: the palette named from 1 is gone, yet the next one
    // is named from 2.
    EXPECT_EQ(palettes->GetPalette(2u)->GetName(), UT_String("New 2"));
}

TEST_F(ColorPanel, duplicating_a_palette_makes_the_copy_current)
{
    panel->OnDuplicatePalette();
    ASSERT_EQ(palettes->GetPaletteCount(), 3u);
    const CM_Palette* copy = palettes->GetPalette(2u);
    // The test fixes only that the copy's name differs from the original's, not how it is formed.
    EXPECT_NE(copy->GetName(), UT_String("P"));
    EXPECT_EQ(panel->GetCurrentPaletteId(), copy->GetId());
    EXPECT_EQ(List()->GetNumItems(), 6);
    EXPECT_EQ(Label(Undo()), UT_String("Duplicate Palette"));
}

TEST_F(ColorPanel, renaming_a_palette_refuses_empty_and_used_names_and_asks_again)
{
    // The names are handed out in order: the empty one, P and Q each bring up a warning, and the
    // fourth is accepted, which makes three boxes.
    shell->names = {UT_String(""), UT_String("P"), UT_String("Q"), UT_String("Spring")};
    panel->OnRenamePalette();
    EXPECT_EQ(p->GetName(), UT_String("Spring"));
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].second, UT_String("The name cannot be empty."));
    EXPECT_EQ(boxes.boxes[1].second, UT_String("This name is already in use.")) << "its own name too";
    EXPECT_EQ(boxes.boxes[1].first, UT_MessageHandler::Warning);
    EXPECT_EQ(shell->asked.front(), UT_String("P")) << "starts from the palette's name";
    EXPECT_EQ(Child<GUT_ActionComboBox>("paletteNameList")->itemText(0), QStringLiteral("Spring"));
    EXPECT_EQ(Label(Undo()), UT_String("Rename Palette"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(p->GetName(), UT_String("P"));
    // Cancelling changes nothing.
    panel->OnRenamePalette();
    // The four prepared names are used up by now, so this second request ends without a new name.
    EXPECT_EQ(p->GetName(), UT_String("P"));
}

TEST_F(ColorPanel, deleting_a_palette_asks_first_and_selects_its_neighbour)
{
    // The single prepared answer is No. The next deletion finds no prepared answer and goes
    // through.
    boxes.answers = {0};
    panel->OnDeletePalette();
    EXPECT_EQ(palettes->GetPaletteCount(), 2u) << "No keeps the palette";
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    panel->OnDeletePalette();
    ASSERT_EQ(palettes->GetPaletteCount(), 1u);
    EXPECT_EQ(panel->GetCurrentPaletteId(), q->GetId()) << "the following palette";
    EXPECT_EQ(panel->GetCurrentColorId(), q->GetEntries()[0]->m_id);
    EXPECT_EQ(boxes.boxes.back().first, UT_MessageHandler::Information);
    // With one palette left the handler must refuse by itself, as the call does not pass through
    // the enabled state of a menu action.
    panel->OnDeletePalette();
    EXPECT_EQ(palettes->GetPaletteCount(), 1u) << "the last palette stays";
    ASSERT_TRUE(Undo().Undo());
    ASSERT_EQ(palettes->GetPaletteCount(), 2u);

    // The last palette of the list: the one before it becomes current.
    auto* names = Child<GUT_ActionComboBox>("paletteNameList");
    names->setFocus();
    // The index is set first so that one key press is certain to land on index 1, where Q is after
    // the undo.
    names->setCurrentIndex(0);
    QTest::keyClick(names, Qt::Key_Down);
    ASSERT_EQ(panel->GetCurrentPaletteId(), q->GetId());
    panel->OnDeletePalette();
    // The neighbour is fetched by index, not through p, which pointed to the palette deleted
    // earlier.
    EXPECT_EQ(panel->GetCurrentPaletteId(), palettes->GetPalette(0u)->GetId());
}

// Starts from two styles, Day and Night. The steps build on each other, so the undo calls at the
// end must take them back in reverse order: deletion, renaming, duplication.
TEST_F(ColorPanel, styles_are_duplicated_renamed_and_deleted_each_in_one_undo_step)
{
    panel->OnDuplicateStyle();
    ASSERT_EQ(p->GetStyles().size(), 3u);
    const CM_StyleId added = p->GetCurrentStyleId();
    EXPECT_EQ(p->GetStyleName(added), UT_String("Style 1"));
    // The copy must become the style chosen for the scene as well as the palette's own current
    // style, since the two are stored separately.
    EXPECT_EQ(palettes->GetPaletteStyleFor(Scene(), p->GetId()), added);
    EXPECT_EQ(Child<GUT_ActionComboBox>("paletteStyleList")->currentIndex(), 2);
    EXPECT_EQ(Label(Undo()), UT_String("Duplicate Palette Style"));

    // Day is already used and is refused with one warning; Dusk is then accepted.
    shell->names = {UT_String("Day"), UT_String("Dusk")};
    panel->OnRenameStyle();
    EXPECT_EQ(p->GetStyleName(added), UT_String("Dusk"));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(Label(Undo()), UT_String("Rename Palette Style"));

    panel->OnDeleteStyle();
    EXPECT_EQ(p->GetStyles().size(), 2u);
    EXPECT_EQ(Label(Undo()), UT_String("Delete Palette Style"));
    // Undoing a deletion puts back the palette as it was, as another object.
    const CM_ColorId_t id = p->GetId();
    // From here on the palette is reached by its id, as p may no longer point to a live object.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(palettes->GetPalette(id)->GetStyles().size(), 3u);
    EXPECT_EQ(panel->GetCurrentPaletteId(), id);
    // These two take back the renaming and the duplication, so the style count falls from 3 to 2.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(palettes->GetPalette(id)->GetStyles().size(), 2u);
    EXPECT_EQ(Child<GUT_ActionComboBox>("paletteStyleList")->itemCount(), 2);
}

// The red of c1 starts at 40. The preview makes it 50 and the final call 60, because each one adds
// 10 to the value it finds.
TEST_F(ColorPanel, a_tint_preview_pushes_nothing_and_the_final_tint_is_one_undo_step)
{
    auto* c1 = static_cast<CM_Color*>(p->GetEntries()[1]);
    CM_TintOffsetParam param;
    param.rgb.red = 10;
    // The palette is its own source here: each call tints what the last left.
    panel->OnTintOffset(p, param, false);
    EXPECT_EQ(c1->GetColor(day), CM_Rgba(50, 0, 0, 255));
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    panel->OnTintOffset(p, param, true);
    EXPECT_EQ(c1->GetColor(day), CM_Rgba(60, 0, 0, 255));
    EXPECT_EQ(c1->GetColor(night), CM_Rgba(40, 0, 0, 255)) << "only the current style";
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Label(Undo()), UT_String("Tint Palette Style by Offset"));
    panel->OnTintBlend(p, CM_Rgba(255, 255, 255, 255), 50, true);
    EXPECT_EQ(Label(Undo()), UT_String("Tint Palette Style by Blend"));
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    // Undoing the blend and then the offset leads to 50, not 40: the preview left no undo step, so
    // the final tint's step starts from the previewed value.
    EXPECT_EQ(c1->GetColor(day), CM_Rgba(50, 0, 0, 255));
}

TEST_F(ColorPanel, importing_ignores_other_extensions_warns_on_damage_and_adds_palettes_in_one_step)
{
    QTemporaryDir folder;
    const QString damaged = folder.filePath(QStringLiteral("damaged.qzkp"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. It counts 35 characters, that zero, 7 more characters and the literal's own closing
    // zero: 44.
    file.write("Palette - Quorrel Animation (c)2006\0garbage", 44);
    // Closing writes out the buffered bytes, so the import reads the complete file.
    file.close();

    // This file is never created, so the silence below shows that the extension is judged before
    // anything is opened.
    shell->files = {PL_FileSpec(UT_String(folder.filePath(QStringLiteral("p.txt"))))};
    panel->OnImportPalette();
    EXPECT_EQ(palettes->GetPaletteCount(), 2u);
    EXPECT_TRUE(boxes.boxes.empty()) << "another extension is ignored silently";
    EXPECT_EQ(shell->keys.back(), "ExportImportPalette");

    shell->files = {PL_FileSpec(UT_String(damaged))};
    panel->OnImportPalette();
    EXPECT_EQ(palettes->GetPaletteCount(), 2u);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].first, UT_MessageHandler::Warning);

    const PL_FileSpec good(UT_String(folder.filePath(QStringLiteral("good.qzkp"))));
    // Q is written out while it stays in the list. Importing it therefore adds a third palette and
    // does not replace the existing one.
    CM_PaletteFileWriter writer(palettes, {q->GetId()}, good);
    ASSERT_EQ(writer.ExportInFile(), 1);
    shell->files = {good};
    panel->OnImportPalette();
    EXPECT_EQ(palettes->GetPaletteCount(), 3u);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Label(Undo()), UT_String("Import Palettes"));
    EXPECT_EQ(Child<GUT_ActionComboBox>("paletteNameList")->itemCount(), 3);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(palettes->GetPaletteCount(), 2u);
}

// Export changes no palette, so it must leave the undo list empty. The chosen out.txt is written
// as out.qzkp.
TEST_F(ColorPanel, exporting_forces_the_extension_and_warns_when_the_file_cannot_be_written)
{
    QTemporaryDir folder;
    shell->exportIds = std::vector<CM_ColorId_t>{p->GetId()};
    shell->exportFile = PL_FileSpec(UT_String(folder.filePath(QStringLiteral("out.txt"))));
    panel->OnExportPalette();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("out.qzkp"))));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    // The folder named missing does not exist, so the file cannot be created there. The message
    // quotes the file name without its path.
    shell->exportFile = PL_FileSpec(UT_String(folder.filePath(QStringLiteral("missing/out.qzkp"))));
    panel->OnExportPalette();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].second, UT_String("The palette file \"out.qzkp\" could not be written."));
}

// Two images are added to a palette of 7 entries: the count goes to 9, and each image can be
// undone separately.
TEST_F(ColorPanel, textures_come_from_image_files_one_undo_step_each)
{
    QTemporaryDir folder;
    std::vector<PL_FileSpec> files;
    for (const char* name : {"a.png", "b.png"}) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(folder.filePath(QString::fromUtf8(name))));
        files.emplace_back(UT_String(folder.filePath(QString::fromUtf8(name))));
    }
    shell->imagesStart = false;
    shell->files = files;
    panel->OnAddTexture();
    EXPECT_EQ(p->GetCount(), 7u) << "no image system, no textures";
    shell->imagesStart = true;
    panel->OnAddTexture();
    ASSERT_EQ(p->GetCount(), 9u);
    EXPECT_EQ(shell->keys.back(), "TextureImport");
    auto* added = dynamic_cast<CM_Texture*>(p->GetEntries().back());
    ASSERT_NE(added, nullptr);
    // The name does not come from the image file, and the texture must be present in Night as well
    // as Day.
    EXPECT_EQ(added->m_name, UT_String("Texture"));
    EXPECT_TRUE(added->HasStyle(night));
    EXPECT_TRUE(added->IsTile(day));
    EXPECT_EQ(panel->GetCurrentColorId(), added->m_id);
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(Label(Undo()), UT_String("Add Texture"));
    // An empty file list stands for a cancelled dialog.
    shell->files.clear();
    panel->OnAddTexture();
    EXPECT_EQ(p->GetCount(), 9u) << "a cancelled file dialog adds nothing";
}

TEST_F(ColorPanel, editing_a_texture_applies_the_dialog_values_behind_one_undo_step)
{
    ClickRow(RowOf(texture));
    cuitest::FakeShell::TextureEdit answer;
    answer.name = UT_String("Oak");
    answer.tile = false;
    shell->textureAnswer = answer;
    // With a texture current, the picker action opens the texture dialog, which is first filled
    // with the present values: the name Wood and a width of 4.
    panel->OnShowColorPicker();
    ASSERT_TRUE(shell->shownTexture.has_value());
    EXPECT_EQ(shell->shownTexture->name, UT_String("Wood"));
    EXPECT_EQ(shell->shownTexture->width, 4);
    EXPECT_EQ(texture->m_name, UT_String("Oak"));
    EXPECT_FALSE(texture->IsTile(day));
    EXPECT_EQ(Label(Undo()), UT_String("Edit Texture"));
    ASSERT_TRUE(Undo().Undo());
    // The old pointer is used again after the undo, so this undo must restore the values in the
    // same texture object and not replace it.
    EXPECT_EQ(texture->m_name, UT_String("Wood"));
    EXPECT_TRUE(texture->IsTile(day));
}

} // namespace
