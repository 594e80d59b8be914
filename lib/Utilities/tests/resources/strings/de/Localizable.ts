<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Localizable</name>
    <message><source>Yes</source><translation>Ja</translation></message>
    <message><source>No</source><translation>Nein</translation></message>
    <message><source>OK</source><translation>Gut</translation></message>
    <message><source>Cancel</source><translation>Abbrechen</translation></message>
    <message><source>Abort</source><translation>Stopp</translation></message>
    <message><source>Retry</source><translation>Wiederholen</translation></message>
</context>
</TS>
