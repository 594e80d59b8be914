#include "GUT_CommandContext.h"

#include "GUT_CurrentScene.h"

void GUT_CommandContext::Restore() const
{
    GUT_CurrentScene* scene = GUT_CurrentScene::Get();
    if (scene && scene->GetCurrentSceneId() != m_sceneId)
        scene->MakeSceneCurrent(m_sceneId);
}
