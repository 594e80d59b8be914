#pragma once
// Follows the current scene's changes and clears or moves the selection of
// the global cell iterator when the selected level goes away. The project
// reconnects it whenever its current scene changes.

#include "AS_CellIteratorObserverInterface.h"
#include "AS_SelectionTracker.h"

class AS_CellIterator;
class AS_SPCompositionOrder;
class CAnimationSetObj;
class CDopeSheetObj;

class SP_SelectionManager : public AS_SelectionTracker, public AS_CellIteratorObserverInterface
{
public:
    SP_SelectionManager() = default;
    ~SP_SelectionManager() override;
    SP_SelectionManager(const SP_SelectionManager&) = delete;
    SP_SelectionManager& operator=(const SP_SelectionManager&) = delete;

    void Initialize(CAnimationSetObj* project) override;
    void InitializeForDopesheet(CDopeSheetObj* scene);
    void Disconnect() override;
    bool IsConnectedTo(const CAnimationSetObj* project) const override
    {
        return project && project == m_project;
    }

    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData&) override {}

    CAnimationSetObj* GetProject() const { return m_project; }
    AS_SPCompositionOrder* GetCompositionOrder() const { return m_order; }

private:
    CAnimationSetObj* m_project = nullptr;
    AS_SPCompositionOrder* m_order = nullptr;
    AS_CellIterator* m_iterator = nullptr;
};
