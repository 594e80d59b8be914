<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UI_Strings</name>
    <message><source>IDS_CAT_EDIT</source><translation>Editing</translation></message>
</context>
</TS>
