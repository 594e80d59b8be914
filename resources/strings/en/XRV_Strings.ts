<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_RECENT_CLEARMENU</source><translation>Clear Menu</translation></message>
    <message><source>IDS_NEW_PROJECT</source><translation>New Project</translation></message>
    <message><source>IDS_OKTEXT_CREATE</source><translation>Create</translation></message>
    <message><source>IDS_PLAYPLAYBACK_PLAY</source><translation>Play</translation></message>
    <message><source>IDS_PLAYPLAYBACK_STOP</source><translation>Stop</translation></message>
    <message><source>IDS_VIEWOPTIONS_BGCOLOR_SHOWHIDE</source><translation>Scene Background Colour</translation></message>
    <message><source>IDS_VIEWOPTIONS_STROKES_SHOWHIDE</source><translation>Strokes</translation></message>
</context>
</TS>
