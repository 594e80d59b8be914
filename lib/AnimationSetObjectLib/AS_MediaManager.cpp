#include "AS_MediaManager.h"

#include "CAnimationSetObj.h"
#include "CPersistentStore.h"
#include "UT_ShareBase.h"

AS_MediaManager::AS_MediaManager() = default;
AS_MediaManager::~AS_MediaManager() = default;

void AS_MediaManager::Store(CPersistentStore& store) const
{
    store << 0;
}

void AS_MediaManager::Load(CPersistentStore& store)
{
    const std::size_t count = store.ReadCount();
    // Until media objects are kept here, what is read is handed back to the
    // store to delete with its table (shared objects it holds already).
    for (std::size_t i = 0; i < count; ++i) {
        bool isNew = false;
        CPersistentObjBase* object = store.LoadRegisteredObj(&isNew);
        if (isNew && !dynamic_cast<const UT_ShareBase*>(object))
            store.GetRegisterObjList().Discard(object);
    }
}

TB_TemplateNode* AS_MediaManager::FindTemplateNode(const UT_Id&) const
{
    return nullptr;
}

CDopeSheetObj* AS_MediaManager::GetMediaDopeSheet(const AS_DopeSheetId&) const
{
    return nullptr;
}

AS_MediaManager* AS_MediaManager::GetInstance()
{
    return CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetMediaManager() : nullptr;
}
