<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SPT_Strings</name>
    <message><source>IDS_SPT_COPY_POINT</source><translation>Copy Motion Point</translation></message>
    <message><source>IDS_SPT_COPY_NOTHING</source><translation>Copy</translation></message>
    <message><source>IDS_SPT_CUT_POINT</source><translation>Cut Motion Point</translation></message>
    <message><source>IDS_SPT_CUT_NOTHING</source><translation>Cut</translation></message>
    <message><source>IDS_SPT_PASTE_POINT</source><translation>Paste Motion Point</translation></message>
    <message><source>IDS_SPT_PASTE_NOTHING</source><translation>Paste</translation></message>
    <message><source>IDS_SPT_PASTE_SPECIAL_COMMAND</source><translation>Paste Special Motion Point</translation></message>
    <message><source>IDS_SPT_DELETE_POINT</source><translation>Delete Motion Point</translation></message>
    <message><source>IDS_SPT_DELETE_NOTHING</source><translation>Delete</translation></message>
</context>
</TS>
