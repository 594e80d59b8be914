#pragma once
// One StartSound: which sound, its sync flags, in and out points, loops and
// volume envelope.

class flaDump;
class flaRead;

class flaSoundInfo
{
public:
    struct EnvelopePoint
    {
        unsigned int position = 0; // 44 kHz samples
        unsigned short left = 0;
        unsigned short right = 0;
    };
    static constexpr unsigned int kMaxEnvelopePoints = 8;
    static constexpr unsigned char kSyncStop = 2;
    static constexpr unsigned char kSyncNoMultiple = 1;

    flaSoundInfo() = default;

    int GetSoundId() const { return m_soundId; }
    void SetSoundId(int id) { m_soundId = id; }
    unsigned char GetSyncFlags() const { return m_syncFlags; }
    void SetSyncFlags(unsigned char flags) { m_syncFlags = flags & 0x0F; }

    void SetInPoint(unsigned int samples);
    void SetOutPoint(unsigned int samples);
    void SetLoopCount(unsigned int count);
    // At most the first kMaxEnvelopePoints points are kept.
    void SetEnvelope(EnvelopePoint const* begin, EnvelopePoint const* end);

    bool HasInPoint() const { return m_hasInPoint; }
    bool HasOutPoint() const { return m_hasOutPoint; }
    bool HasLoops() const { return m_hasLoops; }
    bool HasEnvelope() const { return m_hasEnvelope; }
    unsigned int GetInPoint() const { return m_inPoint; }
    unsigned int GetOutPoint() const { return m_outPoint; }
    unsigned int GetLoopCount() const { return m_loopCount; }
    unsigned int GetEnvelopePointCount() const { return m_envelopeCount; }
    EnvelopePoint const& GetEnvelopePoint(unsigned int index) const { return m_envelope[index]; }

    // A StartSound body from its sound id on; of more than eight envelope
    // points the first eight are kept.
    void Read(flaRead& reader);
    // The StartSound tag, short header when it fits.
    void DumpSoundStartInFile(flaDump& writer) const;

private:
    int m_soundId = -1;
    unsigned char m_syncFlags = 0;
    bool m_hasEnvelope = false;
    unsigned char m_envelopeCount = 0;
    EnvelopePoint m_envelope[kMaxEnvelopePoints];
    bool m_hasLoops = false;
    unsigned short m_loopCount = 0;
    bool m_hasOutPoint = false;
    unsigned int m_outPoint = 0;
    bool m_hasInPoint = false;
    unsigned int m_inPoint = 0;
};
