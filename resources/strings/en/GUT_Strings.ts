<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>GUT_Strings</name>
    <message><source>IDS_GUT_DONT_SHOW_ANNOYING_MESSAGE_AGAIN</source><translation>Do not show this message again</translation></message>
    <message><source>IDS_GUT_SAVE_CHANGES_CLOSING</source><translation>Do you want to save the changes you made in the document “%S”?</translation></message>
    <message><source>IDS_GUT_SAVE_CHANGES_QUITTING</source><translation>Do you want to save the changes you made in the document “%S” before quitting?</translation></message>
    <message><source>IDS_GUT_SAVE_CHANGES_LOST</source><translation>Your changes will be lost if you don’t save them.</translation></message>
    <message><source>IDS_GUT_SAVE</source><translation>Save</translation></message>
    <message><source>IDS_GUT_DONT_SAVE</source><translation>Don’t Save</translation></message>
</context>
</TS>
