/*
 * Keeps a project's sounds in one list of shared pointers and appends a sound only when no listed
 * one matches. The list itself holds one reference, so a share count above one tells that
 * something else uses the sound. Saving takes two steps: SaveAllSoundFiles writes or removes files
 * while the list stays as it is, and AfterStoreCompleted then drops the unused sounds and commits
 * the rest.
 */
#include "AS_SoundFileManager.h"

#include "MMX_SoundBuffer.h"

#include "AS_Strings.h"
#include "CAnimationSetObj.h"
#include "CDatabaseManager.h"
#include "UT_FormatMessage.h"

#include <algorithm>

namespace {

// The name given to a sound whose own name cannot be a file name.
constexpr char16_t kPlainSoundName[] = u"Sound";

} // namespace

AS_SoundFileManager::AS_SoundFileManager() : m_sounds(std::make_unique<SoundList>()) {}
AS_SoundFileManager::~AS_SoundFileManager() = default;

PL_FileSpec AS_SoundFileManager::GetSoundFolder() const
{
    // Built from the root at each call, so the root must be set before a stored sound is opened or
    // saved.
    return PL_FileSpec(UT_String(m_root.GetFilePath() + UT_Char(u'/') + UT_String(AS_SOUND_LEVEL_SUB_DIR)));
}

UT_SharedPtr<MMX_SoundData> AS_SoundFileManager::Find(const UT_String& name) const
{
    for (const auto& sound : *m_sounds)
        if (sound->GetName() == name)
            return sound;
    return nullptr;
}

UT_SharedPtr<MMX_SoundData> AS_SoundFileManager::Find(const UT_String& name, const unsigned char* bytes,
                                                      unsigned long count) const
{
    const auto* raw = reinterpret_cast<const char*>(bytes);
    // Stored sounds are listed without a comparison of bytes, so two may hold the same ones.
    // Trying the name first gives the caller the one it named.
    if (auto named = Find(name); named && named->IsSameSound(raw, count))
        return named;
    for (const auto& sound : *m_sounds)
        if (sound->IsSameSound(raw, count))
            return sound;
    return nullptr;
}

bool AS_SoundFileManager::IsValidSoundName(const UT_String& name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    return name.find_first_of(u"/\\") == UT_String::npos && name.find(u'\0') == UT_String::npos;
}

void AS_SoundFileManager::FindUniqueName(UT_String& name) const
{
    if (!IsValidSoundName(name))
        name = UT_String(kPlainSoundName);
    const std::size_t dot = name.rfind(u'.');
    // A dot at index 0 starts no extension: "a.b.wav" splits into "a.b" and ".wav", while ".wav"
    // stays whole as the base.
    const bool hasExtension = dot != UT_String::npos && dot != 0;
    const UT_String base = hasExtension ? UT_String(name.substr(0, dot)) : name;
    const UT_String extension = hasExtension ? UT_String(name.substr(dot)) : UT_String();
    // Base and extension were cut before the loop, so each try starts from the first name and the
    // numbers do not pile up.
    for (int counter = 1; Find(name); ++counter)
        name = UT_FormatMessage(AS_LoadString("IDS_AS_SOUND_COMPOSITOR"), base, counter, extension);
}

UT_SharedPtr<MMX_SoundData>
AS_SoundFileManager::CreateWithPtr(const UT_String& name, const unsigned char* bytes, unsigned long count)
{
    if (auto found = Find(name, bytes, count))
        return found;
    UT_String unique = name;
    FindUniqueName(unique);
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    if (!sound->ImportFile_priv(reinterpret_cast<const char*>(bytes), count, unique))
        return nullptr;
    m_sounds->push_back(sound);
    return sound;
}

UT_SharedPtr<MMX_SoundData> AS_SoundFileManager::CreateImportedFile(const PL_FileSpec& file)
{
    if (file.TestAccess(false) != 0)
        return nullptr;
    UT_String name = file.GetName(true);
    FindUniqueName(name);
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    if (!sound->ImportFile_priv(file, name) || !IsDecodable(sound))
        return nullptr;
    unsigned long count = 0;
    // The bytes are at hand only after the import. The new sound is not listed yet, so Find cannot
    // return it as its own match, and as its name is already unique the match is by bytes alone.
    const unsigned char* bytes = sound->GetSoundDataPtr(count);
    if (auto same = Find(name, bytes, count))
        return same;
    m_sounds->push_back(sound);
    return sound;
}

UT_SharedPtr<MMX_SoundData> AS_SoundFileManager::CreateOpenFile(const UT_String& name)
{
    if (auto found = Find(name))
        return found;
    if (!IsValidSoundName(name))
        return nullptr;
    UT_SharedPtr<MMX_SoundData> sound(new MMX_SoundData);
    sound->OpenFile_priv(name, GetSoundFolder());
    m_sounds->push_back(sound);
    return sound;
}

bool AS_SoundFileManager::SaveAllSoundFiles()
{
    // A project without a folder (stored only into a stream) has nowhere to
    // keep its sounds: its "Sound" folder would land at the top of the file
    // system. Nothing is written; the sounds in use stay unsaved.
    if (!m_root.IsValid())
        return std::none_of(m_sounds->begin(), m_sounds->end(), IsInUse);
    const PL_FileSpec folder = GetSoundFolder();
    if (!folder.IsFolder())
        CDatabaseManager::CreateSaveFolder(folder);
    bool saved = true;
    // Taken by reference on purpose: a copy of the pointer would raise the share count and make
    // each sound look in use.
    for (const auto& sound : *m_sounds) {
        // DoSave stands left of the && so that it still runs after an earlier sound has failed.
        if (IsInUse(sound))
            saved = sound->DoSave(folder) && saved;
        else
            sound->RemoveFile(folder);
    }
    return saved;
}

void AS_SoundFileManager::AfterStoreCompleted()
{
    std::erase_if(*m_sounds, [](const UT_SharedPtr<MMX_SoundData>& sound) { return !IsInUse(sound); });
    for (const auto& sound : *m_sounds)
        sound->CommitSave();
}

bool AS_SoundFileManager::IsDecodable(const UT_SharedPtr<MMX_SoundData>& sound)
{
    // The clip measures the format once, for every later clip of the sound.
    std::unique_ptr<MMX_SoundBuffer> clip(MMX_SoundBuffer::Create(sound, MMX_SoundBufferDesc()));
    return clip && clip->ComputeFormat();
}

AS_SoundFileManager* AS_SoundFileManager::GetInstance()
{
    return CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetSoundFileManager() : nullptr;
}
