<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TL_Strings</name>
    <message><source>IDS_TL_ADD_ELEMENT</source><translation>Add Element</translation></message>
    <message><source>IDS_TL_CREATE_EFFECT</source><translation>Create Effect</translation></message>
</context>
</TS>
