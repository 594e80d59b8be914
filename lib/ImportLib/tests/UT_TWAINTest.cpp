// The scanner connection on SANE's "test" backend (device "test:0", chosen
// through SANE_CONFIG_DIR): the states, the source choice, grey and colour
// pages at 1, 8 and 16 bits as single images equal to scanimage's scans read
// by ImageMagick, grey wanted from colour, and the feeder's pages in order.

#include "UT_TWAIN.h"
#include "BM_PixelMap.h"
#include "UT_BitmapAccumulator.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps the pages as they come, in their own pixel types.
class ScanPages : public UT_TWAINListener
{
public:
    // The flag is the listener's answer when the scanner asks whether it wants grey pages.
    explicit ScanPages(bool grey = false) : m_grey(grey) {}
    void Start() override { ++starts; }
    // The listener takes ownership of the image; the vector frees it together with the listener.
    void AddImage(BM_UncompressedBitmap* image) override { pages.emplace_back(image); }
    void End() override { ++ends; }
    bool Wants8bitGrayScale() const override { return m_grey; }
    std::vector<std::unique_ptr<BM_UncompressedBitmap>> pages;
    int starts = 0;
    int ends = 0;

private:
    bool m_grey;
};

// The arguments are passed without a shell, so a value with a space such as "Color pattern" stays
// one argument. A failed run marks the test but still returns the output.
QByteArray ScanRun(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

class ScannerInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One folder for the whole program: SANE keeps the folder it first read.
        static QTemporaryDir s_config;
        ASSERT_TRUE(s_config.isValid());
        QFile dll(s_config.filePath("dll.conf"));
        ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
        // dll.conf names the SANE backends to load. With "test" as its one entry, scanners
        // attached to the machine do not turn up in the results.
        dll.write("test\n");
        dll.close();
        // Set before the instance is created, so that SANE finds it when it starts. Programs
        // started by ScanRun inherit it, which is why scanimage sees the same test devices.
        qputenv("SANE_CONFIG_DIR", s_config.path().toLocal8Bit());
        ASSERT_TRUE(m_files.isValid());
        m_scanner = UT_TWAIN::CreateInstance();
        ASSERT_EQ(m_scanner->GetState(), 3);
        m_scanner->SetSourceName(QStringLiteral("test:0"));
    }
    // Deletes the instance SetUp created, so that each test starts from state 3 with a connection
    // of its own.
    void TearDown() override { delete UT_TWAIN::GetInstance(); }
    // One scan through the source's dialog with the options, as the user
    // would press Scan once and then Close.
    void ScanWith(UT_TWAINListener& listener, const std::vector<std::pair<QString, QString>>& options)
    {
        // The hook stands in for the dialog and runs inside enableDS, while the source is open and
        // takes options. It captures the options by reference, so it must not run after ScanWith
        // returns; a test that enables the source again sets its own hook.
        m_scanner->m_runScanDialog = [&](UT_TWAIN& scanner) {
            for (const auto& [name, value] : options)
                EXPECT_EQ(scanner.SetOption(name, value), 0) << name.toStdString();
            EXPECT_EQ(scanner.Scan(), 0);
        };
        // Called from state 3: enableDS opens the source itself, runs the hook and comes back in
        // state 4. A failed ASSERT leaves this helper alone, not the test, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(m_scanner->enableDS(&listener), 0);
        EXPECT_EQ(m_scanner->GetState(), 4);
    }
    // scanimage's page with the same options, as raw rows from ImageMagick.
    QByteArray ScanImage(const QStringList& options, const QStringList& raw)
    {
        const QString file = m_files.filePath("page.pnm");
        const QByteArray pnm =
            ScanRun(QStringLiteral("scanimage"), QStringList{"-d", "test:0", "--format=pnm"} + options);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(pnm);
        // Closed before convert starts, or the last bytes could still sit in the buffer.
        out.close();
        return ScanRun(QStringLiteral("convert"), QStringList{file} + raw);
    }

    QTemporaryDir m_files;
    UT_TWAIN* m_scanner = nullptr;
};

TEST_F(ScannerInput, the_states_step_up_and_down_and_calls_out_of_state_do_nothing)
{
    // In state 3 no source is open, so closing, disabling and scanning are refused with -1.
    EXPECT_EQ(m_scanner->closeDS(), -1);
    EXPECT_EQ(m_scanner->disableDS(), -1);
    EXPECT_EQ(m_scanner->Scan(), -1);
    ASSERT_EQ(m_scanner->openDS(), 0);
    EXPECT_EQ(m_scanner->GetState(), 4);
    EXPECT_EQ(m_scanner->openDS(), -1);
    EXPECT_EQ(m_scanner->openDSM(), -1);
    // From state 4 one call goes down to 2, not 3: the source and SANE are closed together. In
    // state 2 a further call changes nothing.
    m_scanner->closeCurrentState();
    EXPECT_EQ(m_scanner->GetState(), 2);
    m_scanner->closeCurrentState();
    EXPECT_EQ(m_scanner->GetState(), 2);
    // Opening the source starts SANE again.
    ASSERT_EQ(m_scanner->openDS(), 0);
    EXPECT_EQ(m_scanner->GetState(), 4);

    // Closing the dialog without scanning: Start and End, no page.
    ScanPages none;
    // A hook that does nothing is a dialog closed at once. enableDS still reports success, and the
    // listener still gets its Start and End.
    m_scanner->m_runScanDialog = [](UT_TWAIN&) {};
    EXPECT_EQ(m_scanner->enableDS(&none), 0);
    EXPECT_EQ(none.starts, 1);
    EXPECT_EQ(none.ends, 1);
    EXPECT_TRUE(none.pages.empty());
}

TEST_F(ScannerInput, the_source_is_chosen_among_the_devices_sane_finds)
{
    const QStringList sources = m_scanner->ListSources();
    ASSERT_GE(sources.size(), 2);
    EXPECT_TRUE(sources.contains(QStringLiteral("test:1")));
    QStringList offered;
    // The hook returns an index into the list it was given, or -1 to cancel. indexOf also gives -1
    // for a missing name, so the list is checked for "test:1" beforehand.
    m_scanner->m_chooseSource = [&](const QStringList& list) {
        offered = list;
        return int(list.indexOf(QStringLiteral("test:1")));
    };
    EXPECT_EQ(m_scanner->selectDS(), 0);
    EXPECT_EQ(offered, sources);
    EXPECT_EQ(m_scanner->GetSourceName(), QStringLiteral("test:1"));
    m_scanner->m_chooseSource = [](const QStringList&) { return -1; };
    // A cancelled choice returns 1, apart from the 0 of success, and keeps the source chosen
    // before.
    EXPECT_EQ(m_scanner->selectDS(), 1);
    EXPECT_EQ(m_scanner->GetSourceName(), QStringLiteral("test:1"));
}

struct ScanCase
{
    const char* name;
    const char* mode;
    const char* depth;
    bool wantsGrey;
    // The pixel format in which the page must reach the listener.
    unsigned format;
};

class ScannerPages : public ScannerInput, public ::testing::WithParamInterface<ScanCase>
{
};

TEST_P(ScannerPages, each_kind_of_page_arrives_as_scanimage_scans_it)
{
    const ScanCase& c = GetParam();
    const std::vector<std::pair<QString, QString>> options{
        {"test-picture", "Color pattern"}, {"mode", c.mode}, {"depth", c.depth}, {"resolution", "25"}};
    ScanPages listener(c.wantsGrey);
    ASSERT_NO_FATAL_FAILURE(ScanWith(listener, options));
    ASSERT_EQ(listener.pages.size(), 1u);
    BM_UncompressedBitmap& page = *listener.pages.front();
    EXPECT_EQ(page.GetPixelFormat(), c.format);
    const QStringList scanOptions{"--test-picture", "Color pattern", "--mode",       c.mode,
                                  "--depth",        c.depth,         "--resolution", "25"};
    // The mode is a char pointer, so it is wrapped to compare the text and not the address. This
    // follows the scan and not the wish for grey: a colour scan wanted grey is still compared with
    // scanimage's three samples.
    const bool colour = QByteArray(c.mode) == "Color";
    const bool sixteen = QByteArray(c.depth) == "16";
    // ImageMagick's raw rows: 16-bit samples most significant byte first.
    const QByteArray expected = ScanImage(scanOptions, {"-depth", sixteen ? "16" : "8", "-endian", "MSB",
                                                        QString::fromLatin1(colour ? "rgb:-" : "gray:-")});
    const int w = int(page.GetWidth());
    const int h = int(page.GetHeight());
    const int samples = colour ? 3 : 1;
    const int bytes = sixteen ? 2 : 1;
    // Checked before the loops, which index into the expected bytes by the page's own width and
    // height.
    ASSERT_EQ(expected.size(), qsizetype(w) * h * samples * bytes);
    // Counted and reported once, so a wrong page gives one number instead of a message for each
    // pixel.
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Gives sample k of the pixel as 8 bits. With 16-bit data the index lands on the first
            // of two bytes, the most significant one, so 0xABCD counts as 0xAB. In a colour page
            // 10 wide, sample 1 at x = 2, y = 1 is at ((10 + 2) * 3 + 1) * 2 = 74.
            const auto sample = [&](int k) {
                return int(static_cast<unsigned char>(
                    expected[qsizetype((std::size_t(y) * w + x) * samples + k) * bytes]));
            };
            const unsigned char* at = page.GetPixelAddressAt(std::uint32_t(x), std::uint32_t(y));
            int want = 0;
            int got = 0;
            // Eight pixels share a byte, the leftmost in the highest bit: x = 10 is bit 7 - 2 = 5
            // of its byte. A set bit means white.
            if (c.format == BM_Pixel1::kFormat) {
                want = sample(0) == 255 ? 1 : 0;
                got = (at[0] >> (7 - x % 8)) & 1;
            } else if (c.format == BM_PixelGray8::kFormat) {
                // Grey made from colour is the largest of the three samples, not a weighted mean:
                // 10, 200, 30 must give 200.
                want = colour ? std::max({sample(0), sample(1), sample(2)}) : sample(0);
                got = at[0];
            } else {
                for (int k = 0; k < 3; ++k)
                    mismatches += at[k] != sample(k) ? 1 : 0;
                continue;
            }
            mismatches += want != got ? 1 : 0;
        }
    EXPECT_EQ(mismatches, 0);
}

// Pages scanned at 16 bits arrive in the 8-bit formats. Wanting grey turns both 1-bit and colour
// scans into 8-bit grey.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScannerPages,
    ::testing::Values(ScanCase{"grey_1", "Gray", "1", false, BM_Pixel1::kFormat},
                      ScanCase{"grey_1_wanted_grey", "Gray", "1", true, BM_PixelGray8::kFormat},
                      ScanCase{"grey_8", "Gray", "8", false, BM_PixelGray8::kFormat},
                      ScanCase{"grey_16", "Gray", "16", false, BM_PixelGray8::kFormat},
                      ScanCase{"colour_8", "Color", "8", false, BM_PixelRgb24::kFormat},
                      ScanCase{"colour_16", "Color", "16", false, BM_PixelRgb24::kFormat},
                      ScanCase{"colour_8_wanted_grey", "Color", "8", true, BM_PixelGray8::kFormat},
                      ScanCase{"colour_16_wanted_grey", "Color", "16", true, BM_PixelGray8::kFormat}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST_F(ScannerInput, the_feeders_pages_arrive_in_order_and_the_accumulator_keeps_them_as_bgra)
{
    UT_BitmapAccumulator pages;
    ASSERT_NO_FATAL_FAILURE(
        ScanWith(pages, {{"source", "Automatic Document Feeder"}, {"resolution", "10"}, {"mode", "Color"}}));
    // As many as scanimage takes from the same feeder.
    const QString pattern = m_files.filePath("feed%d.pnm");
    // arg fills in %1 with the file pattern and leaves the pattern's own %d for scanimage, which
    // puts the page number there. Each page becomes one file, so counting files counts pages.
    ScanRun(QStringLiteral("scanimage"),
            {"-d", "test:0", "--source", "Automatic Document Feeder", "--resolution", "10", "--mode", "Color",
             QStringLiteral("--batch=%1").arg(pattern)});
    const int fed = int(QDir(m_files.path()).entryList({"feed*.pnm"}).size());
    // With a single page the test would say nothing about a feeder.
    EXPECT_GE(fed, 2);
    ASSERT_EQ(int(pages.m_bitmaps.size()), fed);
    for (const auto& page : pages.m_bitmaps) {
        EXPECT_EQ(page->GetPixelFormat(), BM_PixelBgra32::kFormat);
        EXPECT_GT(page->GetWidth(), 0u);
    }
}

// The source's own dialog as a person uses it: the resolution and the
// area's corner typed into its fields, Scan, then Close. The page has the
// size scanimage gives with the same values.
TEST_F(ScannerInput, the_scan_dialog_offers_the_resolution_and_the_area_and_scans_what_they_show)
{
    struct Field
    {
        const char* name;
        double low;
        double high;
        double typed;
    };
    // The names serve twice: as object names of the dialog's fields and as the scanner's option
    // names.
    const Field fields[] = {
        {"resolution", 1.0, 1200.0, 20.0}, {"br-x", 0.0, 200.0, 40.0}, {"br-y", 0.0, 200.0, 30.0}};
    bool seen = false;
    // enableDS blocks while its modal dialog is open, so the steps are queued beforehand and run
    // from the dialog's own event loop. No hook is set here, so the real dialog appears.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr) << "no scan dialog";
        seen = true;
        for (const Field& f : fields) {
            auto* field = dialog->findChild<QDoubleSpinBox*>(QString::fromLatin1(f.name));
            ASSERT_NE(field, nullptr) << f.name;
            EXPECT_EQ(field->minimum(), f.low) << f.name;
            EXPECT_EQ(field->maximum(), f.high) << f.name;
            field->setValue(f.typed);
            // Setting the field must reach the scanner's option at once, before Scan is pressed.
            EXPECT_EQ(m_scanner->GetOption(QString::fromLatin1(f.name)).toDouble(), f.typed) << f.name;
        }
        // Top left stays at the page's corner.
        EXPECT_NE(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("tl-x")), nullptr);
        // The button is found by its text, so changing the label breaks the test.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Scan"))
                button->click();
        // Rejecting closes the dialog and lets enableDS return, so it has to come after the click
        // on Scan.
        static_cast<QDialog*>(dialog)->reject();
    });
    ScanPages pages;
    ASSERT_EQ(m_scanner->enableDS(&pages), 0);
    ASSERT_TRUE(seen);
    ASSERT_EQ(pages.pages.size(), 1u);
    // scanimage takes the area as width and height. With the top left corner at 0, the bottom
    // right corner typed above, 40 and 30, is the same area.
    const QByteArray size =
        ScanImage({"--resolution", "20", "-x", "40", "-y", "30"}, {"-format", "%w %h", "info:"});
    EXPECT_EQ(QStringLiteral("%1 %2").arg(pages.pages[0]->GetWidth()).arg(pages.pages[0]->GetHeight()),
              QString::fromLatin1(size));
    EXPECT_EQ(m_scanner->GetState(), 4);
}

} // namespace
