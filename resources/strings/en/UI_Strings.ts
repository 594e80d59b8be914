<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UI_Strings</name>
    <message><source>IDS_CAT_FILE</source><translation>File</translation></message>
    <message><source>IDS_CAT_EDIT</source><translation>Edit</translation></message>
    <message><source>IDS_CAT_VIEW</source><translation>View</translation></message>
    <message><source>IDS_CAT_PLAY</source><translation>Play</translation></message>
    <message><source>IDS_CAT_WINDOW</source><translation>Window</translation></message>
    <message><source>IDS_CAT_HELP</source><translation>Help</translation></message>
    <message><source>IDS_CAT_DRAWING</source><translation>Drawing</translation></message>
    <message><source>IDS_CAT_SCENE_PLANNING</source><translation>Scene Planning</translation></message>
    <message><source>IDS_CAT_ELEMENT</source><translation>Element</translation></message>
    <message><source>IDS_CAT_CELLS</source><translation>Cells</translation></message>
    <message><source>IDS_CAT_PALETTE</source><translation>Palettes</translation></message>
    <message><source>IDS_CAT_LIBRARY</source><translation>Library</translation></message>
    <message><source>IDS_BTNOK_TEXT</source><translation>OK</translation></message>
    <message><source>IDS_BTNCANCEL_TEXT</source><translation>Cancel</translation></message>
    <message><source>IDS_UI_FORM_UNREADABLE</source><translation>The window cannot be opened: its form “%S” cannot be read (%S).</translation></message>
    <message><source>IDS_UI_STYLESHEET_SAVE_FAILED</source><translation>The style sheet cannot be saved to “%S”.</translation></message>
</context>
</TS>
