#pragma once
// Speech with known mouths, for the trainer of the built-in models and the
// accuracy tests: sentences spoken by espeak-ng in a voice and at a speed,
// each phoneme's start taken from its events, padded with silence and read
// back through the program's own 8000 Hz path (the clip iterator).

#include "MMX_SoundBufferDataIterator.h"
#include "MMX_SoundData.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace lipsync {

// The mouth of an espeak-ng English phoneme (README's table); pauses are X.
inline char LS_PhonemeLetter(std::string const& phoneme)
{
    static std::map<std::string, char> const table = {
        // A: lips closed.
        {"p", 'A'},
        {"b", 'A'},
        {"m", 'A'},
        // C: open, as in "bet", "cat", "bird".
        {"e", 'C'},
        {"E", 'C'},
        {"E2", 'C'},
        {"E3", 'C'},
        {"eI", 'C'},
        {"a", 'C'},
        {"a#", 'C'},
        {"aI", 'C'},
        {"e@", 'C'},
        {"@", 'C'},
        {"@2", 'C'},
        {"@5", 'C'},
        {"@L", 'C'},
        {"3", 'C'},
        {"3:", 'C'},
        {"@r", 'C'},
        {"aI@", 'C'},
        {"aI3", 'C'},
        // D: wide open, as in "father", "cup".
        {"A:", 'D'},
        {"A@", 'D'},
        {"aa", 'D'},
        {"V", 'D'},
        {"aU", 'D'},
        {"A", 'D'},
        {"aU@", 'D'},
        // E: rounded, as in "thought", "hot".
        {"0", 'E'},
        {"O", 'E'},
        {"O:", 'E'},
        {"O@", 'E'},
        {"o@", 'E'},
        {"OI", 'E'},
        {"0@", 'E'},
        // F: puckered, as in "boot", "go", "we".
        {"u:", 'F'},
        {"U", 'F'},
        {"U@", 'F'},
        {"oU", 'F'},
        {"w", 'F'},
        {"u", 'F'},
        {"oU#", 'F'},
        // G: lip on teeth.
        {"f", 'G'},
        {"v", 'G'},
    };
    if (phoneme.empty() || phoneme[0] == '_')
        return 'X';
    auto found = table.find(phoneme);
    // B: teeth together, the other consonants and "ee".
    return found == table.end() ? 'B' : found->second;
}

struct LS_Utterance
{
    std::vector<short> samples; // 8000 Hz mono
    // Where each mouth starts, in seconds, in order; X before the first.
    std::vector<std::pair<double, char>> truth;

    double Seconds() const { return samples.size() / 8000.0; }
    char LetterAt(double seconds) const
    {
        char letter = 'X';
        for (auto const& [start, l] : truth) {
            if (start > seconds)
                break;
            letter = l;
        }
        return letter;
    }
};

struct LS_SpeechSettings
{
    std::string voice; // an espeak-ng voice name, variants after '+'
    int rate;          // words per minute
    double pad;        // seconds of silence each side
};

namespace detail {

struct LS_SynthCollect
{
    std::vector<short> samples;
    std::vector<std::pair<int, std::string>> phonemes; // ms, name
};

inline LS_SynthCollect*& LS_Collector()
{
    static LS_SynthCollect* collector = nullptr;
    return collector;
}

inline int LS_SynthCallback(short* wav, int count, espeak_EVENT* events)
{
    LS_SynthCollect* c = LS_Collector();
    if (!c)
        return 1;
    if (wav && count > 0)
        c->samples.insert(c->samples.end(), wav, wav + count);
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e)
        if (e->type == espeakEVENT_PHONEME) {
            char name[9] = {};
            std::memcpy(name, e->id.string, 8);
            c->phonemes.emplace_back(e->audio_position, name);
        }
    return 0;
}

} // namespace detail

// A mono 16-bit PCM WAV file of the samples at the rate.
inline std::string LS_WaveBytes(std::vector<short> const& samples, int rate)
{
    std::string bytes;
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    auto const dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(dataSize, 4);
    for (short s : samples)
        put(static_cast<std::uint16_t>(s), 2);
    return bytes;
}

// Reads the bytes of LS_WaveBytes at 8000 Hz, 16 bits, mono, as the program does.
inline std::vector<short> LS_ReadAt8000(std::string const& bytes, char const* name)
{
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    if (!sound->ImportFile_priv(bytes.data(), static_cast<unsigned long>(bytes.size()), UT_String(name)))
        throw std::runtime_error("the sound cannot be read");
    // LS_WaveBytes wrote them.
    sound->SetPlainPcmWave(true);
    MMX_SoundBufferDesc desc;
    desc.in = 0.0f;
    desc.out = 1.0e6f; // to the end
    desc.loopCount = 1;
    MMX_SoundBufferDataIterator iterator(sound, desc, 0);
    iterator.Begin(8000, 16, 1);
    std::vector<short> samples;
    std::vector<short> chunk(16000);
    for (;;) {
        unsigned long count = chunk.size();
        if (!iterator.FillNextBuffer(chunk.data(), count))
            break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(count));
    }
    return samples;
}

class LS_Speaker
{
public:
    LS_Speaker()
    {
        m_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_PHONEME_EVENTS);
        if (m_rate <= 0)
            throw std::runtime_error("espeak-ng cannot start");
        espeak_SetSynthCallback(detail::LS_SynthCallback);
    }
    ~LS_Speaker() { espeak_Terminate(); }
    LS_Speaker(LS_Speaker const&) = delete;
    LS_Speaker& operator=(LS_Speaker const&) = delete;

    LS_Utterance Speak(std::string const& text, LS_SpeechSettings const& settings)
    {
        if (espeak_SetVoiceByName(settings.voice.c_str()) != EE_OK)
            throw std::runtime_error("no espeak-ng voice " + settings.voice);
        espeak_SetParameter(espeakRATE, settings.rate, 0);
        detail::LS_SynthCollect collected;
        detail::LS_Collector() = &collected;
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        detail::LS_Collector() = nullptr;
        // Silence each side, as many samples as the pad's nearest count at
        // the voice's rate; the file then goes the program's way.
        auto const pad = static_cast<std::size_t>(std::lround(settings.pad * m_rate));
        std::vector<short> padded(pad, 0);
        padded.insert(padded.end(), collected.samples.begin(), collected.samples.end());
        padded.resize(padded.size() + pad, 0);
        LS_Utterance utterance;
        utterance.samples = LS_ReadAt8000(LS_WaveBytes(padded, m_rate), "utterance.wav");
        // Phonemes start at their events; the speech ends with the sound.
        double const speechEnd = settings.pad + collected.samples.size() / static_cast<double>(m_rate);
        for (auto const& [ms, name] : collected.phonemes) {
            char const letter = LS_PhonemeLetter(name);
            double const start = settings.pad + ms / 1000.0;
            if (!utterance.truth.empty() && utterance.truth.back().second == letter)
                continue;
            utterance.truth.emplace_back(start, letter);
        }
        if (utterance.truth.empty() || utterance.truth.back().second != 'X')
            utterance.truth.emplace_back(speechEnd, 'X');
        return utterance;
    }

private:
    int m_rate = 0;
};

// The sentences of a section ("[train]" or "[held-out]") of the file.
inline std::vector<std::string> LS_Sentences(std::string const& path, std::string const& section)
{
    std::ifstream file(path);
    std::vector<std::string> sentences;
    std::string line;
    bool inside = false;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && !line.empty() && line[0] != '#')
            sentences.push_back(line);
    }
    return sentences;
}

} // namespace lipsync
