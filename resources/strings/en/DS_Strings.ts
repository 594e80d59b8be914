<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DS_Strings</name>
    <message><source>IDS_DS_ERROR</source><translation>Error</translation></message>
    <message><source>IDS_ELEMENT_FIELD_LIMIT</source><translation>You cannot add more than 99 elements at once.</translation></message>
    <message><source>IDS_ELEMENT_NAME_0</source><translation>Please enter a name for the element.</translation></message>
    <message><source>IDS_CELL_NAME_0</source><translation>Please enter a name for the drawing.</translation></message>
    <message><source>IDS_INVALID_CHAR</source><translation>A name cannot contain any of the characters \ / : * ? " &lt; &gt; |.</translation></message>
    <message><source>IDS_RENAME_ELEMENT_ERROR</source><translation>An element of this name already exists in the scene.</translation></message>
    <message><source>IDS_EXTEND_EXPOSURE</source><translation>The exposure can only be extended to frame %d or later.</translation></message>
    <message><source>IDS_DS_RENAME_IMAGE_NO_DOT</source><translation>Rename Image</translation></message>
    <message><source>IDS_DS_IMAGE_NAME</source><translation>Image name:</translation></message>
    <message><source>IDS_INVALID_THRESHOLD</source><translation>The threshold must be between 0 and 100.</translation></message>
    <message><source>IDS_ELEMENT_INFO_NOT_FOUND</source><translation>The element has no drawing of this name.</translation></message>
    <message><source>IDS_ELEMENT_INFO_FRAME_LABEL_SINGLE</source><translation>Frame %i</translation></message>
    <message><source>IDS_ELEMENT_INFO_FRAME_LABEL_MULTI</source><translation>Frames %i to %i</translation></message>
    <message><source>IDS_RENAME_CELL</source><translation>Rename Cell</translation></message>
    <message><source>IDS_AC_ADVANCED_COLUMNATE_UNDO_LABEL</source><translation>Advanced Columnate</translation></message>
    <message><source>IDS_IMPORT_IMAGE</source><translation>Import Image</translation></message>
    <message><source>IDS_CHANGE_EXPOSURE</source><translation>Change Exposure</translation></message>
    <message><source>IDS_DS_UPDATE_DRAWING_CMD</source><translation>Update Drawings</translation></message>
    <message><source>IDS_DS_IMPORT_PROGRESS</source><translation>Importing...</translation></message>
    <message><source>IDS_DRAWING_NAME_COMPOSITOR</source><translation>%S-%S</translation></message>
    <message><source>IDS_NAME_TOO_LONG</source><translation>Name too long</translation></message>
    <message><source>IDS_DS_EDIT_COPY</source><translation>Copy Cells</translation></message>
    <message><source>IDS_DS_EDIT_MOVE</source><translation>Move Cells</translation></message>
    <message><source>IDS_DS_EDIT_LINK</source><translation>Link Cells</translation></message>
    <message><source>IDS_DS_MOD_ELEMENT_NOTE</source><translation>Modify Element Note</translation></message>
    <message><source>IDS_INSERT_ANNOT</source><translation>Insert Element Note...</translation></message>
    <message><source>IDS_UPDATE_ANNOT</source><translation>Edit Element Note...</translation></message>
    <message><source>IDS_DS_COMPUTE_THUMBNAILS</source><translation>Computing Thumbnails</translation></message>
</context>
</TS>
