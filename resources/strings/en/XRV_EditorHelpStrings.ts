<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UI_HelpStrings</name>
    <message><source>IDS_LDESC_SCENE_SWITCHVIEWS</source><translation>Switch between the two view points</translation></message>
    <message><source>IDS_WHATSTHIS_SCENE_SWITCHVIEWS</source><translation>Switches the view between its two saved view points (pan, zoom and rotation).</translation></message>
    <message><source>IDS_LDESC_RESET_CANVAS_TRANSFORM</source><translation>Reset the view</translation></message>
    <message><source>IDS_WHATSTHIS_RESET_CANVAS_TRANSFORM</source><translation>Brings the view back to its centre, its normal zoom and no rotation.</translation></message>
    <message><source>IDS_LDESC_RESET_CANVAS_CENTER</source><translation>Reset the centre</translation></message>
    <message><source>IDS_WHATSTHIS_RESET_CANVAS_CENTER</source><translation>Centres the view again.</translation></message>
    <message><source>IDS_LDESC_RESET_CANVAS_ROTATION</source><translation>Reset the rotation</translation></message>
    <message><source>IDS_WHATSTHIS_RESET_CANVAS_ROTATION</source><translation>Turns the view back to no rotation.</translation></message>
    <message><source>IDS_LDESC_RESET_CANVAS_ZOOM</source><translation>Reset the zoom</translation></message>
    <message><source>IDS_WHATSTHIS_RESET_CANVAS_ZOOM</source><translation>Brings the view back to its normal zoom.</translation></message>
</context>
</TS>
