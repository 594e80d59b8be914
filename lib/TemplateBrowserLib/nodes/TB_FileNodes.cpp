/*
 * Registers the three item classes with the persistence system and supplies what differs between
 * them: the drag descriptor each creates. Duplication is shared through one template, so a copy
 * has the class of the node it came from.
 */
#include "TB_FileNodes.h"

#include "CPersistentType.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"

#include <memory>

namespace {

CPersistentType<TB_ImageFileNode> s_imageFileNodeType("TB_ImageFileNode");
CPersistentType<TB_SoundFileNode> s_soundFileNodeType("TB_SoundFileNode");
CPersistentType<TB_MovieFileNode> s_movieFileNodeType("TB_MovieFileNode");

// A node of the same class over a copy of the content, or null when the
// content cannot be read.
template <class Node> TB_Node* DuplicateFileNode(const Node& node)
{
    std::unique_ptr<DD_DragDataStore> content(node.GetDataStore());
    if (!content)
        return nullptr;
    // The copy names the same parent but is not in its child list yet. The constructor only
    // borrows the store, which content destroys on return.
    return new Node(node.GetParent(), node.GetName(), content.get(), node.IsModified());
}

} // namespace

DD_DragFileDescriptor* TB_ImageFileNode::CreateDragFileDescriptor() const
{
    return new DD_DragImageFileDescriptor;
}

TB_Node* TB_ImageFileNode::DuplicateNode() const
{
    return DuplicateFileNode(*this);
}

DD_DragFileDescriptor* TB_SoundFileNode::CreateDragFileDescriptor() const
{
    return new DD_DragSoundFileDescriptor;
}

TB_Node* TB_SoundFileNode::DuplicateNode() const
{
    return DuplicateFileNode(*this);
}

DD_DragFileDescriptor* TB_MovieFileNode::CreateDragFileDescriptor() const
{
    return new DD_DragMovieFileDescriptor;
}

TB_Node* TB_MovieFileNode::DuplicateNode() const
{
    return DuplicateFileNode(*this);
}
