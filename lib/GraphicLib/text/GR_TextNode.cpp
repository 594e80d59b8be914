/*
 * Ties a text layer's lifetime to its tree node: construction, replacement and destruction all go
 * through one routine, while the steps to neighbouring text nodes are left to the leaf walk.
 */
#include "GR_TextNode.h"

#include "GR_LeafWalk.h"
#include "GR_TextLayer.h"

GR_TextNode::GR_TextNode(GR_TextLayer* layer)
{
    SetTextLayer(layer);
}

GR_TextNode::~GR_TextNode()
{
    SetTextLayer(nullptr);
}

void GR_TextNode::SetTextLayer(GR_TextLayer* layer)
{
    // Passing the layer already held clears its back-pointer here and sets it again below, without
    // a delete.
    if (m_layer && m_layer->GetTextNode() == this)
        m_layer->SetTextNode(nullptr);
    if (m_layer && m_layer != layer)
        delete m_layer;
    m_layer = layer;
    if (m_layer && m_layer->GetTextNode() != this)
        m_layer->SetTextNode(this);
}

GR_TextNode* GR_TextNode::GetNextTextNode()
{
    return GR_NextLeafOfType<GR_TextNode>(this);
}

GR_TextNode const* GR_TextNode::GetNextTextNode() const
{
    return GR_NextLeafOfType<GR_TextNode>(this);
}

GR_TextNode* GR_TextNode::GetPreviousTextNode()
{
    return GR_PreviousLeafOfType<GR_TextNode>(this);
}

GR_TextNode const* GR_TextNode::GetPreviousTextNode() const
{
    return GR_PreviousLeafOfType<GR_TextNode>(this);
}
