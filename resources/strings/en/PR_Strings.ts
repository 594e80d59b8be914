<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PR_Strings</name>
    <message><source>IDS_PR_DEFAULT_NAME</source><translation>Artist</translation></message>
    <message><source>IDS_PR_DEFAULT_COPYRIGHT</source><translation>All rights reserved</translation></message>
    <message><source>IDS_PR_FRAME_RATE_RANGE</source><translation>The frame rate must be a whole number from %d to %d.</translation></message>
    <message><source>IDS_PR_CAMERA_SIZE_RANGE</source><translation>The camera width and height must be whole numbers from %d to %d.</translation></message>
    <message><source>IDS_SHOW_START_PAGE</source><translation>Show the start page</translation></message>
    <message><source>IDS_LOAD_LAST_PROJECT</source><translation>Open the last project</translation></message>
    <message><source>IDS_SHOW_OPEN_PROJECT_DLG</source><translation>Show the Open Project dialog</translation></message>
    <message><source>IDS_SHOW_NEW_PROJECT_DLG</source><translation>Show the New Project dialog</translation></message>
    <message><source>IDS_OPEN_NEW_BLANK_PROJECT</source><translation>Open a new blank project</translation></message>
    <message><source>IDS_PR_XRV</source><translation>Celvane</translation></message>
    <message><source>IDS_NEED_RESTART_APPLICATION</source><translation>The new global library folder is used after Celvane is restarted.</translation></message>
    <message><source>IDS_PROHIBITED_KEY_ASSIGNEMENT</source><translation>This key is reserved and cannot be assigned.</translation></message>
    <message><source>IDS_DOCKING_WINDOWS</source><translation>Docking windows</translation></message>
    <message><source>IDS_FLOATING_WINDOWS</source><translation>Floating windows</translation></message>
    <message><source>IDS_PR_RESTART_NEEDED</source><translation>Anti-aliasing changes take effect after Celvane is restarted.</translation></message>
    <message><source>IDS_PR_CENTIMETERS</source><translation>Centimetres</translation></message>
    <message><source>IDS_PR_INCHES</source><translation>Inches</translation></message>
    <message><source>IDS_PR_FIELDS</source><translation>Fields</translation></message>
    <message><source>IDS_PR_INVALID_INPUT</source><translation>Invalid Input</translation></message>
    <message><source>IDS_PR_REMAIN_BETWEEN_MINUS_ONE_AND_ONE</source><translation>Tension, continuity and bias must be decimals from -1 to 1.</translation></message>
</context>
</TS>
