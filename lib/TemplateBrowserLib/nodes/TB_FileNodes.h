/*
 * Declares three thin subclasses of TB_TemplateNode that differ in the node type they hand to the
 * base, their persistent type id and their drag descriptor. Each can be built from a file on disk,
 * from a content store or from a dragged file, the argument type choosing the overload.
 */
#pragma once
// Library items whose file is an image, a sound or a Flash movie.

#include "DB_PersistentTypeIds.h"
#include "TB_TemplateNode.h"

class TB_ImageFileNode : public TB_TemplateNode
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_ImageFileNode;

    // TB_Node::Load restores the name, id and type but not the parent, which has to be set
    // separately through SetParentNode.
    TB_ImageFileNode() = default;
    // kImageFile is a NodeType (59426), not to be confused with the FileKind kImageFileKind (2)
    // that BuildNode works with.
    TB_ImageFileNode(TB_CatalogNode* parent, const UT_String& name, const PL_FileSpec& file, bool modified)
        : TB_TemplateNode(parent, name, kImageFile, file, modified)
    {
    }
    // The caller keeps ownership of content: DuplicateFileNode destroys the store as soon as the
    // node is built.
    TB_ImageFileNode(TB_CatalogNode* parent, const UT_String& name, const DD_DragDataStore* content,
                     bool modified)
        : TB_TemplateNode(parent, name, kImageFile, content, modified)
    {
    }
    TB_ImageFileNode(TB_CatalogNode* parent, const UT_String& name, const DD_DragFile* file, bool modified)
        : TB_TemplateNode(parent, name, kImageFile, file, modified)
    {
    }

    DD_DragFileDescriptor* CreateDragFileDescriptor() const override;
    // Null when the content cannot be read, so the result must be checked before it is added to a
    // catalog.
    TB_Node* DuplicateNode() const override;
};

class TB_SoundFileNode : public TB_TemplateNode
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_SoundFileNode;

    TB_SoundFileNode() = default;
    TB_SoundFileNode(TB_CatalogNode* parent, const UT_String& name, const PL_FileSpec& file, bool modified)
        : TB_TemplateNode(parent, name, kSoundFile, file, modified)
    {
    }
    TB_SoundFileNode(TB_CatalogNode* parent, const UT_String& name, const DD_DragDataStore* content,
                     bool modified)
        : TB_TemplateNode(parent, name, kSoundFile, content, modified)
    {
    }
    TB_SoundFileNode(TB_CatalogNode* parent, const UT_String& name, const DD_DragFile* file, bool modified)
        : TB_TemplateNode(parent, name, kSoundFile, file, modified)
    {
    }

    DD_DragFileDescriptor* CreateDragFileDescriptor() const override;
    TB_Node* DuplicateNode() const override;
};

// TB_Node::Store writes the type as a number, 59430 for kMovieFile, so that value must not change
// while stored catalogs use it.
class TB_MovieFileNode : public TB_TemplateNode
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_MovieFileNode;

    TB_MovieFileNode() = default;
    TB_MovieFileNode(TB_CatalogNode* parent, const UT_String& name, const PL_FileSpec& file, bool modified)
        : TB_TemplateNode(parent, name, kMovieFile, file, modified)
    {
    }
    TB_MovieFileNode(TB_CatalogNode* parent, const UT_String& name, const DD_DragDataStore* content,
                     bool modified)
        : TB_TemplateNode(parent, name, kMovieFile, content, modified)
    {
    }
    TB_MovieFileNode(TB_CatalogNode* parent, const UT_String& name, const DD_DragFile* file, bool modified)
        : TB_TemplateNode(parent, name, kMovieFile, file, modified)
    {
    }

    DD_DragFileDescriptor* CreateDragFileDescriptor() const override;
    TB_Node* DuplicateNode() const override;
};
