<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CM_Strings</name>
    <message><source>IDS_CM_BASE_COLOR_NAME</source><translation>Colour %d</translation></message>
    <message><source>IDS_CM_DEFAULT</source><translation>Default</translation></message>
    <message><source>IDS_CM_RECOVERED</source><translation>Recovered</translation></message>
    <message><source>IDS_CM_DELETED_COLOR</source><translation>Deleted Colour</translation></message>
    <message><source>IDS_CM_DELETE_TEXTURE</source><translation>Deleted Texture</translation></message>
    <message><source>IDS_CM_COLOR_RECOVERT</source><translation>Recover Colours</translation></message>
</context>
</TS>
