<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DD_Strings</name>
    <message><source>IDS_DD_CANNOT_IMPORT_ZQV</source><translation>This library item cannot be placed here.</translation></message>
    <message><source>IDS_DD_IMPORTING_FLASH_MOVIE</source><translation>Importing Flash movie</translation></message>
</context>
</TS>
