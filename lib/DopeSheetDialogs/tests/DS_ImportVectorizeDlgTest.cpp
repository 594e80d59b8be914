// The import and vectorize dialog: what it hands the vectorizer, what it
// enables, the files it is given and the settings it keeps.

#include "DS_ImportVectorizeDlg.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "DS_DialogFixture.h"
#include "GUT_ModalDriver.h"

#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

namespace {

// Gives the tests a small bitmap with two flat halves and the same remembered settings at the
// start of each one.
class ImportVectorize : public DS_DialogFixture
{
protected:
    void SetUp() override
    {
        DS_DialogFixture::SetUp();
        // The file chooser has to be a Qt widget, since a test finds it as a QFileDialog and fills
        // it in; a native one could not be driven that way.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // These statics outlive the dialogs and take over the settings of an accepted one, so
        // without the reset a test would depend on those run before it.
        DS_ImportVectorizeDlg::s_lastThreshold = 70;
        DS_ImportVectorizeDlg::s_lastVectorizeType = 0;
        DS_ImportVectorizeDlg::s_lastFilter = 0;
        // The left 20 columns are opaque black and the right 20 opaque white, which gives the
        // vectorizer one plain shape to trace.
        m_bitmap = std::make_unique<BM_PixelMap<BM_PixelBgra32>>(40, 20);
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 40; ++x)
                m_bitmap->SetPixelAt(
                    x, y, x < 20 ? BM_PixelBgra32{0, 0, 0, 255} : BM_PixelBgra32{255, 255, 255, 255});
    }
    // The dialog gets a plain pointer, so the bitmap stays with the fixture, which outlives the
    // dialogs local to a test.
    std::unique_ptr<DS_ImportVectorizeDlg> FromBitmap()
    {
        auto dialog = std::make_unique<DS_ImportVectorizeDlg>(nullptr, false, m_bitmap.get());
        dialog->Show();
        return dialog;
    }
    // Qt also reports a widget as disabled when a parent is, so a control inside a disabled group
    // reads false here. One that is not found does too.
    static bool Enabled(const UI_DialogController& dialog, const char* name)
    {
        auto* widget = Control<QWidget>(dialog, name);
        return widget && widget->isEnabled();
    }
    static bool OKEnabled(const UI_DialogController& dialog)
    {
        auto* pair = Control<UI_OKCancelButtons>(dialog, "m_OKCancelButtons");
        return pair && pair->getOKButton()->isEnabled();
    }
    // Returns the topmost pixmap item, or null as long as the view has no scene or nothing is
    // previewed. Graphics items are not all QObjects, hence dynamic_cast and not qobject_cast.
    static QGraphicsPixmapItem* Picture(const UI_DialogController& dialog)
    {
        auto* view = Control<QGraphicsView>(dialog, "_previewGV");
        if (!view || !view->scene())
            return nullptr;
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* picture = dynamic_cast<QGraphicsPixmapItem*>(item))
                return picture;
        return nullptr;
    }

    std::unique_ptr<BM_PixelMap<BM_PixelBgra32>> m_bitmap;
};

TEST_F(ImportVectorize, the_threshold_is_passed_on_as_eight_bits)
{
    struct Case
    {
        const char* typed;
        int threshold;
    };
    // The percentage becomes value * 255 / 100 with the fraction cut off: 70 gives 178.5 and so
    // 178, 50 gives 127.5 and so 127, 1 gives 2.55 and so 2.
    for (const Case c : {Case{"70", 178}, Case{"100", 255}, Case{"0", 0}, Case{"50", 127}, Case{"1", 2}}) {
        // The accepted dialog of the previous case has stored its threshold, so after 100 the next
        // one would open at 255 and fail the check for 178.
        DS_ImportVectorizeDlg::s_lastThreshold = 70;
        auto dialog = FromBitmap();
        EXPECT_EQ(dialog->GetThreshold(), 178);
        TypeInto(Control<QSpinBox>(*dialog, "m_thresholdEdit"), QString::fromUtf8(c.typed));
        PressOK(*dialog);
        EXPECT_EQ(dialog->GetResult(), 1);
        EXPECT_EQ(dialog->GetThreshold(), c.threshold) << c.typed;
    }
}

TEST_F(ImportVectorize, each_filter_button_gives_its_code_and_texture_disables_filters_and_threshold)
{
    auto dialog = FromBitmap();
    for (const char* name : {"_vectTypeGroup", "m_filtersGroup", "_filesSelectionGroup", "_browseBtn",
                             "_filesTxt", "_previewBtn", "_zoomInBtn", "_zoomOutBtn"})
        Control<QWidget>(*dialog, name);
    EXPECT_EQ(dialog->GetFilter(), 1u);
    // The button for no filter comes last, so its code 1 is checked as a change back from 128 and
    // not merely as the starting value.
    const std::pair<const char*, unsigned> filters[] = {{"m_mean5Button", 2},
                                                        {"m_mean9Button", 4},
                                                        {"m_highpassButton", 32},
                                                        {"m_sharpeningButton", 128},
                                                        {"m_noFilterButton", 1}};
    for (const auto& [name, code] : filters) {
        ClickBox(Control<QRadioButton>(*dialog, name));
        EXPECT_EQ(dialog->GetFilter(), code) << name;
    }
    EXPECT_FALSE(dialog->GetVectorizeType());
    ClickBox(Control<QRadioButton>(*dialog, "_withTextureRBtn"));
    EXPECT_TRUE(dialog->GetVectorizeType());
    for (const char* name : {"m_noFilterButton", "m_mean5Button", "m_mean9Button", "m_highpassButton",
                             "m_sharpeningButton", "m_thresholdEdit"})
        EXPECT_FALSE(Enabled(*dialog, name)) << name;
    // Going back must enable the controls again, so the switch has to work in both directions.
    ClickBox(Control<QRadioButton>(*dialog, "_blackNWhiteRBtn"));
    EXPECT_TRUE(Enabled(*dialog, "m_sharpeningButton"));
    EXPECT_TRUE(Enabled(*dialog, "m_thresholdEdit"));
}

TEST_F(ImportVectorize, a_given_bitmap_hides_the_files_and_previews_as_vectorized)
{
    auto dialog = FromBitmap();
    EXPECT_FALSE(Control<QWidget>(*dialog, "_filesSelectionGroup")->isVisible());
    EXPECT_TRUE(OKEnabled(*dialog));
    EXPECT_TRUE(Enabled(*dialog, "_previewBtn"));
    EXPECT_FALSE(Enabled(*dialog, "_zoomInBtn")) << "no preview yet";
    EXPECT_EQ(Picture(*dialog), nullptr);
    QTest::mouseClick(Control<QPushButton>(*dialog, "_previewBtn"), Qt::LeftButton);
    // Looked up again after the click, since the picture comes into being with the first preview.
    QGraphicsPixmapItem* picture = Picture(*dialog);
    ASSERT_NE(picture, nullptr);
    const QImage image = picture->pixmap().toImage();
    // The traced drawing (the black half) rendered fitted into the preview's
    // square, white round it.
    ASSERT_EQ(image.size(), QSize(1024, 1024));
    EXPECT_EQ(QColor(image.pixel(512, 512)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(4, 4)), QColor(Qt::white));
    EXPECT_FALSE(Enabled(*dialog, "_previewBtn")) << "up to date";
    EXPECT_TRUE(Enabled(*dialog, "_zoomInBtn"));
    EXPECT_TRUE(Enabled(*dialog, "_zoomOutBtn"));
    auto* view = Control<QGraphicsView>(*dialog, "_previewGV");
    // m11 is the horizontal scale of the view. One step in multiplies it by 1.1 and one step out
    // undoes that; the small tolerance allows for rounding in floating point.
    const double before = view->transform().m11();
    QTest::mouseClick(Control<QPushButton>(*dialog, "_zoomInBtn"), Qt::LeftButton);
    EXPECT_NEAR(view->transform().m11(), before * 1.1, 1e-9);
    QTest::mouseClick(Control<QPushButton>(*dialog, "_zoomOutBtn"), Qt::LeftButton);
    EXPECT_NEAR(view->transform().m11(), before, 1e-9);
    // The preview button went off once the picture matched the settings, so a change of filter has
    // to bring it back.
    ClickBox(Control<QRadioButton>(*dialog, "m_mean9Button"));
    EXPECT_TRUE(Enabled(*dialog, "_previewBtn")) << "the parameters changed";
}

TEST_F(ImportVectorize, without_a_bitmap_neither_ok_nor_preview_is_possible)
{
    DS_ImportVectorizeDlg dialog(nullptr, false, nullptr);
    dialog.Show();
    EXPECT_FALSE(OKEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, "_previewBtn"));
}

TEST_F(ImportVectorize, chosen_files_are_listed_and_the_first_is_previewed)
{
    // One dark and one light image, so the colour in the middle of the preview tells which file
    // was used. The folder and its files go when the test ends.
    QTemporaryDir folder;
    QImage dark(30, 10, QImage::Format_RGB32);
    dark.fill(Qt::black);
    QImage light(8, 8, QImage::Format_RGB32);
    light.fill(Qt::white);
    ASSERT_TRUE(dark.save(folder.filePath(QStringLiteral("a.png"))));
    ASSERT_TRUE(light.save(folder.filePath(QStringLiteral("b.png"))));

    // The chooser opens by itself; the first time it is cancelled.
    WhenModalShows([](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
    // The handler above is set before the dialog exists, because a modal chooser holds the calling
    // code until it is closed and nothing here could then dismiss it.
    DS_ImportVectorizeDlg dialog(nullptr, true, nullptr);
    dialog.Show();
    // Runs the event loop for a while, so that the chooser can open and be cancelled before the
    // checks.
    QTest::qWait(100);
    EXPECT_TRUE(dialog.GetFilesList().empty());
    EXPECT_TRUE(Control<QWidget>(dialog, "_filesSelectionGroup")->isVisible());
    EXPECT_FALSE(OKEnabled(dialog));
    EXPECT_FALSE(Enabled(dialog, "_previewBtn"));

    WhenModalShows([&folder](QWidget* window) {
        // A failed assertion here leaves this handler, not the whole test.
        auto* chooser = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
        // The folder is set first because the names that follow are given without a path. Several
        // files are named by quoting each of them.
        chooser->setDirectory(folder.path());
        chooser->selectFile(QStringLiteral("\"a.png\" \"b.png\""));
        // accept is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
        // it still runs the chooser's own version.
        static_cast<QDialog*>(chooser)->accept();
    });
    QTest::mouseClick(Control<QPushButton>(dialog, "_browseBtn"), Qt::LeftButton);
    ASSERT_EQ(dialog.GetFilesList().size(), 2u);
    // Names appear without their folder, and a comma and a space follow each one, the last
    // included.
    EXPECT_EQ(Control<QLineEdit>(dialog, "_filesTxt")->text(), QStringLiteral("a.png, b.png, "));
    EXPECT_TRUE(OKEnabled(dialog));
    EXPECT_TRUE(Enabled(dialog, "_previewBtn"));
    QTest::mouseClick(Control<QPushButton>(dialog, "_previewBtn"), Qt::LeftButton);
    ASSERT_NE(Picture(dialog), nullptr);
    // The dark first file, not the light second one.
    const QImage shown = Picture(dialog)->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::black))
        << "the first file";
}

// Follows the settings through four dialogs: 40 with the highpass filter is accepted, 90 with
// texture is cancelled, the third must still open with 40 and code 32, and the fourth must open
// with the texture accepted in the third.
TEST_F(ImportVectorize, the_next_dialog_opens_with_the_last_accepted_settings_not_a_cancelled_ones)
{
    {
        auto dialog = FromBitmap();
        TypeInto(Control<QSpinBox>(*dialog, "m_thresholdEdit"), QStringLiteral("40"));
        ClickBox(Control<QRadioButton>(*dialog, "m_highpassButton"));
        PressOK(*dialog);
        ASSERT_EQ(dialog->GetResult(), 1);
    }
    {
        auto cancelled = FromBitmap();
        EXPECT_EQ(Control<QSpinBox>(*cancelled, "m_thresholdEdit")->value(), 40);
        EXPECT_EQ(cancelled->GetFilter(), 32u);
        TypeInto(Control<QSpinBox>(*cancelled, "m_thresholdEdit"), QStringLiteral("90"));
        ClickBox(Control<QRadioButton>(*cancelled, "_withTextureRBtn"));
        QTest::mouseClick(Control<UI_OKCancelButtons>(*cancelled, "m_OKCancelButtons")->getCancelButton(),
                          Qt::LeftButton);
        ASSERT_EQ(cancelled->GetResult(), 0);
    }
    auto next = FromBitmap();
    EXPECT_EQ(Control<QSpinBox>(*next, "m_thresholdEdit")->value(), 40);
    EXPECT_EQ(next->GetFilter(), 32u);
    EXPECT_FALSE(next->GetVectorizeType());
    ClickBox(Control<QRadioButton>(*next, "_withTextureRBtn"));
    PressOK(*next);
    auto textured = FromBitmap();
    EXPECT_TRUE(textured->GetVectorizeType());
    // The threshold is off as soon as the dialog opens, so the enabling must follow the remembered
    // type and not just a click on its button.
    EXPECT_FALSE(Enabled(*textured, "m_thresholdEdit"));
}

} // namespace
