/*
 * Reserves one cache id per hook and marks everything cached under it dirty, both on a change and
 * on destruction.
 */
#include "VS_ZQVBitmapHook.h"

#include "VS_CanvasObjManager.h"

VS_ZQVBitmapHook::VS_ZQVBitmapHook() : m_id(VS_CanvasObjManager::Instance().GetUniqueId()) {}

VS_ZQVBitmapHook::~VS_ZQVBitmapHook()
{
    VS_CanvasObjManager::Instance().MarkAllCanvasObjAsDirty(m_id);
}

void VS_ZQVBitmapHook::NotifyChange()
{
    VS_CanvasObjManager::Instance().MarkAllCanvasObjAsDirty(m_id);
}
