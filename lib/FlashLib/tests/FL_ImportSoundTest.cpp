// Sounds of imported movies: ADPCM block lengths as libavcodec decodes
// them, event sounds stored once and placed at their starts on as many
// sound elements as overlap, and a movie made by ffmpeg's SWF muxer (JPEG
// frames, MP3 stream) imported whole, its sound read back by ffprobe; its
// one bitmap freed and defined again in every frame shows each picture.

#include "FL_Adpcm.h"
#include "FL_AvSwfDecoder.h"
#include "FL_FlashImport.h"
#include "FL_ImportLevelSound.h"
#include "FL_OutsideTool.h"
#include "FL_QuietProgress.h"
#include "FL_SwfBuilder.h"

#include "AS_DrawingLevelObj.h"
#include "AS_SoundLevel.h"
#include "BM_Bitmap.h"
#include "BM_PixelMap.h"
#include "BM_Util.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"
#include "MMX_SoundBufferDesc.h"
#include "MMX_SoundData.h"
#include "SP_StartUpLinks.h"
#include "UI_MessageLog.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

TEST(FL_ImportLevelSound, AdpcmBlocksCountWhatLibavcodecDecodes)
{
    // The two examples: a mono 4-bit block of 250 bytes, a stereo 2-bit
    // block of 2053 bytes.
    std::vector<unsigned char> mono(250, 0x11);
    mono[0] = 0x80;
    EXPECT_EQ(FL_ImportLevelSound::AdpcmSampleCount(mono.data(), 250, 1), 495u);
    std::vector<unsigned char> stereo(2053, 0x11);
    stereo[0] = 0x00;
    EXPECT_EQ(FL_ImportLevelSound::AdpcmSampleCount(stereo.data(), 2053, 2), 4095u);

    std::mt19937 random(7);
    for (unsigned channels : {1u, 2u})
        for (unsigned code = 0; code < 4; ++code)
            for (unsigned size : {8u, 250u, 2053u, 2054u, 4100u, 10000u, 20531u}) {
                std::vector<unsigned char> block(size);
                for (unsigned char& byte : block)
                    byte = static_cast<unsigned char>(random());
                block[0] = static_cast<unsigned char>((code << 6) | (block[0] & 0x3f));
                const auto decoded =
                    FL_AvDecodeSwfAdpcm(block.data(), static_cast<int>(size), static_cast<int>(channels));
                EXPECT_EQ(FL_ImportLevelSound::AdpcmSampleCount(block.data(), size, channels),
                          decoded.size() / channels)
                    << channels << " channels, " << code + 2 << " bits, " << size << " bytes";
            }
    EXPECT_EQ(FL_ImportLevelSound::AdpcmSampleCount(nullptr, 0, 1), 0u);
}

class FL_ImportSoundTest : public ::testing::Test
{
protected:
    FL_ImportSoundTest()
    {
        project.InitializeEmptyAnim(UT_String("Sounds"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
    }
    ~FL_ImportSoundTest() override { CAnimationSetObj::MakeCurrent(nullptr); }

    UT_Command* Import(FL_SwfBuilder::Bytes bytes, const char* name)
    {
        FL_FlashImportCommand command(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                      UT_String(name), *scene, project, progress);
        return command.Execute();
    }
    template <class Level> std::vector<Level*> Levels() const
    {
        std::vector<Level*> levels;
        for (auto const& entry : scene->GetLevelList())
            if (auto* level = dynamic_cast<Level*>(entry.GetLevel());
                level && !scene->IsLevelDeleted(level->GetLevelId()))
                levels.push_back(level);
        return levels;
    }
    // The bytes of a sound as a file for outside tools.
    QString Save(MMX_SoundData& data, const QString& name)
    {
        unsigned long count = 0;
        const unsigned char* bytes = data.GetSoundDataPtr(count);
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(count));
        return path;
    }

    SP_StartUpLinks links;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    FL_QuietProgress progress;
    QTemporaryDir dir;
};

// DefineSound: 16-bit mono at 22050 Hz, half a second of a sine.
FL_SwfBuilder::Bytes DefineSound(int id, unsigned frames)
{
    FL_SwfBuilder::Bytes body = {static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8), 0x0A};
    for (int i = 0; i < 4; ++i)
        body.push_back(static_cast<unsigned char>(frames >> (8 * i)));
    for (unsigned f = 0; f < frames; ++f) {
        const auto v = static_cast<short>(8000 * std::sin(f * 0.1));
        body.push_back(static_cast<unsigned char>(v & 0xff));
        body.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    }
    return body;
}

FL_SwfBuilder::Bytes StartSound(int id, bool withPoints = false)
{
    FL_SwfBuilder::Bytes body = {static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8)};
    if (!withPoints) {
        body.push_back(0);
        return body;
    }
    // In and out points, 3 loops, one envelope point at full level.
    body.push_back(0x0f);
    for (std::uint32_t v : {0u, 22050u})
        for (int i = 0; i < 4; ++i)
            body.push_back(static_cast<unsigned char>(v >> (8 * i)));
    body.push_back(3);
    body.push_back(0);
    body.push_back(1);
    for (int i = 0; i < 4; ++i)
        body.push_back(0);
    for (int k = 0; k < 2; ++k) {
        body.push_back(0x00);
        body.push_back(0x80);
    }
    return body;
}

TEST_F(FL_ImportSoundTest, EventSoundsAreStoredOnceAndOverlappingStartsGetTheirOwnElement)
{
    UI_MessageLog shown;
    // Two starts in frame 0 overlap; the one of frame 20 comes after both ended.
    FL_SwfBuilder swf(200, 200, 12);
    swf.Tag(14, DefineSound(1, 11025), true).Tag(15, StartSound(1)).Tag(15, StartSound(1)).ShowFrame();
    for (int f = 1; f < 20; ++f)
        swf.ShowFrame();
    swf.Tag(15, StartSound(1, true)).ShowFrame();
    std::unique_ptr<UT_Command> undo(Import(swf.Movie(), "Beep"));
    ASSERT_TRUE(undo);
    EXPECT_TRUE(shown.texts.isEmpty()) << shown.texts.join("|").toStdString();
    const auto sounds = Levels<AS_SoundLevel>();
    ASSERT_EQ(sounds.size(), 2u);
    ASSERT_TRUE(sounds[0]->GetSoundData(0));
    ASSERT_TRUE(sounds[1]->GetSoundData(0));
    ASSERT_TRUE(sounds[0]->GetSoundData(20));
    // One sound file for the three starts.
    EXPECT_EQ(sounds[0]->GetSoundData(0).get(), sounds[1]->GetSoundData(0).get());
    EXPECT_EQ(sounds[0]->GetSoundData(20).get(), sounds[0]->GetSoundData(0).get());
    EXPECT_EQ(sounds[0]->FindSoundStartFrame(20), 20);

    // The last start: half a second, three times, then cut.
    MMX_SoundBufferDesc desc;
    ASSERT_TRUE(sounds[0]->GetSoundDesc(20, &desc));
    EXPECT_EQ(desc.loopCount, 3u);
    EXPECT_FLOAT_EQ(desc.out, 0.5f);
    const auto pass =
        static_cast<std::uint32_t>(std::ceil(0.5f * static_cast<float>(AS_SoundLevel::GetFrameRate())));
    EXPECT_LE(desc.stop, 20 + 3 * pass);
    ASSERT_EQ(desc.envelope.GetPoints().size(), 1u);
    EXPECT_GT(desc.envelope.GetPoints()[0].left, 1.0f);

    // The file is an AIFF-C image soxi reads at the sound's rate and length.
    int code = 0;
    const QString path = Save(*sounds[0]->GetSoundData(0), "beep.aiff");
    const QString info = FL_RunTool("soxi", {path}, {}, code);
    EXPECT_EQ(code, 0) << info.toStdString();
    EXPECT_TRUE(info.contains("22050")) << info.toStdString();
    EXPECT_TRUE(info.contains("11025 samples")) << info.toStdString();

    // Undo takes the elements away, redo brings them back.
    std::unique_ptr<UT_Command> redo(undo->Execute());
    ASSERT_TRUE(redo);
    EXPECT_TRUE(Levels<AS_SoundLevel>().empty());
    undo.reset(redo->Execute());
    EXPECT_EQ(Levels<AS_SoundLevel>().size(), 2u);
}

// Many starts of one sound in one frame: each start needs an element of its
// own, and choosing and naming them must not compare every element with
// every other (such a movie of 10 KB once took a minute). A second frame
// after all of them ended reuses the first element.
TEST_F(FL_ImportSoundTest, ManyStartsInOneFrameEachGetAnElementOfTheirOwn)
{
    constexpr int kStarts = 1500;
    FL_SwfBuilder swf(200, 200, 12);
    swf.Tag(14, DefineSound(1, 2205), true);
    for (int i = 0; i < kStarts; ++i)
        swf.Tag(15, StartSound(1));
    swf.ShowFrame();
    for (int f = 1; f < 12; ++f)
        swf.ShowFrame();
    swf.Tag(15, StartSound(1)).ShowFrame();
    std::unique_ptr<UT_Command> undo(Import(swf.Movie(), "Crowd"));
    ASSERT_TRUE(undo);
    const auto sounds = Levels<AS_SoundLevel>();
    ASSERT_EQ(sounds.size(), static_cast<std::size_t>(kStarts));
    std::set<UT_String> names;
    for (AS_SoundLevel* sound : sounds) {
        EXPECT_TRUE(sound->GetSoundData(0));
        names.insert(sound->GetLevelName());
    }
    EXPECT_EQ(names.size(), sounds.size());
    EXPECT_TRUE(names.count(UT_String("Crowd")) && names.count(UT_String("Crowd 2")) &&
                names.count(UT_String("Crowd 1500")));
    EXPECT_TRUE(sounds[0]->GetSoundData(12));
    EXPECT_FALSE(sounds[1]->GetSoundData(12));
}

// A movie that would need more sound elements, or more elements, than a
// scene may hold (a scene past them could not be read again) is refused with
// a message saying so, and leaves nothing behind.
TEST_F(FL_ImportSoundTest, AMovieAskingForMoreElementsThanASceneHoldsIsRefused)
{
    struct Case
    {
        const char* what;
        int soundStarts;
        int objects;
        const char* message;
    };
    for (const Case& c : {Case{"sounds", CDopeSheetObj::kMaxSounds + 1, 0, "IDS_FL_TOO_MANY_SOUNDS"},
                          Case{"objects", 0, CDopeSheetObj::kMaxElements + 1, "IDS_FL_TOO_MANY_ELEMENTS"}}) {
        SCOPED_TRACE(c.what);
        UI_MessageLog shown;
        FL_SwfBuilder swf(200, 200, 12);
        swf.Tag(14, DefineSound(1, 2205), true);
        for (int i = 0; i < c.soundStarts; ++i)
            swf.Tag(15, StartSound(1));
        if (c.objects > 0)
            swf.Raw(FL_RecordBytes(*FL_SquareShape(1, 20, 20, 10)));
        // PlaceObject2 of the square at depths 1, 2, ...
        for (int depth = 1; depth <= c.objects; ++depth)
            swf.Tag(26,
                    {0x02, static_cast<unsigned char>(depth), static_cast<unsigned char>(depth >> 8), 1, 0});
        swf.ShowFrame();
        auto live = [&] {
            int count = 0;
            for (auto const& entry : scene->GetLevelList())
                count += !scene->IsLevelDeleted(entry.GetLevel()->GetLevelId());
            return count;
        };
        const int before = live();
        std::unique_ptr<UT_Command> undo(Import(swf.Movie(), "Too many"));
        EXPECT_FALSE(undo);
        EXPECT_TRUE(Levels<AS_SoundLevel>().empty());
        EXPECT_EQ(live(), before);
        ASSERT_EQ(shown.texts.size(), 1);
        EXPECT_TRUE(shown.texts.front().contains(
            UT_LoadString(UT_String(c.message), "FL_ImportStrings").ToQString().section('(', 0, 0)))
            << shown.texts.front().toStdString();
    }
}

// Random ADPCM codes after the code-size bits.
FL_SwfBuilder::Bytes AdpcmBytes(unsigned size, unsigned seed)
{
    std::mt19937 random(seed);
    FL_SwfBuilder::Bytes bytes(size);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    bytes[0] = static_cast<unsigned char>(0x80 | (bytes[0] & 0x3f)); // 4-bit codes
    return bytes;
}

TEST_F(FL_ImportSoundTest, AdpcmSoundsHoldWhatTheirDataHolds)
{
    // An event sound whose header claims four billion samples over 100 bytes.
    const FL_SwfBuilder::Bytes codes = AdpcmBytes(100, 3);
    FL_SwfBuilder::Bytes define = {1, 0, 0x16, 0xf0, 0xff, 0xff, 0xff};
    define.insert(define.end(), codes.begin(), codes.end());
    // A stream over frames 0 to 9 and 20 to 29, 250-byte blocks of at most
    // 512 samples each.
    FL_SwfBuilder swf(200, 200, 12);
    swf.Tag(14, define, true).Tag(45, {0x06, 0x16, 0x00, 0x02}).Tag(15, StartSound(1));
    for (int f = 0; f < 30; ++f) {
        if (f < 10 || f >= 20)
            swf.Tag(19, AdpcmBytes(250, static_cast<unsigned>(f)), true);
        swf.ShowFrame();
    }
    std::unique_ptr<UT_Command> undo(Import(swf.Movie(), "Codes"));
    ASSERT_TRUE(undo);
    const auto sounds = Levels<AS_SoundLevel>();
    ASSERT_EQ(sounds.size(), 2u);
    // The stream's two runs are two clips of two files, at frames 0 and 20.
    AS_SoundLevel* stream = sounds[0];
    AS_SoundLevel* event = sounds[1];
    ASSERT_TRUE(stream->GetSoundData(0) && stream->GetSoundData(20));
    EXPECT_NE(stream->GetSoundData(0).get(), stream->GetSoundData(20).get());
    EXPECT_EQ(stream->FindSoundStartFrame(20), 20);
    ASSERT_TRUE(event->GetSoundData(0));

    int code = 0;
    const QString streamed =
        FL_RunTool("soxi", {"-s", Save(*stream->GetSoundData(0), "stream.aiff")}, {}, code);
    EXPECT_EQ(code, 0);
    // 495 frames a block by libavcodec's count, held to the head's 512: 10 blocks.
    const auto decoded = FL_AvDecodeSwfAdpcm(AdpcmBytes(250, 0).data(), 250, 1);
    EXPECT_EQ(decoded.size(), 495u);
    EXPECT_EQ(streamed.trimmed().toUInt(), 10 * 495u) << streamed.toStdString();

    const QString once = FL_RunTool("soxi", {"-s", Save(*event->GetSoundData(0), "event.aiff")}, {}, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(once.trimmed().toUInt(), FL_AvDecodeSwfAdpcm(codes.data(), 100, 1).size())
        << once.toStdString();
}

TEST_F(FL_ImportSoundTest, AMovieOfFfmpegsSwfMuxerImportsItsPicturesAndItsSound)
{
    const QString movie = dir.filePath("made.swf");
    int code = 0;
    const QString log = FL_RunTool("ffmpeg",
                                   {"-hide_banner",
                                    "-loglevel",
                                    "error",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "testsrc=size=64x48:rate=6",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "sine=frequency=440:sample_rate=22050",
                                    "-t",
                                    "2",
                                    "-c:v",
                                    "mjpeg",
                                    "-c:a",
                                    "libmp3lame",
                                    "-ar",
                                    "22050",
                                    "-ac",
                                    "1",
                                    "-y",
                                    movie},
                                   {}, code);
    ASSERT_EQ(code, 0) << log.toStdString();
    QFile file(movie);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    FL_FlashImportCommand command(bytes.data(), static_cast<int>(bytes.size()), UT_String("made.swf"), *scene,
                                  project, progress);
    std::unique_ptr<UT_Command> undo(command.Execute());
    ASSERT_TRUE(undo);

    // The stream is one clip from frame 0, its MP3 frames unchanged.
    const auto sounds = Levels<AS_SoundLevel>();
    ASSERT_EQ(sounds.size(), 1u);
    ASSERT_TRUE(sounds[0]->GetSoundData(0));
    EXPECT_EQ(sounds[0]->FindSoundStartFrame(0), 0);
    const QString mp3 = Save(*sounds[0]->GetSoundData(0), "made.mp3");
    const QString probe = FL_RunTool(
        "ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,sample_rate", "-of", "csv=p=0", mp3},
        {}, code);
    EXPECT_EQ(code, 0) << probe.toStdString();
    EXPECT_TRUE(probe.contains("mp3,22050")) << probe.toStdString();

    // Each frame's picture is a drawing exposed in its cell.
    int exposed = 0;
    for (auto* level : Levels<AS_DrawingLevelObj>())
        if (level->GetLevelName() == UT_String("made"))
            for (unsigned f = 0; f < 12; ++f)
                exposed += level->GetCellDrawingId(f) != -1;
    EXPECT_GE(exposed, 11);
}

// The muxer frees its one bitmap and defines it again in each frame: two
// red frames and two blue ones give a red drawing exposed twice and a blue
// one exposed twice, each with its own texture.
TEST_F(FL_ImportSoundTest, AMuxedMovieShowsThePictureOfEachFrame)
{
    const QString movie = dir.filePath("colours.swf");
    int code = 0;
    const QString log = FL_RunTool(
        "ffmpeg",
        {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
         "color=c=red:s=64x48:r=2:d=1[a];color=c=blue:s=64x48:r=2:d=1[b];[a][b]concat=n=2,fps=2[out0]",
         "-c:v", "mjpeg", "-an", "-y", movie},
        {}, code);
    ASSERT_EQ(code, 0) << log.toStdString();
    QFile file(movie);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    FL_FlashImportCommand command(bytes.data(), static_cast<int>(bytes.size()), UT_String("colours.swf"),
                                  *scene, project, progress);
    std::unique_ptr<UT_Command> undo(command.Execute());
    ASSERT_TRUE(undo);

    std::vector<int> cells;
    for (auto* level : Levels<AS_DrawingLevelObj>())
        if (level->GetLevelName() == UT_String("colours"))
            for (unsigned f = 0; f < 4; ++f)
                cells.push_back(static_cast<int>(level->GetCellDrawingId(f)));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_NE(cells[0], -1);
    EXPECT_EQ(cells[1], cells[0]);
    EXPECT_NE(cells[2], cells[0]);
    EXPECT_EQ(cells[3], cells[2]);

    // The textures' middle pixels: one red, one blue.
    using Rgba = BM_PixelMap<BM_PixelRgba32>;
    int red = 0, blue = 0;
    CM_PaletteList const& list = *scene->GetPalList();
    for (unsigned p = 0; p < list.GetPaletteCount(); ++p)
        for (auto const& entry : list.GetPalette(p)->GetEntries()) {
            auto const* texture = dynamic_cast<CM_Texture const*>(&*entry);
            if (!texture)
                continue;
            BM_Bitmap const* image = texture->GetBitmap(list.GetPalette(p)->GetCurrentStyleId());
            ASSERT_TRUE(image);
            Rgba pixels(image->GetWidth(), image->GetHeight());
            ASSERT_TRUE(BM_Util::Convert(pixels, *image));
            ASSERT_EQ(pixels.GetWidth(), 64u);
            unsigned char const* pixel = pixels.GetBuffer() + 24 * pixels.GetRowBytes() + 4 * 32;
            red += pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60;
            blue += pixel[2] > 200 && pixel[0] < 60 && pixel[1] < 60;
        }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(blue, 1);
}

} // namespace
