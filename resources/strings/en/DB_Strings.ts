<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DB_Strings</name>
    <message><source>IDS_DB_READING_PAST_EOF</source><translation>The file ends too early: it may be damaged.</translation></message>
    <message><source>IDS_DB_ERROR_READING_FROM_FILE</source><translation>An error occurred while reading from the file.</translation></message>
    <message><source>IDS_DB_UNEXPECTED_DATA</source><translation>Unexpected data found in</translation></message>
    <message><source>IDS_DB_IS_NOT_XRV_FILE</source><translation>The file “%S” is not a Celvane file, or it is damaged.</translation></message>
    <message><source>IDS_DB_IS_READ_ONLY</source><translation>The file “%S” cannot be opened: it is missing or you do not have permission to read it.</translation></message>
    <message><source>IDS_DB_NOT_SUPPORTED_VERSION</source><translation>The file “%S” was written by a version of Celvane that this version cannot read.</translation></message>
    <message><source>IDS_DB_WILL_UPGRADE_CATALOG</source><translation>The library “%S” was made by an older version. Saving it converts it, and older versions will no longer open it. Convert it?</translation></message>
</context>
</TS>
