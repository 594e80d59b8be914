// The text tool in a drawing view driven with the toolkit's mouse and keys:
// blocks made by a click or a drag, typing at a blinking caret, keys and the
// clipboard, moves and width changes of a block, and their undo steps.

#include "CPenStyle.h"
#include "DT_TextToolFixture.h"
#include "GR_PenStyleObservable.h"
#include "OB_FontPropUpdateData.h"
#include "OB_PenStyleUpdateData.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Readings the tests take again and again. None is cached: corners come from the layer and caret
// pixels from the overlay at the moment of the call, so the same helper can be asked before and
// after an action.
class TextToolTest : public DT_TextToolFixture
{
protected:
    // The index must be 0 to 3. The tests rely on this order: 0 to 1 runs along the width, 0 to 3
    // is the left side, and 2 lies diagonally across from 0, where the width handle is grabbed.
    GR_Point2d Corner(GR_TextLayer const& layer, int i) const
    {
        GR_Point2d corners[4];
        layer.getTransfoBox(corners);
        return corners[i];
    }
    // A distance has no sign, so a box turned inside out would still give a positive width. A test
    // that cares about flipping has to compare the x of corners 0 and 1 itself.
    double Width(GR_TextLayer const& layer) const { return Corner(layer, 0).GetDistance(Corner(layer, 1)); }
    // The font panel announcing its change of a property.
    void Announce(OB_FontPropUpdateData::Property property)
    {
        // The data says only which property changed. The new value has to stand in
        // FUI_GlobalFontPropObservable, or in the current pen, before this is called.
        OB_FontPropUpdateData data;
        data.property = property;
        data.fromPanel = true;
        m_manager->OnUpdateFontProperties(data);
    }
    // The columns of the overlay holding caret pixels.
    std::vector<int> CaretColumns() const
    {
        std::vector<int> columns;
        DT_OverlayWindow* overlay = m_view->GetOverlayWindow();
        // No overlay gives the same answer as a hidden caret, so a test must first assert that the
        // list is not empty before it reads a column from it.
        if (!overlay)
            return columns;
        QImage const& image = overlay->GetImage();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) != 0) {
                    columns.push_back(x);
                    // One pixel is enough for a column. Each column is listed once, from left to
                    // right, so front() is the caret's left edge.
                    break;
                }
        return columns;
    }
};

// The arrow key between the two runs of typing closes the first typing step. Without it "Hello"
// and "ab" would be one step and the counts below would not hold.
TEST_F(TextToolTest, AClickMakesABlockAndTypingIsGroupedIntoStepsThatUndoAndRedo)
{
    GR_TextLayer& block = Write(QPoint(40, 60), "Hello");
    EXPECT_TRUE(Text().isTyping());
    EXPECT_FALSE(block.isFixedWidth());
    Key(Qt::Key_Left);
    Type("ab");
    EXPECT_EQ(Content(*Blocks()[0]), "Hellabo");
    // The three steps are the new block, "Hello" and "ab". The block is a step apart from its
    // text, so undoing both typings leaves an empty block standing.
    ASSERT_EQ(Undo().GetUndoCount(), 3u);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_TEXT_TYPING"));

    // The first undo takes "ab" away and the second "Hello". The block is looked up anew in each
    // round, not through the reference taken before the undo.
    for (char const* expected : {"Hello", ""}) {
        ASSERT_TRUE(Undo().Undo());
        ASSERT_EQ(Blocks().size(), 1u);
        EXPECT_EQ(Content(*Blocks()[0]), expected);
    }
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_NEW_TEXT_OBJECT"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_TRUE(Blocks().empty());
    // Three redos match the three undos above: block, "Hello", "ab".
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Undo().Redo());
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Content(*Blocks()[0]), "Hellabo");
}

TEST_F(TextToolTest, ADragToTheRightWhilePressingGivesAFixedWidthFromTheHundredthUnitOn)
{
    struct Case
    {
        double units;
        bool fixed;
    };
    // One width on either side of the limit of 100 units: 250 gives a fixed width, 60 leaves it
    // automatic.
    for (Case const& c : {Case{250.0, true}, Case{60.0, false}}) {
        SCOPED_TRACE(c.units);
        // Rounding to whole pixels shifts the width a little, so the check below compares with the
        // pixels really dragged and not with 250.
        const int pixels = static_cast<int>(std::lround(c.units / UnitsPerPixel()));
        // A block left over from the round before would push the next press 50 pixels down, clear
        // of it. As the empty block goes with Escape, both rounds start at 40.
        const int y = 40 + 50 * static_cast<int>(Blocks().size());
        Drag({QPoint(20, y), QPoint(20 + pixels / 2, y), QPoint(20 + pixels, y)});
        GR_TextLayer& block = *Blocks().back();
        EXPECT_EQ(block.isFixedWidth(), c.fixed);
        if (c.fixed) {
            EXPECT_NEAR(Width(block), pixels * UnitsPerPixel(), 1.0);
        }
        // Escape must come before the character. Were typing still on, the "x" would fill the
        // block, which would then survive and spoil the count after the loop.
        Key(Qt::Key_Escape);
        Type("x"); // typing ended: nothing happens
    }
    EXPECT_EQ(Blocks().size(), 0u) << "empty blocks go when editing ends";
}

TEST_F(TextToolTest, TheHandleDragNeverGoesBelowTheMinimumNorFlipsAndADoubleClickRestoresAutomaticWidth)
{
    const int pixels = static_cast<int>(std::lround(250.0 / UnitsPerPixel()));
    Drag({QPoint(20, 60), QPoint(20 + pixels, 60)});
    Type("Hi");
    // Fetched again after the drag below, since the list is what tells which block object is there
    // now.
    GR_TextLayer* block = Blocks().back();
    ASSERT_TRUE(block->isFixedWidth());
    const std::vector<unsigned char> before = Bytes();

    // Left in steps of 10 pixels, well past the left side.
    std::vector<QPoint> path{Pixel(Corner(*block, 2))};
    // Twelve moves take the pointer 120 pixels to the left, from the handle at corner 2.
    for (int i = 1; i <= 12; ++i)
        path.push_back(path.front() - QPoint(10 * i, 0));
    Drag(path);
    block = Blocks().back();
    // With moves 10 pixels apart, the last width not below the minimum can lie up to one move
    // above 100. The upper bound also proves that the drag shrank the block from 250.
    EXPECT_GE(Width(*block), 100.0);
    EXPECT_LT(Width(*block), 100.0 + 10 * UnitsPerPixel());
    EXPECT_GT(Corner(*block, 1).x, Corner(*block, 0).x) << "not flipped";
    // Thirteen pointer positions give one undo step, which the byte comparison takes back and
    // forth as a whole.
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_SET_TEXT_WIDTH"));
    ExpectUndoAndRedoGiveBack(before);

    // The handle has moved with the width, so its place is worked out again from the current
    // corner.
    DoubleClick(Pixel(Corner(*Blocks().back(), 2)));
    EXPECT_FALSE(Blocks().back()->isFixedWidth());
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_SET_TEXT_WIDTH_MODE"));
    EXPECT_TRUE(Text().isTyping()) << "the release closing the double click ends nothing";
}

// Grabbing the border away from the handle at corner 2 moves the block and leaves its text, and
// the typing state, alone.
TEST_F(TextToolTest, ABorderDragMovesTheBlockAsOneStep)
{
    GR_TextLayer& block = Write(QPoint(60, 70), "Hello");
    const GR_Point2d corner = Corner(block, 0);
    const std::vector<unsigned char> before = Bytes();
    // The middle of the left side.
    const QPoint left = Pixel(DT_HandleStyle::Middle(Corner(block, 0), Corner(block, 3)));
    // The press must hit the side itself: inside the box it would belong to the text.
    Drag({left, left + QPoint(10, -5), left + QPoint(20, -10)});
    const GR_Point2d moved = Corner(*Blocks().back(), 0);
    EXPECT_NEAR(moved.x - corner.x, 20 * UnitsPerPixel(), 0.01);
    // The pointer went up by 10 pixels. Pixel rows count downwards and the drawing's y upwards, so
    // -10 pixels becomes a gain of 10 pixels' worth of units.
    EXPECT_NEAR(moved.y - corner.y, 10 * UnitsPerPixel(), 0.01);
    EXPECT_EQ(UndoLabel(), "Move Text Object");
    EXPECT_EQ(Content(*Blocks().back()), "Hello");
    EXPECT_TRUE(Text().isTyping());
    ExpectUndoAndRedoGiveBack(before);
}

// One long session in which every check builds on the text and the step count left by the one
// before, so the order of the keys matters.
TEST_F(TextToolTest, ArrowsSelectionKeysAndTheClipboardWorkInsideTheBlock)
{
    Write(QPoint(20, 60), "Hello world");
    Key(Qt::Key_Home);
    // From the start of the line, five steps with Shift select "Hello" and leave " world" out.
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    // Taken after the caret has moved, as the base for counting: neither copying nor a refused
    // select all may add to it.
    const std::size_t steps = Undo().GetUndoCount();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "Hello");
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // Select all would have given 11 characters, the length of "Hello world".
    EXPECT_EQ(Blocks().back()->getSelectionCnt(), 5) << "Shift keeps select all from acting";
    EXPECT_EQ(Undo().GetUndoCount(), steps);

    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Content(*Blocks().back()), " world");
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1) << "a cut after a caret move opens a step";
    // Puts the caret behind " world", so the paste appends and does not go back to where the text
    // was cut.
    Key(Qt::Key_End);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Content(*Blocks().back()), " worldHello");
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2) << "a paste is always a step";
    // These edits follow the paste with no caret move between them. Backspace takes the "o",
    // Return adds a break, Delete finds nothing and "!" closes the text: " worldHell", break, "!".
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    Key(Qt::Key_Delete); // nothing after the caret
    Type("!");
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2) << "joined the paste's step";
    UT_String expected(u" worldHell");
    // The layer keeps a break as its own character, so the expected text is put together with that
    // constant and not with a line feed.
    expected.push_back(GR_TextLayer::usEol);
    expected.push_back(u'!');
    // Selecting everything is done on a copy, so the caret and selection of the block being edited
    // stay as the keys left them.
    GR_TextLayer copy;
    copy = *Blocks().back();
    copy.selectAll();
    EXPECT_EQ(copy.getSelectedText(), expected);

    // A line break leaves as a line feed and comes back as one.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), QString(" worldHell\n!"));
    // Drops the selection made for the copy. Pasting over it would replace the text instead of
    // doubling it.
    Key(Qt::Key_End);
    Key(Qt::Key_V, Qt::ControlModifier);
    GR_TextLayer pasted;
    pasted = *Blocks().back();
    pasted.selectAll();
    EXPECT_EQ(pasted.getSelectedText(), expected + expected);
    // The undos take back the second paste, then the first paste together with the edits that
    // joined it, then the cut.
    for (char const* previous : {" worldHell\r!", " world", "Hello world"}) {
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Content(*Blocks().back()), previous);
    }
}

// A key that brings no text still opens a typing step, though the drawing stays byte for byte the
// same.
TEST_F(TextToolTest, AKeyWithoutTextOpensAnEmptyStepThatTheNextCharactersJoin)
{
    Write(QPoint(20, 60), "ab");
    // Closes the step of "ab" and sets the caret between the two letters, which is why the "c"
    // ends up in the middle.
    Key(Qt::Key_Left);
    const std::size_t steps = Undo().GetUndoCount();
    const std::vector<unsigned char> before = Bytes();
    Key(Qt::Key_F5);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Bytes(), before);
    Type("c");
    // Still one more than before the function key: the character went into the step that key had
    // opened.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(Content(*Blocks().back()), "acb");
}

TEST_F(TextToolTest, TheUndoKeyEndsTheTypingStepSoTheNextCharactersAreAStepOfTheirOwn)
{
    Write(QPoint(20, 60), "ab");
    // Takes back "ab" only. The block was made in a step of its own and stays, empty, with the
    // caret in it.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Content(*Blocks().back()), "");
    EXPECT_TRUE(Text().isTyping()) << "undo brings the typing state back";
    Type("c");
    EXPECT_EQ(Content(*Blocks().back()), "c");
    // If the "c" had been added to an older step, this undo would reach further back than the
    // single character.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Content(*Blocks().back()), "");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Content(*Blocks().back()), "c");
}

TEST_F(TextToolTest, CutAndPasteFromTheMenuAreUndoStepsAsTheirKeysAre)
{
    Write(QPoint(20, 60), "Hello");
    // Two steps to the left with Shift select "lo", the end of the word.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    const std::size_t steps = Undo().GetUndoCount();
    // Marks the state before the cut as unmodified, so the later check shows that the cut itself
    // counts as a change.
    Undo().SetAnimationSetUnmodifiedMarker();
    m_manager->cut();
    EXPECT_EQ(Content(*Blocks().back()), "Hel");
    EXPECT_EQ(ClipboardText(), "lo");
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_TRUE(Undo().IsModified(false));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Content(*Blocks().back()), "Hello");

    // The caret goes to the end with nothing selected, so "lo" is appended: "Hello" becomes
    // "Hellolo".
    Key(Qt::Key_End);
    m_manager->paste();
    EXPECT_EQ(Content(*Blocks().back()), "Hellolo");
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_TEXT_TYPING"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Content(*Blocks().back()), "Hello");

    m_manager->copy();
    EXPECT_EQ(ClipboardText(), "lo") << "nothing selected: the clipboard stays";
}

TEST_F(TextToolTest, WithoutABlockTheBoxIsEmpty)
{
    Write(QPoint(20, 60), "Hello");
    // Shows that the box is filled while a block is current, otherwise the empty box after Escape
    // would prove nothing.
    EXPECT_NE(Engine().GetCurrentBox(), GR_Rect2d());
    Key(Qt::Key_Escape);
    EXPECT_EQ(Engine().GetCurrentTextLayer(), nullptr);
    EXPECT_EQ(Engine().GetCurrentBox(), GR_Rect2d());
    // Filled with ones beforehand, so a corner the call left untouched would be noticed.
    GR_Point2d corners[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    Engine().GetCurrentBox(corners);
    for (GR_Point2d const& corner : corners)
        EXPECT_EQ(corner, GR_Point2d(0, 0));
}

// The running count goes up just before a comparison where a step is expected, and stays where
// none is.
TEST_F(TextToolTest, SizeFontColourAndAlignmentChangesRecordStepsAsTheyShould)
{
    Write(QPoint(20, 60), "Hello");
    Key(Qt::Key_End); // closes the typing step
    std::size_t steps = Undo().GetUndoCount();

    // A character property at the caret: for what is typed next, no step.
    FUI_GlobalFontPropObservable.m_size = 48;
    Announce(OB_FontPropUpdateData::Size);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    // The size chosen at the caret shows up with this character. It opens a step of its own
    // because the End key had closed the one before.
    Type("!");
    ++steps;
    EXPECT_EQ(Blocks().back()->getState().size, 48u);

    // Over a selection: one step.
    Key(Qt::Key_A, Qt::ControlModifier);
    FUI_GlobalFontPropObservable.m_font = 1;
    Announce(OB_FontPropUpdateData::Font);
    EXPECT_EQ(Undo().GetUndoCount(), ++steps);
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_TEXT_PROPERTY_CHANGE"));

    // Paragraph properties and the colour whenever the panel asks.
    Key(Qt::Key_End);
    // The selection is gone by now. A paragraph property needs none and is recorded all the same,
    // unlike the size above.
    FUI_GlobalFontPropObservable.m_alignment = 2;
    Announce(OB_FontPropUpdateData::Alignment);
    EXPECT_EQ(Undo().GetUndoCount(), ++steps);
    EXPECT_EQ(Blocks().back()->getAlignment(), GR_TextLayer::alignRight);

    CPenStyle pen;
    pen.SetColor(CM_ColorId_t(42));
    // The observable works on the pen through this pointer, so it is set back to null before the
    // local pen goes out of scope.
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&pen);
    OB_PenStyleUpdateData colour;
    colour.m_status = OB_PenStyleUpdateData::kColorChanged;
    colour.m_flag = true;
    Text().SetPenStyle(pen, colour);
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), ++steps);
    EXPECT_EQ(Blocks().back()->getState().fillColor, 42);

    // Undo gives format and paragraph back, step by step.
    ASSERT_TRUE(Undo().Undo());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Blocks().back()->getAlignment(), GR_TextLayer::alignLeft);
    ASSERT_TRUE(Undo().Undo());
    Blocks().back()->selectAll();
    EXPECT_EQ(Blocks().back()->getState().font, 0u);
}

// "a" is plain in colour 7 and "b" bold in colour 9, so moving the caret between the two ends must
// switch both the panel and the pen.
TEST_F(TextToolTest, TheFontPanelAndTheCurrentColourFollowTheCaret)
{
    CPenStyle pen;
    pen.SetColor(CM_ColorId_t(7));
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(&pen);
    Write(QPoint(20, 60), "a");
    FUI_GlobalFontPropObservable.m_bold = true;
    Announce(OB_FontPropUpdateData::Bold);
    // The pen is changed in place. The observable points at this very object, so no new call to
    // set it is needed.
    pen.SetColor(CM_ColorId_t(9)); // the text takes the pen's colour
    Announce(OB_FontPropUpdateData::PenStyle);
    Type("b");
    // In front of "a" its properties count. The expected 7 is written into the test's own pen,
    // which still held 9.
    Key(Qt::Key_Home);
    EXPECT_FALSE(FUI_GlobalFontPropObservable.m_bold);
    EXPECT_EQ(pen.GetColor(), CM_ColorId_t(7));
    Key(Qt::Key_End);
    EXPECT_TRUE(FUI_GlobalFontPropObservable.m_bold);
    // The size was never changed and must come through the caret moves as it was.
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_size, 36);
    EXPECT_EQ(pen.GetColor(), CM_ColorId_t(9));
    GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
}

TEST_F(TextToolTest, OfTwoOverlappingBlocksTheUpperOneIsHit)
{
    Write(QPoint(30, 60), "lower");
    Key(Qt::Key_Escape);
    // A second block over the first, made by the engine.
    Engine().CreateNewTextObject(Corner(*Blocks().back(), 0) + GR_Vector2d(20, 0), GR_Point2d(), true,
                                 nullptr, GR_Vector2d());
    // The new block starts 20 units to the right of the lower one. A click there would only have
    // opened the lower block, so the engine is asked directly.
    Engine().GetCurrentTextLayer()->insertString(UT_String("upper"));
    // With no block current, the click below has to find its block by position alone.
    Engine().SetCurrentTextLayer(nullptr);
    ASSERT_EQ(Blocks().size(), 2u);
    // 60 units from the lower block's corner is 40 from the upper one's, a point inside both.
    Click(Pixel(Corner(*Blocks()[0], 0) + GR_Vector2d(60, 30)));
    EXPECT_TRUE(Text().isTyping());
    // The block made later is the last in the list and lies on top.
    EXPECT_EQ(Engine().GetCurrentTextLayer(), Blocks()[1]);
    EXPECT_EQ(Blocks().size(), 2u) << "a click on a block makes none";
}

TEST_F(TextToolTest, EscapeOnAnErasedBlockDeletesItAndAClickOutsideOnlyEndsEditing)
{
    Write(QPoint(30, 60), "ab");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    // Erasing the text leaves the empty block in place; ending the editing is what removes it, as
    // a step of its own.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(UndoLabel(), "Delete Text Object");
    EXPECT_FALSE(Text().isTyping());

    Write(QPoint(30, 60), "x");
    // While typing, a click outside only closes the block. The same click a second time, with
    // nothing being edited, makes a new one.
    Click(QPoint(150, 120));
    EXPECT_FALSE(Text().isTyping());
    EXPECT_EQ(Blocks().size(), 1u);
    Click(QPoint(150, 120));
    EXPECT_TRUE(Text().isTyping());
    EXPECT_EQ(Blocks().size(), 2u);
}

TEST_F(TextToolTest, AnEmptyCellGetsItsDrawingWithTheBlockInOneStep)
{
    // Frame 7 has no drawing, as the assertion below makes sure. The tool is reset after the
    // change of frame, before it is used there.
    DT_SceneFixture::Select(m_drawing, 7);
    m_manager->ResetCurrentTool();
    ASSERT_EQ(Context().GetDrawingObj(), nullptr);
    Write(QPoint(30, 60), "a");
    ASSERT_NE(Context().GetDrawingObj(), nullptr);
    ASSERT_TRUE(Undo().Undo()); // the typing
    // Drawing and block share one step, named after the drawing. A separate step for the block
    // would show its own label here.
    EXPECT_EQ(UndoLabel(), Label("IDS_DT_CREATE_DRAWING"));
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Context().GetDrawingObj(), nullptr);
}

TEST_F(TextToolTest, TheCaretBlinksOnTheOverlayAndFollowsAResizedView)
{
    Write(QPoint(30, 60), "ab");
    QTimer* timer = Text().GetBlinkTimer();
    EXPECT_TRUE(timer->isActive());
    // The system's flash time covers showing and hiding, so one tick is half of it.
    EXPECT_EQ(timer->interval(), QApplication::cursorFlashTime() / 2);

    // Asks the engine for the caret's ends at every call and converts with the view as it is then,
    // so it stays right after the resize.
    auto caretColumn = [&] {
        GR_Point2d top;
        GR_Point2d bottom;
        Engine().GetTextCursorWPos(top, bottom);
        return Pixel(top).x();
    };
    // Each tick shows or hides it.
    std::vector<int> shown = CaretColumns();
    // The blink may be in its hidden half at this point, and one tick brings the caret up.
    if (shown.empty()) {
        Text().OnBlinkTimeout();
        shown = CaretColumns();
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown.front(), caretColumn(), 1);
    Text().OnBlinkTimeout();
    EXPECT_TRUE(CaretColumns().empty());

    m_view->resize(300, 200);
    // The resize arrives as an event, so the loop has to run before the overlay can have its new
    // size.
    QTest::qWait(50);
    Text().OnBlinkTimeout();
    shown = CaretColumns();
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown.front(), caretColumn(), 1);
    // The overlay must grow along with the view, or the caret would be cut off or misplaced.
    EXPECT_EQ(m_view->GetOverlayWindow()->GetImage().width(), 300);

    Key(Qt::Key_Escape);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(TextToolTest, TheToolSelectionStoredWhileTypingComesBackToTheSameBlock)
{
    Write(QPoint(30, 60), "ab");
    GR_TextLayer* block = Blocks().back();
    DB_MemFile file;
    {
        // The inner scope ends the writing store before the file is reset and read by a second
        // one.
        CPersistentStore store(&file, true);
        ASSERT_TRUE(Text().StoreSelection(store));
    }
    // Ends typing without touching the block, which has text and so stays in the drawing for the
    // restore to find.
    Text().ResetTool();
    EXPECT_FALSE(Text().isTyping());
    file.Reset();
    CPersistentStore store(&file, false);
    ASSERT_TRUE(Text().RestoreSelection(store));
    EXPECT_TRUE(Text().isTyping());
    EXPECT_EQ(Engine().GetCurrentTextLayer(), block);
}

// The places asked in turn are the width handle, the left border, the inside, and a point 300
// units above the middle of the block.
TEST_F(TextToolTest, ThePointerShowsWhatAPressWouldDo)
{
    GR_TextLayer& block = Write(QPoint(40, 60), "Hello");
    auto cursor = [&](GR_Point2d const& p) {
        const QPoint at = Pixel(p);
        return Text().GetCursor(UT_Point(at.x(), at.y()));
    };
    const GR_Point2d inside = DT_HandleStyle::Middle(Corner(block, 0), Corner(block, 2));
    EXPECT_EQ(cursor(Corner(block, 2)), 63);
    EXPECT_EQ(cursor(DT_HandleStyle::Middle(Corner(block, 0), Corner(block, 3))), 3);
    EXPECT_EQ(cursor(inside), 67);
    EXPECT_EQ(cursor(inside + GR_Vector2d(0, 300)), 66);
    Key(Qt::Key_Escape);
    // The inside gives the same pointer with no block open, since a press there would open this
    // one.
    EXPECT_EQ(cursor(inside), 67);
}

TEST_F(TextToolTest, TheSelectToolHandsADoubleClickOnABlockOverForTyping)
{
    Write(QPoint(40, 60), "Hello");
    Key(Qt::Key_Escape);
    // Worked out while the text tool is still chosen, and used for both the click and the double
    // click of the select tool.
    const QPoint inside = Pixel(DT_HandleStyle::Middle(Corner(*Blocks()[0], 0), Corner(*Blocks()[0], 2)));
    m_manager->SelectTool(DT_ToolEnum::kSelect);
    Click(inside);
    // The double click hands over a block that is selected, so a missed first click should stop
    // the test here.
    ASSERT_TRUE(Selection().HasText());
    DoubleClick(inside);
    ASSERT_EQ(m_manager->GetDrawingToolID(), DT_ToolEnum::kText);
    EXPECT_TRUE(Text().isTyping());
    Type("!");
    // Only the length is compared, five letters and one more: where the "!" lands depends on the
    // spot that was clicked.
    EXPECT_EQ(Content(*Blocks()[0]).size(), 6u);
}

} // namespace
