<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_TOOLBAR</source><translation>Exposure Sheet Tool Bar</translation></message>
    <message><source>IDS_WINDOWNAME_DRAWINGVIEW</source><translation>Drawing View</translation></message>
    <message><source>IDS_WINDOWNAME_CAMERAVIEW</source><translation>Camera View</translation></message>
    <message><source>IDS_WINDOWNAME_TOPVIEW</source><translation>Top View</translation></message>
    <message><source>IDS_WINDOWNAME_SIDEVIEW</source><translation>Side View</translation></message>
    <message><source>Yes</source><translation>Yes</translation></message>
    <message><source>No</source><translation>No</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
    <message><source>Abort</source><translation>Abort</translation></message>
    <message><source>Retry</source><translation>Retry</translation></message>
    <message><source>IDS_SUBMENU_EXPOSURE</source><translation>Exposure</translation></message>
    <message><source>IDS_SUBMENU_IMPORT_IMAGES</source><translation>Import Images</translation></message>
    <message><source>IDS_SUBMENU_IMPORT_AND_VECTORIZE</source><translation>Import and Vectorize</translation></message>
    <message><source>IDS_OKTEXT_EXPORT</source><translation>Export</translation></message>
    <message><source>Save As</source><translation>Save As</translation></message>
    <message><source>IDS_DT_CLOSE_GAP_TOOL</source><translation>Close Gap</translation></message>
    <message><source>IDS_DT_STROKE_TOOL</source><translation>Stroke</translation></message>
    <message><source>IDS_DT_CUTTER_TOOL</source><translation>Cutter</translation></message>
    <message><source>IDS_DT_ADDED_STROKE_NOT_VISIBLE_WITHOUT_SHOW_STROKE</source><translation>The stroke was added, but strokes are not shown. Turn on Show Strokes to see it.</translation></message>
    <message><source>IDS_EXPORT_FAILED</source><translation>The export failed.</translation></message>
    <message><source>IDS_INVALID_FILE_NAME_OR_PATH</source><translation>The file name or its folder is not valid.</translation></message>
    <message><source>IDS_APP_EXPORT_COMPLETE</source><translation>Export Complete</translation></message>
    <message><source>IDS_APP_EXPORT_PLAYER_NOT_OPENED</source><translation>The movie was exported; it cannot be opened in the player.</translation></message>
    <message><source>IDS_ZQV_IMPORTING_FLASH_MOVIE</source><translation>Importing Flash Movie</translation></message>
    <message><source>IDS_ZQV_LOCAL_NAME</source><translation>Local Library</translation></message>
    <message><source>IDS_ZQV_GLOBAL_NAME</source><translation>Global Library</translation></message>
    <message><source>IDS_NO_DRAWING_COLUMN_SELECTED</source><translation>Select a drawing element first.</translation></message>
    <message><source>IDS_NOT_A_KDX_COLUMN</source><translation>The current element is not a vector drawing element.</translation></message>
    <message><source>IDS_EX_EMPTY_CELL</source><translation>The current cell holds no drawing.</translation></message>
    <message><source>IDS_ZQV_SAVE_AS</source><translation>Save As</translation></message>
    <message><source>IDS_PDF_FILE_FILTER</source><translation>PDF (*.pdf)</translation></message>
    <message><source>IDS_EXPORTED_TO_MESS</source><translation>The drawing was exported to </translation></message>
    <message><source>Unlock</source><translation>Unlock</translation></message>
    <message><source>Unlock All</source><translation>Unlock All</translation></message>
    <message><source>IDS_XRV_DEFAULT_PEN_NAME</source><translation>Pen</translation></message>
    <message><source>IDS_ZQV_EDIT_PEN_COMMAND</source><translation>Change Pen</translation></message>
    <message><source>IDS_ZQV_NEW_PEN_COMMAND</source><translation>New Pen</translation></message>
    <message><source>IDS_ZQV_DELETE_PEN_COMMAND</source><translation>Delete Pen</translation></message>
    <message><source>IDS_ZQV_RENAME_PEN_COMMAND</source><translation>Rename Pen</translation></message>
    <message><source>IDS_NAME_ALREADY_EXIST</source><translation>Another pen already has this name.</translation></message>
    <message><source>Flash Movie</source><translation>Flash Movie</translation></message>
    <message><source>IDS_XRV_FLASH_REPORT_HEADER</source><translation>Item	Bytes
</translation></message>
    <message><source>IDS_VIEWTIMELINE_WAVEFORMS</source><translation>Sound Waveforms</translation></message>
    <message><source>IDS_VIEWEFFECTS_PARAMS</source><translation>Effect Parameters</translation></message>
    <message><source>IDS_PLAYOPTIONS_SOUNDPLAYBACK</source><translation>Sound Playback</translation></message>
    <message><source>IDS_PLAYOPTIONS_SOUNDSCRUBBING</source><translation>Sound Scrubbing</translation></message>
    <message><source>IDS_VIEWPEGS_GHOSTS</source><translation>Peg Ghosts</translation></message>
    <message><source>IDS_VIEWPEGS_PIVOTPATH</source><translation>Pivot Path</translation></message>
    <message><source>IDS_VIEWPEGS_ARMS</source><translation>Element Arms</translation></message>
    <message><source>IDS_VIEWPEGS_FRAMES</source><translation>Peg Frames</translation></message>
    <message><source>IDS_VIEWEFFECTS_EFFECTSENABLEDISABLE</source><translation>All Effects</translation></message>
    <message><source>IDS_TOOLSPEG_PEGONLYMODE</source><translation>Peg Only Mode</translation></message>
    <message><source>IDS_COMMON_SHOWHIDE_HIDE</source><translation>Hide %S</translation></message>
    <message><source>IDS_COMMON_SHOWHIDE_SHOW</source><translation>Show %S</translation></message>
    <message><source>IDS_COMMON_ENABLEDISABLE_DISABLE</source><translation>Disable %S</translation></message>
    <message><source>IDS_COMMON_ENABLEDISABLE_ENABLE</source><translation>Enable %S</translation></message>
    <message><source>IDS_COMMON_TURNONOFF_OFF</source><translation>Turn Off %S</translation></message>
    <message><source>IDS_COMMON_TURNONOFF_ON</source><translation>Turn On %S</translation></message>
    <message><source>IDS_DS_USE_FILEIMPORT_TO_PRESERVE_LAYERS</source><translation>Drawings imported through a plug-in come in as one layer. To keep their layers, use Import File in the exposure sheet instead.</translation></message>
</context>
</TS>
