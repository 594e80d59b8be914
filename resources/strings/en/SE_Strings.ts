<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SE_Strings</name>
    <message><source>IDS_SE_PROGRESS</source><translation>Reading the sound…</translation></message>
</context>
</TS>
