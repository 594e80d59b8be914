<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_APPLICATION_NAME</source><translation>Celvane 4.0</translation></message>
    <message><source>IDS_ZQV_DOPESHEET_TITLE</source><translation>Exposure Sheet - %S</translation></message>
    <message><source>IDS_ZQV_TIMELINE_TITLE</source><translation>Timeline - %S - %S</translation></message>
    <message><source>IDS_ZQV_TIMELINE_FRAME_TITLE</source><translation>Frame %d</translation></message>
    <message><source>IDS_ZQV_TIMELINE_PLAYBACK_TITLE</source><translation>Playing frames %d to %d</translation></message>
    <message><source>Untitled</source><translation>Untitled</translation></message>
    <message><source>Undo</source><translation>Undo</translation></message>
    <message><source>Redo</source><translation>Redo</translation></message>
    <message><source>IDS_ZQV_UNDO_LABEL</source><translation>Undo %S</translation></message>
    <message><source>IDS_ZQV_REDO_LABEL</source><translation>Redo %S</translation></message>
    <message><source>IDS_ZQV_ANIM_NOT_FOUND</source><translation>The project file “%S” could not be found.</translation></message>
    <message><source>IDS_ZQV_SAVE_AS</source><translation>Save Project As</translation></message>
    <message><source>IDS_ZQV_OPEN_PROJECT</source><translation>Open Project</translation></message>
    <message><source>IDS_ZQV_OVERWRITE_DIR</source><translation>The folder “%S” is not empty. Replace everything in it with the project?</translation></message>
    <message><source>IDS_ZQV_SAVE_AS_CANCELLED</source><translation>The project was not saved.</translation></message>
    <message><source>IDS_ZQV_COULD_NOT_CREATE_DIR</source><translation>The folder “%S” could not be created.</translation></message>
    <message><source>IDS_ZQV_SAVE_AS_ERROR</source><translation>The project could not be copied into “%S”. It was not saved there.</translation></message>
    <message><source>IDS_ZQV_SAVE_AS_HOLDS_PROJECT</source><translation>The project cannot be saved into “%S”: that folder holds the project itself, or lies inside it. Choose another folder.</translation></message>
    <message><source>IDS_ZQV_SAVE_GLOBAL_TEMPLATES</source><translation>Do you want to save the changes to the global templates?</translation></message>
    <message><source>IDS_ZQV_LOCAL_NAME</source><translation>Local Library</translation></message>
    <message><source>IDS_ZQV_GLOBAL_NAME</source><translation>Global Library</translation></message>
    <message><source>ID_QUICKTIME_NOT_INSTALLED</source><translation>The media libraries (FFmpeg) are missing or cannot read sound and movie files. Celvane cannot start.</translation></message>
    <message><source>ID_QUICKTIME_NOT_FULL</source><translation>The image compressors of FFmpeg or the image readers of Qt are missing. Celvane cannot start.</translation></message>
    <message><source>IDS_ABOUT_XRV</source><translation>About Celvane</translation></message>
    <message><source>IDS_ZQV_ABOUT_BUILD_NUMBER</source><translation>Build %S</translation></message>
    <message><source>Preference</source><translation>Preferences</translation></message>
    <message><source>About</source><translation>About</translation></message>
    <message><source>Exit</source><translation>Quit</translation></message>
    <message><source>&lt; Back</source><translation>&lt; Back</translation></message>
    <message><source>Next &gt;</source><translation>Next &gt;</translation></message>
    <message><source>Finish</source><translation>Finish</translation></message>
</context>
<context>
    <name>DB_Strings</name>
    <message><source>IDS_DB_WILL_UPGRADE_AS</source><translation>This project was made by an older version. Saving it upgrades it, and older versions will no longer open it. Save it anyway?</translation></message>
</context>
</TS>
