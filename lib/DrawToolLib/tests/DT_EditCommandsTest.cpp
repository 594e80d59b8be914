// The manager's edit commands with tools that report what reaches them:
// each command goes to the active tool when it supports the command's
// feature, else to the select tool; the update handlers enable and label the
// menu items by the same rule, also on a locked drawing; project and pen
// notifications reach the tools; the drawing settings toggle and tick.

#include "AS_DopeSheetUpdateData.h"
#include "DT_DrawingFixture.h"
#include "DT_ToolsSettings.h"
#include "DT_VectorToolContext.h"
#include "GR_DrawingAccess.h"
#include "GR_PenStyleObservable.h"
#include "GR_VectorDrawingObj.h"
#include "GUT_CmdUI.h"
#include "OB_PenStyleUpdateData.h"
#include "PL_Clipboard.h"
#include "UT_LoadString.h"

#include <QClipboard>
#include <QGuiApplication>

#include <map>
#include <string>

namespace {

using Calls = std::vector<std::string>;

// A fake tool that has a selection or not and records the edit operations.
class EditTool : public DT_FakeTool
{
public:
    // The log is taken by reference, so the tools made by one maker write into the same vector and
    // their calls stand there in the order they happened.
    EditTool(DT_ToolEnum id, DT_ToolContext& context, DT_ToolLog& log, Calls& calls)
        : DT_FakeTool(id, context, log), m_calls(calls)
    {
    }
    // Answers from the public flag below, so a test gives a tool a selection by setting one bool,
    // with no strokes in the drawing.
    bool SelectionExist() const override { return hasSelection; }
    void SetEmptySelection() override { Record("deselect"); }
    bool SelectAll() override
    {
        Record("select all");
        return true;
    }
    void DeleteSelection(UT_String const& label) override { Record("delete " + Text(label)); }
    void SmoothSelection() override { Record("smooth"); }
    // The 42 is a marker: a later "paste 42" proves that the bytes written here came back through
    // the clipboard.
    void SerializeToStore(CPersistentStore& store) override
    {
        store << 42;
        Record("copy");
    }
    // Reads one int, just as SerializeToStore wrote one; a change to either must be made in both.
    // The store's file version is recorded too, as in "18 paste 42 v57", because it tells which
    // clipboard format the manager chose.
    bool AddFromStore(CPersistentStore& store) override
    {
        int value = 0;
        store >> value;
        Record("paste " + std::to_string(value) + " v" + std::to_string(store.GetFileVersion()));
        return true;
    }
    // Pushes to the log directly because Record is not const and this override is. The push still
    // compiles, since the constness of the tool does not extend to the vector behind the
    // reference.
    void SetPenStyle(CPenStyle const&, OB_PenStyleUpdateData const&) const override
    {
        m_calls.push_back(Name() + " pen");
    }

    bool hasSelection = false;

private:
    static std::string Text(UT_String const& text) { return text.ToQString().toStdString(); }
    // The enum's number serves as the name, so expectations read "18 ..." for the select tool and
    // "3 ..." for the contour editor. Renumbering DT_ToolEnum breaks these strings.
    std::string Name() const { return std::to_string(static_cast<int>(m_id)); }
    void Record(std::string const& what) { m_calls.push_back(Name() + " " + what); }
    Calls& m_calls;
};

class EditMaker : public DT_FakeMaker
{
public:
    EditMaker(DT_ToolLog& log, Calls& calls) : DT_FakeMaker(log), m_log(log), m_calls(calls) {}
    // Lets the base maker build its own fake first, takes over that fake's features and
    // lockedAware, and then drops it. The edit tools thus keep the feature table of DT_FakeMaker
    // without a second copy of it here.
    std::unique_ptr<CDrawTool> MakeTool(DT_ToolEnum id, DT_ToolContext& context) const override
    {
        auto made = DT_FakeMaker::MakeTool(id, context);
        auto tool = std::make_unique<EditTool>(id, context, m_log, m_calls);
        // The cast is unchecked and relies on the base maker returning a DT_FakeTool for each id.
        auto const* fake = static_cast<DT_FakeTool const*>(made.get());
        tool->features = fake->features;
        tool->lockedAware = fake->lockedAware;
        // The contour editor deletes and smooths its own selection.
        if (id == DT_ToolEnum::kContourEditor)
            tool->features = CDrawTool::kDelete | CDrawTool::kSmooth | CDrawTool::kOwnSelection;
        return tool;
    }

private:
    DT_ToolLog& m_log;
    Calls& m_calls;
};

class EditCommandsTest : public DT_DrawingFixture
{
protected:
    // Runs after the base set-up and puts in a manager that builds its tools with m_editMaker. The
    // twin, the current-manager flag and the application's pointer are then set for this new
    // manager, since they have to refer to the object the tests drive.
    void SetUp() override
    {
        DT_DrawingFixture::SetUp();
        m_manager = std::make_unique<DT_DrawingToolManager>(&m_project, &m_editMaker);
        m_manager->SetTwinToolManager(&m_twin);
        m_twin.SetTwinToolManager(m_manager.get());
        m_manager->SetCurrentToolManager(true);
        m_application.manager = m_manager.get();
        ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
        // The clipboard outlives a single test, so data left by an earlier one would enable paste
        // here.
        QGuiApplication::clipboard()->clear();
        // Comes last, so that a test sees no calls made during the set-up.
        m_calls.clear();
    }

    // The reference cast throws std::bad_cast if the manager's tool did not come from EditMaker,
    // so a wrong set-up fails here and not in a later comparison.
    EditTool& Tool(DT_ToolEnum id) const
    {
        return dynamic_cast<EditTool&>(*m_manager->GetTool(DT_DrawingToolManager::kVectorKind, id));
    }
    // The update handler's verdict: enabled, and the label's text.
    using Update = void (DT_DrawingToolManager::*)(GUT_CmdUI*);
    // Uses a new GUT_CmdUI for each question, so neither the enabled state nor the text of an
    // earlier answer can leak into the next.
    std::pair<bool, std::string> Ask(Update update)
    {
        GUT_CmdUI cmd;
        (m_manager.get()->*update)(&cmd);
        return {cmd.IsEnabled(), cmd.GetText().ToQString().toStdString()};
    }
    // Looks the text up in the string table, so rewording a menu label there does not break the
    // tests.
    static std::string Label(char const* id)
    {
        return UT_LoadString(UT_String(id), "DT_Strings").ToQString().toStdString();
    }
    void Lock(bool locked) { m_manager->GetCurrentDrawing()->LockDrawing(locked); }

    Calls m_calls;
    // The manager receives this maker's address in SetUp; the maker in turn passes the two logs on
    // to each tool it builds.
    EditMaker m_editMaker{m_log, m_calls};
};

TEST_F(EditCommandsTest, WithTheBrushChosenTheEditsGoToTheSelectToolAndADeleteResetsTheBrush)
{
    m_manager->SelectTool(DT_ToolEnum::kBrush);
    // Only the select tool gets a selection; the brush, though active, has none. Enabled items and
    // calls marked 18 therefore show that the manager passed over the active tool.
    Tool(DT_ToolEnum::kSelect).hasSelection = true;
    EXPECT_EQ(Ask(&DT_DrawingToolManager::updateCopy),
              std::make_pair(true, Label("IDS_DT_COPY_DRAWING_OBJECT")));
    EXPECT_EQ(Ask(&DT_DrawingToolManager::updateCut),
              std::make_pair(true, Label("IDS_DT_CUT_DRAWING_OBJECT")));
    EXPECT_EQ(Ask(&DT_DrawingToolManager::OnUpdateClear),
              std::make_pair(true, Label("IDS_DT_DELETE_DRAWING_OBJECT")));
    m_log.clear();
    m_manager->OnClear();
    EXPECT_EQ(m_calls, Calls{"18 delete " + Label("IDS_DT_DELETE_OBJECT")});
    // Searches for the entry and does not compare the whole log, as the order and number of other
    // entries do not matter here.
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "1:7 reset"), m_log.end());

    m_calls.clear();
    m_manager->OnCommandSmoothSelection();
    m_manager->selectAll(); // without a view: nothing
    m_manager->deselect();
    EXPECT_EQ(m_calls, (Calls{"18 smooth", "18 deselect"}));
}

TEST_F(EditCommandsTest, CopyAndPasteCarryTheToolsPayloadUnderItsFormatOrTheOlderOne)
{
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    // SetUp emptied the clipboard, so paste has nothing to offer yet.
    EXPECT_FALSE(Ask(&DT_DrawingToolManager::updatePaste).first);
    Tool(DT_ToolEnum::kSelect).hasSelection = true;
    m_manager->copy();
    EXPECT_TRUE(PL_Clipboard::IsDataAvailable(UT_String("Celvane Vector 3.5")));
    EXPECT_EQ(Ask(&DT_DrawingToolManager::updatePaste),
              std::make_pair(true, Label("IDS_DT_PASTE_DRAWING_OBJECT")));
    m_manager->paste();
    QByteArray payload;
    ASSERT_TRUE(PL_Clipboard::GetData(payload, UT_String("Celvane Vector 3.5")));
    // Clears the newer format before the same bytes are stored under the older name, so the second
    // paste can find just the older one. As the payload is identical, the change from v57 to v51
    // must come from the format name and not from the data.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(PL_Clipboard::SetData(payload, UT_String("Celvane Vector")));
    EXPECT_TRUE(m_manager->IsClipboardDataAvailable());
    m_manager->paste();
    EXPECT_EQ(m_calls, (Calls{"18 copy", "18 paste 42 v57", "18 paste 42 v51"}));
}

TEST_F(EditCommandsTest, OnALockedDrawingOnlyCopySelectAllAndTheDeleteItemStayEnabled)
{
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    Tool(DT_ToolEnum::kSelect).hasSelection = true;
    // Copies before locking, so the clipboard holds data and a disabled paste can be put down to
    // the lock.
    m_manager->copy();
    Lock(true);
    std::map<std::string, Update> const updates = {
        {"copy", &DT_DrawingToolManager::updateCopy},
        {"cut", &DT_DrawingToolManager::updateCut},
        {"paste", &DT_DrawingToolManager::updatePaste},
        {"delete", &DT_DrawingToolManager::OnUpdateClear},
        {"select all", &DT_DrawingToolManager::updateSelectAll},
        {"smooth", &DT_DrawingToolManager::OnUpdateCommandSmoothSelection},
        {"flip", &DT_DrawingToolManager::OnUpdateFlipHorizontal},
        {"merge", &DT_DrawingToolManager::OnUpdateMergeXLayersTo1},
        {"soften", &DT_DrawingToolManager::OnUpdateCommandSoftenEdges},
    };
    std::map<std::string, bool> enabled;
    // Gathers the answers first and compares them in one go, so a failure prints the state of
    // every item together.
    for (auto const& [name, update] : updates)
        enabled[name] = Ask(update).first;
    EXPECT_EQ(enabled, (std::map<std::string, bool>{{"copy", true},
                                                    {"cut", false},
                                                    {"paste", false},
                                                    {"delete", true},
                                                    {"select all", true},
                                                    {"smooth", false},
                                                    {"flip", false},
                                                    {"merge", false},
                                                    {"soften", false}}));
    // Drops the "copy" entry recorded before the lock. The delete item is enabled on a locked
    // drawing, yet OnClear must still reach no tool, which is why it is called here along with the
    // disabled commands.
    m_calls.clear();
    m_manager->OnClear();
    m_manager->cut();
    m_manager->paste();
    m_manager->OnCommandSmoothSelection();
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(EditCommandsTest, TheContourEditorDeletesAndSmoothsItsOwnSelectionButCannotPaste)
{
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    // Both tools end up with a selection and the clipboard with data. The refused paste and copy
    // then depend on the contour editor's features, and the prefix 3 in the calls shows that its
    // own selection was used.
    Tool(DT_ToolEnum::kSelect).hasSelection = true;
    m_manager->copy();
    m_manager->SelectTool(DT_ToolEnum::kContourEditor);
    Tool(DT_ToolEnum::kContourEditor).hasSelection = true;
    EXPECT_EQ(Ask(&DT_DrawingToolManager::updatePaste), std::make_pair(false, Label("IDS_DT_PASTE_NOTHING")));
    EXPECT_EQ(Ask(&DT_DrawingToolManager::updateCopy), std::make_pair(false, Label("IDS_DT_COPY_NOTHING")));
    m_calls.clear();
    m_manager->OnClear();
    m_manager->OnCommandSmoothSelection();
    EXPECT_EQ(m_calls, (Calls{"3 delete " + Label("IDS_DT_DELETE_OBJECT"), "3 smooth"}));
}

TEST_F(EditCommandsTest, WithTheTexturePlacementToolCutIsOffAndCopyAndPasteNameTheTexturePlacement)
{
    m_manager->SelectTool(DT_ToolEnum::kEditTexture);
    Tool(DT_ToolEnum::kSelect).hasSelection = true;
    EXPECT_FALSE(Ask(&DT_DrawingToolManager::updateCut).first);
    EXPECT_EQ(Ask(&DT_DrawingToolManager::updateCopy),
              std::make_pair(true, Label("IDS_DT_COPY_TEXTURE_MAPPING")));
    EXPECT_EQ(Ask(&DT_DrawingToolManager::updatePaste),
              std::make_pair(false, Label("IDS_DT_PASTE_TEXTURE_MAPPING")));
    // One byte is enough, because the update handler is expected to enable paste by the presence
    // of the format. Before this line the label already names the texture placement while the item
    // is disabled.
    ASSERT_TRUE(PL_Clipboard::SetData(QByteArray("m"), UT_String("Celvane Texture Mapping 3.5")));
    EXPECT_TRUE(Ask(&DT_DrawingToolManager::updatePaste).first);
}

TEST_F(EditCommandsTest, ASceneSwitchAnnouncementChangesNothingAndOtherProjectChangesResetTheTool)
{
    m_manager->SelectTool(DT_ToolEnum::kBrush);
    // Forgets what choosing the brush logged, so that an empty log below means the notice itself
    // caused nothing.
    m_log.clear();
    AS_DopeSheetUpdateData data;
    data.kind = AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged;
    m_manager->OnUpdateDopeSheetObj(data);
    EXPECT_TRUE(m_log.empty());
    data.kind = AS_DopeSheetUpdateData::eLevelNameChanged;
    m_manager->OnUpdateDopeSheetObj(data);
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "1:7 reset"), m_log.end());
}

// An undone drop within one element gives the drawing its previous content
// and frees the object that was current: told the drawing is about to go,
// the tools forget it; other notices leave it.
TEST_F(EditCommandsTest, ADrawingAboutToGoIsForgottenByTheToolsAccess)
{
    GR_DrawingAccess& access = m_manager->GetVectorToolContext().GetDrawingAccessUnbound();
    GR_VectorDrawingObj drawing;
    for (auto kind :
         {AS_DopeSheetUpdateData::eDrawingAboutToBeRemoved, AS_DopeSheetUpdateData::eDrawingAboutToBeDeleted,
          AS_DopeSheetUpdateData::eLevelNameChanged}) {
        // Set anew in each pass, because the two "about to" notices clear it. Without this the
        // level name case would start from null and prove nothing.
        access.SetCurrentDrawing(&drawing);
        AS_DopeSheetUpdateData data;
        data.kind = kind;
        m_manager->OnUpdateDopeSheetObj(data);
        const bool forgotten = access.GetCurrentDrawing() == nullptr;
        EXPECT_EQ(forgotten, kind != AS_DopeSheetUpdateData::eLevelNameChanged) << "notice kind " << kind;
    }
    // The last pass leaves the access pointing at the local drawing, which is destroyed at the end
    // of this test.
    access.SetCurrentDrawing(nullptr);
}

TEST_F(EditCommandsTest, OnlyPenChangesOfThePenStyleEditorReachTheSelection)
{
    CPenStyle pen;
    // The observable is global, so its former pen is kept and put back at the end; otherwise later
    // tests would find a pointer to this test's local pen.
    CPenStyle* previous = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&pen);
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    Tool(DT_ToolEnum::kSelect).hasSelection = true;
    OB_PenStyleUpdateData data;
    // The first notice goes out with m_flag as constructed and must be ignored; the second differs
    // just in the flag and gives "18 pen".
    m_manager->OnUpdatePenstyleEditor(data);
    EXPECT_TRUE(m_calls.empty());
    data.m_flag = true;
    m_manager->OnUpdatePenstyleEditor(data);
    EXPECT_EQ(m_calls, Calls{"18 pen"});
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(previous);
}

TEST_F(EditCommandsTest, TheSettingsCommandsToggleAndTickTheirSetting)
{
    DT_ToolsSettings& settings = m_manager->GrabToolSettings();
    // Demands both enabled and checked, so a tick on a disabled item does not count.
    auto ticked = [&](Update update) {
        GUT_CmdUI cmd;
        (m_manager.get()->*update)(&cmd);
        return cmd.IsEnabled() && cmd.IsChecked();
    };
    m_manager->OnAutoGapSmall();
    EXPECT_EQ(settings.GetGapValue(), DT_ToolsSettings::kGapSmall);
    EXPECT_TRUE(ticked(&DT_DrawingToolManager::OnUpdateAutoGapSmall));
    EXPECT_FALSE(ticked(&DT_DrawingToolManager::OnUpdateAutoGapLarge));
    // Reads the present value and assumes no default. If snapping starts as false, the command
    // makes it true and the tick is expected to be !false, that is true.
    bool const snap = settings.GetSnapToContour();
    m_manager->OnCommandSnapContour();
    EXPECT_NE(settings.GetSnapToContour(), snap);
    EXPECT_EQ(ticked(&DT_DrawingToolManager::OnUpdateCommandSnapContour), !snap);
    bool const merge = settings.GetMergeWithTopLayer();
    m_manager->OnMergeToTopLayer();
    EXPECT_EQ(ticked(&DT_DrawingToolManager::OnUpdateMergeToTopLayer), !merge);

    EXPECT_EQ(Ask(&DT_DrawingToolManager::OnUpdateCommandShowHideStroke).second, "Show Strokes");
    m_manager->OnCommandShowHideStroke();
    EXPECT_TRUE(m_manager->CurrentDrawingDrawnInWashMode());
    // Asked by hand and not through Ask, since the check marks are needed besides the text. The
    // item counts as checked, but not in menus, where the change from "Show Strokes" to "Hide
    // Strokes" tells the state.
    GUT_CmdUI cmd;
    m_manager->OnUpdateCommandShowHideStroke(&cmd);
    EXPECT_EQ(cmd.GetText().ToQString().toStdString(), "Hide Strokes");
    EXPECT_TRUE(cmd.IsChecked());
    EXPECT_FALSE(cmd.IsCheckedInMenus());
}

} // namespace
