<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>EX_Strings</name>
    <message><source>IDS_EX_NOT_AVAILABLE</source><translation>Movies, images and PDF files cannot be exported or played by this version of Celvane.</translation></message>
</context>
</TS>
