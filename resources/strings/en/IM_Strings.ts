<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>IM_Strings</name>
    <message><source>IDS_IM_ALL_FILES</source><translation>All Files</translation></message>
    <message><source>IDS_IM_MOVIE_OPTIONS_TITLE</source><translation>Movie Clip Import</translation></message>
    <message><source>IDS_IM_MOVIE_ALPHA_OVERRIDE</source><translation>Override the alpha of the frames</translation></message>
    <message><source>IDS_IM_MOVIE_IMPORT_NOT_AVAILABLE</source><translation>Movie clips cannot be imported by this version of Celvane.</translation></message>
    <message><source>IDS_IM_CANNOT_IMPORT_FILE</source><translation>The file %S cannot be imported.</translation></message>
    <message><source>IDS_IM_FILE_INVALID_FLASH_OR_PROTECTED</source><translation>The file %S is not a Flash movie, or it is protected.</translation></message>
    <message><source>IDS_IM_INSERT_FILE</source><translation>Insert File</translation></message>
    <message><source>IDS_IM_WARN_LARGE_SOUND</source><translation>This sound file is large and may take a long time to import. Do you want to import it?</translation></message>
</context>
</TS>
