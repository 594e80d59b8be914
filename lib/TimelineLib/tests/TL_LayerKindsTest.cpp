// The seven kinds of row: their pictures, name styles and what their rows
// may do; the bar edges and durations of pegs and effects; the loop lines of
// pegs, the waveform of sounds and the selected bar of media rows.

#include "TL_CameraLayer.h"
#include "TL_EffectLayer.h"
#include "TL_EffectPrmLayer.h"
#include "TL_ElementLayer.h"
#include "TL_MediaLayer.h"
#include "TL_PegLayer.h"
#include "TL_RowFixture.h"
#include "TL_SoundLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds rows of every kind through small factory functions and checks their answers, their drag
// previews and the pixels of their tracks. Track() paints one row onto a blank picture, by default
// ten pixels a frame, so a pixel position translates directly into a frame. The drag tests call
// the drag method first, which sets the ghost preview, and then the drop, which applies the new
// timing and clears it. Most rows go into a TL_TestRows list, which some kinds also take in their
// constructor and consult for the rows around them.
const UT_String kName("Row");
// Red and blue are both 0x40, so the colour reads the same in either byte order. One lightening
// step gives 0x0080C080.
constexpr unsigned long kBar = 0x00408040;

// Returns a new row that the caller must hand on; the tests pass it to a list's Add() or to a
// unique_ptr. The same holds for the factories below.
TL_ElementLayer* Element(bool bitmap = false, int start = 0, int frames = 10)
{
    return new TL_ElementLayer(nullptr, nullptr, kName, 1, true, false, false, true, start, frames, 0, kBar,
                               false, 0, false, bitmap, true, UT_String());
}
TL_CameraLayer* Camera(TL_PallixLayerList& list, int start = 0, int frames = 10)
{
    return new TL_CameraLayer(nullptr, kName, 1, true, false, false, true, start, frames, 0, kBar, false, 0,
                              UT_String(), true, false, list);
}
// frames is the length of the bar and duration that of one cycle of the motion: 24 frames with a
// duration of 8 show three cycles. collapsed fills two neighbouring constructor flags at once.
TL_PegLayer* Peg(TL_PallixLayerList& list, int frames, int duration, bool collapsed = false)
{
    return new TL_PegLayer(nullptr, kName, 1, true, collapsed, collapsed, true, 0, frames, 0, kBar, false, 0,
                           UT_String(), false, true, duration, list);
}
TL_EffectLayer* Effect(TL_PallixLayerList& list, int frames, int duration)
{
    return new TL_EffectLayer(nullptr, kName, 1, true, false, false, true, 0, frames, 0, kBar, false, 0,
                              UT_String(), false, list, duration, true, false);
}
TL_EffectPrmLayer* Parameter(TL_PallixLayerList& list, bool nextFixed)
{
    return new TL_EffectPrmLayer(nullptr, kName, 2, true, false, false, true, 0, 10, 0, kBar, false, 0,
                                 UT_String(), false, nextFixed, list);
}
TL_MediaLayer* Media(int start = 0, int frames = 10)
{
    return new TL_MediaLayer(nullptr, kName, 1, true, false, false, true, start, frames, 0, kBar, false, 0,
                             UT_String(), false, true);
}
TL_SoundLayer* Sound(TL_PallixLayerList& list)
{
    return new TL_SoundLayer(nullptr, kName, 1, true, false, false, true, 0, 10, 0, kBar, false, 0,
                             UT_String(), false, nullptr, list);
}

// Frame f fills x from 10f to 10f + 9 at the default cell width, in a picture 19 pixels high.
// selected and cells are passed straight to the drawing call; tests that need the row's own
// selected mode set it beforehand.
QImage Track(TL_Layer& row, bool selected, const TL_CellsSelection& cells, int cellCount = 30,
             int cellWidth = 10)
{
    TL_Picture picture(cellCount * cellWidth, 19);
    TL_TimelineMapper mapper;
    TL_RecordingControl control;
    row.DrawTrack(&picture.Toolbox(), control, 0, 0, cellWidth, selected, cells, false, 0, cellCount, mapper);
    // Returned by value, so the image outlives the local picture.
    return picture.Done();
}

TEST(RowKinds, pictures_name_styles_and_what_each_kind_may_do)
{
    TL_TestRows list;
    TL_RecordingWindow window;
    window.SetImplementation(new TL_BasicWindowQT);
    // The member order is the column order of the table below. The nine flags share one type, so
    // swapping two would still compile and check the wrong answers.
    struct Case
    {
        const char* kind;
        TL_Layer* row;
        bool parent, child, moveable, previousFixed, nextFixed, stretch, special, locked, implicitPeg;
        int minimum;
    };
    // stretch stands for both ends of the bar. The kinds that can be stretched, camera, peg and
    // effect, are also the ones with a minimum of two frames; the others go down to one.
    const Case cases[] = {
        {"vector", list.Add(Element(false)), true, true, true, false, false, false, false, true, true, 1},
        {"bitmap", list.Add(Element(true)), true, true, true, false, false, false, false, true, true, 1},
        {"camera", list.Add(Camera(list)), false, true, true, false, false, true, true, false, false, 2},
        {"peg", list.Add(Peg(list, 10, 10)), true, true, true, false, false, true, false, true, false, 2},
        {"effect", list.Add(Effect(list, 10, 10)), true, true, true, false, false, true, false, false, false,
         2},
        {"parameter", list.Add(Parameter(list, true)), true, true, false, true, true, false, true, false,
         false, 1},
        {"media", list.Add(Media()), false, true, true, false, false, false, false, true, false, 1},
        {"sound", list.Add(Sound(list)), false, false, true, false, false, false, false, false, false, 1},
    };
    std::set<TL_Bitmap*> pictures;
    for (const Case& c : cases) {
        EXPECT_EQ(c.row->CanBeParent(), c.parent) << c.kind;
        EXPECT_EQ(c.row->CanBeChild(), c.child) << c.kind;
        EXPECT_EQ(c.row->IsMoveable(), c.moveable) << c.kind;
        EXPECT_EQ(c.row->IsPreviousLayerFixed(), c.previousFixed) << c.kind;
        EXPECT_EQ(c.row->IsNextLayerFixed(), c.nextFixed) << c.kind;
        EXPECT_EQ(c.row->CanStretchBarFromStart(), c.stretch) << c.kind;
        EXPECT_EQ(c.row->CanStretchBarFromEnd(), c.stretch) << c.kind;
        EXPECT_EQ(c.row->IsSpecial(), c.special) << c.kind;
        EXPECT_EQ(c.row->IsLocked(), c.locked) << c.kind;
        EXPECT_EQ(c.row->CanShowImplicitPeg(), c.implicitPeg) << c.kind;
        EXPECT_EQ(c.row->GetMinimumNumberOfFrames(), c.minimum) << c.kind;
        // Set before the picture is asked for. The rows built after the loop get no window and
        // still return the pictures made here.
        c.row->SetBasicWindow(&window);
        TL_Bitmap* picture = c.row->GetLayerImage();
        ASSERT_NE(picture, nullptr) << c.kind;
        EXPECT_EQ(picture->GetWidth(), 16) << c.kind << ": the kind's drawing ships with the program";
        EXPECT_EQ(picture, c.row->GetLayerImage()) << c.kind << ": made once";
        pictures.insert(picture);
    }
    EXPECT_EQ(pictures.size(), 8u) << "one picture a kind, two for drawing elements";
    // The pictures are shared by every row of a kind, with a window or not.
    EXPECT_EQ(std::unique_ptr<TL_Layer>(Element(true))->GetLayerImage(), cases[1].row->GetLayerImage());
    EXPECT_EQ(std::unique_ptr<TL_Layer>(Media())->GetLayerImage(), cases[6].row->GetLayerImage());
    // The table holds a parameter row built with true; this one shows that the answer follows the
    // constructor argument.
    EXPECT_FALSE(std::unique_ptr<TL_EffectPrmLayer>(Parameter(list, false))->IsNextLayerFixed());
    // The casts rely on positions in the table: 4 is the effect and 1 the bitmap element.
    // Reordering the cases would make them invalid without a compile error. The bar covers frames
    // 0 to 9, and the handle sits one past its end.
    EXPECT_EQ(static_cast<TL_EffectLayer*>(cases[4].row)->GetHandleFrame(), 10);
    EXPECT_TRUE(static_cast<TL_EffectLayer*>(cases[4].row)->IncludeChildGroups());
    EXPECT_TRUE(static_cast<TL_ElementLayer*>(cases[1].row)->IsBitmapLayer());
    UT_String tip;
    EXPECT_FALSE(cases[0].row->GetToolTip(3, tip)) << "no level, no cell name";
    EXPECT_FALSE(cases[2].row->GetToolTip(3, tip));
}

TEST(RowKinds, pegs_offer_their_own_edges_unless_collapsed_and_only_with_a_cycle_of_two)
{
    TL_TestRows list;
    std::unique_ptr<TL_PegLayer> open(Peg(list, 10, 8));
    // Collapsing swaps the roles: the peg refuses its own edges and offers those of its children,
    // where the open peg does the reverse.
    std::unique_ptr<TL_PegLayer> collapsed(Peg(list, 10, 8, true));
    // The bar is ten frames long, so the refusal comes from the cycle of one frame and not from
    // the bar's length.
    std::unique_ptr<TL_PegLayer> single(Peg(list, 10, 1));
    EXPECT_TRUE(open->CanStretchBarFromStart());
    EXPECT_FALSE(open->CanStretchChildBarFromEnd());
    EXPECT_FALSE(collapsed->CanStretchBarFromStart());
    EXPECT_FALSE(collapsed->CanStretchBarFromEnd());
    EXPECT_TRUE(collapsed->CanStretchChildBarFromStart());
    EXPECT_TRUE(collapsed->CanStretchChildBarFromEnd());
    EXPECT_FALSE(single->CanStretchBarFromStart());
    EXPECT_FALSE(single->CanStretchBarFromEnd());
}

TEST(RowKinds, durations_after_a_drop_with_and_without_the_loop_modifier)
{
    TL_TestRows list;
    const PL_Keyboard::Flags plain(false);
    const PL_Keyboard::Flags loop = PL_Keyboard::Flags::FromBits(PL_Keyboard::Flags::kCommand);
    // Guards the table: if this key stopped meaning loop, the looped cases would repeat the plain
    // ones.
    ASSERT_TRUE(loop.DragLoopMode());
    struct Case
    {
        const char* what;
        bool peg;
        int frames, duration;
        int edge; // 0 start, 1 end, 2 handle
        // Where the duration changes, it becomes the distance without its sign plus one, and at
        // least 2: 14 gives 15, -4 gives 5, and 0 gives 2.
        int delta;
        bool loop;
        int result, barAfter;
    };
    // The end edge leaves the cycle alone when looping or when the cycle is already shorter than
    // the bar, as 6 of 10 stays 6. The start edge changes it even then: 3 of 10 becomes 2, and the
    // looped peg goes from 10 to 5. Only the peg handle alters the bar, because a cycle of 15 does
    // not fit into ten frames; the effect handle's cycle of 6 does.
    const Case cases[] = {
        {"effect end", false, 10, 10, 1, 14, false, 15, 10},
        {"effect end looped", false, 10, 10, 1, 14, true, 10, 10},
        {"effect end, cycle shorter", false, 10, 6, 1, 14, false, 6, 10},
        {"effect end shrinking", false, 10, 10, 1, -4, false, 5, 10},
        {"effect end below two", false, 10, 10, 1, 0, false, 2, 10},
        {"effect start", false, 10, 10, 0, -14, false, 15, 10},
        {"effect start below two", false, 10, 3, 0, 0, false, 2, 10},
        {"peg end", true, 10, 10, 1, 14, false, 15, 10},
        {"peg end looped", true, 10, 10, 1, 14, true, 10, 10},
        {"peg start", true, 10, 10, 0, -14, false, 15, 10},
        {"peg start looped", true, 10, 10, 0, -4, true, 5, 10},
        {"peg start below two", true, 10, 4, 0, 0, true, 2, 10},
        {"peg handle", true, 10, 4, 2, 14, false, 15, 15},
        {"effect handle inside", false, 10, 4, 2, 5, false, 6, 10},
    };
    for (const Case& c : cases) {
        // A fresh row for each case, since a drop changes the duration and sometimes the bar that
        // the next case would start from.
        std::unique_ptr<TL_Layer> row;
        if (c.peg)
            row.reset(Peg(list, c.frames, c.duration));
        else
            row.reset(Effect(list, c.frames, c.duration));
        const PL_Keyboard::Flags flags = c.loop ? loop : plain;
        if (c.edge == 0) {
            row->DragStretchBarFromStart(c.delta, flags, 0, c.frames);
            row->DropStretchBarFromStart(c.delta, flags);
        } else if (c.edge == 1) {
            row->DragStretchBarFromEnd(c.delta, flags, 0);
            row->DropStretchBarFromEnd(c.delta, flags);
        } else {
            row->DragHandle(c.delta, flags);
            row->DropHandle(c.delta, flags);
        }
        EXPECT_EQ(row->GetGhostCount(), 0) << c.what << ": the drop clears the preview";
        const int duration = c.peg ? static_cast<TL_PegLayer&>(*row).GetPegDuration()
                                   : static_cast<TL_EffectLayer&>(*row).GetEffectDuration();
        EXPECT_EQ(duration, c.result) << c.what;
        EXPECT_EQ(row->GetTrack().GetNumberOfFrames(), c.barAfter) << c.what;
    }
}

TEST(RowKinds, stretch_previews_turn_green_when_the_motion_would_repeat)
{
    TL_TestRows list;
    const PL_Keyboard::Flags plain(false);
    const PL_Keyboard::Flags loop = PL_Keyboard::Flags::FromBits(PL_Keyboard::Flags::kCommand);
    std::unique_ptr<TL_PegLayer> peg(Peg(list, 10, 10));
    peg->DragStretchBarFromStart(-2, plain, 0, 10);
    EXPECT_EQ(peg->GetGhostColor(), TL_Layer::kGhostColor);
    // Same position as before, so the loop key alone accounts for the change of colour.
    peg->DragStretchBarFromStart(-2, loop, 0, 10);
    EXPECT_EQ(peg->GetGhostColor(), TL_PegLayer::kLoopGhostColor);
    peg->DragStretchBarFromEnd(12, plain, 0);
    EXPECT_EQ(peg->GetGhostColor(), TL_Layer::kGhostColor) << "the cycle follows the bar";
    peg->DragStretchBarFromEnd(12, loop, 0);
    EXPECT_EQ(peg->GetGhostColor(), TL_PegLayer::kLoopGhostColor);
    // Four frames in a ten-frame bar already repeat, so the preview turns green without the key.
    peg->SetPegDuration(4);
    peg->DragStretchBarFromEnd(12, plain, 0);
    EXPECT_EQ(peg->GetGhostColor(), TL_PegLayer::kLoopGhostColor) << "a shorter cycle repeats";
    // The end edge at frame 12 gives frames 0 to 12. No drop came between the drags, and their
    // previews do not add up.
    EXPECT_EQ(peg->GetGhostCount(), 13);
}

TEST(RowKinds, a_peg_draws_its_repeated_cycles)
{
    TL_TestRows list;
    // 24 frames with a cycle of 8: the repetitions start at frames 8 and 16, hence the lines at x
    // 80 and 160, and none at frame 12 in the middle of a cycle.
    TL_PegLayer* peg = list.Add(Peg(list, 24, 8));
    const QImage image = Track(*peg, false, {});
    const unsigned long lighter = TL_GraphicToolbox::CreateLighterColor(kBar);
    for (int column : {8, 16})
        EXPECT_EQ(TL_Picture::Count(image, column * 10, 2, 1, 14, kTestBlack), 14) << column;
    EXPECT_EQ(TL_Picture::Count(image, 12 * 10, 2, 1, 14, kTestBlack), 0);
    EXPECT_EQ(TL_Picture::At(image, 85, 9), lighter);
    // The repeated part ends at x 238, one pixel short of column 23's last pixel at 239.
    EXPECT_EQ(TL_Picture::At(image, 238, 9), lighter) << "up to column 23";
    EXPECT_NE(TL_Picture::At(image, 75, 9), lighter) << "the first cycle keeps the bar colour";
    EXPECT_NE(TL_Picture::At(image, 239, 9), lighter) << "one pixel narrower";

    peg->SetSelectedMode(true);
    const QImage selected = Track(*peg, true, {});
    EXPECT_EQ(TL_Picture::At(selected, 85, 9), 0x00C0C0C0u) << "grey when selected whole";
    EXPECT_EQ(TL_Picture::Count(selected, 80, 3, 1, 12, kTestWhite), 12) << "white cycle lines";

    // The bar is exactly one cycle long. The scan along row 9 starts at x 1, leaving out the bar's
    // left edge.
    TL_PegLayer* exact = list.Add(Peg(list, 8, 8));
    EXPECT_EQ(TL_Picture::Count(Track(*exact, false, {}), 1, 9, 299, 1, lighter), 0)
        << "one cycle, nothing repeated";
}

TEST(RowKinds, an_effect_marks_its_cycles_and_its_selected_run)
{
    TL_TestRows list;
    // 20 frames with a cycle of 6 start repetitions at 6, 12 and 18; the last is cut off after two
    // frames.
    TL_EffectLayer* effect = list.Add(Effect(list, 20, 6));
    const unsigned long lighter = TL_GraphicToolbox::CreateLighterColor(kBar);
    const QImage image = Track(*effect, false, {});
    for (int column : {6, 12, 18})
        EXPECT_EQ(TL_Picture::Count(image, column * 10, 2, 1, 14, kTestBlack), 14) << column;
    EXPECT_EQ(TL_Picture::At(image, 65, 9), lighter);
    effect->SetSelectedMode(true);
    // The run covers frames 3 to 8 and so crosses the first repetition at frame 6. x 45 lies in
    // frame 4, before it, and x 75 in frame 7, after it.
    const QImage run = Track(*effect, true, TL_CellsSelection(3, 6));
    EXPECT_EQ(TL_Picture::At(run, 45, 9), kTestBlack) << "the run inside the first cycle";
    EXPECT_EQ(TL_Picture::At(run, 75, 9), 0x00C0C0C0u) << "the run in the repetitions";
    EXPECT_EQ(TL_Picture::At(run, 49, 9), kTestWhite) << "white between the run's cells";
}

TEST(RowKinds, the_camera_shows_the_scenes_exposure_and_parameter_rows_their_childrens_span)
{
    TL_TestRows list;
    // The camera has no frames of its own, so the bar found in its track must come from the other
    // rows of the list.
    TL_CameraLayer* camera = list.Add(Camera(list, 0, 0));
    list.Add(Element(false, 3, 5));
    TL_PegLayer* peg = list.Add(Peg(list, 10, 10));
    // The peg starts before the element, at frame 0; if pegs counted, the start would be 0 instead
    // of 3.
    peg->GetTrack().SetExposureStartFrame(0);
    EXPECT_EQ(list.GetEffectiveExposureStartFrame(), 3) << "pegs do not count";
    EXPECT_EQ(list.GetEffectiveExposureNumberOfFrames(false), 5);
    const QImage image = Track(*camera, false, {});
    EXPECT_EQ(TL_Picture::Count(image, 35, 6, 1, 6, kTestWhite), 0) << "a mini bar over frames 3 to 7";
    // Rows 0 to 5 stay white above the bar, which tells the thin mini bar from a full-height one.
    // Frames 2 and 8, on either side, are white from top to bottom.
    EXPECT_EQ(TL_Picture::Count(image, 35, 0, 1, 6, kTestWhite), 6);
    EXPECT_EQ(TL_Picture::Count(image, 25, 0, 1, 19, kTestWhite), 19);
    EXPECT_EQ(TL_Picture::Count(image, 85, 0, 1, 19, kTestWhite), 19);

    TL_TestRows tree;
    TL_EffectPrmLayer* parameter =
        tree.Add(new TL_EffectPrmLayer(nullptr, kName, 1, true, true, false, true, 0, 0, 0, kBar, false, 0,
                                       UT_String(), false, false, tree));
    // The rows with 2 and 3 lie below the parameter row, the deeper one included; the row with 1
    // ends the branch, so its frames from 40 do not count. The span runs from 12 to 20 + 2 - 1 =
    // 21.
    tree.Add(new TL_PlainRow("", 2, 12, 4));
    tree.Add(new TL_PlainRow("", 3, 20, 2));
    tree.Add(new TL_PlainRow("", 1, 40, 2));
    EXPECT_EQ(tree.GetChildsStartFrame(0), 12);
    EXPECT_EQ(tree.GetChildsEndFrame(0), 21);
    const QImage span = Track(*parameter, false, {}, 50);
    EXPECT_EQ(TL_Picture::Count(span, 125, 6, 1, 6, kTestWhite), 0);
    EXPECT_EQ(TL_Picture::Count(span, 215, 6, 1, 6, kTestWhite), 0);
    EXPECT_EQ(TL_Picture::Count(span, 225, 6, 1, 6, kTestWhite), 6) << "the span ends at frame 21";
    EXPECT_EQ(TL_Picture::Count(span, 115, 6, 1, 6, kTestWhite), 6);
}

TEST(RowKinds, a_sound_waveform_is_white_where_selected_and_drops_the_bottom_lines)
{
    TL_TestRows list;
    TL_SoundLayer* sound = list.Add(Sound(list));
    list.SetWaveforms(false);
    EXPECT_TRUE(sound->ShouldDrawBottomSelectionBar());
    list.SetWaveforms(true);
    EXPECT_FALSE(sound->ShouldDrawBottomSelectionBar());
    const QImage lines = Track(*sound, true, {});
    EXPECT_EQ(TL_Picture::Count(lines, 0, 0, 100, 1, kTestBlack), 100) << "the top lines stay";
    EXPECT_EQ(TL_Picture::Count(lines, 0, 18, 100, 1, kTestBlack), 0) << "no bottom lines with waveforms";

    // 40 pairs over 20 pixels: two a pixel; the loudest decides.
    AS_SoundLevel::WaveForm pairs;
    for (int i = 0; i < 40; ++i)
        pairs.emplace_back(char(i == 10 ? -128 : 64), char(i == 10 ? -128 : 64));
    for (int selection = 0; selection < 3; ++selection) {
        TL_Picture picture(20, 19);
        // A grey ground lets both inks be told from what was there before; on white, the selected
        // part could not be checked.
        picture.Toolbox().DrawSolidRectangle(0, 0, 20, 19, 0x00808080);
        // The three passes select nothing, all 20 pixels, and pixels 5 to 9; whiteTo is exclusive.
        const int whiteFrom = selection == 2 ? 5 : 0;
        const int whiteTo = selection == 0 ? 0 : selection == 1 ? 20 : 10;
        TL_SoundLayer::DrawWaveform(&picture.Toolbox(), 0, 0, 20, pairs, whiteFrom, whiteTo);
        const QImage& image = picture.Done();
        for (int p = 0; p < 20; ++p) {
            const unsigned long ink = p >= whiteFrom && p < whiteTo ? kTestWhite : kTestBlack;
            // 64 draws 64 * 13 / 128 = 6 pixels above y 15, 128 draws 13.
            const int height = p == 5 ? 13 : 6;
            // Both ends count, which gives height + 1 pixels: for 13, rows 2 to 15. The pixel
            // above, row 1, must not carry the ink.
            EXPECT_EQ(TL_Picture::Count(image, p, 15 - height, 1, height + 1, ink), height + 1) << p;
            EXPECT_NE(TL_Picture::At(image, p, 15 - height - 1), ink) << p;
        }
    }
    TL_Picture empty(10, 19);
    TL_SoundLayer::DrawWaveform(&empty.Toolbox(), 0, 0, 10, {}, 0, 10);
    EXPECT_EQ(TL_Picture::Count(empty.Done(), 0, 0, 10, 19, kTestWhite), 190);
}

TEST(RowKinds, element_and_media_bars_are_their_exposure_boxes)
{
    std::unique_ptr<TL_ElementLayer> element(Element(false, 0, 20));
    // The boxes cover frames 2 to 5 and 10 to 14 of a 20-frame exposure. Frame 7 stays white, so
    // the bar follows the boxes and not the whole exposure.
    element->GetTrack().AddBackgroundBox(2, 4);
    element->GetTrack().AddBackgroundBox(10, 5);
    // Two steps from kBar give 0x00C0FFC0, with green stopping at 255. An element's closed left
    // edge has this colour, while the media row's edge below is one step lighter than its bar.
    const unsigned long twiceLighter =
        TL_GraphicToolbox::CreateLighterColor(TL_GraphicToolbox::CreateLighterColor(kBar));
    const QImage image = Track(*element, false, {});
    EXPECT_EQ(TL_Picture::At(image, 20, 9), twiceLighter) << "closed left edge";
    EXPECT_EQ(TL_Picture::At(image, 35, 9), kBar);
    EXPECT_EQ(TL_Picture::At(image, 75, 9), kTestWhite) << "between the boxes";
    EXPECT_EQ(TL_Picture::At(image, 125, 9), kBar);
    std::unique_ptr<TL_ElementLayer> empty(Element(false, 0, 0));
    EXPECT_EQ(TL_Picture::Count(Track(*empty, false, {}), 0, 0, 300, 19, kTestWhite), 300 * 19);

    std::unique_ptr<TL_MediaLayer> media(Media(0, 12));
    media->GetTrack().AddBackgroundBox(0, 12);
    media->SetSelectedMode(true);
    const QImage selected = Track(*media, true, {});
    EXPECT_EQ(TL_Picture::At(selected, 5, 0), kTestBlack) << "a whole media row shows as selected cells";
    // Frames 0 to 11 are exposed: x 115 is in the last of them, at the bottom row, and x 125 is
    // just past the end.
    EXPECT_EQ(TL_Picture::At(selected, 115, 18), kTestBlack);
    EXPECT_NE(TL_Picture::At(selected, 125, 9), kTestBlack);
    // The row is still in selected mode here; the argument passed to the drawing call is enough to
    // bring back the plain colours.
    const QImage unselected = Track(*media, false, {});
    EXPECT_EQ(TL_Picture::At(unselected, 5, 9), kBar);
    EXPECT_EQ(TL_Picture::At(unselected, 0, 9), TL_GraphicToolbox::CreateLighterColor(kBar));
}

} // namespace
