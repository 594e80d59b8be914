<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_TOOL_A</source><translation>Tool A</translation></message>
    <message><source>IDS_TOOL_B</source><translation>Tool B</translation></message>
    <message><source>IDS_TOOL_C</source><translation>Tool C</translation></message>
    <message><source>IDS_TOOL_TOGGLE</source><translation>Toggle</translation></message>
    <message><source>IDS_PALETTE</source><translation>Palette</translation></message>
    <message><source>IDS_COMMON_SHOWHIDE_SHOW</source><translation>Show %S</translation></message>
    <message><source>IDS_COMMON_SHOWHIDE_HIDE</source><translation>Hide %S</translation></message>
    <message><source>IDS_VIEWTOOLBAR_SHOWHIDE</source><translation>Toolbar</translation></message>
</context>
<context>
    <name>UI_HelpStrings</name>
    <message><source>IDS_TOOL_A_TIP</source><translation>Runs tool A</translation></message>
    <message><source>IDS_TOOL_A_HELP</source><translation>Tool A help</translation></message>
</context>
</TS>
