// Soften Edges in a drawing view: the dialog the manager's command opens,
// the bands it puts under a selected zone (only along sides facing unpainted
// space), the corrected colours it adds and reuses, texture zones, and a run
// cancelled from its progress window, which leaves drawing, palettes and
// history as they were.

#include "DT_EdgeSoftener.h"
#include "CM_CorrectedColor.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_Selection.h"
#include "DT_SoftenEdgeDlg.h"
#include "DT_TestTools.h"
#include "GR_SolidContourData.h"
#include "GUT_ModalDriver.h"
#include "GUT_ProgressWnd.h"
#include "UT_MsgHandlerSetter.h"
#include "paint/DT_PaintToolFixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

class EdgeSoftenerTest : public DT_PaintToolFixture
{
protected:
    DT_DrawingSelection& Selection() const { return Context().GetSelection().GetPaintedZoneSelection(); }

    // The zone under a view pixel selected with the select tool.
    void SelectZoneAt(QPoint at)
    {
        Choose(DT_ToolEnum::kSelect);
        Click(at);
        ASSERT_TRUE(Selection().HasContour());
    }
    // A red square between the pixels, hairline drawn, in a layer of its own.
    GR_Layer* Square(QPoint a, QPoint b, CM_ColorId_t fill = palettetest::kRed)
    {
        return AddLayer({Box(a, b, fill)});
    }

    std::vector<unsigned char> Bytes() const
    {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        Drawing()->Store(store);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }
    // The palette's entries by id, in order.
    std::vector<CM_ColorId_t> Entries() const
    {
        std::vector<CM_ColorId_t> ids;
        for (CM_BaseColorObj const* entry : *m_palettes.palette)
            ids.push_back(entry->m_id);
        return ids;
    }
    CM_Color& Red() const
    {
        return *dynamic_cast<CM_Color*>(m_palettes.palette->GetColor(palettetest::kRed));
    }
    // The corrected colour behind a colour id, or null.
    CM_CorrectedColor const* CorrectionOf(CM_ColorId_t const& id) const
    {
        return dynamic_cast<CM_CorrectedColor const*>(m_palettes.palette->GetColor(id));
    }
    // Whether a painted zone of the layer holds the drawing point.
    static UT_SharedPtr<GR_Color> FillIn(GR_Layer* layer, GR_Point2d const& p)
    {
        for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it)
            if (!(*it)->IsOutlineContour() && (*it)->GetInsideColor() && Holds(**it, p))
                return (*it)->GetInsideColor();
        return {};
    }
    // The opacity factors of the corrected colours filling the layer.
    std::set<float> FactorsIn(GR_Layer* layer) const
    {
        std::set<float> factors;
        for (GR_VectorStroke* stroke : layer->GetStrokes())
            for (auto side : {GR_VectorStroke::Side0, GR_VectorStroke::Side1})
                if (UT_SharedPtr<GR_Color> colour = stroke->GetColor(side))
                    if (CM_CorrectedColor const* correction = CorrectionOf(colour->GetColorID())) {
                        EXPECT_EQ(correction->GetSourceId(), palettetest::kRed);
                        factors.insert(static_cast<float>(correction->GetFactor(3)));
                    }
        return factors;
    }
    static std::string Text(char const* id)
    {
        return UT_LoadString(UT_String(id), "DT_Strings").ToQString().toStdString();
    }

    // A band width of about two view pixels, in whole drawing units.
    int TwoPixels() const { return std::max(1, static_cast<int>(std::lround(Units(2.0)))); }

    DT_RecordingHandler m_handler;
    UT_MsgHandlerSetter m_setter{&m_handler};
};

TEST(EdgeSoftenerFactors, wide_bands_get_the_small_factors)
{
    struct Case
    {
        int number;
        int band;
        float factor;
    };
    for (Case const& c : {Case{4, 4, 0.2f}, Case{4, 3, 0.4f}, Case{4, 2, 0.6f}, Case{4, 1, 0.8f},
                          Case{10, 10, 0.09f}, Case{10, 1, 0.90f}, Case{1, 1, 0.5f}})
        EXPECT_FLOAT_EQ(DT_EdgeSoftener::OpacityFactor(c.band, c.number), c.factor)
            << c.number << " bands, band " << c.band;
}

TEST_F(EdgeSoftenerTest,
       the_dialog_opens_with_ten_bands_of_five_and_keeps_both_fields_within_one_to_a_hundred)
{
    GR_Layer* zone = Square({60, 50}, {120, 100});
    SelectZoneAt({90, 75});
    const std::vector<unsigned char> before = Bytes();
    const std::size_t steps = Undo().GetUndoCount();
    bool checked = false;
    WhenModalShows([&](QWidget* window) {
        auto* number = window->findChild<QSpinBox*>(QStringLiteral("_numEdit"));
        auto* width = window->findChild<QSpinBox*>(QStringLiteral("_widthEdit"));
        ASSERT_TRUE(number && width);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Soften Edges"));
        EXPECT_EQ(number->value(), 10);
        EXPECT_EQ(width->value(), 5);
        // Active, whichever window the cases before left active: the width
        // takes the keys, its text chosen.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(width->hasFocus());
        EXPECT_EQ(width->findChild<QLineEdit*>()->selectedText(), QStringLiteral("5"));
        // Typed values outside the range do not stay.
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("500"));
        width->interpretText();
        EXPECT_LE(width->value(), 100);
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("0"));
        number->interpretText();
        EXPECT_GE(number->value(), 1);
        EXPECT_EQ(number->minimum(), 1);
        EXPECT_EQ(number->maximum(), 100);
        EXPECT_EQ(width->minimum(), 1);
        EXPECT_EQ(width->maximum(), 100);
        checked = true;
        QTest::mouseClick(ButtonNamed(window, QStringLiteral("Cancel")), Qt::LeftButton);
    });
    m_manager->OnCommandSoftenEdges();
    EXPECT_TRUE(checked);
    // Cancel in the dialog changes nothing.
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(Layers().size(), 1u);
    EXPECT_EQ(Layers().front(), zone);
}

TEST_F(EdgeSoftenerTest, thirty_bands_are_accepted_at_once)
{
    DT_SoftenEdgeDlg dialog(nullptr);
    dialog.SetNum(30);
    WhenModalShows([&](QWidget* window) {
        QPointer<QTimer> poll = WhenModalShows([](QWidget* box) {
            ADD_FAILURE() << "asked for confirmation";
            if (auto* question = qobject_cast<QMessageBox*>(box))
                QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
        });
        QTest::mouseClick(ButtonNamed(window, QStringLiteral("OK")), Qt::LeftButton);
        delete poll.data();
    });
    EXPECT_EQ(dialog.Exec(), 1);
    EXPECT_EQ(dialog.GetNum(), 30);
}

TEST_F(EdgeSoftenerTest, thirty_one_bands_ask_first_and_no_returns_to_the_number)
{
    DT_SoftenEdgeDlg dialog(nullptr);
    dialog.SetNum(31);
    int asked = 0;
    auto answer = [&](QMessageBox::StandardButton reply) {
        return [&asked, reply](QWidget* window) {
            ++asked;
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->windowTitle().toStdString(), Text("IDS_DT_SOFTENEDGES"));
            EXPECT_EQ(box->text().toStdString(), Text("IDS_DT_SOFTEN_WARNING"));
            QTest::mouseClick(box->button(reply), Qt::LeftButton);
        };
    };
    WhenModalShows([&](QWidget* window) {
        WhenModalShows(answer(QMessageBox::No));
        QTest::mouseClick(ButtonNamed(window, QStringLiteral("OK")), Qt::LeftButton);
        // Back in the dialog, the number ready to be typed over.
        EXPECT_TRUE(window->isVisible());
        auto* number = window->findChild<QSpinBox*>(QStringLiteral("_numEdit"));
        ASSERT_NE(number, nullptr);
        QWidget* focus = window->focusWidget();
        EXPECT_TRUE(focus == number || focus == number->findChild<QLineEdit*>());
        EXPECT_EQ(number->findChild<QLineEdit*>()->selectedText(), QStringLiteral("31"));
        WhenModalShows(answer(QMessageBox::Yes));
        QTest::mouseClick(ButtonNamed(window, QStringLiteral("OK")), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.Exec(), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dialog.GetNum(), 31);
}

TEST_F(EdgeSoftenerTest, bands_of_corrected_colours_go_into_a_new_brush_layer_under_the_zone_in_one_step)
{
    GR_Layer* zone = Square({60, 50}, {120, 100});
    SelectZoneAt({90, 75});
    const std::vector<unsigned char> before = Bytes();
    const std::vector<CM_ColorId_t> entries = Entries();
    const int width = TwoPixels();
    WhenModalShows([&](QWidget* window) {
        auto* number = window->findChild<QSpinBox*>(QStringLiteral("_numEdit"));
        auto* widthField = window->findChild<QSpinBox*>(QStringLiteral("_widthEdit"));
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("4"));
        widthField->selectAll();
        QTest::keyClicks(widthField, QString::number(width));
        QTest::mouseClick(ButtonNamed(window, QStringLiteral("OK")), Qt::LeftButton);
    });
    m_manager->OnCommandSoftenEdges();

    const std::vector<GR_Layer*> layers = Layers();
    ASSERT_EQ(layers.size(), 2u);
    GR_Layer* bands = layers[0];
    EXPECT_EQ(layers[1], zone);
    EXPECT_EQ(bands->GetLayerType(), GR_Layer::Brush);
    // The zone keeps its line but not its fill; its copy under it has it.
    EXPECT_FALSE(FillIn(zone, Under({90, 75})));
    UT_SharedPtr<GR_Color> inside = FillIn(bands, Under({90, 75}));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->GetColorID(), palettetest::kRed);
    // Four bands, widest the most transparent; each a new corrected colour
    // of the red, registered with it.
    EXPECT_EQ(FactorsIn(bands), (std::set<float>{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(Entries().size(), entries.size() + 4);
    EXPECT_EQ(Red().GetCorrections().size(), 4u);
    // Outside the zone, within the widest band, a band's colour shows.
    const GR_Point2d edge = Under({60, 75});
    UT_SharedPtr<GR_Color> band = FillIn(bands, GR_Point2d(edge.x - 5.0 * width, edge.y));
    ASSERT_TRUE(band);
    EXPECT_NE(CorrectionOf(band->GetColorID()), nullptr);
    // The new layer is selected.
    EXPECT_TRUE(Selection().FindLayer(*bands));

    // One step, undone with the palette's new colours and redone.
    EXPECT_EQ(Undo().GetUndoLabel().ToQString().toStdString(), Text("IDS_DT_SOFTENEDGES"));
    const std::vector<unsigned char> after = Bytes();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Entries(), entries);
    EXPECT_TRUE(Red().GetCorrections().empty());
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Bytes(), after);
    EXPECT_EQ(Entries().size(), entries.size() + 4);
}

TEST_F(EdgeSoftenerTest, a_side_shared_with_another_painted_zone_gets_no_band)
{
    // A rectangle split in two by a line, its halves painted red and in
    // another colour, in one layer.
    GR_Layer* layer =
        AddLayer({Box({40, 50}, {160, 100}), Hairline(Path({QPoint(100, 50), QPoint(100, 100)}))});
    UT_SharedPtr<GR_Color> red = GR_Color::CreateWith(palettetest::kRed);
    UT_SharedPtr<GR_Color> other = GR_Color::CreateWith(palettetest::kOtherRed);
    Access().BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    Access().SetContourAndChildrenColor(layer->FindContainingContour(Under({70, 75})), red);
    Access().SetContourAndChildrenColor(layer->FindContainingContour(Under({130, 75})), other);
    Access().EndOperations(true);
    ASSERT_EQ(Layers().size(), 1u);
    ASSERT_EQ(FillIdAt({70, 75}), palettetest::kRed);
    ASSERT_EQ(FillIdAt({130, 75}), palettetest::kOtherRed);
    SelectZoneAt({70, 75});
    const int width = TwoPixels();
    DT_EdgeSoftener::SoftenEdges(Context(), 2, width);

    const std::vector<GR_Layer*> layers = Layers();
    ASSERT_EQ(layers.size(), 2u);
    GR_Layer* bands = layers[0];
    const GR_Point2d left = Under({40, 75});
    const GR_Point2d shared = Under({100, 75});
    // Left of the zone there is a band; right of the shared side none.
    EXPECT_TRUE(FillIn(bands, GR_Point2d(left.x - 2.0 * width, left.y)));
    EXPECT_FALSE(FillIn(bands, GR_Point2d(shared.x + 2.0 * width, shared.y)));
    // The neighbour keeps its own fill.
    EXPECT_EQ(FillIdAt({130, 75}), palettetest::kOtherRed);
}

TEST_F(EdgeSoftenerTest, a_zone_with_a_hole_is_softened_along_the_hole_too)
{
    GR_Layer* layer = AddLayer({Box({40, 30}, {160, 120}, palettetest::kRed), Box({80, 60}, {120, 90})});
    // The inner square's face unpainted: a hole.
    UT_SharedPtr<GR_Color> none;
    Access().BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    Access().SetContourAndChildrenColor(layer->FindContainingContour(Under({100, 75})), none);
    Access().EndOperations(true);
    ASSERT_EQ(FillIdAt({60, 45}), palettetest::kRed);
    ASSERT_EQ(FillIdAt({100, 75}), CM_ColorId_t(-1));
    SelectZoneAt({60, 45});
    const int width = TwoPixels();
    DT_EdgeSoftener::SoftenEdges(Context(), 2, width);

    const std::vector<GR_Layer*> layers = Layers();
    ASSERT_EQ(layers.size(), 2u);
    GR_Layer* bands = layers[0];
    // The copy keeps the hole open; a band runs inside the hole along its edge.
    UT_SharedPtr<GR_Color> ring = FillIn(bands, Under({60, 45}));
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->GetColorID(), palettetest::kRed);
    EXPECT_FALSE(FillIn(bands, Under({100, 75})));
    const GR_Point2d holeEdge = Under({80, 75});
    UT_SharedPtr<GR_Color> band = FillIn(bands, GR_Point2d(holeEdge.x + 3.0 * width, holeEdge.y));
    ASSERT_TRUE(band);
    EXPECT_NE(CorrectionOf(band->GetColorID()), nullptr);
}

TEST_F(EdgeSoftenerTest, a_second_run_reuses_the_corrected_colours_of_the_first)
{
    Square({20, 30}, {60, 70});
    Square({120, 30}, {160, 70});
    SelectZoneAt({40, 50});
    DT_EdgeSoftener::SoftenEdges(Context(), 3, TwoPixels());
    const std::vector<CM_ColorId_t> entries = Entries();
    const auto corrections = Red().GetCorrections();
    ASSERT_EQ(corrections.size(), 3u);

    Selection().Clear();
    Context().GetSelection().FlushBackup();
    SelectZoneAt({140, 50});
    DT_EdgeSoftener::SoftenEdges(Context(), 3, TwoPixels());
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(Red().GetCorrections(), corrections);
    // The second zone's bands use those colours.
    GR_Layer* secondBands = nullptr;
    for (GR_Layer* layer : Layers())
        if (FillIn(layer, Under({140, 50})) && layer->GetLayerType() == GR_Layer::Brush)
            secondBands = layer;
    ASSERT_NE(secondBands, nullptr);
    EXPECT_EQ(FactorsIn(secondBands).size(), 3u);
}

TEST_F(EdgeSoftenerTest, texture_zones_keep_their_fill_get_no_bands_and_are_warned_about)
{
    Square({60, 50}, {120, 100}, palettetest::kTexture);
    SelectZoneAt({90, 75});
    const std::vector<unsigned char> before = Bytes();
    const std::size_t steps = Undo().GetUndoCount();
    DT_EdgeSoftener::SoftenEdges(Context(), 4, TwoPixels());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Layers().size(), 1u);
    EXPECT_EQ(FillIdAt({90, 75}), palettetest::kTexture);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    ASSERT_EQ(m_handler.shown.size(), 1u);
    EXPECT_EQ(m_handler.shown[0], Text("IDS_DT_SOFTEN_TEXTURE_WARNING"));
}

TEST_F(EdgeSoftenerTest, without_a_selected_zone_nothing_happens)
{
    Square({60, 50}, {120, 100});
    const std::vector<unsigned char> before = Bytes();
    const std::size_t steps = Undo().GetUndoCount();
    DT_EdgeSoftener::SoftenEdges(Context(), 4, 2);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_TRUE(m_handler.shown.empty());
}

TEST_F(EdgeSoftenerTest, cancel_in_the_progress_window_gives_back_drawing_palettes_and_history)
{
    Square({60, 50}, {120, 100});
    // A step undone before: its redo must survive the cancelled run.
    Context().BeginUndo(UT_String("Line"));
    AddLayer({Hairline(Path({QPoint(10, 10), QPoint(30, 10)}))});
    Context().EndUndo();
    ASSERT_TRUE(Undo().Undo());
    SelectZoneAt({90, 75});
    const std::vector<unsigned char> before = Bytes();
    const std::vector<CM_ColorId_t> entries = Entries();
    const std::size_t steps = Undo().GetUndoCount();
    const std::size_t redos = Undo().GetRedoCount();

    bool progressShown = false;
    WhenModalShows([&](QWidget* window) {
        auto* progress = qobject_cast<GUT_ProgressWnd*>(window);
        ASSERT_NE(progress, nullptr);
        progressShown = true;
        EXPECT_EQ(progress->labelText().toStdString(), Text("IDS_DT_SOFTENEDGES"));
        EXPECT_EQ(progress->maximum(), 40 + 1);
        progress->cancel();
    });
    DT_EdgeSoftener::SoftenEdges(Context(), 40, 1);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Entries(), entries);
    EXPECT_TRUE(Red().GetCorrections().empty());
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(Undo().GetRedoCount(), redos);
    ASSERT_EQ(Layers().size(), 1u);
    EXPECT_EQ(FillIdAt({90, 75}), palettetest::kRed);
}

} // namespace
