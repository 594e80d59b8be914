#pragma once
// Implemented by whatever follows changes of the scene model.

struct AS_DopeSheetUpdateData;

class AS_DopeSheetObserverInterface
{
public:
    virtual ~AS_DopeSheetObserverInterface() = default;
    virtual void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) = 0;
};
