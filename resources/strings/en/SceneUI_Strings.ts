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
    <message><source>IDS_SUI_FRAMES</source><translation>Frames</translation></message>
    <message><source>IDS_SUI_VALUE</source><translation>Value</translation></message>
    <message><source>IDS_SUI_SCALE_FACTOR</source><translation>Scale factor</translation></message>
    <message><source>IDS_SUI_CM</source><translation>cm</translation></message>
    <message><source>IDS_SUI_INCH</source><translation>in</translation></message>
    <message><source>IDS_SUI_WU</source><translation>wu</translation></message>
    <message><source>IDS_SUI_FIELD</source><translation>fields</translation></message>
    <message><source>IDS_SUI_DEGREE</source><translation>Degrees</translation></message>
    <message><source>IDS_SUI_RADIAN</source><translation>Radians</translation></message>
    <message><source>IDS_SUI_S</source><translation>S</translation></message>
    <message><source>IDS_SUI_N</source><translation>N</translation></message>
    <message><source>IDS_SUI_W</source><translation>W</translation></message>
    <message><source>IDS_SUI_E</source><translation>E</translation></message>
    <message><source>IDS_SUI_B</source><translation>B</translation></message>
    <message><source>IDS_SUI_F</source><translation>F</translation></message>
    <message><source>IDS_SUI_EMPTY_FUNCTION_EDITOR_DLG_TITLE</source><translation>Function Editor</translation></message>
    <message><source>IDS_SUI_VSCALE_FUNCTION_EDITOR_DLG_TITLE</source><translation>Vertical Scale of %S</translation></message>
    <message><source>IDS_SUI_HSCALE_FUNCTION_EDITOR_DLG_TITLE</source><translation>Horizontal Scale of %S</translation></message>
    <message><source>IDS_SUI_ROTATION_FUNCTION_EDITOR_DLG_TITLE</source><translation>Rotation of %S</translation></message>
    <message><source>IDS_SUI_SKEWING_FUNCTION_EDITOR_DLG_TITLE</source><translation>Skew of %S</translation></message>
    <message><source>IDS_SUI_VELOCITY_FUNCTION_EDITOR_DLG_TITLE</source><translation>Velocity of %S</translation></message>
    <message><source>IDS_SUI_FOV_FUNCTION_EDITOR_DLG_TITLE</source><translation>Field of View of %S</translation></message>
    <message><source>IDS_SUI_MOTION_DLG_TITLE</source><translation>Motion Path of %S</translation></message>
    <message><source>IDS_SUI_PIVOT_DLG_TITLE</source><translation>Pivot Path of %S</translation></message>
    <message><source>IDS_SUI_CHECKBOX_SYNC_FRAME</source><translation>Sync frame</translation></message>
    <message><source>IDS_SUI_CHECKBOX_CONSTANT_KEY_FRAME</source><translation>Constant key frame</translation></message>
    <message><source>IDS_SHOW_HIDE_FCT_EDITOR_TOOLBAR</source><translation>Show or hide the tool bars</translation></message>
    <message><source>IDS_SHOW_HIDE_FCT_EDITOR_PANEL</source><translation>Show or hide the value panel</translation></message>
    <message><source>IDS_SUI_RESOLUTION</source><translation>Resolution: %d × %d</translation></message>
    <message><source>IDS_SUI_CAMERA_MODE</source><translation>Change Field of View Mode</translation></message>
    <message><source>IDS_SUI_VALID_FRAME_NUMBER</source><translation>Enter a frame within the motion of this element.</translation></message>
    <message><source>IDS_SUI_KEY_FRAME_ALREADY_EXIST</source><translation>A point already lies at this frame.</translation></message>
    <message><source>IDS_SUI_FRAME_NUMBER_INTEGER</source><translation>A key frame needs a whole frame number.</translation></message>
    <message><source>IDS_SUI_MIN_VALUE</source><translation>The value cannot be less than %g.</translation></message>
    <message><source>IDS_SUI_MAX_VALUE</source><translation>The value cannot be more than %g.</translation></message>
    <message><source>IDS_SUI_LOOP_OVER</source><translation>Loops over %d frames</translation></message>
    <message><source>IDS_SUI_NOT_LOOP</source><translation>Does not loop</translation></message>
    <message><source>IDS_ZQV_DRAWING_TAB_NAME</source><translation>Drawing</translation></message>
    <message><source>IDS_ZQV_IMAGE_TAB_NAME</source><translation>Image</translation></message>
    <message><source>IDS_ZQV_PEG_TAB_NAME</source><translation>Peg</translation></message>
    <message><source>IDS_ZQV_CAMERA_TAB_NAME</source><translation>Camera</translation></message>
    <message><source>IDS_ZQV_MOTION_POINT_TAB_NAME</source><translation>Motion Point</translation></message>
    <message><source>IDS_ZQV_MEDIA_TAB_NAME</source><translation>Media</translation></message>
    <message><source>IDS_QZ_DS_TAB_NAME</source><translation>Drop Shadow</translation></message>
    <message><source>IDS_ZQV_CT_TAB_NAME</source><translation>Colour Transform</translation></message>
    <message><source>IDS_ZQV_ELEMENT_INFO_TAB_NAME</source><translation>Element</translation></message>
    <message><source>IDS_ZQV_TEXT_TAB_NAME</source><translation>Text</translation></message>
    <message><source>IDS_ZQV_PEN_TAB_NAME</source><translation>Pen</translation></message>
    <message><source>IDS_ZQV_COLOR_TAB_NAME</source><translation>Colour</translation></message>
</context>
</TS>
