#pragma once
// Decodes the bytes of a sound file (any format FFmpeg reads) into its format
// and its waveform: the (minimum, maximum) amplitude, as signed bytes, of
// every 1/1500 second over all channels.

#include <cstdint>
#include <utility>
#include <vector>

struct MMX_SoundFormat
{
    int sampleRate = 0;
    int channels = 0;
    double duration = 0.0; // seconds
};

class MMX_SoundDecoder
{
public:
    static constexpr int kWaveformPairsPerSecond = 1500;

    // False when the bytes hold no sound that can be decoded.
    static bool Decode(const unsigned char* bytes, std::size_t count, MMX_SoundFormat& format,
                       std::vector<std::pair<char, char>>& waveform);
};
