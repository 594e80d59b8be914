<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DC_Effect_Strings</name>
    <message><source>IDS_FX_COLOR_TRANS</source><translation>Colour Transform</translation></message>
    <message><source>IDS_FX_CLIP_MASK_DEFAULT</source><translation>Clip</translation></message>
    <message><source>IDS_FX_CLIP_PARAM_DEFAULT</source><translation>Clip Mask</translation></message>
    <message><source>IDS_FX_DROP_SHADOW</source><translation>Drop Shadow</translation></message>
</context>
</TS>
