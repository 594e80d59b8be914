/*
 * Ties a clip to two per-frame lists, mouth codes and mouth names, whose index 0 stands for the
 * clip's start frame. Edits that move the clip's beginning therefore also shift or cut the front
 * of both lists. The lists may be shorter than the cell and differ in length, so each access
 * checks its own list. Storing and loading must go through the same fields in the same order.
 */
#include "AS_DopeSheetSoundCell.h"

#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_Strings.h"
#include "CPersistentStore.h"
#include "UT_FormatMessage.h"
#include "UT_MessageBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The assignment copies the clip pointer too, so it is replaced at once by a clone; otherwise both
// cells would share one clip. The clip the target held before is not deleted here.
void AS_DopeSheetSoundCell::Clone(AS_DopeSheetSoundCell& target) const
{
    target = *this;
    target.m_clip = MMX_SoundBuffer::Clone(m_clip);
}

UT_SharedPtr<MMX_SoundData> AS_DopeSheetSoundCell::GetSoundData() const
{
    return m_clip ? m_clip->GetSoundData() : nullptr;
}

bool AS_DopeSheetSoundCell::GetProperties(MMX_SoundBufferDesc* desc) const
{
    if (!m_clip)
        return false;
    if (desc)
        *desc = m_clip->GetProperties();
    return true;
}

bool AS_DopeSheetSoundCell::SetProperties(const MMX_SoundBufferDesc* desc)
{
    if (!m_clip || !desc)
        return false;
    const float oldIn = m_clip->GetProperties().in;
    m_clip->SetProperties(*desc);
    const float newIn = m_clip->GetProperties().in;
    // With the in point unchanged the lip-sync is left as it was, even if other properties differ.
    if (newIn == oldIn)
        return true;
    m_lipSyncValid = false;
    if (!m_codes.empty()) {
        const int rate = AS_SoundLevel::GetFrameRate();
        // Whole frames the in point moved. At 24 frames per second, going from 2.0 to 1.5 seconds
        // gives 12, so 12 empty entries go in front; the opposite move erases 12. A shift of less
        // than one frame gives 0 but still invalidates the lip-sync.
        const auto k = static_cast<std::size_t>(std::trunc(rate * std::fabs(double(oldIn) - double(newIn))));
        if (newIn < oldIn) {
            m_codes.insert(m_codes.begin(), k, 0);
            m_names.insert(m_names.begin(), k, UT_String());
        } else {
            m_codes.erase(m_codes.begin(), m_codes.begin() + std::ptrdiff_t(std::min(k, m_codes.size())));
            m_names.erase(m_names.begin(), m_names.begin() + std::ptrdiff_t(std::min(k, m_names.size())));
        }
    }
    return true;
}

void AS_DopeSheetSoundCell::ClearLipSync(bool valid)
{
    m_lipSyncValid = valid;
    m_codes.clear();
    m_names.clear();
}

void AS_DopeSheetSoundCell::ValidateLipSync()
{
    if (long(m_codes.size()) >= CellLength())
        m_lipSyncValid = true;
}

bool AS_DopeSheetSoundCell::LipSyncIsValid() const
{
    // The length is tested again because the clip may have grown since the flag was set.
    return m_lipSyncValid && long(m_codes.size()) >= CellLength();
}

// The code list decides whether a frame has an entry; a missing name just comes back empty. On
// failure the name is cleared but the code is left untouched.
bool AS_DopeSheetSoundCell::GetLipSyncInfo(long frame, int& code, UT_String& name) const
{
    name.clear();
    const long r = frame - GetStartFrame();
    if (r < 0 || r >= long(m_codes.size()))
        return false;
    if (r < long(m_names.size()))
        name = m_names[std::size_t(r)];
    code = m_codes[std::size_t(r)] == 0 ? 8 : m_codes[std::size_t(r)];
    return true;
}

void AS_DopeSheetSoundCell::SetLipSyncInfo(long frame, int code, bool invalidate)
{
    const long r = frame - GetStartFrame();
    if (r < 0 || r >= CellLength())
        return;
    // Frames skipped on the way are filled with 0, which GetLipSyncInfo reports as 8.
    if (long(m_codes.size()) < r + 1)
        m_codes.resize(std::size_t(r + 1), 0);
    m_codes[std::size_t(r)] = static_cast<std::uint8_t>(code);
    if (invalidate)
        m_lipSyncValid = false;
}

// Touches neither the codes nor the valid flag, so a name beyond the last code stays unreported by
// GetLipSyncInfo.
void AS_DopeSheetSoundCell::SetLipSyncInfo(long frame, const UT_String& name)
{
    const long r = frame - GetStartFrame();
    if (r < 0 || r >= CellLength())
        return;
    if (long(m_names.size()) < r + 1)
        m_names.resize(std::size_t(r + 1));
    m_names[std::size_t(r)] = name;
}

void AS_DopeSheetSoundCell::TrimFrameAtStart(long n)
{
    if (n <= 0 || !m_clip)
        return;
    m_lipSyncValid = false;
    MMX_SoundBufferDesc desc = m_clip->GetProperties();
    // Start and in point move together so the remaining frames keep their sound: with n 12 at 24
    // frames per second, start 10 becomes 22 and in 0.5 becomes 1.0. The caller must keep n within
    // the cell's length.
    desc.start += std::uint32_t(n);
    desc.in += float(double(n) / AS_SoundLevel::GetFrameRate());
    // Set on the clip directly, since the cell's own SetProperties would cut the lists a second
    // time.
    m_clip->SetProperties(desc);
    m_codes.erase(m_codes.begin(),
                  m_codes.begin() + std::ptrdiff_t(std::min<std::size_t>(n, m_codes.size())));
    m_names.erase(m_names.begin(),
                  m_names.begin() + std::ptrdiff_t(std::min<std::size_t>(n, m_names.size())));
}

void AS_DopeSheetSoundCell::TrimFrameAtEnd(long n)
{
    if (n <= 0 || !m_clip)
        return;
    m_lipSyncValid = false;
    MMX_SoundBufferDesc desc = m_clip->GetProperties();
    desc.stop -= std::uint32_t(n);
    // Derived from the already reduced stop: start 10, stop 58 and n 24 leave 24 frames, so at 24
    // frames per second out is in plus 1.0. List entries past the new end are kept.
    desc.out = desc.in + float(double(desc.stop - desc.start) / AS_SoundLevel::GetFrameRate());
    m_clip->SetProperties(desc);
}

UT_String AS_DopeSheetSoundCell::GetExposureSymbole(unsigned long frame, int framesPerSecond) const
{
    if (!m_clip)
        return UT_String();
    const MMX_SoundBufferDesc& desc = m_clip->GetProperties();
    // Unsigned, so the frame must not lie before the start or the difference wraps to a huge
    // number.
    const unsigned long r = frame - static_cast<unsigned long>(desc.start);
    const UT_String soundName = m_clip->GetSoundName();
    if (r == 0) {
        if (desc.loopCount >= 2)
            return soundName + UT_FormatMessage(UT_String(u" x%d"), desc.loopCount);
        return soundName;
    }
    UT_String text;
    const float passFrames = (desc.out - desc.in) * float(framesPerSecond);
    // A clip without length has no later passes: its name shows once.
    if (passFrames > 0.0f) {
        // Looks for a pass beginning at this frame, skipping passes that are clearly earlier. With
        // passes of 36.48 frames, pass 1 shows the name at frame 37, the first whole frame at or
        // after its beginning.
        const long firstPass = std::max(0L, long(std::trunc(float(r) / passFrames - 2.0f)));
        for (long i = firstPass; i < long(desc.loopCount); ++i) {
            if (std::ceil(float(i) * passFrames) == float(r)) {
                text = soundName;
                break;
            }
        }
    }
    // The number is one-based, counts from the beginning of the sound and does not restart with
    // each pass: in 0.5 at 24 frames per second and r 3 give 12 + 3 + 1 = 16.
    const long inFrames = long(std::trunc(double(framesPerSecond) * desc.in));
    return text + UT_FormatMessage(UT_String(u" %d"), long(r) + inFrames + 1);
}

unsigned long AS_DopeSheetSoundCell::GetSize() const
{
    unsigned long size = static_cast<unsigned long>(m_codes.size()) + 4;
    for (const UT_String& name : m_names)
        size += 4 + static_cast<unsigned long>(name.size()) + 1;
    return size + (m_clip ? m_clip->GetSize() : 0);
}

void AS_DopeSheetSoundCell::StoreLipSync(CPersistentStore& store) const
{
    // The leading 2 is the number of flags that follow; LoadLipSync relies on it, so it must grow
    // with each flag added.
    store << 2 << m_lipSyncValid << m_lipSyncMode;
    store.WriteCount(m_codes.size());
    for (std::uint8_t code : m_codes)
        store << code;
    store.WriteCount(m_names.size());
    for (const UT_String& name : m_names)
        store << name;
}

void AS_DopeSheetSoundCell::LoadLipSync(CPersistentStore& store)
{
    int flags = 0;
    store >> flags;
    if (flags < 0)
        store.ThrowUnexpectedData();
    if (flags > 0)
        store >> m_lipSyncValid;
    else
        m_lipSyncValid = false;
    if (flags > 1)
        store >> m_lipSyncMode;
    // Flags beyond the two known ones are read and dropped to reach the code count; a stored 4
    // skips two.
    for (int i = 2; i < flags; ++i) {
        bool ignored = false;
        store >> ignored;
    }
    m_codes.assign(store.ReadCount(), 0);
    for (std::uint8_t& code : m_codes)
        store >> code;
    m_names.assign(store.ReadCount(), UT_String());
    for (UT_String& name : m_names)
        store >> name;
}

CPersistentStore& operator<<(CPersistentStore& store, const AS_DopeSheetSoundCell& cell)
{
    // Without a clip the description keeps its defaults and the name is empty, so the record has
    // the same layout either way.
    MMX_SoundBufferDesc desc;
    cell.GetProperties(&desc);
    store << (cell.m_clip ? cell.m_clip->GetSoundName() : UT_String());
    desc.Store(store);
    if (store.IsStream1File()) {
        unsigned long count = 0;
        const unsigned char* bytes =
            cell.m_clip ? cell.m_clip->GetSoundData()->GetSoundDataPtr(count) : nullptr;
        store << static_cast<std::uint32_t>(count);
        if (count)
            store.StoreBuffer(bytes, static_cast<unsigned int>(count));
    }
    cell.StoreLipSync(store);
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetSoundCell& cell)
{
    UT_String name;
    store >> name;
    MMX_SoundBufferDesc desc;
    long fadeIn = -1, fadeOut = -1;
    const bool oldFormat = store.GetFileVersion() <= 31;
    if (oldFormat)
        desc.LoadOldFormat(store, fadeIn, fadeOut);
    else
        desc.Load(store);
    AS_SoundFileManager* sounds = AS_SoundFileManager::GetInstance();
    UT_SharedPtr<MMX_SoundData> sound;
    if (store.IsStream1File()) {
        std::uint32_t count = 0;
        store >> count;
        // Checked before the buffer is allocated, so a damaged count cannot request more memory
        // than the store could fill.
        if (count > store.GetBytesLeft())
            store.ThrowUnexpectedData();
        if (count) {
            std::vector<unsigned char> bytes(count);
            store.LoadBuffer(bytes.data(), count);
            if (sounds)
                sound = sounds->CreateWithPtr(name, bytes.data(), count);
        }
    }
    // Reached when no sound data was embedded or no sound came of it; the sound is then opened by
    // name.
    if (!sound && sounds)
        sound = sounds->CreateOpenFile(name);
    cell.m_clip = sound ? MMX_SoundBuffer::Create(sound, desc) : nullptr;
    // The old fades need the sample rate, which is known only once the clip exists, hence the
    // second SetProperties.
    if (cell.m_clip && oldFormat) {
        MMX_SoundData::SoundFormat format;
        if (cell.m_clip->ComputeFormat() && cell.m_clip->GetSoundFormat(format)) {
            desc.FixForOldFormat(fadeIn, fadeOut, format.sampleRate);
            cell.m_clip->SetProperties(desc);
        }
    }
    // A missing sound only warns: the lip-sync still follows in the store and must be read to keep
    // the position right.
    if (!cell.m_clip)
        UT_MessageBox(UT_MessageHandler::Warning, UT_String(),
                      AS_LoadString("IDS_AS_SOUND_FILE_CANT_BE_LOADED") + name, UT_String(), UT_String(),
                      UT_String());
    try {
        cell.LoadLipSync(store);
    } catch (...) {
        // Deletes the new clip and nulls the pointer, so a failed load neither leaks it nor leaves
        // it dangling in the cell.
        delete std::exchange(cell.m_clip, nullptr);
        throw;
    }
    return store;
}
