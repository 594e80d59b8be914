<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>GUT_Strings</name>
    <message><source>IDS_GUT_DEFAULT_PROGRESS_TITLE</source><translation>Please wait</translation></message>
    <message><source>IDS_GUT_DONT_SHOW_ANNOYING_MESSAGE_AGAIN</source><translation>Do not show this message again</translation></message>
    <message><source>IDS_GUT_SAVE_CHANGES_CLOSING</source><translation>Do you want to save the changes you made in the document “%S”?</translation></message>
    <message><source>IDS_GUT_SAVE_CHANGES_QUITTING</source><translation>Do you want to save the changes you made in the document “%S” before quitting?</translation></message>
    <message><source>IDS_GUT_SAVE_CHANGES_LOST</source><translation>Your changes will be lost if you don’t save them.</translation></message>
    <message><source>IDS_GUT_SAVE</source><translation>Save</translation></message>
    <message><source>IDS_GUT_DONT_SAVE</source><translation>Don’t Save</translation></message>
    <message><source>IDS_GUT_OUTPUT_CM</source><translation>cm</translation></message>
    <message><source>IDS_GUT_OUTPUT_INCH</source><translation>in</translation></message>
    <message><source>IDS_GUT_OUTPUT_WU</source><translation>wu</translation></message>
    <message><source>IDS_GUT_OUTPUT_DEG</source><translation>deg</translation></message>
    <message><source>IDS_GUT_OUTPUT_RAD</source><translation>rad</translation></message>
    <message><source>IDS_GUT_INPUT_CM</source><translation>CM</translation></message>
    <message><source>IDS_GUT_INPUT_INCH</source><translation>INCH</translation></message>
    <message><source>IDS_GUT_INPUT_WU</source><translation>WU</translation></message>
    <message><source>IDS_GUT_INPUT_EW</source><translation>EW</translation></message>
    <message><source>IDS_GUT_INPUT_NS</source><translation>NS</translation></message>
    <message><source>IDS_GUT_INPUT_FB</source><translation>FBBK</translation></message>
    <message><source>IDS_GUT_INPUT_DEG</source><translation>DEG</translation></message>
    <message><source>IDS_GUT_INPUT_RAD</source><translation>RAD</translation></message>
    <message><source>IDS_GUT_OUTPUT_E</source><translation>E</translation></message>
    <message><source>IDS_GUT_OUTPUT_W</source><translation>W</translation></message>
    <message><source>IDS_GUT_OUTPUT_N</source><translation>N</translation></message>
    <message><source>IDS_GUT_OUTPUT_S</source><translation>S</translation></message>
    <message><source>IDS_GUT_OUTPUT_F</source><translation>F</translation></message>
    <message><source>IDS_GUT_OUTPUT_B</source><translation>B</translation></message>
    <message><source>IDS_GUT_UNKNOWN_FORMAT</source><translation>Unknown format. Type a number, optionally followed by a unit.</translation></message>
    <message><source>IDS_GUT_SAVE_AS</source><translation>Save As</translation></message>
    <message><source>IDS_GUT_FILENAME_INVALID</source><translation>The name “%S” is not a valid file name.</translation></message>
    <message><source>IDS_GUT_FILENAME_EXIST</source><translation>“%S” already exists. Do you want to replace it?</translation></message>
</context>
</TS>
