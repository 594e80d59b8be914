/*
 * Keeps the textures in order of use and counts the bytes they report, emptying or deleting them
 * to approach a budget. Add and Use maintain the order, so FreeUntil meets the least recently used
 * first. Emptying a texture leaves it listed; Delete is the step that unlists and destroys it.
 */
#include "SR_TextureManager.h"

SR_TextureManager::~SR_TextureManager()
{
    Purge();
}

void SR_TextureManager::Add(SR_Texture* texture)
{
    m_textures.push_back(texture);
}

void SR_TextureManager::Use(SR_Texture* texture)
{
    if (m_textures.back() == texture)
        return;
    m_textures.remove(texture);
    m_textures.push_back(texture);
}

void SR_TextureManager::FreeUntil(std::size_t bytes, std::size_t limit)
{
    // With 90 bytes used, 30 wanted and a limit of 100, a first texture freeing 25 leaves 65 + 30
    // = 95, and the walk stops.
    for (auto it = m_textures.begin(); it != m_textures.end() && m_used + bytes > limit; ++it) {
        SR_Texture* texture = *it;
        if (texture->GetLockCount() < 1) {
            std::size_t const freed = texture->FreeMemory();
            m_used -= std::min(freed, m_used);
        }
    }
}

bool SR_TextureManager::ReserveMemory(std::size_t bytes)
{
    if (m_used + bytes <= m_budget)
        return true;
    FreeUntil(bytes, m_budget);
    // Runs after FreeUntil so that unreferenced textures which now report no memory go too.
    ClearUnused();
    return true;
}

void SR_TextureManager::AdjustMemory(std::size_t budget)
{
    if (m_used > budget)
        FreeUntil(0, budget);
    ClearUnused();
    m_budget = budget;
}

void SR_TextureManager::Delete(SR_Texture* texture)
{
    m_textures.remove(texture);
    // Freed before the delete, because the returned size is what the count is reduced by.
    std::size_t const freed = texture->FreeMemory();
    m_used -= std::min(freed, m_used);
    delete texture;
}

void SR_TextureManager::DeleteUnreferenced(bool evenWithMemory)
{
    // Deleting a filtered texture can leave its unfiltered one unreferenced:
    // walk again until nothing more goes.
    for (bool again = true; again;) {
        again = false;
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            // The iterator moves on first, since Delete removes this texture's node.
            SR_Texture* texture = *it++;
            if (texture->GetReferenceCount() <= 0 && (evenWithMemory || texture->UsedMemory() == 0)) {
                again = again || texture->GetKind() == SR_Texture::kFiltered;
                Delete(texture);
            }
        }
    }
}

void SR_TextureManager::ClearUnused()
{
    DeleteUnreferenced(false);
}

void SR_TextureManager::Purge()
{
    DeleteUnreferenced(true);
    // Filtered textures go before the unfiltered ones they hold.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            SR_Texture* texture = *it++;
            if (pass == 1 || texture->GetKind() == SR_Texture::kFiltered)
                Delete(texture);
        }
    m_used = 0;
}
