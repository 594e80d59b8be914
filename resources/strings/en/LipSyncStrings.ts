<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>LipSyncStrings</name>
    <message><source>IDS_LS_LIPSYNC</source><translation>Lip-Sync</translation></message>
    <message><source>IDS_LS_COMPUTE</source><translation>Detecting the mouth shapes of the dialogue…</translation></message>
    <message><source>IDS_LS_ENGINE_FAILED</source><translation>The mouth shapes could not be detected: %s</translation></message>
</context>
</TS>
