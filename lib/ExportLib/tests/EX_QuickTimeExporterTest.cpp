// Movies, DV streams, image sequences and AVI files written by the movie
// exporter and checked by the programs that read them: ffprobe, ffmpeg,
// ImageMagick and tidy.

#include "EX_QuickTimeExporter.h"

#include "AS_SceneExportIterator.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "EX_HTMLExport.h"
#include "EX_TestProject.h"
#include "EX_ToolRun.h"
#include "MMX_FrameRenderer.h"
#include "MMX_QuickTimeCanvas.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundTrackExporter.h"
#include "MMX_TestWave.h"
#include "MMX_TrackSource.h"
#include "PL_NewFilePermissions.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "QT_AtomContainer.h"
#include "SR_BitMapRenderer.h"
#include "UI_MessageLog.h"
#include "UT_Progress.h"
#include "UserSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

using namespace extest;

namespace {

// The streams of a movie as ffprobe counts them: it decodes every frame and
// sample of each stream to count them, and says what it cannot decode in
// errors.
QJsonArray Streams(const QString& file, QByteArray* errors = nullptr)
{
    const ToolRun run =
        RunTool(EX_FFPROBE, {"-v", "error", "-count_frames", "-show_entries",
                             "stream=codec_type,codec_name,width,height,r_frame_rate,nb_read_frames,"
                             "sample_rate,channels,duration",
                             "-of", "json", file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    if (errors)
        *errors = run.err;
    return QJsonDocument::fromJson(run.out).object().value("streams").toArray();
}

QJsonObject StreamOf(const QJsonArray& streams, const char* type)
{
    for (const QJsonValue& stream : streams)
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    return {};
}

// A clip of a 2-second tone on frames from to to of the first scene.
void AddToneClip(TestProject& test, int from, int to)
{
    auto* level = AS_SoundLevel::BuildLevel(UT_String("Voice"), test.first->GetNextLevelId());
    test.first->AddLevel(level);
    const std::string wave = MMX_MakeWave(2.0, 8000, 1, 440.0, 0.5);
    auto sound = test.project.GetSoundFileManager()->CreateWithPtr(
        UT_String("voice.wav"), reinterpret_cast<const unsigned char*>(wave.data()),
        static_cast<unsigned long>(wave.size()));
    MMX_SoundBufferDesc desc;
    desc.out = float(to - from + 1) / float(test.project.GetFrameRate());
    desc.start = from;
    desc.stop = to;
    level->Import(sound, desc);
}

class CancellingProgress : public UT_Progress
{
public:
    void SetRange(unsigned, unsigned max, unsigned) override { range = max; }
    void NextStep() override {}
    bool Cancelled() const override { return cancelAt >= 0 && position >= unsigned(cancelAt); }
    void SetPos(unsigned pos) override { position = pos; }
    void PeekAndPump() override { ++pumps; }
    void SetMsg(const UT_String&) override {}

    int cancelAt = -1;
    unsigned range = 0;
    unsigned position = 0;
    int pumps = 0;
};

// A project at 12 frames per second with 160 × 120 frames.
class MovieExportTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override
    {
        EX_QuickTimeExporter::s_customizationHook = nullptr;
        PR_TestStore::TearDown();
    }

    QString Target(const char* name) const { return m_folder.filePath(name); }
    AS_SceneExportIterator WholeProject()
    {
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&m_test.project);
        return scenes;
    }
    void AddSound(int from, int to) { AddToneClip(m_test, from, to); }
    bool Export(unsigned long format, const QString& file, EX_ExporterBase::Settings settings,
                UT_Progress* progress = nullptr)
    {
        EX_QuickTimeExporter exporter;
        if (!exporter.PrepareExport(format, PL_FileSpec(UT_String(file)), WholeProject(), nullptr, settings,
                                    nullptr))
            return false;
        return exporter.DoExport(progress, nullptr);
    }

    QTemporaryDir m_folder;
    TestProject m_test{12, 160, 120};
};

TEST_F(MovieExportTest, the_four_formats_are_offered_in_order)
{
    std::vector<EX_ExporterBase::FormatInfo> formats;
    EX_QuickTimeExporter().GetFormatsInfo(formats);
    ASSERT_EQ(formats.size(), 4u);
    const unsigned long codes[] = {QT_FourCC("MooV"), QT_FourCC("dvc!"), QT_FourCC("grex"),
                                   QT_FourCC("VfW ")};
    const char* extensions[] = {"mov", "dv", "png", "avi"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(formats[std::size_t(i)].format, codes[i]);
        EXPECT_EQ(formats[std::size_t(i)].extension, UT_String(extensions[i]));
        EXPECT_FALSE(formats[std::size_t(i)].name.empty());
        EXPECT_TRUE(formats[std::size_t(i)].customizable);
        EXPECT_EQ(formats[std::size_t(i)].playable, i != 2);
    }
    EXPECT_EQ(EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("MooV")), UT_String("VooM"));
}

TEST_F(MovieExportTest, each_movie_format_shows_in_ffprobe_with_its_codec_size_rate_and_frames)
{
    struct Case
    {
        const char* format;
        const char* file;
        const char* codec;
        int projectWidth, projectHeight;
        int width, height;
        const char* rate;
        int frames;
        int soundRate;
    };
    // DV frames are PAL: 15 frames at 12 per second last 31 frames at 25.
    // The AVI's project frame is small: Cinepak's codebook search costs by
    // the pixel. Its blocks are 4 pixels square: a frame of 42 x 30 is coded
    // padded and the file says 42 x 30.
    const Case cases[] = {{"MooV", "movie.mov", "qtrle", 160, 120, 160, 120, "12/1", 15, 44100},
                          {"dvc!", "movie.dv", "dvvideo", 160, 120, 720, 576, "25/1", 31, 48000},
                          {"VfW ", "movie.avi", "cinepak", 42, 30, 42, 30, "12/1", 15, 44100}};
    for (bool sound : {false, true}) {
        if (sound)
            AddSound(0, 15);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.format) + (sound ? " with sound" : ""));
            m_test.project.SettingsChanged(12, c.projectWidth, c.projectHeight);
            const QString file = Target(c.file);
            UI_MessageLog log;
            char code[5] = {};
            std::memcpy(code, c.format, 4);
            ASSERT_TRUE(Export(QT_FourCC(reinterpret_cast<const char(&)[5]>(code)), file, 0));
            QByteArray errors;
            const QJsonArray streams = Streams(file, &errors);
            // ffprobe decoded every frame and sample without a word.
            EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
            const QJsonObject video = StreamOf(streams, "video");
            EXPECT_EQ(video.value("codec_name").toString(), c.codec);
            EXPECT_EQ(video.value("width").toInt(), c.width);
            EXPECT_EQ(video.value("height").toInt(), c.height);
            EXPECT_EQ(video.value("r_frame_rate").toString(), c.rate);
            EXPECT_EQ(video.value("nb_read_frames").toString().toInt(), c.frames);
            const QJsonObject audio = StreamOf(streams, "audio");
            EXPECT_EQ(audio.isEmpty(), !sound);
            if (sound) {
                EXPECT_EQ(audio.value("codec_name").toString(), "pcm_s16le");
                EXPECT_EQ(audio.value("sample_rate").toString().toInt(), c.soundRate);
                EXPECT_EQ(audio.value("channels").toInt(), 2);
                // The sound, on every frame, lasts as long as the pictures:
                // to the end of the last frame.
                bool timed = false;
                const double soundLength = audio.value("duration").toString().toDouble(&timed);
                if (timed)
                    EXPECT_NEAR(soundLength, video.value("duration").toString().toDouble(), 0.002);
                else
                    EXPECT_STREQ(c.format, "VfW ") << "the sound's length is not given";
            }
            EXPECT_EQ(QFileInfo(file).permissions(), PL_NewFilePermissions())
                << "not readable as a new file is";
            // Only DV tells the user what becomes of the frames.
            EXPECT_EQ(log.texts.size(), std::strcmp(c.format, "dvc!") == 0 ? 1 : 0);
        }
    }
}

TEST_F(MovieExportTest, a_decoded_frame_equals_our_own_render)
{
    // Asked for millions of colours with alpha in the settings dialog.
    EX_QuickTimeExporter::s_customizationHook = ChooseDepth<32>;
    const QString file = Target("frames.mov");
    ASSERT_TRUE(Export(QT_FourCC("MooV"), file, 2));
    const ToolRun run = RunTool(EX_FFMPEG, {"-nostdin", "-v", "error", "-i", file, "-map", "0:v", "-pix_fmt",
                                            "argb", "-f", "framemd5", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList hashes;
    for (const QByteArray& line : run.out.split('\n'))
        if (!line.startsWith('#') && line.count(',') == 5)
            hashes << QString::fromLatin1(line.split(',').last().trimmed());
    ASSERT_EQ(hashes.size(), 15);

    MMX_QuickTimeCanvas canvas;
    ASSERT_TRUE(canvas.Create(160, 120, 32));
    SR_BitMapRenderer renderer(true, true, true, true, true, true, true);
    MMX_BitmapExporter frames(&renderer, &canvas, WholeProject(), nullptr);
    for (int index : {0, 3, 12}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(frames.RenderFrame(index));
        const QImage& image = canvas.GetPixMap()->image;
        QByteArray argb;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                argb.append(char(qAlpha(p)))
                    .append(char(qRed(p)))
                    .append(char(qGreen(p)))
                    .append(char(qBlue(p)));
            }
        EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(argb, QCryptographicHash::Md5).toHex()),
                  hashes[index]);
    }
    // The dialog's choice is stored.
    const std::string stored = PR_Preferences::GetInstance().LoadUserBinaryPref(
        UT_String("ExportQuickTime"), EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("MooV")));
    auto_handle blob(stored.data(), static_cast<unsigned long>(stored.size()));
    EXPECT_EQ(EX_QuickTimeExporter::TryGetDepth(blob.get(), 0), 32);
}

TEST_F(MovieExportTest, an_image_sequence_opens_in_imagemagick_equal_to_the_renders)
{
    const QString file = Target("shot.png");
    ASSERT_TRUE(Export(QT_FourCC("grex"), file, 0));
    const QStringList written = QDir(m_folder.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(written.size(), 15) << written.join(' ').toStdString();
    EXPECT_EQ(written.first(), "shot0001.png");
    EXPECT_EQ(written.last(), "shot0015.png");
    for (const QString& image : written)
        EXPECT_EQ(QFileInfo(m_folder.filePath(image)).permissions(), PL_NewFilePermissions())
            << image.toStdString();

    MMX_QuickTimeCanvas canvas;
    ASSERT_TRUE(canvas.Create(160, 120, 32));
    SR_BitMapRenderer renderer(true, true, true, true, true, true, false);
    MMX_BitmapExporter frames(&renderer, &canvas, WholeProject(), nullptr);
    for (int index : {0, 7, 14}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(frames.RenderFrame(index));
        const QString own = Target("own.png");
        ASSERT_TRUE(canvas.GetPixMap()->image.convertToFormat(QImage::Format_RGB888).save(own, "PNG"));
        const ToolRun run = RunTool(EX_MAGICK_COMPARE,
                                    {"-metric", "AE", MovieExportImageFileName(file, index), own, "null:"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err.trimmed(), "0");
        QFile::remove(own);
    }
}

namespace {

// The bytes of every file an export wrote to the names given (one file, or
// an image sequence's numbered files).
QList<QByteArray> WrittenBytes(const QString& file, bool sequence, int frames)
{
    QList<QByteArray> bytes;
    for (int i = 0; i < (sequence ? frames : 1); ++i) {
        QFile written(sequence ? MovieExportImageFileName(file, i) : file);
        bytes << (written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray());
    }
    return bytes;
}

} // namespace

TEST_F(MovieExportTest, encoding_beside_the_rendering_writes_the_same_files_as_encoding_after_it)
{
    AddSound(2, 9);
    struct Case
    {
        const char* format;
        const char* file;
        int width, height;
        int rate = 12;
    };
    // Cinepak at a size of whole blocks and of padded ones; DV from 60 frames
    // a second, where some frames of the export last no frame of the movie.
    const Case cases[] = {{"MooV", "m.mov", 160, 120}, {"grex", "s.png", 160, 120},
                          {"dvc!", "d.dv", 160, 120},  {"VfW ", "a.avi", 40, 32},
                          {"VfW ", "b.avi", 38, 30},   {"dvc!", "e.dv", 160, 120, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_test.project.SettingsChanged(c.rate, c.width, c.height);
        char code[5] = {};
        std::memcpy(code, c.format, 4);
        const unsigned long format = QT_FourCC(reinterpret_cast<const char(&)[5]>(code));
        const bool sequence = std::strcmp(c.format, "grex") == 0;
        MovieExportSetSerial(true);
        const bool serial = Export(format, Target(c.file), 0);
        MovieExportSetSerial(false);
        ASSERT_TRUE(serial);
        const QList<QByteArray> first = WrittenBytes(Target(c.file), sequence, 15);
        ASSERT_TRUE(Export(format, Target(c.file), 0));
        const QList<QByteArray> second = WrittenBytes(Target(c.file), sequence, 15);
        ASSERT_EQ(second.size(), first.size());
        for (qsizetype i = 0; i < first.size(); ++i) {
            EXPECT_FALSE(first[i].isEmpty()) << i;
            EXPECT_TRUE(first[i] == second[i]) << "file " << i << " differs";
        }
    }
}

TEST_F(MovieExportTest, settings_zero_store_one_reads_and_two_can_cancel)
{
    // What is checked is which settings each export takes, not its pictures:
    // a frame of 40 x 32 (whole blocks of Cinepak's 4 pixels, as 160 x 120
    // is) spares the encoder most of its work.
    m_test.project.SettingsChanged(12, 40, 32);
    // Settings 0: the defaults, stored.
    ASSERT_TRUE(Export(QT_FourCC("VfW "), Target("a.avi"), 0));
    const std::string stored = PR_Preferences::GetInstance().LoadUserBinaryPref(
        UT_String("ExportQuickTime"), EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("VfW ")));
    ASSERT_FALSE(stored.empty());
    auto_handle blob(stored.data(), static_cast<unsigned long>(stored.size()));
    unsigned char spatial[14] = {};
    ASSERT_TRUE(QT_AtomContainerGetParameter(blob.get(), QT_FourCC("vide"), QT_FourCC("sptl"), 14, spatial));
    EXPECT_EQ(qFromBigEndian<std::uint32_t>(spatial), QT_FourCC("cvid"));
    EXPECT_EQ(EX_QuickTimeExporter::TryGetDepth(blob.get(), 0), 24);
    unsigned char temporal[12] = {};
    ASSERT_TRUE(QT_AtomContainerGetParameter(blob.get(), QT_FourCC("vide"), QT_FourCC("tprl"), 12, temporal));
    // The component holds Cinepak from the start: normal temporal quality and
    // a key frame every two seconds.
    EXPECT_EQ(qFromBigEndian<std::uint32_t>(temporal + 4), 12u << 16);
    EXPECT_EQ(qFromBigEndian<std::uint32_t>(temporal), 0x200u);
    EXPECT_EQ(qFromBigEndian<std::uint32_t>(temporal + 8), 24u);

    // Settings 1: the stored size, as it is.
    EX_QuickTimeExporter::TrySetVideoSize(blob.get(), {20, 16});
    PR_Preferences::GetInstance().StoreUserBinaryPref(
        UT_String("ExportQuickTime"), EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("VfW ")),
        std::string(*blob.get(), blob.size()));
    ASSERT_TRUE(Export(QT_FourCC("VfW "), Target("b.avi"), 1));
    EXPECT_EQ(StreamOf(Streams(Target("b.avi")), "video").value("width").toInt(), 20);
    // A damaged entry gives the defaults.
    PR_Preferences::GetInstance().StoreUserBinaryPref(
        UT_String("ExportQuickTime"), EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("VfW ")),
        "QTAC junk");
    ASSERT_TRUE(Export(QT_FourCC("VfW "), Target("c.avi"), 1));
    EXPECT_EQ(StreamOf(Streams(Target("c.avi")), "video").value("width").toInt(), 40);

    // Settings 2 cancelled: no export, nothing said, nothing written.
    EX_QuickTimeExporter::s_customizationHook = [](ComponentInstance) { return false; };
    UI_MessageLog log;
    EXPECT_FALSE(Export(QT_FourCC("VfW "), Target("d.avi"), 2));
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_FALSE(QFile::exists(Target("d.avi")));
}

TEST_F(MovieExportTest, a_cancelled_export_leaves_the_earlier_movie_as_it_was)
{
    const QString file = Target("keep.mov");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier movie");
    }
    CancellingProgress progress;
    progress.cancelAt = 65536 / 3;
    EXPECT_FALSE(Export(QT_FourCC("MooV"), file, 0, &progress));
    EXPECT_EQ(progress.range, 65536u);
    EXPECT_GT(progress.pumps, 0);
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the earlier movie");
    // Nothing is left beside it, and no page was written.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"keep.mov"});

    // Exporting over it replaces it, and the page is written beside it.
    CancellingProgress untouched;
    ASSERT_TRUE(Export(QT_FourCC("MooV"), file, 0, &untouched));
    EXPECT_EQ(untouched.position, 65536u);
    EXPECT_EQ(StreamOf(Streams(file), "video").value("codec_name").toString(), "qtrle");
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), (QStringList{"keep.html", "keep.mov"}));
}

namespace {

// The file's identity on disk: a file written anew (saved safely, or
// renamed into place) gets another.
std::uint64_t FileIdentity(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return std::uint64_t(status.st_ino);
}

} // namespace

TEST_F(MovieExportTest, exporting_again_rewrites_only_the_movie_and_replaces_nothing_it_cannot_write)
{
    // The settings store and the page, each written safely (waiting for the
    // disk), are left alone when they hold what they would be given; the
    // movie is renamed over the earlier one in one step.
    const QString movie = Target("again.mov"), page = Target("again.html");
    const QString store = UserSettings::StoreFile(UserSettings::kUser).ToQString();
    ASSERT_TRUE(Export(QT_FourCC("MooV"), movie, 0));
    const std::uint64_t firstMovie = FileIdentity(movie), firstPage = FileIdentity(page),
                        firstStore = FileIdentity(store);
    ASSERT_NE(firstMovie, 0u);
    ASSERT_NE(firstPage, 0u);
    ASSERT_NE(firstStore, 0u);
    ASSERT_TRUE(Export(QT_FourCC("MooV"), movie, 0));
    EXPECT_NE(FileIdentity(movie), firstMovie);
    EXPECT_EQ(FileIdentity(page), firstPage);
    EXPECT_EQ(FileIdentity(store), firstStore);
    EXPECT_EQ(StreamOf(Streams(movie), "video").value("codec_name").toString(), "qtrle");
    // Other stored settings are replaced by the defaults again.
    PR_Preferences::GetInstance().StoreUserBinaryPref(
        UT_String("ExportQuickTime"), EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("MooV")),
        "QTAC junk");
    const std::uint64_t junkStore = FileIdentity(store);
    ASSERT_TRUE(Export(QT_FourCC("MooV"), movie, 0));
    EXPECT_NE(FileIdentity(store), junkStore);
    EXPECT_NE(PR_Preferences::GetInstance().LoadUserBinaryPref(
                  UT_String("ExportQuickTime"), EX_QuickTimeExporter::SettingsEntryName(QT_FourCC("MooV"))),
              "QTAC junk");
    // A folder in the movie's place is not replaced, nor emptied: the
    // export fails and leaves nothing beside it.
    const QString folder = Target("folder.mov");
    ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
    EXPECT_FALSE(Export(QT_FourCC("MooV"), folder, 0));
    EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), (QStringList{"again.html", "again.mov"}));
}

TEST_F(MovieExportTest, a_project_without_sound_registers_no_audio_source_and_switches_sound_off)
{
    EX_QuickTimeExporter exporter;
    ASSERT_TRUE(exporter.PrepareExport(QT_FourCC("MooV"), PL_FileSpec(UT_String(Target("s.mov"))),
                                       WholeProject(), nullptr, 0, nullptr));
    EXPECT_TRUE(exporter.HasVideoSource());
    EXPECT_FALSE(exporter.HasAudioSource());
    QT_Handle settings = nullptr;
    ASSERT_EQ(MovieExportGetSettingsAsAtomContainer(exporter.GetComponent(), &settings), 0);
    auto_handle owned;
    owned.reset(settings);
    unsigned char on = 1;
    const QT_Atom atom = QTFindChildByID(settings, kParentAtomIsContainer, QT_FourCC("enso"), 1, nullptr);
    ASSERT_NE(atom, 0);
    QTCopyAtomDataToPtr(settings, atom, true, 1, &on, nullptr);
    EXPECT_EQ(on, 0);
}

TEST_F(MovieExportTest, the_html_page_passes_tidy_and_escapes_the_names)
{
    const QString file = Target("A&B <clip>.mov");
    ASSERT_TRUE(Export(QT_FourCC("MooV"), file, 0));
    const QString page = Target("A&B <clip>.html");
    ASSERT_TRUE(QFile::exists(page));
    const ToolRun tidy = RunTool(EX_TIDY, {"-e", "-q", page});
    // 0 clean, 1 warnings only, 2 errors.
    EXPECT_LT(tidy.exitCode, 2) << tidy.err.toStdString();
    QFile text(page);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray html = text.readAll();
    EXPECT_TRUE(html.contains("<title>A&amp;B &lt;clip&gt;</title>"));
    EXPECT_TRUE(html.contains("<param name='src' value=\"A&amp;B &lt;clip&gt;.mov\">"));
    EXPECT_TRUE(html.contains("width=\"640\" height=\"480\""));
    // AVI files get no page (whatever their frame: a small one spares the
    // Cinepak encoder most of its work).
    m_test.project.SettingsChanged(12, 40, 32);
    ASSERT_TRUE(Export(QT_FourCC("VfW "), Target("x.avi"), 0));
    EXPECT_FALSE(QFile::exists(Target("x.html")));

    EXPECT_EQ(EX_HTMLExport::EscapeName(UT_String(QString::fromUtf8("\"q\" 'a' caf\u00e9 \u65e5"))),
              std::string("&quot;q&quot; &#39;a&#39; caf\xe9 ?"));
    // A SWF name gets the Flash page; other extensions none.
    EXPECT_TRUE(EX_HTMLExport::DoExport(PL_FileSpec(UT_String(Target("f.swf")))));
    QFile flash(Target("f.html"));
    ASSERT_TRUE(flash.open(QIODevice::ReadOnly));
    EXPECT_TRUE(flash.readAll().contains("type=\"application/x-shockwave-flash\""));
    EXPECT_FALSE(EX_HTMLExport::DoExport(PL_FileSpec(UT_String(Target("g.MOV")))));
    EXPECT_FALSE(QFile::exists(Target("g.html")));
}

// The data sources' answers, as the component would ask them, for an
// export of the first scene's 10 frames at 24 frames per second.
class TrackSourceTest : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_component =
            OpenComponent(FindNextComponent(nullptr, {kMovieExportType, QT_FourCC("MooV"), 0, 0, 0}));
        ASSERT_NE(m_component, nullptr);
        m_scenes.InitIterator(&m_test.project, true, -1, 0);
        ASSERT_EQ(m_scenes.GetTotalNbOfFrames(), 10);
    }
    void TearDown() override
    {
        CloseComponent(m_component);
        PR_TestStore::TearDown();
    }

    TestProject m_test{24, 720, 576};
    ComponentInstance m_component = nullptr;
    AS_SceneExportIterator m_scenes;
};

TEST_F(TrackSourceTest, video_answers_frames_by_time_and_its_properties)
{
    MMX_VideoTrackSource video(m_component, 720, 576, 32, m_scenes, nullptr);
    *video.GetTrackIdField() = 7;
    MovieExportGetDataParams params;
    params.requestedTime = 250;
    params.sourceTimeScale = 2400;
    ASSERT_EQ(video.GetData(&params), 0);
    EXPECT_EQ(params.trackID, 7);
    EXPECT_EQ(params.actualTime, 200);
    EXPECT_EQ(params.actualSampleCount, 1);
    EXPECT_EQ(params.durationPerSample, 100);
    EXPECT_EQ(params.descType, QT_FourCC("vide"));
    EXPECT_EQ(params.dataSize, 720 * 576 * 4);
    params.requestedTime = 1000;
    EXPECT_EQ(video.GetData(&params), kQTEndOfData);

    TimeRecord duration;
    ASSERT_EQ(video.GetProperty(QT_FourCC("dura"), &duration), 0);
    EXPECT_EQ(duration.value, 999);
    EXPECT_EQ(duration.scale, 2400);
    std::int32_t width = 0;
    ASSERT_EQ(video.GetProperty(QT_FourCC("wdth"), &width), 0);
    EXPECT_EQ(width, 720 * 65536);
    unsigned char spatial[14] = {};
    ASSERT_EQ(video.GetProperty(QT_FourCC("sptl"), spatial), 0);
    std::uint32_t codec = 0;
    std::memcpy(&codec, spatial, 4);
    EXPECT_EQ(codec, QT_FourCC("rle "));
    EXPECT_EQ(video.GetProperty(QT_FourCC("zzzz"), spatial), kQTParamErr);
    QT_Handle handle = reinterpret_cast<QT_Handle>(&width);
    EXPECT_EQ(video.GetProperty(QT_FourCC("cdec"), &handle), kQTParamErr);
    EXPECT_EQ(handle, reinterpret_cast<QT_Handle>(&width));
}

TEST_F(TrackSourceTest, audio_ends_with_the_last_frame_and_seeks_only_on_a_jump)
{
    // A clip sounding over frames 0 to 15, beyond the export.
    AddToneClip(m_test, 0, 15);
    AS_SoundCol sounds;
    MMX_SoundTrackExporter::DoExport(m_scenes, sounds);
    ASSERT_FALSE(sounds.empty());
    MMX_AudioTrackSource audio(m_component, sounds, 9, 24);

    TimeRecord duration;
    ASSERT_EQ(audio.GetProperty(QT_FourCC("dura"), &duration), 0);
    EXPECT_EQ(duration.value, 18375);
    EXPECT_EQ(duration.scale, 44100);

    MovieExportGetDataParams params;
    params.sourceTimeScale = 44100;
    for (long time : {0L, 256L, 512L}) {
        params.requestedTime = time;
        ASSERT_EQ(audio.GetData(&params), 0);
        EXPECT_EQ(params.actualSampleCount, 256);
        EXPECT_EQ(params.dataSize, 1024);
        EXPECT_EQ(params.descType, QT_FourCC("soun"));
    }
    EXPECT_EQ(audio.GetSeekCount(), 0);
    params.requestedTime = 1000;
    ASSERT_EQ(audio.GetData(&params), 0);
    EXPECT_EQ(audio.GetSeekCount(), 1);
    // The last frame sounds too, to the end its duration gives: the last
    // chunk stops there.
    params.requestedTime = 16538;
    EXPECT_EQ(audio.GetData(&params), 0);
    params.requestedTime = 18300;
    ASSERT_EQ(audio.GetData(&params), 0);
    EXPECT_EQ(params.actualSampleCount, 75);
    params.requestedTime = 18375;
    EXPECT_EQ(audio.GetData(&params), kQTEndOfData);
    EXPECT_EQ(audio.GetProperty(QT_FourCC("zzzz"), &duration), kQTParamErr);

    // One frame: its own sound.
    AS_SoundCol again;
    MMX_SoundTrackExporter::DoExport(m_scenes, again);
    MMX_AudioTrackSource single(m_component, again, 0, 24);
    params.requestedTime = 0;
    ASSERT_EQ(single.GetData(&params), 0);
    params.requestedTime = 1836;
    ASSERT_EQ(single.GetData(&params), 0);
    EXPECT_EQ(params.actualSampleCount, 1);
    params.requestedTime = 1837;
    EXPECT_EQ(single.GetData(&params), kQTEndOfData);
}

} // namespace
