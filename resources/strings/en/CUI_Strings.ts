<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CUI_Strings</name>
    <message><source>IDS_CUI_ADD_COLOR</source><translation>Add Colour</translation></message>
    <message><source>IDS_CUI_ADD_TEXTURE</source><translation>Add Texture</translation></message>
    <message><source>IDS_CUI_DELETE_COLOR</source><translation>Delete Colour</translation></message>
    <message><source>IDS_CUI_EDIT_COLOR</source><translation>Edit Colour</translation></message>
    <message><source>IDS_CUI_EDIT_TEXTURE</source><translation>Edit Texture</translation></message>
    <message><source>IDS_CUI_MOVE_COLOR</source><translation>Move Colour</translation></message>
    <message><source>IDS_CUI_STYLE_CHANGE</source><translation>Change Palette Style</translation></message>
    <message><source>IDS_CUI_ADD_PALETTE</source><translation>Add Palette</translation></message>
    <message><source>IDS_CUI_DUPLICATE_PALETTE</source><translation>Duplicate Palette</translation></message>
    <message><source>IDS_CUI_DELETE_PALETTE</source><translation>Delete Palette</translation></message>
    <message><source>IDS_CUI_RENAME_PALETTE</source><translation>Rename Palette</translation></message>
    <message><source>IDS_CUI_IMPORT_PALETTE</source><translation>Import Palettes</translation></message>
    <message><source>IDS_CUI_DUPLICATE_STYLE</source><translation>Duplicate Palette Style</translation></message>
    <message><source>IDS_CUI_DELETE_STYLE</source><translation>Delete Palette Style</translation></message>
    <message><source>IDS_CUI_RENAME_STYLE</source><translation>Rename Palette Style</translation></message>
    <message><source>IDS_CUI_OFFSET_STYLE</source><translation>Tint Palette Style by Offset</translation></message>
    <message><source>IDS_CUI_BLEND_STYLE</source><translation>Tint Palette Style by Blend</translation></message>
</context>
</TS>
