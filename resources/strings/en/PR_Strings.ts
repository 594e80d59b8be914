<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>PR_Strings</name>
    <message><source>IDS_PR_DEFAULT_NAME</source><translation>Artist</translation></message>
    <message><source>IDS_PR_DEFAULT_COPYRIGHT</source><translation>All rights reserved</translation></message>
</context>
</TS>
