// Feeds arbitrary bytes to a project sound, as importing a sound file does:
// from memory, or written to a file and imported from it (the first byte
// chooses, and names the file's extension). A sound that reads is decoded
// into its format and waveform. Damaged input must end in false: no crash,
// hang, leak or huge allocation.
//
// With CELVANE_FUZZ_SEEDS set, the seeds (short wave files of several rates,
// channel counts and lengths) are written into that folder, and it exits.

#include "MMX_SoundBuffer.h"
#include "MMX_SoundData.h"
#include "MMX_TestWave.h"
#include "PL_FileSpec.h"
#include "UT_SharedPtr.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

const char* const kExtensions[] = {"wav", "aif", "mp3", "snd"};

QTemporaryDir* g_soundFolder = nullptr;

void WriteMMXSoundSeeds(const std::string& folder)
{
    struct Seed
    {
        const char* name;
        double seconds;
        int rate;
        int channels;
    };
    for (const Seed& seed : {Seed{"mono_8k", 0.05, 8000, 1}, Seed{"stereo_22k", 0.02, 22050, 2},
                             Seed{"six_channels", 0.01, 48000, 6}, Seed{"one_sample", 1.0 / 8000, 8000, 1},
                             Seed{"empty", 0.0, 44100, 1}}) {
        // The first byte: imported from memory.
        const std::string bytes = std::string(1, '\0') + MMX_MakeWave(seed.seconds, seed.rate, seed.channels);
        std::ofstream(folder + "/" + seed.name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string file = std::string(1, '\1') + MMX_MakeWave(0.03, 11025, 2);
    std::ofstream(folder + "/from_file", std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteMMXSoundSeeds(seeds);
        std::exit(0);
    }
    g_soundFolder = new QTemporaryDir;
    // The run's one folder lives until the last input, and goes at exit.
    std::atexit([] { delete g_soundFolder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const auto count = static_cast<unsigned long>(size - 1);
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    const UT_String name(std::string("sound.") + kExtensions[(data[0] >> 1) % std::size(kExtensions)]);
    bool imported = false;
    if (data[0] & 1) {
        const std::string path = g_soundFolder->filePath(name.ToQString()).toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes, static_cast<std::streamsize>(count));
        imported = sound->ImportFile_priv(PL_FileSpec(UT_String(path)), name);
    } else {
        imported = sound->ImportFile_priv(bytes, count, name);
    }
    if (!imported)
        return 0;
    // Measuring the format and decoding the waveform read the whole sound.
    const std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, 24));
    if (clip)
        clip->ComputeWaveForm();
    return 0;
}
