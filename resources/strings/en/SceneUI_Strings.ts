<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SceneUI_Strings</name>
    <message><source>IDS_SUI_SELECT</source><translation>Select</translation></message>
    <message><source>IDS_SUI_GRABBER</source><translation>Grabber</translation></message>
    <message><source>IDS_SUI_ZOOM</source><translation>Zoom</translation></message>
    <message><source>IDS_SUI_TOGGLE_GRID</source><translation>Show Grid</translation></message>
    <message><source>IDS_SUI_FIT_TO_WINDOW</source><translation>Fit to Window</translation></message>
    <message><source>IDS_SUI_ADD</source><translation>Add Key Point</translation></message>
    <message><source>IDS_SUI_DELETE</source><translation>Delete Key Point</translation></message>
    <message><source>IDS_SUI_LOCK_IN_TIME</source><translation>Lock in Time</translation></message>
    <message><source>IDS_SUI_VALUESDLG_FUNCTION_VALUES</source><translation>Function Values</translation></message>
    <message><source>IDS_SUI_VALUESDLG_LEFT</source><translation>Left</translation></message>
    <message><source>IDS_SUI_VALUESDLG_RIGHT</source><translation>Right</translation></message>
    <message><source>IDS_SUI_1DVALUESDLG_FUNCTION_VALUES</source><translation>Path Values</translation></message>
    <message><source>IDS_SUI_PROJ_NS</source><translation>North-South</translation></message>
    <message><source>IDS_SUI_PROJ_EW</source><translation>East-West</translation></message>
    <message><source>IDS_SUI_PROJ_FB</source><translation>Front-Back</translation></message>
    <message><source>IDS_SUI_CONSTANT</source><translation>Constant</translation></message>
    <message><source>IDS_SUI_LINEAR</source><translation>Linear</translation></message>
    <message><source>IDS_SUI_EASE_IN_OUT</source><translation>Ease In and Out</translation></message>
    <message><source>IDS_SUI_FAST_IN_OUT</source><translation>Fast In and Out</translation></message>
    <message><source>IDS_SUI_EXTREME_EASE_IN_OUT</source><translation>Extreme Ease In and Out</translation></message>
    <message><source>IDS_SUI_EXTREME_FAST_IN_OUT</source><translation>Extreme Fast In and Out</translation></message>
    <message><source>IDS_SUI_SLOW_ACCELERATION</source><translation>Slow Acceleration</translation></message>
    <message><source>IDS_SUI_SLOW_DECELERATION</source><translation>Slow Deceleration</translation></message>
    <message><source>IDS_SUI_FOV</source><translation>Field of View</translation></message>
    <message><source>IDS_SUI_MOTION_PATH</source><translation>Motion Path</translation></message>
    <message><source>IDS_SUI_PIVOT_PATH</source><translation>Pivot Path</translation></message>
    <message><source>IDS_SUI_VELOCITY</source><translation>Velocity</translation></message>
    <message><source>IDS_SUI_ROTATION</source><translation>Rotation</translation></message>
    <message><source>IDS_SUI_SHEARING</source><translation>Shearing</translation></message>
    <message><source>IDS_SUI_HSCALE</source><translation>Horizontal Scale</translation></message>
    <message><source>IDS_SUI_VSCALE</source><translation>Vertical Scale</translation></message>
    <message><source>IDS_SUI_NO_FCT</source><translation>No Function</translation></message>
    <message><source>IDS_SUI_INTERPOLATION</source><translation>Interpolation</translation></message>
    <message><source>IDS_SUI_SPLINE</source><translation>Spline</translation></message>
    <message><source>IDS_SUI_VELOCITY_BASE</source><translation>Velocity Based</translation></message>
</context>
</TS>
