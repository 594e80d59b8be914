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
</context>
</TS>
