<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>EX_Strings</name>
    <message><source>IDS_EX_NOT_AVAILABLE</source><translation>Movies, images and PDF files cannot be exported or played by this version of Celvane.</translation></message>
    <message><source>IDS_EX_DV_FRAMES</source><translation>DV streams hold PAL frames (720 × 576 at 25 frames per second) or NTSC frames (720 × 480 at 29.97 frames per second): the movie's frames are scaled and letterboxed to fit, and its sound is resampled to 48 kHz.</translation></message>
    <message><source>IDS_EX_MOVIE_SETTINGS</source><translation>Movie Settings</translation></message>
    <message><source>IDS_EX_DEPTH</source><translation>Colors:</translation></message>
    <message><source>IDS_EX_DEPTH_24</source><translation>Millions of Colors</translation></message>
    <message><source>IDS_EX_DEPTH_32</source><translation>Millions of Colors+</translation></message>
    <message><source>IDS_EX_WIDTH</source><translation>Width:</translation></message>
    <message><source>IDS_EX_HEIGHT</source><translation>Height:</translation></message>
    <message><source>IDS_EX_SOUND</source><translation>Export the sound</translation></message>
</context>
</TS>
