#include "GUT_CurrentScene.h"

namespace {
GUT_CurrentScene* g_currentScene = nullptr;
}

GUT_CurrentScene* GUT_CurrentScene::Get()
{
    return g_currentScene;
}

void GUT_CurrentScene::Install(GUT_CurrentScene* scene)
{
    g_currentScene = scene;
}
