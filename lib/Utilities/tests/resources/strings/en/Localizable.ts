<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_WINDOWNAME_CAMERAVIEW</source><translation>Camera View</translation></message>
    <message><source>IDS_DOUBLED_AMPERSAND</source><translation>Save &amp;&amp; Close</translation></message>
    <message><source>IDS_ONLY_ENGLISH</source><translation>Only in English</translation></message>
</context>
<context>
    <name>UT_Strings</name>
    <message><source>IDS_MNEMONIC</source><translation>&amp;Open</translation></message>
</context>
</TS>
