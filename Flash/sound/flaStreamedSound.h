#pragma once
// The movie's sound stream on export: samples per block, 0 when there is
// none. Always announced as ADPCM, 22050 Hz, 16-bit stereo.

class flaBuffer;
class flaDump;

class flaStreamedSound
{
public:
    void Activate(unsigned short samplesPerBlock) { m_samplesPerBlock = samplesPerBlock; }
    bool IsActive() const { return m_samplesPerBlock != 0; }
    unsigned short GetSamplesPerBlock() const { return m_samplesPerBlock; }

    // SoundStreamHead2; nothing when inactive.
    void DumpHeader(flaDump& writer) const;
    // SoundStreamBlock; nothing for an empty buffer.
    void DumpBlock(flaDump& writer, flaBuffer const& block) const;

private:
    unsigned short m_samplesPerBlock = 0;
};
