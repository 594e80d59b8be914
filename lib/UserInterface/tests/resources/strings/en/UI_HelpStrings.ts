<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UI_HelpStrings</name>
    <message><source>IDS_CUT_TIP</source><translation>Cut the selection</translation></message>
    <message><source>IDS_CUT_STATUS</source><translation>Removes the selection and puts it on the clipboard</translation></message>
    <message><source>IDS_CUT_HELP</source><translation>Cut help</translation></message>
</context>
</TS>
