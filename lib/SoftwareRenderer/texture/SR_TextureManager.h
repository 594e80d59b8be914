#pragma once
// The texture cache of one renderer: textures least recently used first, the
// bytes their derived bitmaps use and the budget. The budget is a target:
// reserving frees unlocked textures' memory, oldest first, and always lets
// the caller proceed.

#include "SR_Texture.h"
#include "SR_TextureList.h"

#include <cstddef>
#include <cstdint>

class SR_TextureManager
{
public:
    SR_TextureManager() = default;
    SR_TextureManager(SR_TextureManager const&) = delete;
    SR_TextureManager& operator=(SR_TextureManager const&) = delete;
    ~SR_TextureManager();

    // Appends as the most recently used.
    void Add(SR_Texture* texture);
    // Moves to the end unless already last.
    void Use(SR_Texture* texture);
    void AllocateMemory(std::size_t bytes) { m_used += bytes; }
    // Bytes a texture freed on its own (its source was replaced).
    void ReturnMemory(std::size_t bytes) { m_used -= bytes < m_used ? bytes : m_used; }
    bool ReserveMemory(std::size_t bytes);
    void AdjustMemory(std::size_t budget);
    // Deletes textures with no reference and no memory.
    void ClearUnused();
    // Deletes every texture.
    void Purge();

    // A new image begins: tables textures keep of their texels are made
    // again from the pixels as they are then.
    void StartImage() { ++m_image; }
    std::uint64_t GetImage() const { return m_image; }

    std::size_t GetUsedMemory() const { return m_used; }
    std::size_t GetBudget() const { return m_budget; }
    std::size_t GetTextureCount() const { return m_textures.size(); }
    // The first texture, least recently used first, for which pred holds.
    template <class Pred> SR_Texture* Find(Pred pred)
    {
        for (SR_Texture* texture : m_textures)
            if (pred(*texture))
                return texture;
        return nullptr;
    }

private:
    // Unlocked textures free their memory, oldest first, until used + bytes
    // fits the limit.
    void FreeUntil(std::size_t bytes, std::size_t limit);
    void Delete(SR_Texture* texture);
    // Deletes the textures without references (and without memory unless
    // evenWithMemory).
    void DeleteUnreferenced(bool evenWithMemory);

    SR_TextureList m_textures;
    std::size_t m_used = 0;
    std::size_t m_budget = 0;
    std::uint64_t m_image = 1;
};
