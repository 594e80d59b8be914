<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FXUI_Strings</name>
    <message><source>IDS_FXUI_ADD_CT_KEY</source><translation>Add Colour Transform Key Frame</translation></message>
    <message><source>IDS_FXUI_REMOVE_CT_KEY</source><translation>Remove Colour Transform Key Frame</translation></message>
    <message><source>IDS_FXUI_CHANGE_COLORTRANSFORM</source><translation>Change Colour Transform</translation></message>
    <message><source>IDS_FXUI_CHANGE_DROP_SHADOW</source><translation>Change Drop Shadow</translation></message>
    <message><source>IDS_FXUI_MIN_VALUE</source><translation>The value must be at least %s.</translation></message>
    <message><source>IDS_FXUI_MAX_VALUE</source><translation>The value must be at most %s.</translation></message>
</context>
</TS>
