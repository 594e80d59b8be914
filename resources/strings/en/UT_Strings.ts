<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UT_Strings</name>
    <message><source>IDS_TIME_UNIT_FRAMES</source><translation>Frames</translation></message>
    <message><source>IDS_TIME_UNIT_FEET_AND_FRAMES</source><translation>Feet and frames</translation></message>
    <message><source>IDS_OUT_OF_MEM_SCAN</source><translation>There is not enough memory for the scanned image.</translation></message>
    <message><source>IDS_UT_SELECT_SCANNER</source><translation>Select Scanner</translation></message>
    <message><source>IDS_QT_INIT_ERROR</source><translation>The media libraries could not be started. %S</translation></message>
</context>
</TS>
