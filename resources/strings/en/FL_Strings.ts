<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FL_Strings</name>
    <message><source>IDS_FL_OTHER_FIELD</source><translation>Movie header and other tags</translation></message>
    <message><source>IDS_FL_NO_HEADER</source><translation>No size report header.</translation></message>
    <message><source>IDS_FL_FRAME_REPORT</source><translation>Frame %d</translation></message>
    <message><source>IDS_FL_REPORT_DUMP</source><translation>Size report of %S: %u bytes, %u × %u pixels at %u frames per second</translation></message>
</context>
</TS>
