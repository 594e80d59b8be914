#pragma once
// The predicates of the media manager's searches.

#include "AS_MediaObj.h"
#include "UT_SharedPtr.h"

namespace AS_MediaManagerObjectFunc {

// True for a media object of that template id.
class IsMediaEqual
{
public:
    explicit IsMediaEqual(const UT_Id& id) : m_id(id) {}
    bool operator()(const UT_SharedPtr<AS_MediaObj>& media) const
    {
        return media && media->GetGuid() == m_id;
    }

private:
    UT_Id m_id;
};

// Gives the node to every media object of the node's id.
class AS_UpdateNodePointer
{
public:
    AS_UpdateNodePointer(TB_TemplateNode* node, const UT_Id& id) : m_node(node), m_id(id) {}
    void operator()(const UT_SharedPtr<AS_MediaObj>& media) const
    {
        if (media && media->GetGuid() == m_id)
            media->SetTemplateNode(m_node);
    }

private:
    TB_TemplateNode* m_node;
    UT_Id m_id;
};

} // namespace AS_MediaManagerObjectFunc
