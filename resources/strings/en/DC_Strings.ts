<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DC_Strings</name>
    <message><source>IDS_DC_PASTE</source><translation>Paste</translation></message>
    <message><source>IDS_DC_PASTE_NOT_ALLOWED</source><translation>What the clipboard holds cannot be pasted here.</translation></message>
    <message><source>IDS_DC_CANT_CREATE_LEVEL_WITH_NAME</source><translation>An element cannot be created with this name.</translation></message>
    <message><source>IDS_DC_INSERT_FILE</source><translation>Insert File</translation></message>
    <message><source>IDS_DC_FOLLOWING_ERR_DURING_INSERTION</source><translation>The following errors occurred while inserting the files:</translation></message>
    <message><source>IDS_DC_CLONE_ELEMENT</source><translation>Clone Element</translation></message>
    <message><source>IDS_DC_DUPLICATE_ELEMENT</source><translation>Duplicate Element</translation></message>
    <message><source>IDS_DC_ADD_EMPTY_CELL</source><translation>Insert Empty Cells</translation></message>
    <message><source>IDS_DC_CREATE_NAMED_CELL</source><translation>Create Drawings</translation></message>
    <message><source>IDS_DC_DELETE_CELLS</source><translation>Delete Cells</translation></message>
    <message><source>IDS_DC_CREATE_CYCLE</source><translation>Create Cycle</translation></message>
</context>
</TS>
