// Movies made by ffmpeg imported as a bitmap element at the project's rate
// and a sound element: timing, pixels (checked against ffmpeg's own decoding
// and ImageMagick's reading of the bitmaps written), alpha, cancel, damaged
// files, undo. The options dialog keeps the alpha off until asked.

#include "AS_BitmapLevelObj.h"
#include "AS_SoundLevel.h"
#include "BM_PixelMap.h"
#include "BM_ZQVBitmap.h"
#include "GR_BitmapDrawingObj.h"
#include "IM_ImportTestKit.h"
#include "IM_MovieReader.h"
#include "MMX_MovieClipImportCommand.h"
#include "MMX_MovieClipImportOptionDlg.h"
#include "PL_UnreadableFiles.h"
#include "QT_Exception.h"
#include "UT_Progress.h"
#include "test_locale.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QValidator>

#include <memory>
#include <set>

namespace {

// Counts steps; asks to stop once the count reaches cancelAt (0: never).
class ClipProgress : public UT_Progress
{
public:
    explicit ClipProgress(unsigned cancelAt = 0) : m_cancelAt(cancelAt) {}
    // Keeps the maximum alone; the import tests read it back as the number of steps the command
    // announced.
    void SetRange(unsigned, unsigned max, unsigned) override { range = max; }
    void NextStep() override { ++steps; }
    // The test is >=, not ==, so once the count is reached the answer stays true for a caller that
    // asks again or asks late.
    bool Cancelled() const override { return m_cancelAt != 0 && steps >= m_cancelAt; }
    void SetPos(unsigned) override {}
    void PeekAndPump() override {}
    void SetMsg(const UT_String&) override {}
    unsigned steps = 0;
    unsigned range = 0;

private:
    unsigned m_cancelAt;
};

// Runs a program to its end and returns what it wrote to standard output. The arguments go to it
// without a shell, so brackets, spaces and "@" need no quoting. A failure is recorded with EXPECT,
// which does not stop the test: the caller goes on with whatever output there was, so callers
// check its size before they index into it.
QByteArray ClipRun(const char* program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(program), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

class MovieClipImport : public ImportScene
{
protected:
    // A movie written by ffmpeg from lavfi sources; the options follow.
    QString MakeMovie(const char* name, const QStringList& sources, const QStringList& options)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        // -nostdin keeps ffmpeg from reading the test's own input, and -y lets it overwrite a file
        // of the same name instead of asking.
        QStringList arguments{"-nostdin", "-v", "error", "-y"};
        for (const QString& source : sources)
            arguments << "-f"
                      << "lavfi"
                      << "-i" << source;
        // ffmpeg applies options to the file named after them, so the encoder options have to
        // stand behind the inputs and before the output path.
        arguments << options << path;
        ClipRun("ffmpeg", arguments);
        return path;
    }
    // Ten numbered pictures a second for two seconds, losslessly.
    QString TenASecond(const QStringList& extra = {})
    {
        return MakeMovie("ten.mov", {"testsrc=size=64x48:rate=10:duration=2"},
                         QStringList{"-c:v", "qtrle", "-pix_fmt", "rgb24"} + extra);
    }
    // Runs one import and hands back the command that undoes it, which the caller owns. A
    // cancelled import gives null and an unreadable file throws QT_Exception. The alpha is a
    // percentage; 0 and 100 both leave the movie's own transparency alone.
    UT_Command* Import(const QString& path, float alpha, UT_Progress* progress = nullptr, int rate = 24)
    {
        MMX_MovieClipImportCommand import(PL_FileSpec(UT_String(path)), UT_String("clip"), rate, alpha,
                                          *scene, &project, progress);
        return import.Execute();
    }
    // Entries of the level list can be marked deleted, so the list's length would not show that an
    // undo took an element away. Counting the unmarked ones does.
    int LiveLevels() const
    {
        int count = 0;
        for (const auto& entry : scene->GetLevelList())
            count += entry.deleted ? 0 : 1;
        return count;
    }
    // Gives the first live level of the type, or null, which the tests also use to show that no
    // such element was made. A test that imports twice must undo the first import, or it would
    // find the older level again.
    template <class T> T* Find() const
    {
        for (const auto& entry : scene->GetLevelList())
            if (!entry.deleted)
                if (auto* level = dynamic_cast<T*>(entry.GetLevel()))
                    return level;
        return nullptr;
    }
    // Null comes back for a frame without a drawing, for a drawing of another kind and for one
    // without a bitmap, so callers assert on the result before reading rows.
    static BM_Bitmap* BitmapAt(const AS_BitmapLevelObj* clip, unsigned frame)
    {
        AS_DopeSheetDrawingObj* drawing = clip->GetDrawing(frame);
        auto* bitmap = drawing ? dynamic_cast<GR_BitmapDrawingObj*>(drawing->GetDrawingObj()) : nullptr;
        return bitmap && bitmap->GetBitmap() ? bitmap->GetBitmap()->GetBitmap() : nullptr;
    }
};

TEST_F(MovieClipImport, ten_pictures_a_second_land_on_the_first_frame_at_or_after_their_time_at_24)
{
    const QString movie = TenASecond();
    const int before = LiveLevels();
    ClipProgress progress;
    std::unique_ptr<UT_Command> reverse(Import(movie, 0.0f, &progress));
    ASSERT_TRUE(reverse);
    EXPECT_EQ(LiveLevels(), before + 1);
    AS_BitmapLevelObj* clip = Find<AS_BitmapLevelObj>();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetLevelName(), UT_String("clip"));
    EXPECT_EQ(Find<AS_SoundLevel>(), nullptr);
    // Two seconds at 24 frames a second give 48 cells, the frames that merely hold a picture
    // included.
    ASSERT_EQ(clip->StoredCellCount(), 48);
    // The announced range is twice the 48 cells, and the steps must end exactly on it. The cancel
    // test below depends on 96 being the last step.
    EXPECT_EQ(progress.range, 96u);
    EXPECT_EQ(progress.steps, 96u);

    // Picture i of 20 shows from frame ceil(i * 24 / 10): 0, 3, 5, 8, 10, 12 ...
    std::set<unsigned> starts;
    // Adding 9 before the integer division by 10 rounds up: picture 1 gives 33 / 10 = 3, picture 5
    // gives 129 / 10 = 12, and picture 19 gives 465 / 10 = 46, so the last picture holds for
    // frames 46 and 47.
    for (unsigned i = 0; i < 20; ++i)
        starts.insert((i * 24 + 9) / 10);
    // Raw video has no headers or padding: the pictures follow one another, so picture p starts at
    // byte p * 64 * 48 * 3, which is p * 9216.
    const QByteArray decoded = ClipRun(
        "ffmpeg", {"-nostdin", "-v", "error", "-i", movie, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_EQ(decoded.size(), 20 * 64 * 48 * 3);
    unsigned picture = 0;
    for (unsigned frame = 0; frame < 48; ++frame) {
        SCOPED_TRACE(frame);
        AS_DopeSheetDrawingObj* drawing = clip->GetDrawing(frame);
        ASSERT_TRUE(drawing);
        if (frame > 0) {
            // Frames that hold a picture share one drawing object, so comparing pointers with the
            // frame before tells whether a new picture starts here. Equal pixels in two separate
            // drawings would still count as fresh.
            const bool fresh = drawing != clip->GetDrawing(frame - 1);
            EXPECT_EQ(fresh, starts.count(frame) == 1);
            if (fresh)
                ++picture;
        }
        const auto* rows = dynamic_cast<const BM_PixelMap<BM_PixelRgb24>*>(BitmapAt(clip, frame));
        ASSERT_TRUE(rows) << "an opaque movie gives RGB rows";
        ASSERT_EQ(rows->GetWidth(), 64u);
        ASSERT_EQ(rows->GetHeight(), 48u);
        // Rows are compared one at a time, so nothing is assumed about padding between them in the
        // bitmap. Row 2 of picture 3, for example, lies at (3 * 48 + 2) * 192 = 28032 in the
        // decoded bytes.
        for (unsigned y = 0; y < 48; ++y)
            ASSERT_EQ(std::memcmp(rows->GetRow(y), decoded.constData() + (picture * 48 + y) * 64 * 3, 64 * 3),
                      0)
                << "row " << y << " of picture " << picture;
    }
    // Counted from 0, the twentieth picture is 19; a smaller number would mean that a picture was
    // left out.
    EXPECT_EQ(picture, 19u);

    // The bitmap written out reads in ImageMagick as ffmpeg's picture 3.
    AS_DopeSheetDrawingObj* eighth = clip->GetDrawing(8u);
    auto* bitmap = dynamic_cast<GR_BitmapDrawingObj*>(eighth->GetDrawingObj());
    const QString written = folder.filePath("frame8.tga");
    ASSERT_TRUE(bitmap->GetBitmap()->Save(PL_FileSpec(UT_String(written))));
    // A TGA file may store its rows from the bottom up. -auto-orient turns the picture upright by
    // the orientation in the file, so the raw bytes start with the top row as ffmpeg's do.
    const QByteArray read = ClipRun("convert", {written, "-auto-orient", "-depth", "8", "rgb:-"});
    // Frame 8 shows picture 3, since 3 * 2.4 = 7.2 rounds up to 8; the slice skips pictures 0 to
    // 2.
    const QByteArray third = decoded.mid(3 * 64 * 48 * 3, 64 * 48 * 3);
    ASSERT_EQ(read.size(), third.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], third[i]) << "byte " << i;

    // Undone the element goes; redone it comes back.
    std::unique_ptr<UT_Command> redo(reverse->Execute());
    EXPECT_EQ(LiveLevels(), before);
    ASSERT_TRUE(redo);
    // Executing a command yields its opposite, so import, undo and redo form a chain, and each
    // result belongs to the caller.
    std::unique_ptr<UT_Command> undoAgain(redo->Execute());
    EXPECT_EQ(LiveLevels(), before + 1);
    ASSERT_TRUE(Find<AS_BitmapLevelObj>());
    EXPECT_EQ(Find<AS_BitmapLevelObj>()->StoredCellCount(), 48);
}

TEST_F(MovieClipImport, more_pictures_than_frames_show_the_latest_one_at_each_frame)
{
    // 10 pictures a second at a project rate of 4: frames at 0, 0.25, 0.5 ...
    const QString movie = TenASecond();
    std::unique_ptr<UT_Command> reverse(Import(movie, 0.0f, nullptr, 4));
    ASSERT_TRUE(reverse);
    AS_BitmapLevelObj* clip = Find<AS_BitmapLevelObj>();
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->StoredCellCount(), 8);
    const QByteArray decoded = ClipRun(
        "ffmpeg", {"-nostdin", "-v", "error", "-i", movie, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    // This follows from the same rounding up as at 24 frames a second. Pictures 1 and 2 both fall
    // on frame 1 (0.4 and 0.8 rounded up) and the later one wins, so the eight frames show
    // pictures 0, 2, 5, 7, 10, 12, 15 and 17. Pictures 18 and 19 would round up to frame 8, past
    // the end of the two seconds.
    for (unsigned frame = 0; frame < 8; ++frame) {
        // The picture shown at frame / 4 seconds: floor(frame * 10 / 4).
        const unsigned picture = frame * 10 / 4;
        const auto* rows = dynamic_cast<const BM_PixelMap<BM_PixelRgb24>*>(BitmapAt(clip, frame));
        ASSERT_TRUE(rows);
        // One row stands for the picture here; the test at 24 frames a second compares them whole.
        EXPECT_EQ(std::memcmp(rows->GetRow(20), decoded.constData() + (picture * 48 + 20) * 64 * 3, 64 * 3),
                  0)
            << "frame " << frame;
    }
}

struct AlphaCase
{
    const char* name;
    bool ownAlpha; // the movie is 32 bits deep
    float alpha;
    bool rgba;    // RGBA rows, else RGB
    // Not read when rgba is false, because RGB rows hold no alpha to compare.
    int expected; // every pixel's alpha in RGBA rows
};

class MovieClipAlpha : public MovieClipImport, public ::testing::WithParamInterface<AlphaCase>
{
};

TEST_P(MovieClipAlpha, the_override_or_the_movies_own_transparency_decides_the_rows)
{
    const AlphaCase& c = GetParam();
    // The transparent source needs format=rgba in the filter chain and argb in the encoder, or its
    // alpha would be lost before it reached the file. Both movies are of a single colour, so one
    // expected alpha serves the whole picture.
    const QString movie =
        c.ownAlpha ? MakeMovie("alpha.mov", {"color=c=red@0.25:size=16x8:rate=5:duration=1,format=rgba"},
                               {"-c:v", "qtrle", "-pix_fmt", "argb"})
                   : MakeMovie("opaque.mov", {"color=c=blue:size=16x8:rate=5:duration=1"},
                               {"-c:v", "qtrle", "-pix_fmt", "rgb24"});
    std::unique_ptr<UT_Command> reverse(Import(movie, c.alpha));
    ASSERT_TRUE(reverse);
    AS_BitmapLevelObj* clip = Find<AS_BitmapLevelObj>();
    ASSERT_TRUE(clip);
    BM_Bitmap* bitmap = BitmapAt(clip, 0);
    ASSERT_TRUE(bitmap);
    // RGB rows have no fourth byte, so for these cases the pixel type is the whole check.
    if (!c.rgba) {
        EXPECT_TRUE(dynamic_cast<BM_PixelMap<BM_PixelRgb24>*>(bitmap));
        return;
    }
    auto* rows = dynamic_cast<BM_PixelMap<BM_PixelRgba32>*>(bitmap);
    ASSERT_TRUE(rows);
    // A pixel takes four bytes in RGBA order, so its alpha is the byte at 4 * x + 3.
    for (unsigned y = 0; y < rows->GetHeight(); ++y)
        for (unsigned x = 0; x < rows->GetWidth(); ++x)
            ASSERT_EQ(int(rows->GetRow(y)[4 * x + 3]), c.expected) << x << "," << y;
}

// The overridden values fit percent * 256 / 100 cut to a whole number: 50 gives 128 and 1 gives 2
// (2.56). On a scale of 255, rounding would make the second 3 and cutting would make the first
// 127. An override replaces the movie's alpha instead of multiplying it, so 50 over a movie's own
// 63 is still 128. The 63 itself is 0.25 * 255 = 63.75 cut down.
INSTANTIATE_TEST_SUITE_P(Cases, MovieClipAlpha,
                         ::testing::Values(AlphaCase{"opaque_kept", false, 0.0f, false, 0},
                                           AlphaCase{"opaque_at_100_is_no_override", false, 100.0f, false, 0},
                                           AlphaCase{"opaque_at_50", false, 50.0f, true, 128},
                                           AlphaCase{"opaque_at_1", false, 1.0f, true, 2},
                                           AlphaCase{"own_alpha_kept", true, 0.0f, true, 63},
                                           AlphaCase{"own_alpha_at_100_kept", true, 100.0f, true, 63},
                                           AlphaCase{"own_alpha_overridden_at_50", true, 50.0f, true, 128}),
                         [](const ::testing::TestParamInfo<AlphaCase>& info) {
                             // The name becomes part of the test's name, for which GoogleTest
                             // accepts letters, digits and underscores and wants no duplicates.
                             return std::string(info.param.name);
                         });

TEST_F(MovieClipImport, a_movie_with_sound_gives_a_sound_element_and_a_sound_only_one_no_bitmap)
{
    const QString both =
        MakeMovie("both.mov", {"testsrc=size=32x24:rate=10:duration=1", "sine=frequency=440:duration=1"},
                  {"-c:v", "qtrle", "-c:a", "pcm_s16le", "-shortest"});
    const int before = LiveLevels();
    std::unique_ptr<UT_Command> reverse(Import(both, 0.0f));
    ASSERT_TRUE(reverse);
    EXPECT_EQ(LiveLevels(), before + 2);
    ASSERT_TRUE(Find<AS_BitmapLevelObj>());
    AS_SoundLevel* sound = Find<AS_SoundLevel>();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->GetSoundCellAt(0));
    // One command takes both elements away. The second half of the test needs this too: with the
    // first import still in place, the searches below would find its bitmap and sound.
    std::unique_ptr<UT_Command> redo(reverse->Execute());
    EXPECT_EQ(LiveLevels(), before);

    const QString soundOnly =
        MakeMovie("sound.mov", {"sine=frequency=440:duration=1"}, {"-c:a", "pcm_s16le"});
    std::unique_ptr<UT_Command> second(Import(soundOnly, 0.0f));
    ASSERT_TRUE(second);
    EXPECT_EQ(LiveLevels(), before + 1);
    EXPECT_EQ(Find<AS_BitmapLevelObj>(), nullptr);
    ASSERT_TRUE(Find<AS_SoundLevel>());
    EXPECT_TRUE(Find<AS_SoundLevel>()->GetSoundCellAt(0));
}

TEST_F(MovieClipImport, a_cancel_while_reading_or_building_changes_nothing)
{
    const QString movie = TenASecond();
    // The values cover the first steps, one near the middle of the 96 and the very last, so a
    // cancel still counts once the final step has been reported.
    for (const unsigned cancelAt : {1u, 2u, 47u, 96u}) {
        SCOPED_TRACE(cancelAt);
        const int before = LiveLevels();
        // A new counter for each round, since the step count is not reset by an import.
        ClipProgress progress(cancelAt);
        EXPECT_EQ(Import(movie, 0.0f, &progress), nullptr);
        // Equality shows that the command asks after each of these steps and reports no further
        // one once it is told to stop.
        EXPECT_EQ(progress.steps, cancelAt);
        EXPECT_EQ(LiveLevels(), before);
        EXPECT_EQ(Find<AS_BitmapLevelObj>(), nullptr);
    }
}

TEST_F(MovieClipImport, damaged_or_missing_files_throw_and_leave_the_scene_as_it_was)
{
    const QString movie = TenASecond();
    QFile whole(movie);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const std::string junk(4096, 'x');
    const PL_FileSpec junkFile = Write("junk.mov", junk);
    // The first third of a good movie: it begins like one but ends early, unlike the junk file,
    // which is wrong from its first byte.
    const PL_FileSpec cut = Write("cut.mov", bytes.left(bytes.size() / 3).toStdString());
    const int before = LiveLevels();
    // If the import does not throw, delete frees the command it returned, and deleting null does
    // nothing, so the failing case leaks nothing.
    EXPECT_THROW(delete Import(QString::fromStdString(junkFile.GetUTF8Path()), 0.0f), QT_Exception);
    EXPECT_THROW(delete Import(folder.filePath("none.mov"), 0.0f), QT_Exception);
    EXPECT_EQ(LiveLevels(), before);
    // A FIFO no one writes, a device and a folder: refused before the open
    // could wait or the reading never end.
    const PL_UnreadableFiles unreadable(0, ".mov");
    // Checked before the loop, because a shorter list would let the loop pass while trying fewer
    // kinds of file.
    ASSERT_EQ(unreadable.Files().size(), PL_UnreadableFiles::Expected(0));
    for (const PL_UnreadableFile& file : unreadable.Files()) {
        SCOPED_TRACE(file.what);
        EXPECT_THROW(delete Import(QString::fromStdString(file.path), 0.0f), QT_Exception);
        // The reader has to refuse the path itself, so that code using it without the import
        // command is covered as well.
        EXPECT_THROW(IM_MovieReader(QString::fromStdString(file.path)), QT_Exception);
    }
    EXPECT_EQ(LiveLevels(), before);
    // A movie cut short either fails whole or imports what it holds.
    try {
        std::unique_ptr<UT_Command> reverse(Import(QString::fromStdString(cut.GetUTF8Path()), 0.0f));
        if (reverse) {
            EXPECT_EQ(LiveLevels(), before + 1);
            // Undone within the try block, so that the level count after it must equal the
            // starting one whether the import threw or succeeded.
            std::unique_ptr<UT_Command> redo(reverse->Execute());
        }
    } catch (const QT_Exception&) {
    }
    EXPECT_EQ(LiveLevels(), before);
}

TEST(IM_MovieReader, reads_the_same_pictures_from_bytes_as_from_the_file)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("m.mov");
    ClipRun("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=32x16:rate=5:duration=1",
                       "-c:v", "qtrle", path});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    IM_MovieReader fromFile(path);
    IM_MovieReader fromBytes(bytes);
    EXPECT_TRUE(fromFile.HasVideo());
    EXPECT_FALSE(fromFile.HasSound());
    EXPECT_FALSE(fromFile.HasAlpha());
    EXPECT_EQ(fromFile.GetWidth(), 32);
    // Times are counted in units of kTimeScale to the second, so this one-second movie lasts
    // exactly kTimeScale.
    EXPECT_EQ(fromFile.GetDuration(), IM_MovieReader::kTimeScale);
    long long timeA = -1;
    long long timeB = -1;
    QImage a;
    QImage b;
    int count = 0;
    while (fromFile.NextFrame(timeA, a)) {
        ASSERT_TRUE(fromBytes.NextFrame(timeB, b));
        // At five pictures a second, picture 3 is due at three fifths of kTimeScale. Checking the
        // time against the count would also show a skipped or repeated picture.
        EXPECT_EQ(timeA, count * IM_MovieReader::kTimeScale / 5);
        EXPECT_EQ(timeA, timeB);
        EXPECT_EQ(a, b);
        ++count;
    }
    // The loop ends with the file's pictures, so this extra call is what shows that the reader on
    // bytes ends there too.
    EXPECT_FALSE(fromBytes.NextFrame(timeB, b));
    EXPECT_EQ(count, 5);
    EXPECT_THROW(IM_MovieReader(QByteArray("not a movie at all")), QT_Exception);
}

TEST(MMX_MovieClipImportOptionDlg, the_form_starts_unchecked_with_fifty_and_the_check_box_enables_the_alpha)
{
    MMX_MovieClipImportOptionDlg options(nullptr);
    QDialog* dialog = options.GetDialog();
    ASSERT_NE(dialog, nullptr) << "the form did not load";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import Movie Options"));
    // Both widgets are found by their object names in the form, so renaming them there breaks
    // these lookups.
    auto* override = dialog->findChild<QCheckBox*>(QStringLiteral("m_enableAlphaOverrideCheckBox"));
    auto* alpha = dialog->findChild<QLineEdit*>(QStringLiteral("m_alphaLineEdit"));
    ASSERT_NE(override, nullptr);
    ASSERT_NE(alpha, nullptr);
    EXPECT_FALSE(options.IsAlphaOverrideEnabled());
    EXPECT_FALSE(alpha->isEnabled());
    EXPECT_EQ(alpha->text(), QStringLiteral("50"));
    // GetAlpha reads the field even while the override is off, so a caller has to ask
    // IsAlphaOverrideEnabled before using the number.
    EXPECT_EQ(options.GetAlpha(), 50);
    dialog->show();
    // The click lands near the left edge, where the box itself is drawn. The dialog is shown first
    // so that the height has been laid out when the point is worked out.
    QTest::mouseClick(override, Qt::LeftButton, {}, QPoint(5, override->height() / 2));
    EXPECT_TRUE(options.IsAlphaOverrideEnabled());
    EXPECT_TRUE(alpha->isEnabled());
    QTest::mouseClick(override, Qt::LeftButton, {}, QPoint(5, override->height() / 2));
    EXPECT_FALSE(alpha->isEnabled());
}

TEST(MMX_MovieClipImportOptionDlg, the_alpha_takes_whole_percentages_from_one_to_a_hundred)
{
    struct Typed
    {
        const char* locale;
        const char* keys;
        const char* shown;
        int alpha;
    };
    // Typed into an emptied edit: what the validator lets through, in the
    // user's locale (where "." groups thousands, "2.5" is 25 as typed).
    const Typed cases[] = {{"C", "40", "40", 40},
                           {"C", "100", "100", 100},
                           {"C", "1", "1", 1},
                           {"C", "1000", "100", 100},
                           {"C", "-5", "5", 5},
                           {"C", "x7", "7", 7},
                           {"C", "2.5", "25", 25},
                           {"C", "", "", 0},
                           {"de_DE.UTF-8", "40", "40", 40},
                           {"de_DE.UTF-8", "2.5", "2.5", 25},
                           {"de_DE.UTF-8", "2,5", "25", 25}};
    for (const Typed& typed : cases) {
        // Set before the dialog is made, so that the form and its validator are created under this
        // locale.
        const TestLocale locale(typed.locale);
        ASSERT_TRUE(locale.Available()) << typed.locale << " is not installed";
        MMX_MovieClipImportOptionDlg options(nullptr);
        ASSERT_NE(options.GetDialog(), nullptr);
        auto* override =
            options.GetDialog()->findChild<QCheckBox*>(QStringLiteral("m_enableAlphaOverrideCheckBox"));
        auto* alpha = options.GetDialog()->findChild<QLineEdit*>(QStringLiteral("m_alphaLineEdit"));
        ASSERT_NE(override, nullptr);
        ASSERT_NE(alpha, nullptr);
        // The edit is disabled until the box is checked, and a disabled widget takes no key
        // presses.
        override->setChecked(true);
        // The form starts with 50 in the edit; without this the typed keys would join it.
        alpha->clear();
        // Keys arrive one by one and the validator judges the text after each, dropping a key that
        // cannot lead to a valid number. For "1000" the texts 1, 10 and 100 pass and the last 0 is
        // refused; for "-5" the sign is refused and the 5 stays.
        QTest::keyClicks(alpha, QString::fromLatin1(typed.keys));
        EXPECT_EQ(alpha->text(), QString::fromLatin1(typed.shown)) << typed.locale << " " << typed.keys;
        // An empty edit reads as 0, although the validator does not accept 0 as a finished entry.
        EXPECT_EQ(options.GetAlpha(), typed.alpha) << typed.locale << " " << typed.keys;
        const QValidator* validator = alpha->validator();
        ASSERT_NE(validator, nullptr);
        for (const char* outside : {"0", "101", "250"}) {
            // validate takes both arguments by reference and may change them, so it needs
            // variables of its own. Anything but Acceptable will do, since a text such as "0" may
            // count as merely incomplete.
            QString text = QString::fromLatin1(outside);
            int at = 0;
            EXPECT_NE(validator->validate(text, at), QValidator::Acceptable)
                << outside << " is no alpha to choose";
        }
    }
}

} // namespace
