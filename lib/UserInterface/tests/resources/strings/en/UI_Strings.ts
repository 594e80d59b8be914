<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UI_Strings</name>
    <message><source>IDS_CAT_EDIT</source><translation>Editing</translation></message>
    <message><source>IDS_BTNOK_TEXT</source><translation>OK</translation></message>
    <message><source>IDS_BTNCANCEL_TEXT</source><translation>Cancel, and a longer text</translation></message>
    <message><source>IDS_UI_FORM_UNREADABLE</source><translation>Form %S unreadable: %S</translation></message>
</context>
</TS>
