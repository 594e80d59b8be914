<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FL_ImportStrings</name>
    <message><source>IDS_FL_IMPORT_FAILED</source><translation>“%S” could not be imported: the import stopped on an error. Nothing was changed.</translation></message>
    <message><source>IDS_FL_TOO_MANY_ELEMENTS</source><translation>The movie asks for more elements than a scene can hold (%d). Nothing was imported.</translation></message>
    <message><source>IDS_FL_TOO_MANY_SOUNDS</source><translation>The movie plays more sounds at once than a scene can hold sound elements (%d). Nothing was imported.</translation></message>
</context>
</TS>
