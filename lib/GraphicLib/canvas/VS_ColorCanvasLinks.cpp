// The two links through which the colour model keeps its shaders in the
// canvas object cache.

#include "VS_CanvasObjManager.h"
#include "VS_Framework.h"
#include "VS_GradientCanvasLink.h"
#include "VS_TextureCanvasLink.h"
#include "VS_TextureShader.h"

namespace {

// Cache ids are narrower than the colour model's 64-bit ids, so two ids that differ just in the
// upper bits would share entries.
VS_CanvasObjId CacheId(std::uint64_t id)
{
    return static_cast<VS_CanvasObjId>(id);
}

// Stores at scale 0 under the default kind, the same key SetTile asks for. An id already stored
// there keeps its first shader, so a caller that wants a new one destroys the id beforehand.
void Cache(std::uint64_t id, VS_Shader* shader)
{
    if (shader)
        VS_CanvasObjManager::Instance().AddCanvasObj(CacheId(id), SmPtr<VS_Shader>(shader), 0.0f);
}

} // namespace

void VS_GradientCanvasLink::AddGradientShader(CanvasObjId id, CM_Color* colour)
{
    if (VS_Framework* framework = VS_Framework::Instance())
        Cache(id, framework->CreateGradientShader(colour));
}

void VS_GradientCanvasLink::DestroyAllCanvasObj(CanvasObjId id)
{
    VS_CanvasObjManager::Instance().DestroyAllCanvasObj(CacheId(id));
}

void VS_TextureCanvasLink::AddTextureShader(CanvasObjId id, const BM_Bitmap& image)
{
    if (VS_Framework* framework = VS_Framework::Instance())
        Cache(id, framework->CreateTextureShader(&image));
}

void VS_TextureCanvasLink::SetTile(CanvasObjId id, bool tile)
{
    SmPtr<VS_Shader> shader = VS_CanvasObjManager::Instance().GetCanvasObj(CacheId(id), 0.0f, 1.0f);
    // The cast gives null for an empty handle as well as for a shader of another type, so an
    // unknown id or a gradient's id changes nothing.
    if (auto* texture = dynamic_cast<VS_TextureShader*>(shader.get()))
        texture->SetTile(tile);
}

void VS_TextureCanvasLink::DestroyAllCanvasObj(CanvasObjId id)
{
    VS_CanvasObjManager::Instance().DestroyAllCanvasObj(CacheId(id));
}
