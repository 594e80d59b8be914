#pragma once
// A leaf of a drawing's layer tree: owns one layer and keeps the layer's
// back-pointer to it.

#include "UT_Node.h"

class GR_Layer;

class GR_LayerNode : public UT_Node
{
public:
    explicit GR_LayerNode(GR_Layer* layer = nullptr);
    ~GR_LayerNode() override;

    GR_Layer* GetLayer() const { return m_layer; }
    // Deletes the layer held before (unless it is the new one).
    void SetLayer(GR_Layer* layer);

    // The next layer node towards the top, the previous towards the bottom.
    GR_LayerNode* GetNextLayerNode();
    GR_LayerNode const* GetNextLayerNode() const;
    GR_LayerNode* GetPreviousLayerNode();
    GR_LayerNode const* GetPreviousLayerNode() const;

private:
    GR_Layer* m_layer = nullptr;
};
