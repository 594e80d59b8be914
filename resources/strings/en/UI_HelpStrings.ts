<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UI_HelpStrings</name>
    <message><source>IDS_TT_SQ_ADD_SCENE</source><translation>Add a scene</translation></message>
    <message><source>IDS_TT_SQ_DELETE_SCENE</source><translation>Delete the selected scene</translation></message>
    <message><source>IDS_TT_SQ_CONTEXT</source><translation>Scene commands</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_SELECT</source><translation>Selects and drags key points and handles. Alt-click adds a key point, Shift+Alt-click deletes one, Ctrl-drag moves a key point in time.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_GRABBER</source><translation>Drag to scroll the curve.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_ZOOM</source><translation>Click to zoom in, Alt-click to zoom out, or drag a band to zoom into it.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_GRID</source><translation>Shows or hides the grid.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_FITWINDOW</source><translation>Fits the whole curve into the editor.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_ADDPOINT</source><translation>Adds a key point at the selected frame.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_DELETEPOINT</source><translation>Deletes the selected key point.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_LOCKINTIME</source><translation>Locks the selected key point of the path in time.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_NS</source><translation>Shows the north-south axis of the path.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_EW</source><translation>Shows the east-west axis of the path.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_FB</source><translation>Shows the front-back axis of the path.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_CURVETYPE</source><translation>Chooses how the curve passes through its key points: a spline with handles, or a curve that follows the velocity.</translation></message>
    <message><source>IDS_WHATSTHIS_F1DE_RESHAPE</source><translation>Applies the ease preset to the segment after the selected key point; with Shift, to every segment.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_EW</source><translation>Pastes the east-west position of the copied point.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_NS</source><translation>Pastes the north-south position of the copied point.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_FB</source><translation>Pastes the front-back position of the copied point.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_TENSION</source><translation>Pastes the tension of the copied point.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_CONTINUITY</source><translation>Pastes the continuity of the copied point.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_BIAS</source><translation>Pastes the bias of the copied point.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_ANGLE</source><translation>Pastes the rotation at the copied point; only onto a point locked in time.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_ROTATIONPIVOT</source><translation>Pastes the pivot of rotation at the copied point; only onto a point locked in time.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_SCALENS</source><translation>Pastes the north-south scale at the copied point; only onto a point locked in time.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_SCALEEW</source><translation>Pastes the east-west scale at the copied point; only onto a point locked in time.</translation></message>
    <message><source>IDS_WHATSTHIS_PASTESPECIAL_SCALEPIVOT</source><translation>Pastes the pivot, which applies to scaling too, at the copied point; only onto a point locked in time.</translation></message>
</context>
</TS>
