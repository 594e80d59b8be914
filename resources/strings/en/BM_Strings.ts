<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BM_Strings</name>
    <message><source>IDS_BM_SUPPORTED_IMAGE_FORMATS</source><translation>All Supported Image Formats</translation></message>
    <message><source>IDS_BM_ALL_FILES</source><translation>All Files</translation></message>
</context>
</TS>
