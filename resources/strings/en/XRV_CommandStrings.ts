<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>Exporting</source><translation>Exporting</translation></message>
    <message><source>IDS_ONION_SKIN</source><translation>Onion Skin</translation></message>
    <message><source>IDS_AUTOLIGHTTABLE_TURNONOFF</source><translation>Auto Light Table</translation></message>
    <message><source>Status Bar</source><translation>Status Bar</translation></message>
    <message><source>IDS_ZQV_DRAWING</source><translation>Drawing</translation></message>
    <message><source>IDS_ZQV_PEG</source><translation>Peg</translation></message>
    <message><source>IDS_ZQV_CAMERA</source><translation>Camera</translation></message>
    <message><source>IDS_ZQV_SOUND</source><translation>Sound</translation></message>
    <message><source>IDS_ZQV_MEDIA</source><translation>Media</translation></message>
    <message><source>IDS_ZQV_SELECTION_CONTROLPOINT_MANAGER_DISPLAY</source><translation>%S %S : point at frame %S</translation></message>
    <message><source>IDS_WEB_PRODUCT_URL</source><translation>https://www.celvane.org/</translation></message>
    <message><source>IDS_CHANGE_AS_PROPERTIES</source><translation>Change Project Settings</translation></message>
    <message><source>IDS_ZQV_IMPORTING_MOVIE_CLIP</source><translation>Importing Movie Clip</translation></message>
    <message><source>IDS_ZQV_IMPORT_MOVIECLIP_COMMAND_NAME</source><translation>Import Movie Clip</translation></message>
    <message><source>IDS_HELP_WINDOW_TITLE</source><translation>Celvane Help</translation></message>
    <message><source>IDS_HELP_MISSING</source><translation>The help pages are missing from this installation of Celvane.</translation></message>
    <message><source>IDS_NO_MORE_CLIP_ART</source><translation>This version of Celvane has no clip art library to add to.</translation></message>
</context>
</TS>
