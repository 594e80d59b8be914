/*
 * Links a node and its layer in both directions through one setter, which construction and
 * destruction also use, and finds neighbouring layer nodes by walking the tree's leaves.
 */
#include "GR_LayerNode.h"

#include "GR_Layer.h"
#include "GR_LeafWalk.h"

GR_LayerNode::GR_LayerNode(GR_Layer* layer)
{
    SetLayer(layer);
}

GR_LayerNode::~GR_LayerNode()
{
    // Null leaves nothing to relink, so the held layer is just unlinked and deleted.
    SetLayer(nullptr);
}

void GR_LayerNode::SetLayer(GR_Layer* layer)
{
    // Setting the same layer again clears its back-pointer here, skips the delete and restores the
    // link at the end.
    if (m_layer && m_layer->GetLayerNode() == this)
        m_layer->SetLayerNode(nullptr);
    if (m_layer && m_layer != layer)
        delete m_layer;
    m_layer = layer;
    if (m_layer && m_layer->GetLayerNode() != this)
        m_layer->SetLayerNode(this);
}

GR_LayerNode* GR_LayerNode::GetNextLayerNode()
{
    return GR_NextLeafOfType<GR_LayerNode>(this);
}

GR_LayerNode const* GR_LayerNode::GetNextLayerNode() const
{
    return GR_NextLeafOfType<GR_LayerNode>(this);
}

GR_LayerNode* GR_LayerNode::GetPreviousLayerNode()
{
    return GR_PreviousLeafOfType<GR_LayerNode>(this);
}

GR_LayerNode const* GR_LayerNode::GetPreviousLayerNode() const
{
    return GR_PreviousLeafOfType<GR_LayerNode>(this);
}
