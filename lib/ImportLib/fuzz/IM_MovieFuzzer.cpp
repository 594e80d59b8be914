// Feeds arbitrary bytes to the movie clip reader: the container, the
// picture decoder and the conversion to RGBA. A damaged movie ends with
// QT_Exception; none may crash, hang, leak or hand out a picture larger than
// the reader's limits.
//
// With CELVANE_FUZZ_SEEDS set, the seeds (a small project with a sound clip
// exported by the program's own movie exporter in each of its formats:
// QuickTime Animation, AVI, a DV stream and the first frame of an image
// sequence) are written into that folder, and it exits.

#include "AS_SceneExportIterator.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "EX_QuickTimeExporter.h"
#include "EX_TestProject.h"
#include "IM_MovieReader.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"
#include "QT_Exception.h"
#include "QT_MovieExport.h"
#include "UserSettings.h"

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The longest input the fuzzing command makes.
constexpr qint64 kMaxMovieSeedBytes = 65536;

// The project the export tests write, 48 by 36, its first scene with a tone
// under its frames, exported in every format into folder.
void WriteIMMovieSeeds(const std::string& folder)
{
    QTemporaryDir scratch;
    // The exporter keeps its settings in a store of the scratch folder's.
    UserSettings::SetStoreFolders(UT_String(scratch.filePath("user")),
                                  UT_String(scratch.filePath("machine")));
    extest::TestProject test(12, 48, 36);
    auto* voice = AS_SoundLevel::BuildLevel(UT_String("Voice"), test.first->GetNextLevelId());
    test.first->AddLevel(voice);
    const std::string wave = MMX_MakeWave(1.0, 8000, 1, 440.0, 0.5);
    auto sound = test.project.GetSoundFileManager()->CreateWithPtr(
        UT_String("voice.wav"), reinterpret_cast<const unsigned char*>(wave.data()),
        static_cast<unsigned long>(wave.size()));
    MMX_SoundBufferDesc clip;
    clip.out = 9.0f / 12.0f;
    clip.start = 0;
    clip.stop = 8;
    voice->Import(sound, clip);
    struct Format
    {
        unsigned long code;
        const char* file;
        const char* seed;
    };
    const Format formats[] = {{QT_FourCC("MooV"), "movie.mov", "export_qtrle.mov"},
                              {QT_FourCC("VfW "), "movie.avi", "export_cinepak.avi"},
                              {QT_FourCC("dvc!"), "movie.dv", "export_dv.dv"},
                              {QT_FourCC("grex"), "frame.png", "export_sequence_frame.png"}};
    for (const Format& format : formats) {
        // Two frames of the first scene, and the sound under them.
        AS_SceneExportIterator scenes;
        scenes.InitIterator(&test.project, true, 1, 2);
        const QString target = scratch.filePath(QString::fromLatin1(format.file));
        EX_QuickTimeExporter exporter;
        if (!exporter.PrepareExport(format.code, PL_FileSpec(UT_String(target)), scenes, nullptr,
                                    EX_ExporterBase::kDefaultSettings, nullptr) ||
            !exporter.DoExport(nullptr, nullptr))
            continue;
        QFile written(format.code == QT_FourCC("grex") ? MovieExportImageFileName(target, 0) : target);
        QFile seed(QDir(QString::fromStdString(folder)).filePath(QString::fromLatin1(format.seed)));
        // Longer inputs are cut there anyway (a DV frame alone is 144,000 bytes).
        if (written.open(QIODevice::ReadOnly) && seed.open(QIODevice::WriteOnly))
            seed.write(written.read(kMaxMovieSeedBytes));
    }
    UserSettings::SetStoreFolders(UT_String(), UT_String());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(*argc, *argv);
        WriteIMMovieSeeds(seeds);
        std::exit(0);
    }
    av_log_set_level(AV_LOG_QUIET);
    // A damaged header can ask FFmpeg for gigabytes at once; below the
    // fuzzer's own allocation limit such a request fails as out of memory.
    av_max_alloc(64 * 1024 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        IM_MovieReader movie(bytes);
        if (movie.GetDuration() < 0 || movie.GetDuration() > IM_MovieReader::kMaxDuration)
            std::abort();
        long long time = 0;
        long long last = 0;
        QImage picture;
        // A damaged file may claim any number of pictures; a few show the paths.
        for (int k = 0; k < 16 && movie.NextFrame(time, picture); ++k) {
            if (time < last || picture.width() > IM_MovieReader::kMaxSide ||
                picture.height() > IM_MovieReader::kMaxSide || picture.format() != QImage::Format_RGBA8888)
                std::abort();
            last = time;
        }
    } catch (const QT_Exception&) {
    }
    return 0;
}
