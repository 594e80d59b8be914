<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SQ_Strings</name>
    <message><source>IDS_SQ_SCENE</source><translation>Scene %d</translation></message>
    <message><source>IDS_SQ_ADD_SCENE</source><translation>Add Scene</translation></message>
    <message><source>IDS_SQ_DELETE_SCENE</source><translation>Delete Scene</translation></message>
    <message><source>IDS_SQ_REORDER_SCENE</source><translation>Reorder Scenes</translation></message>
    <message><source>IDS_SQ_HIDE_SCENE</source><translation>Hide Scene</translation></message>
    <message><source>IDS_SQ_SHOW_SCENE</source><translation>Show Scene</translation></message>
    <message><source>IDS_SQ_CHANGE_PROPERTIES</source><translation>Change Scene Properties</translation></message>
    <message><source>IDS_SQ_ERROR</source><translation>Error</translation></message>
    <message><source>IDS_SQ_INVALID_CHAR</source><translation>A scene name cannot be empty, nor contain any of the characters \ / : * ? " &lt; &gt; |.</translation></message>
    <message><source>IDS_SQ_NAME_ALREADY_EXIST</source><translation>A scene of this name already exists in the project.</translation></message>
</context>
</TS>
