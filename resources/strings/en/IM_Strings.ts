<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>IM_Strings</name>
    <message><source>IDS_IM_ALL_FILES</source><translation>All Files</translation></message>
    <message><source>IDS_IM_MOVIE_OPTIONS_TITLE</source><translation>Movie Clip Import</translation></message>
    <message><source>IDS_IM_MOVIE_ALPHA_OVERRIDE</source><translation>Override the alpha of the frames</translation></message>
    <message><source>IDS_IM_MOVIE_IMPORT_NOT_AVAILABLE</source><translation>Movie clips cannot be imported by this version of Celvane.</translation></message>
</context>
</TS>
