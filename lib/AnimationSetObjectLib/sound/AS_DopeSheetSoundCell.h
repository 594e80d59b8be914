#pragma once
// One cell of a sound element: a clip of a project sound over a run of scene
// frames, with the lip-sync of that run (a mouth code and a mouth name per
// frame). Copies share the clip; the element that holds the cell owns it.

#include "MMX_SoundBuffer.h"
#include "UT_String.h"

#include <cstdint>
#include <vector>

class CPersistentStore;

class AS_DopeSheetSoundCell
{
public:
    AS_DopeSheetSoundCell() = default;
    explicit AS_DopeSheetSoundCell(MMX_SoundBuffer* clip) : m_clip(clip) {}

    // The target becomes a copy of this cell playing a new clip of its own.
    void Clone(AS_DopeSheetSoundCell& target) const;

    MMX_SoundBuffer* GetSoundBuffer() const { return m_clip; }
    UT_SharedPtr<MMX_SoundData> GetSoundData() const;
    bool GetProperties(MMX_SoundBufferDesc* desc) const;
    // Mouths follow a moved in point; any move invalidates them.
    bool SetProperties(const MMX_SoundBufferDesc* desc);
    long GetStartFrame() const { return m_clip ? m_clip->GetProperties().start : 0; }
    long GetStopFrame() const { return m_clip ? m_clip->GetProperties().stop : 0; }
    // A looped cell is edited only as a whole.
    bool IsEditable() const { return !m_clip || m_clip->GetProperties().loopCount < 2; }
    friend bool operator<(const AS_DopeSheetSoundCell& a, const AS_DopeSheetSoundCell& b)
    {
        return a.GetStartFrame() < b.GetStartFrame();
    }

    bool InLipSyncMode() const { return m_lipSyncMode; }
    void SetLipSyncMode(bool on) { m_lipSyncMode = on; }
    bool LipSyncInfoExist() const { return !m_codes.empty(); }
    void ClearLipSync(bool valid);
    void ValidateLipSync();
    bool LipSyncIsValid() const;
    // A code 0 reads as 8 (the rest mouth X).
    bool GetLipSyncInfo(long frame, int& code, UT_String& name) const;
    void SetLipSyncInfo(long frame, int code, bool invalidate);
    void SetLipSyncInfo(long frame, const UT_String& name);
    std::size_t CountLipSyncCodes() const { return m_codes.size(); }

    void TrimFrameAtStart(long n);
    void TrimFrameAtEnd(long n);

    // The dope sheet's text of the cell at a frame.
    UT_String GetExposureSymbole(unsigned long frame, int framesPerSecond) const;
    unsigned long GetSize() const;

    friend CPersistentStore& operator<<(CPersistentStore& store, const AS_DopeSheetSoundCell& cell);
    friend CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetSoundCell& cell);

private:
    long CellLength() const { return GetStopFrame() - GetStartFrame(); }
    void StoreLipSync(CPersistentStore& store) const;
    void LoadLipSync(CPersistentStore& store);

    MMX_SoundBuffer* m_clip = nullptr;
    std::vector<std::uint8_t> m_codes;
    std::vector<UT_String> m_names;
    bool m_lipSyncValid = false;
    bool m_lipSyncMode = false;
};
