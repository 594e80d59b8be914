<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AS_Strings</name>
    <message><source>IDS_AS_BASE_SCENE</source><translation>Scene</translation></message>
    <message><source>IDS_AS_UNTITLED_AS</source><translation>Untitled</translation></message>
    <message><source>IDS_AS_CAMERA_DEF_NAME</source><translation>Default Camera</translation></message>
    <message><source>IDS_AS_CAMERA_BASE_NAME</source><translation>Camera</translation></message>
    <message><source>IDS_AS_DRAWING_BASE_NAME</source><translation>Drawing</translation></message>
    <message><source>IDS_AS_EFFECT_BASE_NAME</source><translation>Effect</translation></message>
    <message><source>IDS_AS_BAD_SCENE_ORDER</source><translation>The project is damaged: its list of scenes names a scene that is missing or named twice.</translation></message>
    <message><source>IDS_AS_SCENE_WITHOUT_ORDER</source><translation>The project is damaged: a scene has no order of its elements.</translation></message>
    <message><source>IDS_AS_LEVEL_WITHOUT_SHARED_DATA</source><translation>The project is damaged: the data of an element cannot be found.</translation></message>
    <message><source>IDS_AS_REPEATED_LEVEL_ID</source><translation>The project is damaged: two elements of a scene have the same number.</translation></message>
    <message><source>IDS_AS_TOO_MANY_SCENES</source><translation>The project is damaged: it lists more scenes than a project may hold (%d).</translation></message>
    <message><source>IDS_AS_SHARED_DRAWING_FILE</source><translation>The project was not saved: in the scene “%S”, the elements “%S” and “%S” would both write the drawing file “%S”. Rename one of them and save again.</translation></message>
    <message><source>IDS_AS_TOO_MANY_ELEMENTS</source><translation>The project is damaged: a scene lists more elements than a scene may hold (%d).</translation></message>
    <message><source>IDS_AS_TOO_MANY_CAMERAS</source><translation>The project is damaged: a scene holds more cameras than a scene may hold (%d).</translation></message>
    <message><source>IDS_AS_TOO_MANY_SOUNDS</source><translation>The project is damaged: a scene holds more sound elements than a scene may hold (%d).</translation></message>
    <message><source>IDS_AS_NO_ID_LEFT</source><translation>The project is damaged: its scene or element numbers are out of range.</translation></message>
    <message><source>IDS_AS_BAD_FRAME_RATE_OR_CAMERA</source><translation>The project is damaged: its frame rate or camera size is not valid.</translation></message>
    <message><source>IDS_AS_CANT_CREATE_SCENE_FOLDERS</source><translation>The folders of the project's scenes could not be created.</translation></message>
    <message><source>IDS_AS_SUPPRESS_MSG</source><translation>The file of the drawing “%S” cannot be found. The drawing is shown empty. Other missing drawing files will not be reported until the program is started again.</translation></message>
    <message><source>IDS_AS_CANT_NAME_DRAWING_FILE</source><translation>The drawing “%S” was not saved: no file of that name can be made in the scene's folder. Rename the element or the drawing and save again.</translation></message>
    <message><source>IDS_AS_NOLEVEL</source><translation>No Element</translation></message>
    <message><source>IDS_AS_NAME_COMPOSITOR</source><translation>%S %S</translation></message>
    <message><source>IDS_AS_MEDIA_ANNOT</source><translation>%S (%S): frames %d to %d (%d frames) from media frame %d; media length: %S</translation></message>
    <message><source>IDS_AS_MEDIA_BASE_NAME</source><translation>%S</translation></message>
    <message><source>IDS_AS_MEDIA_DOPESHEET_BASE_NAME</source><translation>Library: %S</translation></message>
    <message><source>IDS_AS_MEDIA_NOT_LOADED</source><translation>not loaded</translation></message>
    <message><source>IDS_AS_MEDIA_NO_LOAD_THESE_FILES</source><translation>These library items cannot be read: %S</translation></message>
    <message><source>IDS_AS_SOUND_COMPOSITOR</source><translation>%S %d%S</translation></message>
    <message><source>IDS_AS_SOUND_FILE_CANT_BE_LOADED</source><translation>This sound cannot be loaded: </translation></message>
</context>
</TS>
