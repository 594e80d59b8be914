<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>GR_Strings</name>
    <message><source>IDS_GR_PEN_NAME_FORMAT</source><translation>Pen %d</translation></message>
    <message><source>IDS_GR_DRAWING_TOO_COMPLEX</source><translation>A drawing has too many crossing strokes to be opened: cutting them apart would take more pieces than one drawing may hold.</translation></message>
    <message><source>IDS_GR_PATH_TOO_LONG</source><translation>A stroke has too many points to be saved.</translation></message>
</context>
</TS>
