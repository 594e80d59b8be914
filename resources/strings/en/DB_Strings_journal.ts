<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DB_Strings</name>
    <message><source>IDS_DB_CANT_RENAME</source><translation>The file “%S” could not be renamed to “%S”.</translation></message>
    <message><source>IDS_DB_CANT_ACCESS_FILE</source><translation>The file “%S” cannot be accessed: it is missing, in use or you do not have permission to change it.</translation></message>
    <message><source>IDS_DB_MORE_ERRORS</source><translation>Further errors are not listed.</translation></message>
    <message><source>IDS_DB_ERROR_SAVE_AS</source><translation>The project could not be saved.</translation></message>
    <message><source>IDS_DB_CANT_CREATE_PROJECT_DIR</source><translation>The project folder could not be created.</translation></message>
    <message><source>IDS_DB_CANT_SAVE_IMAGE</source><translation>The image “%S” could not be saved.</translation></message>
    <message><source>IDS_DB_CANT_LOAD_IMAGE</source><translation>The image “%S” could not be loaded.</translation></message>
    <message><source>IDS_DB_NOT_A_REGULAR_FILE</source><translation>“%S” is not a file that can be replaced; it was left as it is.</translation></message>
    <message><source>IDS_DB_FOLDER_NOT_WRITABLE</source><translation>The folder “%S” is not writable.</translation></message>
    <message><source>IDS_DB_DISK_FULL</source><translation>There is not enough room on the disk to save “%S”.</translation></message>
    <message><source>IDS_DB_CANT_SYNC</source><translation>The file “%S” could not be written to the disk.</translation></message>
    <message><source>IDS_DB_CANT_CREATE_FOLDER</source><translation>The folder “%S” could not be created.</translation></message>
    <message><source>IDS_DB_KEPT_ASIDE</source><translation>The previous version of “%S” is kept as “%S”.</translation></message>
    <message><source>IDS_DB_REPLACE_READ_ONLY</source><translation>The file “%S” is read-only. Replace it anyway?</translation></message>
    <message><source>IDS_DB_READ_ONLY_KEPT</source><translation>The read-only file “%S” was not replaced.</translation></message>
    <message><source>IDS_DB_REPLACE</source><translation>Replace</translation></message>
    <message><source>IDS_DB_SAVE_COMPLETED</source><translation>The last save of “%S” was interrupted after all its files were written. It has been completed: %S.</translation></message>
    <message><source>IDS_DB_SAVE_UNDONE</source><translation>The last save of “%S” was interrupted before it was complete. The previous version was put back: %S.</translation></message>
    <message><source>IDS_DB_SAVE_RECORD_REFUSED</source><translation>The folder “%S” holds a record of an interrupted save that was not made by a save of this folder, or that names files a save does not make. Nothing was done with it; it was kept as “%S”.</translation></message>
    <message><source>IDS_DB_SAVE_NOT_RECOVERED</source><translation>The last save of “%S” was interrupted and could not be completed or undone. Check that the folder is writable, then open the project again.</translation></message>
    <message><source>IDS_DB_FILE_MISSING</source><translation>The file “%S” is missing.</translation></message>
    <message><source>IDS_DB_FOLDER_MISSING</source><translation>The folder “%S” does not exist.</translation></message>
</context>
</TS>
