<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MMX_Strings</name>
    <message><source>IDS_QUICKTIME_PLAYBACK_ERROR</source><translation>The movie could not be played.</translation></message>
</context>
</TS>
