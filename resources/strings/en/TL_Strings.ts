<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TL_Strings</name>
    <message><source>IDS_TL_SCENE_LIST</source><translation>Scene List</translation></message>
    <message><source>IDS_TL_SHOW_CONTEXT_MENU</source><translation>Show Context Menu</translation></message>
    <message><source>IDS_TL_ADD_ELEMENT</source><translation>Add Element</translation></message>
    <message><source>IDS_TL_CREATE_EFFECT</source><translation>Create Effect</translation></message>
    <message><source>IDS_TL_CUTSPECIAL_TITLE</source><translation>Cut Special</translation></message>
    <message><source>IDS_TL_DRAGDROP_TITLE</source><translation>Drag and Drop Options</translation></message>
    <message><source>IDS_TL_PASTESPECIAL_TITLE</source><translation>Paste Special</translation></message>
    <message><source>IDS_TL_ADD_DEFAULT_KEYFRAME</source><translation>Add Default Keyframe</translation></message>
</context>
</TS>
