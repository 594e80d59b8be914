<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SceneCmd_Strings</name>
    <message><source>IDS_SC_MOVE_PEG</source><translation>Move Peg</translation></message>
    <message><source>IDS_SC_LOOP_PEG</source><translation>Loop Peg</translation></message>
    <message><source>IDS_SC_CHANGE_LOOP_TYPE</source><translation>Change Loop Type</translation></message>
    <message><source>IDS_SC_CHANGE_LOOP</source><translation>Change Loop</translation></message>
    <message><source>IDS_SC_ROTATE_PEG</source><translation>Rotate</translation></message>
    <message><source>IDS_SC_SHEAR_PEG</source><translation>Skew</translation></message>
    <message><source>IDS_SC_SCALE_PEG</source><translation>Scale</translation></message>
    <message><source>IDS_SC_CHANGE_VELOCITY</source><translation>Change Velocity</translation></message>
    <message><source>IDS_SC_MOVE_PIVOT_POINT</source><translation>Move Pivot</translation></message>
    <message><source>IDS_SC_CHANGE_MOTION</source><translation>Change Motion</translation></message>
    <message><source>IDS_SC_TRANSFORM</source><translation>Transform</translation></message>
    <message><source>IDS_SC_KEEP_PROPORTIONS</source><translation>Keep Proportions</translation></message>
    <message><source>IDS_SC_CHANGE_PIVOT_TYPE</source><translation>Change Pivot Type</translation></message>
    <message><source>IDS_SC_GROUP_ON_EXPORT</source><translation>Group on Export</translation></message>
    <message><source>IDS_SC_ADD_COMPOSITE_FOR_GROUP</source><translation>Add Composite for Group</translation></message>
    <message><source>IDS_SC_ADD_REMOVE_EXPOSURE</source><translation>Add or Remove Exposure</translation></message>
    <message><source>IDS_SC_CONSTANT_Z</source><translation>Constant Z</translation></message>
    <message><source>IDS_SC_ROTATION_ORIENTED_TO_PATH</source><translation>Orient Rotation to Path</translation></message>
    <message><source>IDS_SC_MOVE_CAMERA</source><translation>Move Camera</translation></message>
    <message><source>IDS_SC_ZOOM_CAMERA</source><translation>Change Field of View</translation></message>
    <message><source>IDS_SC_CHANGE_DURATION</source><translation>Change Duration</translation></message>
    <message><source>IDS_SC_CAMERA_CHANGE</source><translation>Change Camera</translation></message>
    <message><source>IDS_SC_MOVE_DRAWING</source><translation>Move Element</translation></message>
    <message><source>IDS_SC_ROTATE_DRAWING</source><translation>Rotate Element</translation></message>
    <message><source>IDS_SC_MOVE_ROTATION_PIVOT</source><translation>Move Rotation Pivot</translation></message>
    <message><source>IDS_SC_MOVE_SCALING_PIVOT</source><translation>Move Scaling Pivot</translation></message>
    <message><source>IDS_SC_MOVE_PEG_GHOST</source><translation>Move Peg Ghost</translation></message>
    <message><source>IDS_SC_FLIP_VERTICAL</source><translation>Flip Vertical</translation></message>
    <message><source>IDS_SC_FLIP_HORIZONTAL</source><translation>Flip Horizontal</translation></message>
    <message><source>IDS_SC_SCALE_DRAWING</source><translation>Scale Element</translation></message>
    <message><source>IDS_SC_CHANGE_ELEMENT_TYPE</source><translation>Change Element Type</translation></message>
    <message><source>IDS_SC_MOVE_POINT</source><translation>Move Point</translation></message>
    <message><source>IDS_SC_CHANGE_BIAS</source><translation>Change Bias</translation></message>
    <message><source>IDS_SC_CHANGE_TENSION</source><translation>Change Tension</translation></message>
    <message><source>IDS_SC_CHANGE_CONTINUITY</source><translation>Change Continuity</translation></message>
    <message><source>IDS_SC_LOCK_IN_TIME</source><translation>Lock in Time</translation></message>
    <message><source>IDS_SC_CONSTANT_INTERVAL</source><translation>Constant Interval</translation></message>
    <message><source>IDS_SC_ADD_POINT</source><translation>Add Point</translation></message>
    <message><source>IDS_SC_REMOVE_POINT</source><translation>Remove Point</translation></message>
</context>
</TS>
