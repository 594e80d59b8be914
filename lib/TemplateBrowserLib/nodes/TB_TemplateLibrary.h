#pragma once
// What the scene model asks of the library's nodes (their ids, names and
// versions, their bytes, their elements as dragged levels), installed for
// the lifetime of this object. Items dropped into scenes go through
// DD_DropTemplateNodeUtil; lost items are recovered by the library manager.

#include "AS_TemplateLibrary.h"

class TB_TemplateLibrary : public AS_TemplateLibrary
{
public:
    TB_TemplateLibrary();
    ~TB_TemplateLibrary() override;
    TB_TemplateLibrary(const TB_TemplateLibrary&) = delete;
    TB_TemplateLibrary& operator=(const TB_TemplateLibrary&) = delete;

    UT_Id GetNodeId(const TB_Node& node) const override;
    UT_Id GetNodeId(const TB_TemplateNode& node) const override;
    UT_String GetName(const TB_TemplateNode& node) const override;
    UT_String GetFullDisplayName(const TB_Node& node) const override;
    UT_String GetFullDisplayName(const TB_TemplateNode& node) const override;
    UT_Id GetVersionId(const TB_TemplateNode& node) const override;
    unsigned int GetSize(const TB_TemplateNode& node) const override;
    unsigned char* CloneFileBuffer(const TB_TemplateNode& node) const override;
    TB_TemplateNode* AsTemplateNode(TB_Node* node) const override;
    void FailToLoad(const TB_TemplateNode& node) const override;
    TB_Node* TryRecover(const UT_String& path, bool local) const override;
    bool DropTemplateToDopeSheet(const TB_TemplateNode& node, CDopeSheetObj& scene,
                                 AS_SPCompositionOrder& order, const DD_DropMode& mode,
                                 const AS_COVisIdx& where, int frame, bool flag) const override;
    bool GetDragLevelList(const TB_TemplateNode& node, DD_DragLevelDescriptorList*& descriptors,
                          DD_DragLevelList*& levels) const override;
    DD_CellItrDragAdapter* CreateCellItrDragAdapter(const AS_CellIterator& iterator,
                                                    const DD_DragMode& mode) const override;

private:
    UT_Link<AS_TemplateLibrary>::Scope m_scope;
};
