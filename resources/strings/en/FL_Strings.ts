<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FL_Strings</name>
    <message><source>IDS_FL_INVALID_FLASH_MOVIE</source><translation>The file is not a Flash movie that can be read, or it is damaged. Nothing was imported.</translation></message>
    <message><source>IDS_FL_IMPORT_UNSUPPORTED</source><translation>Some content of the Flash movie cannot be imported and was left out:</translation></message>
    <message><source>IDS_FL_FONT_UNSUP</source><translation>Editable texts and texts of the second text format</translation></message>
    <message><source>IDS_FL_SHAPE_UNSUP</source><translation>Morphing shapes</translation></message>
    <message><source>IDS_FL_ACTION_UNSUP</source><translation>Actions (scripts)</translation></message>
    <message><source>IDS_FL_BUTTON_UNSUP</source><translation>Buttons</translation></message>
    <message><source>IDS_FL_MASK_UNSUP</source><translation>Masks</translation></message>
    <message><source>IDS_FL_LOSSLESS_UNSUP</source><translation>Lossless bitmaps</translation></message>
    <message><source>IDS_FL_EXPORTASSETS_UNSUP</source><translation>Exported assets</translation></message>
    <message><source>IDS_FL_IMPORTASSETS_UNSUP</source><translation>Imported assets</translation></message>
    <message><source>IDS_FL_ENABLEDEBUGGER_UNSUP</source><translation>Debugger settings</translation></message>
    <message><source>IDS_FL_DOINITACTION_UNSUP</source><translation>Initialisation actions</translation></message>
    <message><source>IDS_FL_DEFINEVIDEOSTREAM_UNSUP</source><translation>Video streams</translation></message>
    <message><source>IDS_FL_VIDEOFRAME_UNSUP</source><translation>Video frames</translation></message>
    <message><source>IDS_FL_ENABLEDEBUGGER2_UNSUP</source><translation>Debugger settings (second form)</translation></message>
    <message><source>IDS_FL_SCRIPTLIMITS_UNSUP</source><translation>Script limits</translation></message>
    <message><source>IDS_FL_SETTABINDEX_UNSUP</source><translation>Tab order</translation></message>
    <message><source>IDS_FL_FILEATTRIBUTES_UNSUP</source><translation>File attributes</translation></message>
    <message><source>IDS_FL_PLACEOBJECT3_UNSUP</source><translation>Placements with filters or blend modes</translation></message>
    <message><source>IDS_FL_IMPORTASSETS2_UNSUP</source><translation>Imported assets (second form)</translation></message>
    <message><source>IDS_FL_DEFINEFONTALIGNZONES_UNSUP</source><translation>Font alignment zones</translation></message>
    <message><source>IDS_FL_CSMTEXTSETTINGS_UNSUP</source><translation>Text rendering settings</translation></message>
    <message><source>IDS_FL_DEFINEFONT3_UNSUP</source><translation>Fonts of the third format</translation></message>
    <message><source>IDS_FL_METADATA_UNSUP</source><translation>Metadata</translation></message>
    <message><source>IDS_FL_DEFINESCALINGGRID_UNSUP</source><translation>Scaling grids</translation></message>
    <message><source>IDS_FL_DEFINESHAPE4_UNSUP</source><translation>Shapes of the fourth format</translation></message>
    <message><source>IDS_FL_DEFINEMORPHSHAPE2_UNSUP</source><translation>Morphing shapes of the second format</translation></message>
    <message><source>IDS_FL_MOVIE_FORMAT</source><translation>%S sound %d</translation></message>
    <message><source>IDS_FL_NORMAL_STYLE</source><translation>Normal</translation></message>
    <message><source>IDS_FL_PEG</source><translation>-peg</translation></message>
    <message><source>IDS_FL_LEVEL_PREFIX</source><translation>Colour</translation></message>
    <message><source>IDS_FL_OTHER_FIELD</source><translation>Movie header and other tags</translation></message>
    <message><source>IDS_FL_NO_HEADER</source><translation>No size report header.</translation></message>
    <message><source>IDS_FL_FRAME_REPORT</source><translation>Frame %d</translation></message>
    <message><source>IDS_FL_REPORT_DUMP</source><translation>Size report of %S: %u bytes, %u × %u pixels at %u frames per second</translation></message>
</context>
</TS>
