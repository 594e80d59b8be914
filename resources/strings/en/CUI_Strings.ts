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
    <message><source>IDS_CUI_NEW_COLOR</source><translation>New %d</translation></message>
    <message><source>IDS_CUI_NEW_STYLE</source><translation>Style %d</translation></message>
    <message><source>IDS_CUI_DEFAULT</source><translation>Default</translation></message>
    <message><source>IDS_CUI_TEXTURE</source><translation>Texture</translation></message>
    <message><source>IDS_CUI_PALETTE_NAME</source><translation>Palette name:</translation></message>
    <message><source>IDS_CUI_STYLE_NAME</source><translation>Palette style name:</translation></message>
    <message><source>IDS_CUI_DELETE_PALETTE_WARN</source><translation>Delete this palette? Drawings that use its colours will show them as missing.</translation></message>
    <message><source>IDS_CUI_UNABLE_TO_SAVE_FILE</source><translation>The palette file &quot;%S&quot; could not be written.</translation></message>
    <message><source>IDS_CUI_UNABLE_TO_READ_FILE</source><translation>The palette file &quot;%S&quot; could not be read: no palette was imported.</translation></message>
    <message><source>IDS_NAME_EMPTY</source><translation>The name cannot be empty.</translation></message>
    <message><source>IDS_NAME_EXIST</source><translation>This name is already in use.</translation></message>
    <message><source>IDS_CUI_TINT_OFFSET</source><translation>Tint by Offset</translation></message>
    <message><source>IDS_CUI_TINT_BLEND</source><translation>Tint by Blend</translation></message>
    <message><source>IDS_CUI_EXPORT_PALETTE</source><translation>Export Palettes</translation></message>
    <message><source>IDS_CUI_INVALIDE_FILE_NAME_OR_PATH</source><translation>The file name or its folder is not valid.</translation></message>
    <message><source>IDS_CUI_FILE_ALREADY_EXISTS</source><translation>File Already Exists</translation></message>
    <message><source>IDS_CUI_FILE_ALREADY_EXISTS_OVERWRITE</source><translation>A file of that name already exists. Replace it?</translation></message>
</context>
</TS>
