<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PR_Strings</name>
    <message><source>IDS_PR_DEFAULT_NAME</source><translation>Artist</translation></message>
    <message><source>IDS_PR_DEFAULT_COPYRIGHT</source><translation>All rights reserved</translation></message>
    <message><source>IDS_PR_FRAME_RATE_RANGE</source><translation>The frame rate must be a whole number from %d to %d.</translation></message>
    <message><source>IDS_PR_CAMERA_SIZE_RANGE</source><translation>The camera width and height must be whole numbers from %d to %d.</translation></message>
</context>
</TS>
