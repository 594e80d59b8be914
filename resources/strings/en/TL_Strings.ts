<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TL_Strings</name>
    <message><source>IDS_TL_SCENE_LIST</source><translation>Scene List</translation></message>
    <message><source>IDS_TL_SHOW_CONTEXT_MENU</source><translation>Show Context Menu</translation></message>
    <message><source>IDS_TL_ADD_ELEMENT</source><translation>Add Element</translation></message>
    <message><source>IDS_TL_CREATE_EFFECT</source><translation>Create Effect</translation></message>
    <message><source>IDS_TL_CUTSPECIAL_TITLE</source><translation>Cut Special</translation></message>
    <message><source>IDS_TL_DRAGDROP_TITLE</source><translation>Drag and Drop Options</translation></message>
    <message><source>IDS_TL_PASTESPECIAL_TITLE</source><translation>Paste Special</translation></message>
    <message><source>IDS_TL_ADD_DEFAULT_KEYFRAME</source><translation>Add Default Keyframe</translation></message>
    <message><source>IDS_TL_NEW</source><translation>New</translation></message>
    <message><source>IDS_TL_ARRANGE</source><translation>Arrange</translation></message>
    <message><source>IDS_TL_DISPLAY</source><translation>Display</translation></message>
    <message><source>IDS_TL_LOCK</source><translation>Lock</translation></message>
    <message><source>IDS_TL_LOCK_ALL</source><translation>Lock All</translation></message>
    <message><source>IDS_TL_DELETE_ELEMENTS</source><translation>Delete Elements</translation></message>
    <message><source>IDS_TL_DETACH</source><translation>Detach from Parent</translation></message>
    <message><source>IDS_TL_ADD_DRAWING</source><translation>Add Drawing</translation></message>
    <message><source>IDS_TL_ADD_PEG</source><translation>Add Peg</translation></message>
    <message><source>IDS_TL_ADD_PEG_REPARENT</source><translation>Add Parent Peg</translation></message>
    <message><source>IDS_TL_CHANGE_CURRENT_FRAME</source><translation>Change Current Frame</translation></message>
    <message><source>IDS_TL_CHANGE_PLAYBACK_END_FRAME</source><translation>Change Playback End Frame</translation></message>
    <message><source>IDS_TL_CHANGE_PLAYBACK_START_FRAME</source><translation>Change Playback Start Frame</translation></message>
    <message><source>IDS_TL_COPY</source><translation>Copy</translation></message>
    <message><source>IDS_TL_LINK</source><translation>Link</translation></message>
    <message><source>IDS_TL_MOVE</source><translation>Move</translation></message>
    <message><source>IDS_TL_DELETE_ELEMENT</source><translation>Delete Element</translation></message>
    <message><source>IDS_TL_SCENE_LIST</source><translation>Scenes</translation></message>
    <message><source>IDS_TL_SET_CURRENT_FRAME</source><translation>Current frame:</translation></message>
    <message><source>IDS_TL_SET_CURRENT_PLAYBACK_END_FRAME</source><translation>Playback end frame:</translation></message>
    <message><source>IDS_TL_SET_CURRENT_PLAYBACK_START_FRAME</source><translation>Playback start frame:</translation></message>
    <message><source>IDS_TL_SET_PLAYBACK_RANGE</source><translation>Playback Range</translation></message>
    <message><source>IDS_TL_SHOW_CONTEXT_MENU</source><translation>Show Context Menu</translation></message>
    <message><source>IDS_TL_SHOW_HIDE_ALL</source><translation>Show or Hide All</translation></message>
    <message><source>IDS_TL_SOLO_MODE</source><translation>Solo Mode</translation></message>
    <message><source>IDS_TL_SPLIT</source><translation>Show or Hide the Second View</translation></message>
    <message><source>ID_CHANGEPLAYBACKENDFRAME</source><translation>Change Playback End Frame...</translation></message>
    <message><source>ID_CHANGEPLAYBACKSTARTFRAME</source><translation>Change Playback Start Frame...</translation></message>
    <message><source>ID_INTERACTIVEPLAYBACK_CHANGECURRENTFRAME</source><translation>Change Current Frame...</translation></message>
    <message><source>ID_PLAYBACKRANGE_AUTOMATICFIT</source><translation>Automatic Fit</translation></message>
    <message><source>ID_PLAYBACKRANGE_FREE</source><translation>Free</translation></message>
    <message><source>ID_PLAYSOUND</source><translation>Play Sound</translation></message>
    <message><source>ID_SHOWSOUNDWAVEFORMS</source><translation>Show Sound Waveforms</translation></message>
    <message><source>ID_SOUNDSCRUBBING</source><translation>Sound Scrubbing</translation></message>
    <message><source>IDS_TL_ARRANGE_ATTACHTONEXTOBJECT</source><translation>Attach to Next Object</translation></message>
    <message><source>IDS_TL_CHANGE_START_FRAME</source><translation>Change Start Frame</translation></message>
    <message><source>IDS_TL_SET_START_FRAME</source><translation>Start frame:</translation></message>
    <message><source>IDS_TL_CHANGE_DURATION</source><translation>Change Duration</translation></message>
    <message><source>IDS_TL_SET_DURATION</source><translation>Duration (frames):</translation></message>
    <message><source>IDS_TL_CHANGE_LOOPS</source><translation>Change Number of Loops</translation></message>
    <message><source>IDS_TL_SET_LOOPS</source><translation>Number of loops:</translation></message>
    <message><source>IDS_TL_DELETE_CELLS</source><translation>Delete Cells</translation></message>
    <message><source>IDS_TL_CLEAR_PEG</source><translation>Reset Peg</translation></message>
    <message><source>IDS_TL_CLEAR_PEG_HIERARCHY</source><translation>Reset Pegs</translation></message>
    <message><source>IDS_TL_INSERT_MANY_CELL</source><translation>Insert Cells...</translation></message>
    <message><source>IDS_TL_INSERT_ONE_CELL</source><translation>Insert Cells</translation></message>
    <message><source>IDS_TL_CLONE_ELEMENT</source><translation>Clone Element</translation></message>
    <message><source>IDS_TL_DUPLICATE_ELEMENT</source><translation>Duplicate Element</translation></message>
</context>
</TS>
