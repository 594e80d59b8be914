<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FL_ImportStrings</name>
    <message><source>IDS_FL_IMPORT_NOT_AVAILABLE</source><translation>“%S” cannot be imported: this version of Celvane does not read Flash movies. Nothing was changed.</translation></message>
</context>
</TS>
