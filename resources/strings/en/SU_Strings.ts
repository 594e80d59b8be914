<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>Untitled</source><translation>Untitled</translation></message>
    <message><source>IDS_MOST_RECENT</source><translation>Most Recent</translation></message>
    <message><source>IDS_CUSTOM</source><translation>Custom</translation></message>
    <message><source>IDS_NO_FILE_AVAILABLE</source><translation>No file available</translation></message>
    <message><source>IDS_XRV_DOCUMENT_FILTER</source><translation>Celvane Projects (*.qzp)</translation></message>
    <message><source>IDS_BROWSE_WITH_DOT</source><translation>Browse…</translation></message>
    <message><source>IDS_SUPPORT</source><translation>Support</translation></message>
    <message><source>IDS_APP</source><translation>Celvane on the Web</translation></message>
    <message><source>IDS_ELEARNING</source><translation>Online Learning</translation></message>
    <message><source>IDS_FORUM</source><translation>User Forum</translation></message>
    <message><source>IDS_WEB_SUPPORT_URL</source><translation>https://www.celvane.org/support</translation></message>
    <message><source>IDS_WEB_XRV_URL</source><translation>https://www.celvane.org/</translation></message>
    <message><source>IDS_WEB_ELEARNING_URL</source><translation>https://www.celvane.org/learn</translation></message>
    <message><source>IDS_WEB_FORUM_URL</source><translation>https://www.celvane.org/forum</translation></message>
</context>
<context>
    <name>SU_Strings</name>
    <message><source>IDS_SU_FORM_UNREADABLE</source><translation>The form “%S” could not be loaded.</translation></message>
    <message><source>IDS_SU_PRESETS_UNREADABLE</source><translation>The animation presets could not all be read (%S). The presets read before the fault and the custom preset are offered.</translation></message>
</context>
</TS>
