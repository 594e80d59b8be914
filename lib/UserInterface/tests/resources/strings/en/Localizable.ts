<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_CUT</source><translation>Cut</translation></message>
    <message><source>IDS_COPY</source><translation>Copy</translation></message>
    <message><source>IDS_MENU_EDIT</source><translation>Edit</translation></message>
    <message><source>IDS_MENU_RECENT</source><translation>Recent Files</translation></message>
    <message><source>IDS_INLINE</source><translation>Inline</translation></message>
</context>
</TS>
