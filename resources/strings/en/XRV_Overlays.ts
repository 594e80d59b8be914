<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_GRID_SHOWHIDE</source><translation>Grid</translation></message>
    <message><source>IDS_GRID_OVERLAY</source><translation>Grid Over Drawing</translation></message>
    <message><source>IDS_GRID_UNDERLAY</source><translation>Grid Under Drawing</translation></message>
</context>
</TS>
