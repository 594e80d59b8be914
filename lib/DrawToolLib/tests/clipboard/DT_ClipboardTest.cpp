// The drawing clipboard through the manager's cut, copy and paste with the
// program's select tool in a 200 x 150 drawing view: where pastes land, what
// they select and record, the layer structure and placed colours they carry,
// the older format, and damaged payloads, which change nothing.

#include "AS_VectorGraphicLevelObj.h"
#include "CPersistentStore.h"
#include "DB_Clipboard.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "DT_SelectToolClipboard.h"
#include "GR_LayerNode.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GUT_CmdUI.h"
#include "PL_Clipboard.h"
#include "UT_Rect.h"
#include "selection/DT_SelectToolFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cmath>
#include <random>

namespace {

char const* const kFormat = "Celvane Vector 3.5";

// The tests work on the application's own clipboard, which outlives a single test, so the set-up
// clears it. Each test starts with one layer, A. Results are read through the top-level layers in
// their order from the bottom: front() is A and back() is what was pasted last.
class ClipboardTest : public DT_SelectToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectToolFixture::SetUp();
        QGuiApplication::clipboard()->clear();
        m_a = AddLayer({Rectangle({20, 20}, {60, 60}, true)});
    }
    // A, the bottom layer (undo puts back layers of its own).
    void SelectA()
    {
        // Whatever a former paste left selected would be copied along with A, so the selection is
        // emptied first. The layer is looked up again instead of using m_a, whose layer may have
        // been replaced by an undo.
        Selection().Clear();
        Selection().AddToSelection(*TopLevelLayers().front());
        Context().GetSelection().Backup(Context());
    }
    // The centre of the top layer's strokes in view pixels.
    GR_Point2d TopCentre() const
    {
        // The box joins the paths of all strokes in the layer, and its centre is turned into view
        // pixels. There must be at least one layer, since back() has no meaning on an empty list.
        GR_Box2d box;
        for (GR_VectorStroke const* stroke : TopLevelLayers().back()->GetStrokes())
            box.Add(stroke->GetPath().GetBox());
        return Device(box.GetCenter());
    }
    QByteArray ClipboardBytes(char const* format = kFormat) const
    {
        QByteArray bytes;
        PL_Clipboard::GetData(bytes, UT_String(format));
        return bytes;
    }
    void PutOnClipboard(QByteArray const& payload, char const* format = kFormat)
    {
        // A fatal failure ends this helper but not the test that called it.
        ASSERT_TRUE(PL_Clipboard::SetData(payload, UT_String(format)));
    }

    GR_Layer* m_a = nullptr;
};

int Children(UT_Node const* node)
{
    int count = 0;
    // Only direct children are counted; what lies inside a group does not add to the number.
    for (UT_Node const* child = node->GetFirstChild(); child; child = child->GetNext())
        ++count;
    return count;
}

void ExpectNear(GR_Point2d const& a, GR_Point2d const& b)
{
    EXPECT_NEAR(a.x, b.x, 0.01);
    EXPECT_NEAR(a.y, b.y, 0.01);
}

TEST_F(ClipboardTest, PastesIntoTheDrawingCopiedFromStepFiveThenTenPixelsAndSelectTheirStrokes)
{
    // The place of A is taken before the copy, while it is the only layer, and both pastes are
    // measured from it.
    GR_Point2d const source = TopCentre();
    SelectA();
    m_manager->copy();
    EXPECT_FALSE(ClipboardBytes().isEmpty());
    std::size_t const steps = Undo().GetUndoCount();

    m_manager->paste();
    ASSERT_EQ(TopLevelLayers().size(), 2u);
    // A paste into the drawing it was copied from would hide the original, so the first one
    // already moves by 5 pixels each way. The second lands 10 from the source, not 5 from a fresh
    // start.
    ExpectNear(TopCentre(), GR_Point2d(source.x + 5, source.y + 5));
    // The pasted layer has taken over the selection, and A has lost it.
    EXPECT_TRUE(Selection().FindLayer(*TopLevelLayers().back()));
    EXPECT_FALSE(Selection().FindLayer(*TopLevelLayers().front()));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_PASTE_OBJECT"));

    m_manager->paste();
    ASSERT_EQ(TopLevelLayers().size(), 3u);
    ExpectNear(TopCentre(), GR_Point2d(source.x + 10, source.y + 10));

    ASSERT_TRUE(Undo().Undo());
    // Each paste is a step of its own, so one undo takes away the second copy and leaves the
    // first.
    EXPECT_EQ(TopLevelLayers().size(), 2u);
}

TEST_F(ClipboardTest, CutThenPasteLandsInPlaceAndTheNextPasteStepsAway)
{
    GR_Point2d const source = TopCentre();
    SelectA();
    m_manager->cut();
    // After the cut nothing is left at the old place to be covered, which is why the first paste
    // may land there exactly.
    EXPECT_TRUE(TopLevelLayers().empty());
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_CUT_OBJECT"));
    m_manager->paste();
    ASSERT_EQ(TopLevelLayers().size(), 1u);
    ExpectNear(TopCentre(), source);
    m_manager->paste();
    // The strokes pasted in place now count as the original, so this paste moves on by the first
    // step of 5.
    ExpectNear(TopCentre(), GR_Point2d(source.x + 5, source.y + 5));
}

TEST_F(ClipboardTest, TheFirstPasteIntoAnotherDrawingLandsInPlace)
{
    // A second level in the same scene gives the paste a drawing other than the one that was
    // copied from.
    auto* other = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene->GetNextLevelId());
    m_scene->AddLevel(other);
    other->SetCellDrawingId(other->CreateDrawing(), 0, 5);
    GR_Point2d const source = TopCentre();
    SelectA();
    m_manager->copy();
    DT_SceneFixture::Select(other, 0);
    // The drawing is loaded before the paste, so this is a paste into an existing empty drawing
    // and not into an empty cell.
    ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    m_manager->paste();
    ASSERT_EQ(TopLevelLayers().size(), 1u);
    // The offset depends on the drawing pasted into: the first paste here needs no step, and the
    // next one starts with 5.
    ExpectNear(TopCentre(), source);
    m_manager->paste();
    ExpectNear(TopCentre(), GR_Point2d(source.x + 5, source.y + 5));
}

TEST_F(ClipboardTest, APasteIntoAnEmptyCellCreatesTheDrawingInTheSameStep)
{
    DT_SceneFixture::Select(m_drawing, 7); // past the exposure: no drawing
    ASSERT_EQ(Context().GetDrawingObj(), nullptr);
    // The first visit to cell 7 was just to make sure that it is empty. The copy needs the cell
    // with A, and the paste then goes back to the empty one.
    DT_SceneFixture::Select(m_drawing, 0);
    SelectA();
    m_manager->copy();
    DT_SceneFixture::Select(m_drawing, 7);
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    std::size_t const steps = Undo().GetUndoCount();
    m_manager->paste();
    ASSERT_NE(Context().GetDrawingObj(), nullptr);
    EXPECT_EQ(TopLevelLayers().size(), 1u);
    // Creating the drawing and pasting into it are one step, and it carries the label of the
    // creation, not that of the paste.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_CREATE_DRAWING"));
}

TEST_F(ClipboardTest, TextBlocksTravelWithTheStrokesAndUndoTakesThemBack)
{
    GR_TextLayer* text = nullptr;
    {
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        text = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
        access.EndOperations(true);
        text->insertString(UT_String("hello"));
        m_manager->FlushSelection();
    }
    SelectA();
    // SelectA() empties the selection, so the text layer has to be added after it.
    Selection().AddToSelection(*text);
    m_manager->copy();
    m_manager->paste();
    std::vector<GR_TextLayer*> const& selected = Selection().GetTextLayers();
    ASSERT_EQ(selected.size(), 1u);
    // The selected text layer is a new one with the same number of characters, not the original
    // that was copied.
    EXPECT_NE(selected.front(), text);
    EXPECT_EQ(selected.front()->getCharCount(), text->getCharCount());
    // The text root holds the original and its copy. Undo must take the copy away together with
    // the pasted strokes.
    EXPECT_EQ(Children(Drawing().GetTextRootnode()), 2);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Children(Drawing().GetTextRootnode()), 1);
    EXPECT_EQ(TopLevelLayers().size(), 1u);
}

// Two layers of one group at top-level index 4 and a layer at index 7 are
// written as 0, 0 and 1 and pasted after every top-level node, the group
// made again.
TEST_F(ClipboardTest, LayerPositionsAreRenumberedAndGroupsRecreated)
{
    // The map is keyed by the place of a layer in the tree: the first number is the root, the next
    // the top-level index, and a third one the place inside a group.
    DT_SelectToolClipboard::StrokeMap strokes;
    auto position = [](std::vector<unsigned> levels) {
        UT_NodePosition p;
        for (unsigned level : levels)
            p.Append(level);
        return p;
    };
    for (auto const& p : {position({0, 4, 0}), position({0, 4, 2}), position({0, 7})})
        strokes[p].strokes.push_back(new GR_StrokeData(Rectangle({80, 80}, {90, 90}, true)));
    DB_MemFile file;
    CPersistentStore out(&file, true);
    DT_SelectToolClipboard::SerializeDrawingSelectionToStore(strokes, nullptr, out);
    // The map is emptied before it is used again, so what it holds after the read can have come
    // from the store alone.
    DT_SelectToolClipboard::ClearStrokes(strokes);
    file.Reset();
    CPersistentStore in(&file, true);
    DT_SelectToolClipboard::TypeMap types;
    DT_SelectToolClipboard::ReadDrawingSelectionFromStore(strokes, types, in);
    std::vector<UT_NodePosition> read;
    for (auto const& entry : strokes)
        read.push_back(entry.first);
    // The top-level index is closed up, so 4 becomes 0 and 7 becomes 1. The index inside the group
    // is kept as it was: {0, 4, 2} is read as {0, 0, 2}, with the gap.
    EXPECT_EQ(read,
              (std::vector<UT_NodePosition>{position({0, 0, 0}), position({0, 0, 2}), position({0, 1})}));

    Select().ReinsertSelectionFromStore(strokes, types, GR_Vector2d(0, 0),
                                        SafeCurrentDrawingAccess(Context()), &Selection());
    UT_Node* root = Drawing().GetRootnode();
    // The three are A, the group and the single layer, in this order.
    ASSERT_EQ(Children(root), 3);
    UT_Node* group = root->GetChildAt(1);
    // A child that is no layer node is a group, and it holds the two layers that shared index 4.
    EXPECT_EQ(dynamic_cast<GR_LayerNode*>(group), nullptr);
    EXPECT_EQ(Children(group), 2);
    EXPECT_NE(dynamic_cast<GR_LayerNode*>(root->GetChildAt(2)), nullptr);
    EXPECT_EQ(Selection().GetLayers().size(), 3u);
}

TEST_F(ClipboardTest, PlacedColoursMoveWithTheStrokesAndStayShared)
{
    // The matrix has a scale besides the move to come, so the order in which the two are
    // multiplied shows in the result.
    GR_Matrix2x3 const placement = GR_Matrix2x3::CreateScale(GR_Vector2d(2, 3));
    UT_SharedPtr<GR_Color> texture = GR_Color::CreateWith(CM_ColorId_t(9), placement);
    DT_SelectToolClipboard::StrokeDataContainer container;
    for (int i = 0; i < 2; ++i) {
        container.strokes.push_back(new GR_StrokeData(Rectangle({10, 10}, {20, 20}, false)));
        // Both strokes point to the same colour object, as the strokes of one textured area may
        // do.
        container.strokes.back()->m_colors[1] = texture;
    }
    DT_SelectToolClipboard::MovedColors moved;
    DT_SelectToolClipboard::ApplyOffsetToObjects(GR_Vector2d(7, -4), container, moved);
    UT_SharedPtr<GR_Color> const first = container.strokes[0]->m_colors[1];
    // The strokes must still share one colour after the move, and it must be a new object, so that
    // others using the old one are not moved along.
    EXPECT_EQ(first.get(), container.strokes[1]->m_colors[1].get());
    EXPECT_NE(first.get(), texture.get());
    // Scale and translation do not commute. In one order the move stays (7, -4), in the other the
    // scale of (2, 3) makes it (14, -12).
    EXPECT_TRUE(first->GetMatrix() == placement * GR_Matrix2x3::CreateTranslate(GR_Vector2d(7, -4)));
    // The container holds plain pointers, so the strokes are freed here.
    for (GR_StrokeData* data : container.strokes)
        delete data;
}

// The fallback when a stepped paste would leave the view: a base 15 pixels
// right, then no base and two steps, then the centre of the view.
TEST_F(ClipboardTest, AnOffViewPasteTriesABaseToTheRightThenTwoStepsThenTheViewCentre)
{
    DT_SelectToolClipboard::StrokeMap strokes;
    strokes[UT_NodePosition(0)].strokes.push_back(new GR_StrokeData(Rectangle({90, 70}, {110, 80}, true)));
    UT_Id const id;
    AS_DrawingKey const key = Context().GetCurrentDrawingId();
    // One try of the fallback: the view to stay inside, the base left by earlier pastes, and the
    // offset that has to come out. In the first case the centre moves from (100, 75) to (105, 80),
    // which lies in the view, so nothing else is tried.
    struct Case
    {
        UT_Rect view;
        GR_Vector2d stored;   // base in view pixels
        GR_Vector2d expected; // in view pixels
    };
    // The strokes' centre is at (100, 75); each try moves it by the base
    // and the steps, and must land inside the view.
    Case const cases[] = {
        {UT_Rect(0, 0, 200, 150), {0, 0}, {5, 5}},       // one step
        {UT_Rect(102, 0, 200, 150), {-10, 0}, {10, 5}},  // the base 15 pixels right
        {UT_Rect(106, 0, 200, 150), {-20, 0}, {10, 10}}, // no base, two steps
        {UT_Rect(150, 0, 200, 150), {0, 0}, {75, 0}},    // the view's centre
    };
    // In the second case 100 - 10 + 5 = 95 lies left of 102, and a base 15 further right gives
    // 110. In the third, 85 and then 100 both lie left of 106, so two steps without a base are
    // taken, which gives 110 again.
    for (Case const& c : cases) {
        // The id and the stored offset are set anew for every case, so that no case builds on the
        // result of the one before.
        Context().SetPasteID(id);
        GR_Vector2d base;
        Ops().DeviceToModel(c.stored, base);
        // The base is kept in model units, so the view pixels of the case are converted first, and
        // the result is converted back below.
        Context().SetPasteOffsetMap(key, {base, GR_Vector2d(0, 0)});
        // In the last case 105, 120 and 110 all fall short of 150. The centre of that view is
        // (175, 75), which is 75 to the right of the strokes.
        GR_Vector2d const offset =
            DT_SelectToolClipboard::OffsetForPastedObjects(Context(), Ops(), c.view, strokes, id);
        GR_Vector2d device;
        Ops().ModelToDevice(offset, device);
        EXPECT_NEAR(device.x, c.expected.x, 0.01);
        EXPECT_NEAR(device.y, c.expected.y, 0.01);
    }
    DT_SelectToolClipboard::ClearStrokes(strokes);
}

TEST_F(ClipboardTest, ThePayloadOfTheOlderFormatIsReadWithoutTextBlocks)
{
    SelectA();
    DB_MemFile file;
    CPersistentStore store(&file, true);
    // The version is set on the store before the selection is written to it.
    store.SetFileVersion(51);
    Select().SerializeToStore(store);
    QByteArray payload(reinterpret_cast<char const*>(file.GetBuffer()), file.GetLength());
    // The current payload ends with a text count of 0, which the older one lacks.
    ASSERT_GE(payload.size(), 4);
    payload.chop(4);
    // With the clipboard cleared first, the payload under the older format name is the only one
    // that the paste can find.
    QGuiApplication::clipboard()->clear();
    PutOnClipboard(payload, "Celvane Vector");
    GUT_CmdUI cmd;
    // The command must already be enabled when nothing but the older format is there.
    m_manager->updatePaste(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    m_manager->paste();
    EXPECT_EQ(TopLevelLayers().size(), 2u);
}

// Every prefix and many single-byte changes of a real payload: each either
// pastes whole or changes nothing at all.
TEST_F(ClipboardTest, ADamagedPayloadPastesNothingAndChangesNothing)
{
    SelectA();
    m_manager->copy();
    QByteArray const payload = ClipboardBytes();
    ASSERT_FALSE(payload.isEmpty());
    // These bytes and the number of steps are the state that every call of check has to end in,
    // whether the payload was refused or pasted and undone.
    std::vector<unsigned char> const drawing = Bytes();
    std::size_t const steps = Undo().GetUndoCount();
    auto check = [&](QByteArray const& bytes) {
        PutOnClipboard(bytes);
        // A is selected again for each try, since an undone paste may have left another selection
        // and another layer object.
        SelectA();
        m_manager->paste();
        if (Undo().GetUndoCount() != steps) {
            // A change that still reads as a payload pastes it whole.
            EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
            // The undo also brings the number of steps back, so the next try can be compared with
            // the same value.
            ASSERT_TRUE(Undo().Undo());
            EXPECT_EQ(Bytes(), drawing);
            return;
        }
        EXPECT_EQ(Bytes(), drawing);
        // A refused paste must leave the selection alone too, not just the drawing.
        EXPECT_TRUE(Selection().FindLayer(*TopLevelLayers().front()));
    };
    // The lengths run from 0 to one byte less than the whole, so the complete payload is not among
    // them.
    for (qsizetype length = 0; length < payload.size(); ++length)
        check(payload.left(length));
    // The fixed seed gives the same 300 changes on every run, so a failure can be repeated. A new
    // byte may happen to equal the old one; the payload then pastes whole and is undone.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        QByteArray changed = payload;
        changed[random() % changed.size()] = static_cast<char>(random());
        check(changed);
    }
    // Counts far beyond the bytes.
    QByteArray huge = payload;
    for (int i = 0; i < 4; ++i)
        huge.append('\xff');
    check(huge);
}

TEST_F(ClipboardTest, AnotherWritersPayloadIsRefused)
{
    DB_MemFile file;
    CPersistentStore store(&file, true);
    // The payload is put under the current format name and begins like a real one with an id and
    // the name of a tool. That name belongs to another tool, and this has to be enough to refuse
    // it.
    store << UT_Id() << UT_String("DT_CutterTool") << 0 << 0 << 0;
    PutOnClipboard(QByteArray(reinterpret_cast<char const*>(file.GetBuffer()), file.GetLength()));
    std::size_t const steps = Undo().GetUndoCount();
    m_manager->paste();
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    // A is still the only layer.
    EXPECT_EQ(TopLevelLayers().size(), 1u);
}

} // namespace
