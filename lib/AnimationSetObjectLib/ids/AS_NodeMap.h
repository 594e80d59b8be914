#pragma once
// The template library's nodes by id (not owned), so that media objects find
// their library item whenever the library's nodes come, go or change.

#include "UT_Id.h"
#include "UT_String.h"

#include <map>

class TB_Node;

class AS_NodeMap
{
public:
    // False, changing nothing, when a node of that id is there already.
    bool Insert(TB_Node* node);
    // The removed node, or null.
    TB_Node* Remove(const UT_Id& id);
    TB_Node* Find(const UT_Id& id) const;
    // The node whose full display name is "Local/" (or "Global/") + path,
    // else what the library recovers from disk; null when neither has it.
    TB_Node* CompatibilityFind(const UT_String& path, bool local) const;

private:
    std::map<UT_Id, TB_Node*> m_nodes;
};
