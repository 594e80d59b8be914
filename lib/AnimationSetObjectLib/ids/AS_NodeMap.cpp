/*
 * Keeps nodes under the ids the linked template library gives them. Insert and CompatibilityFind
 * need that library and give up without it, while Remove and Find use the map alone.
 */
#include "AS_NodeMap.h"

#include "AS_TemplateLibrary.h"

bool AS_NodeMap::Insert(TB_Node* node)
{
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    if (!node || !library)
        return false;
    return m_nodes.emplace(library->GetNodeId(*node), node).second;
}

TB_Node* AS_NodeMap::Remove(const UT_Id& id)
{
    const auto it = m_nodes.find(id);
    if (it == m_nodes.end())
        return nullptr;
    TB_Node* node = it->second;
    m_nodes.erase(it);
    return node;
}

TB_Node* AS_NodeMap::Find(const UT_Id& id) const
{
    const auto it = m_nodes.find(id);
    return it == m_nodes.end() ? nullptr : it->second;
}

TB_Node* AS_NodeMap::CompatibilityFind(const UT_String& path, bool local) const
{
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    if (!library)
        return nullptr;
    // Display names are not the map's key, so the nodes are compared one by one; the path "A/B"
    // with local set looks for "Local/A/B".
    const UT_String key = UT_String(local ? u"Local/" : u"Global/") + path;
    for (const auto& [id, node] : m_nodes)
        if (library->GetFullDisplayName(*node) == key)
            return node;
    return library->TryRecover(key, local);
}
