<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MMX_Strings</name>
    <message><source>IDS_QUICKTIME_PLAYBACK_ERROR</source><translation>The movie could not be played.</translation></message>
    <message><source>IDS_MMX_SOUND_WONT_WORK</source><translation>Sounds cannot be imported or played: the media libraries are too old.</translation></message>
    <message><source>IDS_MMX_SUPPORTED_FORMATS</source><translation>All sound files</translation></message>
    <message><source>IDS_MMX_ALL_FILES</source><translation>All files</translation></message>
    <message><source>IDS_MMX_FILE_NOT_FOUND_NO_MORE_ERROR</source><translation>The sound file "%S" cannot be found. Other missing sound files will not be reported.</translation></message>
    <message><source>IDS_MMX_INVALID_FORMAT</source><translation>The sound "%S" is not in a format that can be read.</translation></message>
    <message><source>IDS_MMX_WAVE_FORM_SAMPLING</source><translation>Reading the sound's waveform...</translation></message>
    <message><source>IDS_MMX_NOTHING_TO_EXPORT</source><translation>There is nothing to export: the scenes and frames chosen hold no frame.</translation></message>
    <message><source>IDS_MMX_TOTAL</source><translation>Total: %S</translation></message>
    <message><source>IDS_MMX_TIME_2</source><translation>Time: %S</translation></message>
    <message><source>IDS_MMX_SIZEREPORT_SHOWHIDE</source><translation>Size Report</translation></message>
    <message><source>IDS_MMX_FLASH_NOT_SHOWN</source><translation>This program cannot show Flash movies. The export's size report is beside the player.</translation></message>
</context>
</TS>
