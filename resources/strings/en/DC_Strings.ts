<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DC_Strings</name>
    <message><source>IDS_DC_PASTE</source><translation>Paste</translation></message>
    <message><source>IDS_DC_PASTE_NOT_ALLOWED</source><translation>What the clipboard holds cannot be pasted here.</translation></message>
</context>
</TS>
