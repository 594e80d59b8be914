<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_WINDOWNAME_DOPESHEET</source><translation>Exposure Sheet</translation></message>
    <message><source>IDS_WINDOWNAME_TEMPLATEBROWSER</source><translation>Library</translation></message>
    <message><source>IDS_WINDOWNAME_SCENELIST</source><translation>Scene Manager</translation></message>
    <message><source>IDS_WINDOWNAME_FUNCTIONEDITOR</source><translation>Function Editor</translation></message>
    <message><source>IDS_WINDOWNAME_TIMELINE</source><translation>Timeline</translation></message>
    <message><source>IDS_WINDOWNAME_PROPERTYBAR</source><translation>Properties</translation></message>
    <message><source>IDS_WINDOWNAME_TEXT</source><translation>Text</translation></message>
    <message><source>IDS_WINDOWNAME_CELLS</source><translation>Cells</translation></message>
    <message><source>IDS_WINDOWNAME_PEN</source><translation>Pen</translation></message>
    <message><source>IDS_WINDOWNAME_COLORPALETTE</source><translation>Colour</translation></message>
    <message><source>IDS_COMMON_TURNONOFF_ON</source><translation>Turn On %S</translation></message>
    <message><source>IDS_COMMON_TURNONOFF_OFF</source><translation>Turn Off %S</translation></message>
    <message><source>IDS_FULLSCREEN_TURNONOFF</source><translation>Full Screen</translation></message>
    <message><source>IDS_SUBMENU_TOOLS_DRAWING_TOOLS</source><translation>Drawing Tools</translation></message>
    <message><source>IDS_SUBMENU_TOOLS_SP_TOOLS</source><translation>Scene Planning Tools</translation></message>
    <message><source>IDS_WORKSPACES</source><translation>Workspaces</translation></message>
    <message><source>IDS_SAVE_THIS_LAYOUT</source><translation>Save Layout “%S”</translation></message>
    <message><source>IDS_SAVE_LAYOUT</source><translation>Save Layout</translation></message>
    <message><source>IDS_RENAME_THIS_LAYOUT</source><translation>Rename Layout “%S”…</translation></message>
    <message><source>IDS_RENAME_LAYOUT</source><translation>Rename Layout</translation></message>
    <message><source>IDS_DELETE_THIS_LAYOUT</source><translation>Delete Layout “%S”</translation></message>
    <message><source>IDS_DELETE_LAYOUT</source><translation>Delete Layout</translation></message>
    <message><source>IDS_RESTORE_THIS_LAYOUT</source><translation>Restore Layout “%S”</translation></message>
    <message><source>IDS_RESTORE_LAYOUT</source><translation>Restore Layout</translation></message>
    <message><source>IDS_APP_USER_LAYOUT_1</source><translation>My Layout</translation></message>
    <message><source>IDS_APP_LAYOUT_NAME</source><translation>New Layout</translation></message>
    <message><source>IDS_APP_ENTER_LAYOUT_NAME</source><translation>Layout name:</translation></message>
    <message><source>IDS_WORKSPACE_NAME</source><translation>Name:</translation></message>
    <message><source>IDS_NAME_CANNOT_BE_EMPTY</source><translation>The name cannot be empty.</translation></message>
    <message><source>IDS_ACT_FULL_SCREEN</source><translation>Full Screen</translation></message>
    <message><source>IDS_ACT_SHOW_FLOATING_TOOLS</source><translation>Hide Floating Tools</translation></message>
</context>
</TS>
