<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Localizable</name>
    <message><source>IDS_WINDOWNAME_CAMERAVIEW</source><translation>Vue caméra</translation></message>
</context>
</TS>
