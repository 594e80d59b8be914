// The commands of the Library window's item list: views, import of several
// files as one undo step, renaming and deleting items and drawings, editing
// a template in place of the scene and returning, and the list's menu.
#include "../../GuiUtilities/tests/GUT_ModalDriver.h"
#include "../../Preferences/tests/PR_TestHome.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"
#include "DC_StartUpLinks.h"
#include "GUT_Action.h"
#include "GUT_CmdUI.h"
#include "ListViewItem.h"
#include "RM_ActionDefinitions.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "TB_FileNodes.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TestLibrary.h"
#include "TB_TestPanes.h"
#include "UI_Accelerators.h"
#include "UT_LoadString.h"
#include "UT_ResourceFolder.h"
#include "UT_UndoRedoManager.h"

#include <QFileDialog>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Adds a second template beside the base fixture's Run.zqv and offers short ways to pick rows, run
// update handlers and read the program's texts. The tests call the list's handlers directly, so
// they also reach commands that a menu would show as disabled.
class TB_ListCommands : public TB_PanesFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since it provides the scenes and the catalog that the next line
        // needs.
        TB_PanesFixture::SetUp();
        skip = TB_AddRedTemplate(scenes, walks, "Skip.zqv");
        // Selected last, so that the list is filled when both templates are in the catalog.
        Select(walks);
    }
    // Finds a row by the exact text of its first column, or gives null. Tests look rows up again
    // after a change instead of keeping the pointer.
    TB_RightListCtrlItem* Named(const char* name) const
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.GetItem(i)->text(0) == QLatin1String(name))
                return list.GetItem(i);
        return nullptr;
    }
    void Pick(const char* name)
    {
        // A failed ASSERT leaves this helper only. The test that called it goes on, with its
        // previous selection.
        TB_RightListCtrlItem* item = Named(name);
        ASSERT_NE(item, nullptr) << name;
        list.setCurrentItem(item);
        list.setSelected(item, true);
    }
    UT_UndoRedoManager& Undo() { return *scenes.project.GetUndoRedoManager(); }
    static QString Text(const char* id, const char* table = "TB_Strings")
    {
        // Expected texts are looked up by id, so a new wording in the string table does not break
        // the tests.
        return UT_LoadString(UT_String(id), table).ToQString();
    }
    // Runs an update handler on a fresh command object, as a menu does before it opens, and hands
    // back the resulting state, check mark and text.
    template <class Update> GUT_CmdUI Ask(Update update)
    {
        GUT_CmdUI cmd;
        (list.*update)(&cmd);
        return cmd;
    }
    void WritePng(const char* name) const
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // The format follows from the extension, so the name has to end in .png.
        ASSERT_TRUE(image.save(QDir(folder.path()).filePath(name)));
    }

    TB_QuorrelTemplate* skip = nullptr;
};

TEST_F(TB_ListCommands, the_views_are_checked_by_mode_and_details_only_for_library_places)
{
    ASSERT_EQ(Names(), (QStringList{"Run.zqv", "Skip.zqv"}));
    list.OnViewLargeIcon();
    EXPECT_EQ(list.mode(), UI_MultipleListView::Icons);
    EXPECT_TRUE(Ask(&TB_RightListCtrl::OnUpdateViewLargeIcon).IsChecked());
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateViewList).IsChecked());
    list.OnViewDetails();
    EXPECT_EQ(list.mode(), UI_MultipleListView::Details);
    const GUT_CmdUI details = Ask(&TB_RightListCtrl::OnUpdateViewDetails);
    EXPECT_TRUE(details.IsEnabled());
    EXPECT_TRUE(details.IsChecked());

    // A scene element has no detail view: the list falls back and refuses it.
    SelectArt();
    // The list was in the detail view when the element was selected, so the change of place alone
    // has to switch the mode.
    EXPECT_EQ(list.mode(), UI_MultipleListView::CompactList);
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateViewDetails).IsEnabled());
    // The handler refuses on its own account and does not rely on the command being disabled.
    list.OnViewDetails();
    EXPECT_EQ(list.mode(), UI_MultipleListView::CompactList);
    EXPECT_TRUE(Ask(&TB_RightListCtrl::OnUpdateViewList).IsChecked());
    EXPECT_TRUE(Ask(&TB_RightListCtrl::OnUpdateViewList).IsEnabled());
    const GUT_CmdUI refresh = Ask(&TB_RightListCtrl::OnUpdateRefresh);
    EXPECT_TRUE(refresh.IsEnabled());
    EXPECT_EQ(refresh.GetText().ToQString(), Text("IDS_TB_REFRESH"));
}

TEST_F(TB_ListCommands, importing_several_files_is_one_undo_step_and_unreadable_files_are_skipped)
{
    WritePng("Dot.png");
    WritePng("Ring.png");
    WriteFile("Hop.zqv", TemplateBytes("v4.0", 57));
    WriteFile("Notes.txt", {'h', 'i'});
    // Steps are counted relative to this value, so it does not matter how many the fixture has
    // left behind.
    const std::size_t before = Undo().GetUndoCount();
    // The text file stands in the middle on purpose: a file that cannot be read must not stop the
    // ones after it. The rows appear sorted, not in the order given here.
    list.ImportFiles({Spec("Dot.png"), Spec("Notes.txt"), Spec("Ring.png"), Spec("Hop.zqv")},
                     UT_String("Import Image"));
    EXPECT_EQ(Names(), (QStringList{"Dot.png", "Hop.zqv", "Ring.png", "Run.zqv", "Skip.zqv"}));
    EXPECT_EQ(walks->CountChildren(), 6u) << "three items besides the two and the catalog";
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Import Image"));
    ASSERT_EQ(messages.texts.size(), 1u) << "the text file is named once";

    // One undo takes all three out; redo brings all three back.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Names(), (QStringList{"Run.zqv", "Skip.zqv"}));
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(list.count(), 5);

    // The same file again gets a name of its own.
    list.ImportFiles({Spec("Dot.png")}, UT_String("Import Image"));
    // Importing a name that is taken adds a sixth row instead of replacing the first picture, and
    // both names contain "Dot".
    EXPECT_EQ(list.count(), 6);
    EXPECT_EQ(Names().filter(QStringLiteral("Dot")).size(), 2);
}

TEST_F(TB_ListCommands, import_asks_for_several_files_and_is_refused_where_nothing_may_change)
{
    PR_TestHome home{QDir(folder.path()).filePath("home")};
    WritePng("Dot.png");
    WritePng("Ring.png");
    EXPECT_TRUE(Ask(&TB_RightListCtrl::OnUpdateTbContextImportImage).IsEnabled());
    // Set up before the command is called, because the command does not return until its dialog is
    // closed.
    WhenModalShows([this](QWidget* window) {
        auto* chooser = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
        chooser->setDirectory(folder.path());
        // The name field of the dialog accepts several names at once when each stands in quotes.
        chooser->selectFile(QStringLiteral("\"Dot.png\" \"Ring.png\""));
        // QFileDialog makes accept protected while QDialog has it public. The call through the
        // base class still reaches the file dialog's own version, which checks the names.
        static_cast<QDialog*>(chooser)->accept();
    });
    list.OnTbContextImportImage();
    EXPECT_EQ(Names(), (QStringList{"Dot.png", "Ring.png", "Run.zqv", "Skip.zqv"}));
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_IMPORT_IMAGE"));

    // A locked library and a scene element take no files: no dialog opens.
    const std::size_t steps = Undo().GetUndoCount();
    root->Lock(true);
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateTbContextImportTemplate).IsEnabled());
    // Called past the disabled command: the import itself has to check the lock. No handler for a
    // dialog is waiting here, so one that opened would not be answered.
    list.ImportFiles({Spec("Dot.png")}, UT_String("Import Image"));
    root->Lock(false);
    SelectArt();
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateTbContextImportSound).IsEnabled());
    list.ImportFiles({Spec("Dot.png")}, UT_String("Import Image"));
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    // The catalog inside, the two templates and the two pictures make five; the refused imports
    // have added nothing.
    EXPECT_EQ(walks->CountChildren(), 5u);
}

TEST_F(TB_ListCommands, deleting_selects_the_next_item_and_the_last_item_clears_the_selection)
{
    TB_AddRedTemplate(scenes, walks, "Walk.zqv");
    // The template was added to the catalog directly, so the list has to be told to read it again.
    list.RefreshAllItem(false);
    // With nothing selected the command keeps its general text and is off. The text names the kind
    // of item once there is one.
    EXPECT_EQ(Ask(&TB_RightListCtrl::OnUpdateClear).GetText().ToQString(), Text("IDS_TB_DELETE"));
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateClear).IsEnabled());

    // The last of three sorted rows. No row follows it, so the selection has to move back to the
    // new last one.
    Pick("Walk.zqv");
    const GUT_CmdUI update = Ask(&TB_RightListCtrl::OnUpdateClear);
    EXPECT_TRUE(update.IsEnabled());
    EXPECT_EQ(update.GetText().ToQString(), Text("IDS_TB_DELETE_TEMPLATE"));
    list.OnClear();
    EXPECT_EQ(Names(), (QStringList{"Run.zqv", "Skip.zqv"}));
    ASSERT_NE(list.selectedItem(), nullptr);
    EXPECT_EQ(list.selectedItem()->text(0), QStringLiteral("Skip.zqv")) << "the new last item";
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_DELETE_COMMAND_LABEL"));

    // Now the first of two rows: Skip.zqv moves up into its place and is selected, which lets the
    // next call delete it without another pick.
    Pick("Run.zqv");
    list.OnClear();
    EXPECT_EQ(list.selectedItem()->text(0), QStringLiteral("Skip.zqv")) << "the item that took its place";
    list.OnClear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selectedItem(), nullptr);
    // What remains is the inner catalog, which is a child of the catalog but not a row of this
    // list.
    EXPECT_EQ(walks->CountChildren(), 1u);

    // Each deletion was a step of its own. Two undos bring back Skip.zqv and Run.zqv, while
    // Walk.zqv, deleted first, stays away.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Names(), (QStringList{"Run.zqv", "Skip.zqv"}));

    // A locked library keeps its items.
    root->Lock(true);
    Pick("Run.zqv");
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateClear).IsEnabled());
    // Called although the command is off: the lock must hold in the handler as well.
    list.OnClear();
    EXPECT_EQ(list.count(), 2);
    root->Lock(false);
}

TEST_F(TB_ListCommands, deleting_an_exposed_drawing_asks_first_and_no_keeps_it)
{
    SelectArt();
    // The suffix is read back from the new drawing and not assumed to be the one asked for. No
    // cell shows this drawing, which the last part of the test needs.
    const UT_String unused =
        scenes.firstLevel->GetDrawing(scenes.firstLevel->CreateDrawing(UT_String("Z")))->GetNameSuffix();
    list.RefreshAllItem(false);
    // Ten drawings of the element and the new unused one.
    ASSERT_EQ(list.count(), 11);
    Pick("Art-1");
    EXPECT_EQ(Ask(&TB_RightListCtrl::OnUpdateClear).GetText().ToQString(), Text("IDS_TB_DELETE_DRAWING"));
    // An answer of 0 stands for "No". It is set back to 1 right after the call, so that the later
    // question is answered with "Yes".
    messages.answer = 0;
    list.OnClear();
    messages.answer = 1;
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].ToQString(), Text("IDS_DRAWING_IS_EXPOSED"));
    EXPECT_EQ(list.count(), 11);
    // Looked up by name, the drawing must still exist after the refusal.
    EXPECT_NE(scenes.firstLevel->GetDrawing(UT_String("1")), nullptr);

    // "Yes": the drawing and its cell go as one step.
    list.OnClear();
    EXPECT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(scenes.firstLevel->GetDrawing(UT_String("1")), nullptr);
    // The type of the argument chooses the lookup: a string asks for a drawing by name, an
    // unsigned number for the one shown at a frame, counted from zero.
    EXPECT_EQ(scenes.firstLevel->GetDrawing(0u), nullptr) << "its cell is empty";
    EXPECT_EQ(list.count(), 10);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_DELETE_COMMAND_LABEL"));
    // A single undo must restore both the drawing and the cell, otherwise the frame would stay
    // empty.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_NE(scenes.firstLevel->GetDrawing(0u), nullptr);

    // A drawing no cell shows goes without a question.
    const std::size_t asked = messages.texts.size();
    list.RefreshAllItem(false);
    // Rows show the element's name, a hyphen and the suffix. The converted text lives until the
    // call ends, which is long enough for Pick.
    Pick(("Art-" + unused.ToQString()).toUtf8().constData());
    list.OnClear();
    EXPECT_EQ(messages.texts.size(), asked);
    EXPECT_EQ(scenes.firstLevel->GetDrawing(unused), nullptr);
}

TEST_F(TB_ListCommands, a_drawing_is_copied_into_the_current_frame_as_one_step)
{
    // The program's undo steps for drops, as the application installs them.
    const DC_StartUpLinks links;
    AS_SPCompositionOrder& order = *scenes.first->GetSPCompositionOrder();
    // This object is global and holds pointers into the test's scene, so it is reset at the end,
    // before the scene goes away.
    AS_GlobalCellIteratorObservable.Initialize(scenes.first, &order);
    // The position takes a visible column, not a level id, so the element's column has to be
    // looked up in the timeline order.
    const AS_COVisIdx column =
        order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, scenes.firstLevel->GetLevelId());
    // Frames count from zero: 4 is frame 5. Start and end are the same cell, so the copy should
    // reach one frame.
    AS_GlobalCellIteratorObservable.SetSelection(4, column, 4, column);
    AS_GlobalCellIteratorObservable.SetCurrentPos(4, column);

    // A template is no drawing: the command is off and refuses with a message.
    Pick("Skip.zqv");
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateTbCopyDrawingToScene).IsEnabled());
    const std::size_t steps = Undo().GetUndoCount();
    // The handler gives its own message and must not leave an empty undo step.
    list.OnTbCopyDrawingToScene();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].ToQString(), Text("IDS_TB_UNABLE_COPY_DRAWING_TO_SCENE"));
    EXPECT_EQ(Undo().GetUndoCount(), steps);

    SelectArt();
    const UT_String before = scenes.firstLevel->GetDrawing(4u)->GetNameSuffix();
    Pick("Art-1");
    // If the frame already showed drawing 1, copying it there would prove nothing.
    ASSERT_NE(before, UT_String("1"));
    EXPECT_TRUE(Ask(&TB_RightListCtrl::OnUpdateTbCopyDrawingToScene).IsEnabled());
    list.OnTbCopyDrawingToScene();
    // The one message is still that of the refused template above.
    EXPECT_EQ(messages.texts.size(), 1u) << "no error";
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_COPY_DRAWING_TO_CURRENT_FRAME_UNDO"));
    AS_DopeSheetDrawingObj* copied = scenes.firstLevel->GetDrawing(4u);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->GetNameSuffix(), before) << "frame 5 shows the copied drawing";
    // The frame before is compared as well, since a copy that spread over its neighbours would
    // pass the check on frame 5.
    EXPECT_NE(scenes.firstLevel->GetDrawing(3u)->GetNameSuffix(), copied->GetNameSuffix())
        << "one frame only";

    ASSERT_TRUE(Undo().Undo());
    ASSERT_NE(scenes.firstLevel->GetDrawing(4u), nullptr);
    EXPECT_EQ(scenes.firstLevel->GetDrawing(4u)->GetNameSuffix(), before) << "undo gives the old cell back";
    // Lets go of the scene and of its column order, which end with this test.
    AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
}

TEST_F(TB_ListCommands, renaming_an_item_keeps_its_extension_and_refuses_bad_names)
{
    Pick("Run.zqv");
    const GUT_CmdUI update = Ask(&TB_RightListCtrl::OnUpdateContextRename);
    EXPECT_TRUE(update.IsEnabled());
    EXPECT_EQ(update.GetText().ToQString(), Text("IDS_TB_RENAME_TEMPLATE"));
    TB_RightListCtrlItem* item = Named("Run.zqv");
    const std::size_t before = Undo().GetUndoCount();

    list.OnItemRenamed(item, 0, QStringLiteral("Run.zqv"));
    EXPECT_EQ(Undo().GetUndoCount(), before) << "the same name is no step";

    // The name is typed without an extension and the old one is added: Dash becomes Dash.zqv.
    list.OnItemRenamed(item, 0, QStringLiteral("Dash"));
    EXPECT_EQ(run->GetName(), UT_String("Dash.zqv"));
    EXPECT_EQ(Names(), (QStringList{"Dash.zqv", "Skip.zqv"}));
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_TB_RENAME_COMMAND_LABEL"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(run->GetName(), UT_String("Run.zqv"));
    EXPECT_EQ(Names(), (QStringList{"Run.zqv", "Skip.zqv"}));

    // One refused entry: the text typed, the id of the expected message and the string table that
    // holds it.
    struct Refusal
    {
        const char* name;
        const char* message;
        const char* table;
    };
    // "Skip" is completed to Skip.zqv before it is compared, and "skip.zqv" differs only in case;
    // both clash with the other template. The slash and the colon are refused with or without an
    // extension.
    for (const Refusal& refused : {Refusal{"", "IDS_TB_RENAME_EMPTY_ERROR", "TB_Strings"},
                                   Refusal{"Skip", "IDS_TB_RENAME_ALREADY_EXIST_ERROR", "TB_Strings"},
                                   Refusal{"skip.zqv", "IDS_TB_RENAME_ALREADY_EXIST_ERROR", "TB_Strings"},
                                   Refusal{"a/b", "IDS_INVALID_CHAR", "DS_Strings"},
                                   Refusal{"a:b.zqv", "IDS_INVALID_CHAR", "DS_Strings"}}) {
        // Emptied for each case, so that the count of one below belongs to this name alone.
        messages.texts.clear();
        // Fetched again in each round, because the row may have been replaced after the previous
        // refusal.
        item = Named("Run.zqv");
        ASSERT_NE(item, nullptr) << refused.name;
        // As an edit in the rows ends: the row shows the new text, then the list hears of it.
        item->GetListViewItem()->setText(0, QString::fromUtf8(refused.name));
        list.OnItemRenamed(item, 0, QString::fromUtf8(refused.name));
        EXPECT_EQ(run->GetName(), UT_String("Run.zqv")) << refused.name;
        EXPECT_EQ(item->text(0), QStringLiteral("Run.zqv")) << "the old text comes back: " << refused.name;
        ASSERT_EQ(messages.texts.size(), 1u) << refused.name;
        EXPECT_EQ(messages.texts[0].ToQString(), Text(refused.message, refused.table)) << refused.name;
    }
    // The undo above had brought the count back to its start, and the five refusals have added
    // nothing to it.
    EXPECT_EQ(Undo().GetUndoCount(), before);

    // A locked library's items cannot be renamed.
    root->Lock(true);
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateContextRename).IsEnabled());
    // Called despite the disabled command, to show that the handler respects the lock too.
    list.OnItemRenamed(Named("Run.zqv"), 0, QStringLiteral("Dash"));
    EXPECT_EQ(run->GetName(), UT_String("Run.zqv"));
    root->Lock(false);
}

TEST_F(TB_ListCommands, renaming_a_drawing_refuses_a_name_of_the_same_element)
{
    SelectArt();
    Pick("Art-2");
    const GUT_CmdUI update = Ask(&TB_RightListCtrl::OnUpdateContextRename);
    EXPECT_TRUE(update.IsEnabled());
    EXPECT_EQ(update.GetText().ToQString(), Text("IDS_TB_RENAME_DRAWING"));
    AS_DopeSheetDrawingObj* second = scenes.firstLevel->GetDrawing(UT_String("2"));
    ASSERT_NE(second, nullptr);

    // The part before the hyphen is the element's name, so the new suffix is 3. It belongs to
    // another drawing, and the message names it.
    list.OnItemRenamed(Named("Art-2"), 0, QStringLiteral("Art-3"));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].ToQString(), Text("IDS_CONTAIN_DRAWING", "DS_Strings").arg("3"));
    EXPECT_EQ(second->GetNameSuffix(), UT_String("2"));

    // The prefix is taken off again before storing: Art-2b gives the suffix 2b, while the row
    // shows the full text.
    list.OnItemRenamed(Named("Art-2"), 0, QStringLiteral("Art-2b"));
    EXPECT_EQ(second->GetNameSuffix(), UT_String("2b"));
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), Text("IDS_RENAME_DRAWING", "DS_Strings"));
    EXPECT_NE(Named("Art-2b"), nullptr);
    // A bare suffix is taken as it is.
    list.OnItemRenamed(Named("Art-2b"), 0, QStringLiteral("Two"));
    EXPECT_EQ(second->GetNameSuffix(), UT_String("Two"));
    // Two renamings, two steps: the suffix goes from Two to 2b and then back to 2.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(second->GetNameSuffix(), UT_String("2"));

    messages.texts.clear();
    // A forbidden character is found in the suffix too, and the drawing and its row keep their
    // names.
    list.OnItemRenamed(Named("Art-2"), 0, QStringLiteral("Art-2*"));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].ToQString(), Text("IDS_INVALID_CHAR", "DS_Strings"));
    EXPECT_EQ(second->GetNameSuffix(), UT_String("2"));
    EXPECT_NE(Named("Art-2"), nullptr) << "the old name comes back";
}

TEST_F(TB_ListCommands, a_template_is_edited_in_place_of_the_scene_and_the_return_finds_a_scene)
{
    Pick("Run.zqv");
    EXPECT_TRUE(Ask(&TB_RightListCtrl::OnUpdateContextEdit).IsEnabled());
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateTbReturnToScene).IsEnabled());
    EXPECT_EQ(Ask(&TB_RightListCtrl::OnUpdateTbReturnToScene).GetText().ToQString(),
              Text("IDS_RETURN_TO_SCENE_DISABLED"));
    // The second scene is made current so that a return to it cannot be confused with falling back
    // to the first.
    scenes.project.SetCurrentDopeSheet(scenes.second->GetDopeSheetId());
    // Opening a template for editing marks it as modified and gives it a new version id at once,
    // before anything is drawn.
    const UT_Id version = run->GetVersionId();
    list.OnContextEdit();
    ASSERT_TRUE(scenes.project.IsCurrDSaTemplate());
    EXPECT_EQ(scenes.project.GetCurrentDopeSheet(), run->GetMediaObj(false, false)->GetDopeSheet());
    EXPECT_TRUE(run->IsModified());
    EXPECT_NE(run->GetVersionId(), version);
    // The list remembers the scene by its id and not by a pointer, so the scene may be deleted in
    // the meantime.
    EXPECT_EQ(list.GetReturnSceneId(), scenes.second->GetDopeSheetId().GetValue());

    const GUT_CmdUI back = Ask(&TB_RightListCtrl::OnUpdateTbReturnToScene);
    EXPECT_TRUE(back.IsEnabled());
    EXPECT_TRUE(back.GetText().ToQString().contains(scenes.second->GetName().ToQString()));
    list.OnTbReturnToScene();
    EXPECT_TRUE(scenes.project.IsCurrDSaScene());
    EXPECT_EQ(scenes.project.GetCurrentDopeSheet(), scenes.second);

    // Deleting the template being edited goes back to the first scene first.
    list.RefreshAllItem(false);
    // The refresh may have rebuilt the rows, so the template is picked again.
    Pick("Run.zqv");
    list.OnContextEdit();
    ASSERT_TRUE(scenes.project.IsCurrDSaTemplate());
    // The template's sheet is the current one here. The project must have switched to a scene
    // before the template goes, or it would be left showing a deleted sheet. The choice is the
    // first scene, although editing began from the second.
    list.OnClear();
    EXPECT_TRUE(scenes.project.IsCurrDSaScene());
    EXPECT_EQ(scenes.project.GetCurrentDopeSheet(), scenes.first);
    EXPECT_EQ(Names(), QStringList{"Skip.zqv"});
}

TEST_F(TB_ListCommands, the_return_goes_to_the_first_scene_when_its_scene_is_gone)
{
    Pick("Skip.zqv");
    scenes.project.SetCurrentDopeSheet(scenes.second->GetDopeSheetId());
    list.OnContextEdit();
    ASSERT_TRUE(scenes.project.IsCurrDSaTemplate());
    // The scene to return to is deleted while the template is open, which leaves the list with an
    // id that leads nowhere.
    scenes.project.DeleteDopeSheet(scenes.second->GetDopeSheetId(), false);
    // The fixture's pointer would otherwise point to a deleted scene.
    scenes.second = nullptr;
    const GUT_CmdUI back = Ask(&TB_RightListCtrl::OnUpdateTbReturnToScene);
    // The menu text is worked out from the scene that will really be opened, so it names the first
    // one already before the command runs.
    EXPECT_TRUE(back.GetText().ToQString().contains(scenes.first->GetName().ToQString()));
    list.OnTbReturnToScene();
    EXPECT_EQ(scenes.project.GetCurrentDopeSheet(), scenes.first);

    // A locked template is not opened for editing.
    root->Lock(true);
    list.RefreshAllItem(false);
    Pick("Run.zqv");
    EXPECT_FALSE(Ask(&TB_RightListCtrl::OnUpdateContextEdit).IsEnabled());
    root->Lock(false);
}

// The order of the bases matters: the action table is built before the list and destroyed after
// it.
class TB_ListMenu : public TB_ActionTable, public TB_ListCommands
{
};

TEST_F(TB_ListMenu, the_context_menu_lists_the_list_commands_and_reaches_them)
{
    QMenu* menu = list.GetContextMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<const char*> ids = {
        "tbRightViewLargeIcon",  "tbRightViewList",      "tbRightViewDetails", "tbRightRefresh",
        "tbRightImportTemplate", "tbRightImportSound",   "tbRightImportMovie", "tbRightImportImage",
        "tbRightEdit",           "tbRightReturnToScene", "tbRightRename",      "tbRightDelete",
        "tbRightCopy",           "tbRightPaste",         "tbRightProperties",  "tbRightCopyDrawingToScene"};
    QStringList found;
    // Entries are matched by the identity of their action, not by text, since the texts change
    // with the selection. An id without an action is passed over, and so shows up as missing in
    // the count below.
    for (QAction* entry : menu->actions())
        for (const char* id : ids)
            if (GUT_Action* action = Action(id); action && action->GetQAction() == entry)
                found << QString::fromLatin1(id);
    // A missing command makes the list shorter and one entered twice makes it longer. On failure
    // the ids that were found are printed.
    EXPECT_EQ(found.size(), static_cast<int>(ids.size())) << found.join(',').toStdString();

    // Validation runs the update handler and passes its state on to the action. It has to come
    // before the trigger, because Qt ignores the trigger of a disabled action.
    Action("tbRightViewLargeIcon")->validateAction();
    Action("tbRightViewLargeIcon")->GetQAction()->trigger();
    EXPECT_EQ(list.mode(), UI_MultipleListView::Icons);
    // Validated once more, since the check mark follows the mode only when the update handler
    // runs.
    Action("tbRightViewLargeIcon")->validateAction();
    EXPECT_TRUE(Action("tbRightViewLargeIcon")->GetQAction()->isChecked());

    Pick("Run.zqv");
    // The selection has changed since the menu was made, so the action's state and text must be
    // brought up to date before they are read.
    Action("tbRightDelete")->validateAction();
    EXPECT_TRUE(Action("tbRightDelete")->GetQAction()->isEnabled());
    EXPECT_EQ(Action("tbRightDelete")->GetQAction()->text(), Text("IDS_TB_DELETE_TEMPLATE"));
    Action("tbRightDelete")->GetQAction()->trigger();
    EXPECT_EQ(Names(), QStringList{"Skip.zqv"}) << "deleted through the menu's action";
}

} // namespace
