/*
 * Reaches the sound file manager through the global project pointer, giving null while no project
 * is set.
 */
#include "AS_SoundFileManager.h"

#include "CAnimationSetObj.h"

AS_SoundFileManager::AS_SoundFileManager() = default;
AS_SoundFileManager::~AS_SoundFileManager() = default;

AS_SoundFileManager* AS_SoundFileManager::GetInstance()
{
    return CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetSoundFileManager() : nullptr;
}
