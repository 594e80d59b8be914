<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FL_ImportStrings</name>
    <message><source>IDS_FL_IMPORT_FAILED</source><translation>“%S” could not be imported: the import stopped on an error. Nothing was changed.</translation></message>
</context>
</TS>
