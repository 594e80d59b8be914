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
    <message><source>IDS_DS_PREVIEW</source><translation>Preview</translation></message>
    <message><source>IDS_DRAWING_NAME_COMPOSITOR</source><translation>%S-%S</translation></message>
    <message><source>IDS_NAME_TOO_LONG</source><translation>Name too long</translation></message>
    <message><source>IDS_DS_EDIT_COPY</source><translation>Copy Cells</translation></message>
    <message><source>IDS_DS_EDIT_MOVE</source><translation>Move Cells</translation></message>
    <message><source>IDS_DS_EDIT_LINK</source><translation>Link Cells</translation></message>
    <message><source>IDS_DS_MOD_ELEMENT_NOTE</source><translation>Modify Element Note</translation></message>
    <message><source>IDS_INSERT_ANNOT</source><translation>Insert Element Note...</translation></message>
    <message><source>IDS_UPDATE_ANNOT</source><translation>Edit Element Note...</translation></message>
    <message><source>IDS_DS_COMPUTE_THUMBNAILS</source><translation>Computing Thumbnails</translation></message>
    <message><source>IDS_ADD_ELEMENT</source><translation>Add Element</translation></message>
    <message><source>IDS_NEW_ELEM_WARN</source><translation>The new element has no column in the exposure sheet: it is shown in the timeline.</translation></message>
    <message><source>IDS_DS_CREATE_EFFECT</source><translation>Create Effect</translation></message>
    <message><source>IDS_DELETE_ELEMENT</source><translation>Delete Element</translation></message>
    <message><source>IDS_DS_CLONE_ELEMENT</source><translation>Clone Element</translation></message>
    <message><source>IDS_RENAME_DRAWING_ELEMENT</source><translation>Rename Drawing Element</translation></message>
    <message><source>IDS_RENAME_IMAGE_ELEMENT</source><translation>Rename Image Element</translation></message>
    <message><source>IDS_RENAME_SOUND_ELEMENT</source><translation>Rename Sound Element</translation></message>
    <message><source>IDS_RENAME_MEDIA_ELEMENT</source><translation>Rename Media Element</translation></message>
    <message><source>IDS_HIDE_ELEMENT</source><translation>Hide Element</translation></message>
    <message><source>IDS_SHOW_ELEMENT</source><translation>Show Element</translation></message>
    <message><source>IDS_SHOW_ALL_ELEMENT</source><translation>Show All Elements</translation></message>
    <message><source>IDS_DS_HIDE_ALL_OTHERS</source><translation>Hide All Other Elements</translation></message>
    <message><source>IDS_REORDER_ELEMENT</source><translation>Reorder Elements</translation></message>
    <message><source>IDS_DS_ARRANGE_SEND_FORWARD</source><translation>Bring Forward</translation></message>
    <message><source>IDS_DS_ARRANGE_SEND_BACKWARD</source><translation>Send Backward</translation></message>
    <message><source>IDS_DS_ARRANGE_SEND_TO_FRONT</source><translation>Bring to Front</translation></message>
    <message><source>IDS_DS_ARRANGE_SEND_TO_BACK</source><translation>Send to Back</translation></message>
    <message><source>IDS_DRAWING_BASE_NAME</source><translation>Drawing</translation></message>
    <message><source>IDS_BASE_IMAGE_NAME</source><translation>Image</translation></message>
    <message><source>IDS_BASE_SOUND_NAME</source><translation>Sound</translation></message>
    <message><source>IDS_BASE_PEG_NAME</source><translation>Peg</translation></message>
    <message><source>IDS_BASE_CAMERA_NAME</source><translation>Camera</translation></message>
    <message><source>IDS_BASE_MEDIA_NAME</source><translation>Media</translation></message>
    <message><source>IDS_EFFECT_BASE_NAME</source><translation>Effect</translation></message>
    <message><source>IDS_NO_TEMPLATE_EDIT</source><translation>A media element cannot be added while a template is being edited.</translation></message>
    <message><source>IDS_EDIT_CUT</source><translation>Cut</translation></message>
    <message><source>IDS_EDIT_PASTE</source><translation>Paste</translation></message>
    <message><source>IDS_DS_COPY_CELLS</source><translation>Copy Cells</translation></message>
    <message><source>IDS_DS_CUT_CELLS</source><translation>Cut Cells</translation></message>
    <message><source>IDS_DS_PASTE_CELLS</source><translation>Paste Cells</translation></message>
    <message><source>IDS_DS_PASTE_NEW_OBJECT</source><translation>Paste as New Drawings</translation></message>
    <message><source>IDS_DELETE_CELLS</source><translation>Delete Cells</translation></message>
    <message><source>IDS_CLEAR_DRAWING</source><translation>Clear Drawing</translation></message>
    <message><source>IDS_CREATE_NAMED_CELL</source><translation>Create Drawings</translation></message>
    <message><source>IDS_ADD_EMPTY_CELL</source><translation>Insert Empty Cells</translation></message>
    <message><source>IDS_ADD_EXPOSURE</source><translation>Add Exposure</translation></message>
    <message><source>IDS_REMOVE_EXPOSURE</source><translation>Remove Exposure</translation></message>
    <message><source>IDS_DS_CREATE_CYCLE</source><translation>Create Cycle</translation></message>
    <message><source>IDS_DS_LOCK</source><translation>Lock Drawings</translation></message>
    <message><source>IDS_DS_UNLOCK</source><translation>Unlock Drawings</translation></message>
    <message><source>IDS_INSERT_DOT</source><translation>Insert Cells...</translation></message>
    <message><source>IDS_INSERT_NODOT</source><translation>Insert Cells</translation></message>
    <message><source>IDS_EXTEND_EXPOSURE_MORE_DATA</source><translation>Extend Exposure...</translation></message>
    <message><source>IDS_EXTEND_EXPOSURE_NODOT</source><translation>Extend Exposure</translation></message>
    <message><source>IDS_DS_RENAME_DRAWING</source><translation>Rename Drawing...</translation></message>
    <message><source>IDS_DS_RENAME_IMAGE</source><translation>Rename Image...</translation></message>
    <message><source>IDS_RENAME_DRAWING</source><translation>Rename Drawing</translation></message>
    <message><source>IDS_CONTAIN_DRAWING</source><translation>The element already has a drawing named %1.</translation></message>
    <message><source>IDS_DS_CHANGE_CELL_LABEL</source><translation>Change Cell Label</translation></message>
    <message><source>IDS_DS_MOD_CELL_NOTE</source><translation>Modify Cell Note</translation></message>
    <message><source>IDS_INSERT_CELL_ANNOT</source><translation>Insert Cell Note...</translation></message>
    <message><source>IDS_UPDATE_CELL_ANNOT</source><translation>Edit Cell Note...</translation></message>
    <message><source>IDS_DS_RESET_MEDIA</source><translation>Extend Media</translation></message>
    <message><source>IDS_IMPORT_SOUND</source><translation>Import Sound</translation></message>
    <message><source>IDS_REMOVE_SOUND</source><translation>Remove Sound</translation></message>
    <message><source>IDS_EDIT_SOUND</source><translation>Edit Sound</translation></message>
    <message><source>IDS_DS_LIP_RECOMPUTE</source><translation>The lip-sync of this sound no longer matches it. Recompute it now?</translation></message>
    <message><source>IDS_HIDE_LIPSYNC</source><translation>Hide Lip-Sync</translation></message>
    <message><source>IDS_SHOW_LIPSYNC</source><translation>Show Lip-Sync</translation></message>
    <message><source>IDS_RECOMPUTE_LIPSYNC</source><translation>Recompute Lip-Sync</translation></message>
    <message><source>IDS_DS_APPLY_LIP_WARNING</source><translation>The scene has no drawing element to receive the mouth drawings.</translation></message>
    <message><source>IDS_DS_APPLY_LIP</source><translation>Apply Lip-Sync</translation></message>
    <message><source>IDS_COMPUTE_WAVEFORM</source><translation>Computing the waveform...</translation></message>
    <message><source>IDS_SELECT_SOUND</source><translation>Select Sound</translation></message>
    <message><source>IDS_DELETE_SOUND</source><translation>Delete Sound</translation></message>
    <message><source>IDS_DELETE_CELLS</source><translation>Delete Cells</translation></message>
</context>
</TS>
