<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_ACT_FILE_NEW</source><translation>New Project</translation></message>
    <message><source>IDS_ACT_FILE_NEW_WIZARD</source><translation>New Project from Settings…</translation></message>
    <message><source>IDS_ACT_FILE_OPEN</source><translation>Open…</translation></message>
    <message><source>IDS_ACT_OPEN_PROJECT_WIZARD</source><translation>Start Page</translation></message>
    <message><source>IDS_ACT_FILE_CLOSE</source><translation>Close Project</translation></message>
    <message><source>IDS_ACT_FILE_SAVE</source><translation>Save</translation></message>
    <message><source>IDS_ACT_FILE_SAVE_AS</source><translation>Save As…</translation></message>
    <message><source>IDS_ACT_SAVE_GLOBAL_TEMPLATES</source><translation>Save Global Templates</translation></message>
    <message><source>IDS_ACT_RELOAD_TEMPLATES</source><translation>Reload Application Templates</translation></message>
    <message><source>IDS_ACT_FILE_IMPORT</source><translation>Import Files…</translation></message>
    <message><source>IDS_ACT_IMPORT_MOVIE_CLIP</source><translation>Import Movie…</translation></message>
    <message><source>IDS_ACT_APP_EXPORT</source><translation>Export Movie…</translation></message>
    <message><source>IDS_ACT_SNAPSHOT_EXPORT</source><translation>Export Snapshot…</translation></message>
    <message><source>IDS_ACT_PDF_DRAWING_EXPORT</source><translation>Export Drawing to PDF…</translation></message>
    <message><source>IDS_ACT_QUICK_FLASH_EXPORT</source><translation>Preview Flash Movie</translation></message>
    <message><source>IDS_ACT_SHOW_ANIM_PROPERTIES</source><translation>Project Settings…</translation></message>
    <message><source>IDS_ACT_SHOW_PREFERENCES</source><translation>Preferences…</translation></message>
    <message><source>IDS_ACT_APP_QUIT</source><translation>Quit</translation></message>
    <message><source>IDS_ACT_CLOSE_ACTIVE_WINDOW</source><translation>Close Window</translation></message>
    <message><source>IDS_ACT_EDIT_UNDO</source><translation>Undo</translation></message>
    <message><source>IDS_ACT_EDIT_REDO</source><translation>Redo</translation></message>
    <message><source>IDS_ACT_EDIT_CUT</source><translation>Cut</translation></message>
    <message><source>IDS_ACT_EDIT_COPY</source><translation>Copy</translation></message>
    <message><source>IDS_ACT_EDIT_PASTE</source><translation>Paste</translation></message>
    <message><source>IDS_ACT_EDIT_PASTE_SPECIAL</source><translation>Paste Special…</translation></message>
    <message><source>IDS_ACT_EDIT_PASTE_SPECIAL_AGAIN</source><translation>Paste Special Again</translation></message>
    <message><source>IDS_ACT_EDIT_DELETE</source><translation>Delete</translation></message>
    <message><source>IDS_ACT_EDIT_CLEAR</source><translation>Clear</translation></message>
    <message><source>IDS_ACT_EDIT_SELECT_ALL</source><translation>Select All</translation></message>
    <message><source>IDS_ACT_EDIT_DESELECT_ALL</source><translation>Deselect All</translation></message>
    <message><source>IDS_ACT_TURN_ON_OFF_ONION</source><translation>Onion Skin</translation></message>
    <message><source>IDS_ACT_AUTO_LIGHT_TABLE</source><translation>Auto Light Table</translation></message>
    <message><source>IDS_ACT_SHOW_OUTLINE_ON_SELECTION</source><translation>Outline on Selection</translation></message>
    <message><source>IDS_ACT_SHOW_OUTLINE_ON_ONION_SKIN</source><translation>Outline on Onion Skin</translation></message>
    <message><source>IDS_ACT_PREVIOUS_DRAWING_NONE</source><translation>No Previous Drawing</translation></message>
    <message><source>IDS_ACT_PREVIOUS_DRAWING_ONE</source><translation>One Previous Drawing</translation></message>
    <message><source>IDS_ACT_PREVIOUS_DRAWING_TWO</source><translation>Two Previous Drawings</translation></message>
    <message><source>IDS_ACT_PREVIOUS_DRAWING_THREE</source><translation>Three Previous Drawings</translation></message>
    <message><source>IDS_ACT_PREVIOUS_DRAWING_CYCLE</source><translation>Cycle Previous Drawings</translation></message>
    <message><source>IDS_ACT_NEXT_DRAWING_NONE</source><translation>No Next Drawing</translation></message>
    <message><source>IDS_ACT_NEXT_DRAWING_ONE</source><translation>One Next Drawing</translation></message>
    <message><source>IDS_ACT_NEXT_DRAWING_TWO</source><translation>Two Next Drawings</translation></message>
    <message><source>IDS_ACT_NEXT_DRAWING_THREE</source><translation>Three Next Drawings</translation></message>
    <message><source>IDS_ACT_NEXT_DRAWING_CYCLE</source><translation>Cycle Next Drawings</translation></message>
    <message><source>IDS_ACT_ZOOM_IN</source><translation>Zoom In</translation></message>
    <message><source>IDS_ACT_ZOOM_OUT</source><translation>Zoom Out</translation></message>
    <message><source>IDS_ACT_CYCLE_ZOOM</source><translation>Cycle Zoom Tools</translation></message>
    <message><source>IDS_ACT_SHOWSOUNDWAVEFORMS</source><translation>Show Sound Waveforms</translation></message>
    <message><source>IDS_ACT_PLAY_MOVIE</source><translation>Play Project</translation></message>
    <message><source>IDS_ACT_PLAY_SCENE_ALL</source><translation>Play Scene</translation></message>
    <message><source>IDS_ACT_PLAY_SCENE_SELECTION</source><translation>Play Selection</translation></message>
    <message><source>IDS_ACT_PLAY_SCENE_PLANNING</source><translation>Play Playback Range</translation></message>
    <message><source>IDS_ACT_GLOBAL_NEXT_FRAME</source><translation>Next Frame</translation></message>
    <message><source>IDS_ACT_GLOBAL_PREV_FRAME</source><translation>Previous Frame</translation></message>
    <message><source>IDS_ACT_GLOBAL_NEXT_DRAWING</source><translation>Next Drawing</translation></message>
    <message><source>IDS_ACT_GLOBAL_PREV_DRAWING</source><translation>Previous Drawing</translation></message>
    <message><source>IDS_ACT_GLOBAL_NEXT_LEVEL</source><translation>Next Element</translation></message>
    <message><source>IDS_ACT_GLOBAL_PREV_LEVEL</source><translation>Previous Element</translation></message>
    <message><source>IDS_ACT_GLOBAL_NEXT_DOPE_SHEET_LEVEL</source><translation>Next Dope Sheet Element</translation></message>
    <message><source>IDS_ACT_GLOBAL_PREV_DOPE_SHEET_LEVEL</source><translation>Previous Dope Sheet Element</translation></message>
    <message><source>IDS_ACT_SOUND_PLAYBACK</source><translation>Sound Playback</translation></message>
    <message><source>IDS_ACT_SOUND_SCRUBBING</source><translation>Sound Scrubbing</translation></message>
    <message><source>IDS_ACT_STOP_ALL_SND</source><translation>Stop All Sounds</translation></message>
    <message><source>IDS_ACT_PLAYBACK_RANGE_FREE</source><translation>Free Playback Range</translation></message>
    <message><source>IDS_ACT_PLAYBACK_RANGE_AUTOMATIC_FIT</source><translation>Fit Playback Range</translation></message>
    <message><source>IDS_ACT_WINDOW_MINIMIZE</source><translation>Minimize</translation></message>
    <message><source>IDS_ACT_BRING_ALL_FRONT</source><translation>Bring All to Front</translation></message>
    <message><source>IDS_ACT_TOGGLE_SIDE_DOCK_PRIORITY</source><translation>Side Docks Take Corners</translation></message>
    <message><source>IDS_ACT_NEW_LAYOUT</source><translation>New Layout…</translation></message>
    <message><source>IDS_ACT_SAVE_LAYOUT</source><translation>Save Layout</translation></message>
    <message><source>IDS_ACT_RENAME_LAYOUT</source><translation>Rename Layout…</translation></message>
    <message><source>IDS_ACT_RESTORE_LAYOUT</source><translation>Restore Layout</translation></message>
    <message><source>IDS_ACT_DELETE_LAYOUT</source><translation>Delete Layout</translation></message>
    <message><source>IDS_ACT_EDIT_VELOCITY_CURVE</source><translation>Edit Velocity Curve</translation></message>
    <message><source>IDS_ACT_APP_HELP</source><translation>Celvane Help</translation></message>
    <message><source>IDS_ACT_MORE_CLIP_ART</source><translation>More Clip Art</translation></message>
    <message><source>IDS_ACT_PRODUCT_HOME_PAGE</source><translation>Celvane Home Page</translation></message>
    <message><source>IDS_ACT_APP_ABOUT</source><translation>About Celvane</translation></message>
    <message><source>IDS_ACT_FLIP_HORIZONTAL</source><translation>Flip Horizontal</translation></message>
    <message><source>IDS_ACT_FLIP_VERTICAL</source><translation>Flip Vertical</translation></message>
    <message><source>IDS_ACT_ROTATE90_CLOCKWISE</source><translation>Rotate 90° Clockwise</translation></message>
    <message><source>IDS_ACT_ROTATE90_COUNTER_CLOCKWISE</source><translation>Rotate 90° Counterclockwise</translation></message>
    <message><source>IDS_ACT_ROTATE180</source><translation>Rotate 180°</translation></message>
    <message><source>IDS_ACT_SEND_TO_FRONT</source><translation>Bring to Front</translation></message>
    <message><source>IDS_ACT_SEND_UP_ONE_LAYER</source><translation>Bring Forward</translation></message>
    <message><source>IDS_ACT_SEND_DOWN_ONE_LAYER</source><translation>Send Backward</translation></message>
    <message><source>IDS_ACT_SEND_TO_BACK</source><translation>Send to Back</translation></message>
    <message><source>IDS_ACT_MERGE_XLAYERS_TO1</source><translation>Merge Layers into One</translation></message>
    <message><source>IDS_ACT_MERGE_XLAYERS_TO_N</source><translation>Merge Layers</translation></message>
    <message><source>IDS_ACT_SMOOTH_SELECTION</source><translation>Smooth Selection</translation></message>
    <message><source>IDS_ACT_GROUP_SELECTION</source><translation>Group</translation></message>
    <message><source>IDS_ACT_UNGROUP_SELECTION</source><translation>Ungroup</translation></message>
    <message><source>IDS_ACT_PENCIL_TO_BRUSH</source><translation>Convert Pencil to Brush</translation></message>
    <message><source>IDS_ACT_SOFTEN_EDGES</source><translation>Soften Edges...</translation></message>
    <message><source>IDS_ACT_EXTRACT_CENTERLINE</source><translation>Extract Centre Line</translation></message>
    <message><source>IDS_ACT_BREAK_TEXT_APART</source><translation>Break Text Apart</translation></message>
    <message><source>IDS_ACT_SHOW_HIDE_STROKE</source><translation>Show Strokes</translation></message>
    <message><source>IDS_ACT_AUTO_GAP_DISABLED</source><translation>No Gap Closing</translation></message>
    <message><source>IDS_ACT_AUTO_GAP_SMALL</source><translation>Close Small Gaps</translation></message>
    <message><source>IDS_ACT_AUTO_GAP_MEDIUM</source><translation>Close Medium Gaps</translation></message>
    <message><source>IDS_ACT_AUTO_GAP_LARGE</source><translation>Close Large Gaps</translation></message>
    <message><source>IDS_ACT_SNAP_CONTOUR</source><translation>Snap to Contour</translation></message>
    <message><source>IDS_ACT_MERGE_TO_TOP_LAYER</source><translation>Merge with Top Layer</translation></message>
    <message><source>IDS_ACT_ZOOM_TOOL</source><translation>Zoom Tool</translation></message>
    <message><source>IDS_ACT_GRABBER_TOOL</source><translation>Hand Tool</translation></message>
    <message><source>IDS_ACT_NAV_NEXT_SPLINE_POINT</source><translation>Next Motion Point</translation></message>
    <message><source>IDS_ACT_NAV_PREV_SPLINE_POINT</source><translation>Previous Motion Point</translation></message>
    <message><source>IDS_ACT_DELETE_SPLINE_POINT</source><translation>Delete Motion Point</translation></message>
    <message><source>IDS_ACT_SNAP_LAST_KEY_FRAME</source><translation>Snap to Last Keyframe</translation></message>
    <message><source>IDS_ACT_SCENE_SELECT_TOOL</source><translation>Select Tool</translation></message>
    <message><source>IDS_ACT_TRANSFORM_TOOL</source><translation>Transform Tool</translation></message>
    <message><source>IDS_ACT_STATIC_TRANSFORM_TOOL</source><translation>Static Transform Tool</translation></message>
    <message><source>IDS_ACT_ROTATE_TOOL</source><translation>Rotate Tool</translation></message>
    <message><source>IDS_ACT_SCALE_TOOL</source><translation>Scale Tool</translation></message>
    <message><source>IDS_ACT_SKEW_TOOL</source><translation>Skew Tool</translation></message>
    <message><source>IDS_ACT_MOTION_TOOL</source><translation>Motion Tool</translation></message>
    <message><source>IDS_ACT_SCENE_GRABBER_TOOL</source><translation>Scene Hand Tool</translation></message>
    <message><source>IDS_ACT_SCENE_ZOOM_TOOL</source><translation>Scene Zoom Tool</translation></message>
    <message><source>IDS_ACT_SHOW_ALL_PEGS</source><translation>Show All Pegs</translation></message>
    <message><source>IDS_ACT_SHOW_PEG_GHOSTS</source><translation>Show Peg Ghosts</translation></message>
    <message><source>IDS_ACT_SHOW_PIVOT_PATH</source><translation>Show Pivot Path</translation></message>
    <message><source>IDS_ACT_SHOW_ELEMENTS_ARMS</source><translation>Show Element Arms</translation></message>
    <message><source>IDS_ACT_SHOW_FRAMES</source><translation>Show Frame Numbers</translation></message>
    <message><source>IDS_ACT_PEG_ONLY_MODE</source><translation>Peg Only Mode</translation></message>
    <message><source>IDS_ACT_SELECT_CURRENT_CAMERA</source><translation>Select Current Camera</translation></message>
    <message><source>IDS_ACT_ELEMENT_FLIP_HORIZONTAL</source><translation>Flip Element Horizontal</translation></message>
    <message><source>IDS_ACT_ELEMENT_FLIP_VERTICAL</source><translation>Flip Element Vertical</translation></message>
    <message><source>IDS_ACT_DISABLE_ALL_EFFECTS</source><translation>Disable All Effects</translation></message>
    <message><source>IDS_ACT_ADD_LEFT_KEYFRAME</source><translation>Add Left Keyframe</translation></message>
    <message><source>IDS_ACT_ADD_RIGHT_KEYFRAME</source><translation>Add Right Keyframe</translation></message>
    <message><source>IDS_ACT_ADD_BOTH_KEYFRAME</source><translation>Add Keyframe on Both Sides</translation></message>
    <message><source>IDS_ACT_ADD_VECTOR_ELEMENT</source><translation>Drawing Element</translation></message>
    <message><source>IDS_ACT_ADD_IMAGE_ELEMENT</source><translation>Image Element</translation></message>
    <message><source>IDS_ACT_ADD_SOUND_ELEMENT</source><translation>Sound Element</translation></message>
    <message><source>IDS_ACT_ADD_MEDIA_ELEMENT</source><translation>Media Element</translation></message>
    <message><source>IDS_ACT_ADD_CAMERA_ELEMENT</source><translation>Camera</translation></message>
    <message><source>IDS_ACT_ADD_CAMERA_ELEMENT_DROP_DOWN</source><translation>New Camera</translation></message>
    <message><source>IDS_ACT_ADD_PEG_ELEMENT</source><translation>Peg</translation></message>
    <message><source>IDS_ACT_ADD_PEG_REPARENT</source><translation>Add Parent Peg</translation></message>
    <message><source>IDS_ACT_ADD_COLOR_FX_ELEMENT</source><translation>Colour Transform Effect</translation></message>
    <message><source>IDS_ACT_ADD_CLIP_FX_ELEMENT</source><translation>Clip Effect</translation></message>
    <message><source>IDS_ACT_ADD_DROP_SHADOW_FX_ELEMENT</source><translation>Drop Shadow Effect</translation></message>
    <message><source>IDS_ACT_DOPESHEET_ADD_ELEMENT</source><translation>Add Element…</translation></message>
    <message><source>IDS_ACT_DOPESHEET_DELETE_ELEMENT</source><translation>Delete Element</translation></message>
    <message><source>IDS_ACT_DOPESHEET_RENAME_ELEMENT</source><translation>Rename Element</translation></message>
    <message><source>IDS_ACT_DS_IMPORT_IMAGES</source><translation>Import Images...</translation></message>
    <message><source>IDS_ACT_DS_IMPORT_FROM_PLUGIN</source><translation>Import Drawings Through Plug-in...</translation></message>
    <message><source>IDS_ACT_DS_TWAIN_ACQUIRE</source><translation>Scan Images...</translation></message>
    <message><source>IDS_ACT_DS_TWAIN_ACQUIRE_VECTORIZE</source><translation>Scan and Vectorize...</translation></message>
    <message><source>IDS_ACT_DS_TWAIN_SELECT_SOURCE</source><translation>Select Scanner...</translation></message>
    <message><source>IDS_ACT_DS_SELECT_SOUND</source><translation>Select Sound</translation></message>
    <message><source>IDS_ACT_DS_SELECT_SOUND_FROM_BEGIN</source><translation>Select Sound from Its Start</translation></message>
    <message><source>IDS_ACT_DS_SELECT_SOUND_TO_END</source><translation>Select Sound to Its End</translation></message>
    <message><source>IDS_ACT_DS_REMOVE_SOUND</source><translation>Delete Sound</translation></message>
    <message><source>IDS_ACT_DS_PLAY_SOUND</source><translation>Play Selected Frames</translation></message>
    <message><source>IDS_ACT_DS_PLAY_ONE_SOUND</source><translation>Play Sound</translation></message>
    <message><source>IDS_ACT_DS_STOP_SOUND</source><translation>Stop Sound</translation></message>
    <message><source>IDS_ACT_DS_STOP_ALL_SOUND</source><translation>Stop All Sounds</translation></message>
    <message><source>IDS_ACT_DS_PLAY_MEDIA_SOUND</source><translation>Play Media Sound</translation></message>
    <message><source>IDS_ACT_DS_STOP_MEDIA_SOUND</source><translation>Stop Media Sound</translation></message>
    <message><source>IDS_ACT_DS_ACTIVE_LIPSYNC</source><translation>Show Lip-Sync</translation></message>
    <message><source>IDS_ACT_DS_RECOMPUTE_LIPSYNC</source><translation>Recompute Lip-Sync</translation></message>
    <message><source>IDS_ACT_DS_APPLY_LIPSYNC</source><translation>Map Lip-Sync to Drawings...</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_A</source><translation>Mouth A</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_B</source><translation>Mouth B</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_C</source><translation>Mouth C</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_D</source><translation>Mouth D</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_E</source><translation>Mouth E</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_F</source><translation>Mouth F</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_G</source><translation>Mouth G</translation></message>
    <message><source>IDS_ACT_DS_LIPSYNC_MOUTH_X</source><translation>Mouth X</translation></message>
    <message><source>IDS_ACT_DS_HIDE_THIS_ELEMENT</source><translation>Hide Element</translation></message>
    <message><source>IDS_ACT_DS_HIDE_ALL_OTHERS</source><translation>Hide All Other Elements</translation></message>
    <message><source>IDS_ACT_DS_SHOW_ALL_ELEMENTS</source><translation>Show All Elements</translation></message>
    <message><source>IDS_ACT_CLONE_COLUMN</source><translation>Clone Element</translation></message>
    <message><source>IDS_ACT_DUPLICATE_ELEMENT_SP</source><translation>Duplicate Element</translation></message>
    <message><source>IDS_ACT_INSERT_ELEMENT_ANNOTATION</source><translation>Insert Note</translation></message>
    <message><source>IDS_ACT_ELEMENT_BRING_TO_FRONT</source><translation>Bring Element to Front</translation></message>
    <message><source>IDS_ACT_ELEMENT_BRING_FORWARD</source><translation>Bring Element Forward</translation></message>
    <message><source>IDS_ACT_ELEMENT_SEND_BACKWARD</source><translation>Send Element Backward</translation></message>
    <message><source>IDS_ACT_ELEMENT_SEND_TO_BACK</source><translation>Send Element to Back</translation></message>
    <message><source>IDS_ACT_COLLAPSEEXPAND</source><translation>Collapse or Expand</translation></message>
    <message><source>IDS_ACT_SELECTCHILDREN</source><translation>Select Children</translation></message>
    <message><source>IDS_ACT_ARRANGE_ATTACHTONEXTOBJECT</source><translation>Attach to Next Element</translation></message>
    <message><source>IDS_ACT_ARRANGE_DETACHFROMPARENT</source><translation>Detach from Parent</translation></message>
    <message><source>IDS_ACT_SHOW_HIDE_SP</source><translation>Show or Hide</translation></message>
    <message><source>IDS_ACT_SHOW_ALL_SP</source><translation>Show All</translation></message>
    <message><source>IDS_ACT_HIDE_ALL_OTHERS_SP</source><translation>Hide All Others</translation></message>
    <message><source>IDS_ACT_SHOWEFFECTPARAMETERS</source><translation>Show Effect Parameters</translation></message>
    <message><source>IDS_ACT_SHOWALLEFFECTSPARAMETERS</source><translation>Show All Effect Parameters</translation></message>
    <message><source>IDS_ACT_HIDEALLEFFECTSPARAMETERS</source><translation>Hide All Effect Parameters</translation></message>
    <message><source>IDS_ACT_CHANGE_ELEMENT_COLOR</source><translation>Element Colour…</translation></message>
    <message><source>IDS_ACT_CHANGE_ELEMENT_BKCOLOR</source><translation>Element Background Colour…</translation></message>
    <message><source>IDS_ACT_DEFAULT_ELEMENT_COLOR</source><translation>Default Element Colour</translation></message>
    <message><source>IDS_ACT_LOCK_LOCK</source><translation>Lock</translation></message>
    <message><source>IDS_ACT_LOCK_UNLOCK</source><translation>Unlock</translation></message>
    <message><source>IDS_ACT_LOCK_LOCK_ALL</source><translation>Lock All</translation></message>
    <message><source>IDS_ACT_LOCK_UNLOCK_ALL</source><translation>Unlock All</translation></message>
    <message><source>IDS_ACT_LOCK_LOCK_ALL_OTHERS</source><translation>Lock All Others</translation></message>
    <message><source>IDS_ACT_CLEAR_PEGS_SP</source><translation>Clear Peg Motion</translation></message>
    <message><source>IDS_ACT_EDIT_SOUND</source><translation>Edit Sound…</translation></message>
    <message><source>IDS_ACT_SELECT_PARENT</source><translation>Select Parent</translation></message>
    <message><source>IDS_ACT_SELECT_CHILD</source><translation>Select Child</translation></message>
    <message><source>IDS_ACT_SELECT_NEXT_CHILD</source><translation>Select Next Child</translation></message>
    <message><source>IDS_ACT_SELECT_PREVIOUS_CHILD</source><translation>Select Previous Child</translation></message>
    <message><source>IDS_ACT_CENTER_SELECTED_LEVEL</source><translation>Centre on Selected Element</translation></message>
    <message><source>IDS_ACT_ND_NEWSCENE</source><translation>New Scene</translation></message>
    <message><source>IDS_ACT_SQ_DELETE_SCENE</source><translation>Delete Scene</translation></message>
    <message><source>IDS_ACT_SQ_MAKE_CURRENT</source><translation>Make Current</translation></message>
    <message><source>IDS_ACT_SQ_SCENE_PROPERTIES</source><translation>Scene Properties...</translation></message>
    <message><source>IDS_ACT_SLT_REMOVE</source><translation>Remove from Light Table</translation></message>
    <message><source>IDS_ACT_SLT_REMOVE_ALL</source><translation>Remove All from Light Table</translation></message>
    <message><source>IDS_ACT_SLT_UNDERLAY_ALL</source><translation>All Under the Drawing</translation></message>
    <message><source>IDS_ACT_SLT_OVERLAY_ALL</source><translation>All Over the Drawing</translation></message>
    <message><source>IDS_ACT_SLT_SHOW_ALL</source><translation>Show All</translation></message>
    <message><source>IDS_ACT_TB_LEFT_RENAME</source><translation>Rename</translation></message>
    <message><source>IDS_ACT_TB_LEFT_DELETE</source><translation>Delete</translation></message>
    <message><source>IDS_ACT_TB_LEFT_NEW_CATALOG</source><translation>New Catalog</translation></message>
    <message><source>IDS_ACT_TB_LEFT_LOCK</source><translation>Edit Library</translation></message>
    <message><source>IDS_ACT_TB_LEFT_NEW_LIBRARY</source><translation>New Library...</translation></message>
    <message><source>IDS_ACT_TB_LEFT_OPEN_LIBRARY</source><translation>Open Library...</translation></message>
    <message><source>IDS_ACT_TB_LEFT_CLOSE_LIBRARY</source><translation>Close Library</translation></message>
    <message><source>IDS_ACT_TB_LEFT_PROPERTY</source><translation>Properties...</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_VIEW_LARGE_ICON</source><translation>Large Icons</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_VIEW_LIST</source><translation>List</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_VIEW_DETAILS</source><translation>Details</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_REFRESH</source><translation>Refresh</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_IMPORT_TEMPLATE</source><translation>Import Template...</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_IMPORT_SOUND</source><translation>Import Sound...</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_IMPORT_MOVIE</source><translation>Import Movie...</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_IMPORT_IMAGE</source><translation>Import Image...</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_EDIT</source><translation>Edit Template</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_RETURN_TO_SCENE</source><translation>Return to Scene</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_RENAME</source><translation>Rename</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_DELETE</source><translation>Delete</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_PROPERTIES</source><translation>Properties...</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_COPY_DRAWING_TO_SCENE</source><translation>Copy Drawing to Current Frame</translation></message>
    <message><source>IDS_ACT_TB_LEFT_COPY</source><translation>Copy</translation></message>
    <message><source>IDS_ACT_TB_LEFT_PASTE</source><translation>Paste</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_COPY</source><translation>Copy</translation></message>
    <message><source>IDS_ACT_TB_RIGHT_PASTE</source><translation>Paste</translation></message>
    <message><source>IDS_ACT_SLT_HIDE_ALL</source><translation>Hide All</translation></message>
    <message><source>IDS_ACT_SLT_SHOW_HIDE_ELEMENT</source><translation>Show or Hide</translation></message>
    <message><source>IDS_ACT_SLT_HIDE_ALL_OTHERS</source><translation>Hide All Others</translation></message>
    <message><source>IDS_ACT_DOPESHEET_SHOW_BMP</source><translation>Show Thumbnails</translation></message>
    <message><source>IDS_ACT_SEND_SELECTION_TO_SLT</source><translation>Send to Light Table</translation></message>
    <message><source>IDS_ACT_TOGGLE_SLT</source><translation>Static Light Table</translation></message>
    <message><source>IDS_ACT_TOGGLE_ELEMENT_LIST</source><translation>Element List</translation></message>
    <message><source>IDS_ACT_DOPE_SHEET_SHOW_SCENE_LIST</source><translation>Scene List</translation></message>
    <message><source>IDS_ACT_CHANGE_START_FRAME</source><translation>Change Start Frame…</translation></message>
    <message><source>IDS_ACT_CHANGE_DURATION</source><translation>Change Duration…</translation></message>
    <message><source>IDS_ACT_CHANGE_LOOPS</source><translation>Change Number of Loops…</translation></message>
    <message><source>IDS_ACT_DOPESHEET_ADD_NAMED_CELLS</source><translation>Insert Cells</translation></message>
    <message><source>IDS_ACT_INSERT_BLANK_FRAME</source><translation>Insert Blank Frame</translation></message>
    <message><source>IDS_ACT_REMOVE_BLANK_FRAME</source><translation>Remove Blank Frame</translation></message>
    <message><source>IDS_ACT_EXTEND_EXPOSURE</source><translation>Extend Exposure</translation></message>
    <message><source>IDS_ACT_EXTEND_PEG_DURATION</source><translation>Extend Peg Duration</translation></message>
    <message><source>IDS_ACT_CREATE_CYCLE</source><translation>Create Cycle</translation></message>
    <message><source>IDS_ACT_ADVANCED_CREATE_CYCLE</source><translation>Create Cycle…</translation></message>
    <message><source>IDS_ACT_DUPLICATE_DRAWING_SP</source><translation>Duplicate Drawing</translation></message>
    <message><source>IDS_ACT_UPDATE_DRAWINGS_FROM_TEMPLATE</source><translation>Update Drawings from Template</translation></message>
    <message><source>IDS_ACT_IMPORT_IMAGE_FROM_PLUGIN</source><translation>Import Image with Plug-in…</translation></message>
    <message><source>IDS_ACT_DOPESHEET_IMPORT_IMAGES</source><translation>Import Images…</translation></message>
    <message><source>IDS_ACT_IMPORT_FROM_FILE</source><translation>Import and Vectorize…</translation></message>
    <message><source>IDS_ACT_MENU_ACQUIRE_TWAIN</source><translation>Acquire Image…</translation></message>
    <message><source>IDS_ACT_MENU_ACQUIRE_AND_VECTORIZE_TWAIN</source><translation>Acquire and Vectorize…</translation></message>
    <message><source>IDS_ACT_SELECT_SOURCE_TWAIN</source><translation>Select Scanner…</translation></message>
    <message><source>IDS_ACT_DOPESHEET_IMPORT_SOUND</source><translation>Import Sound…</translation></message>
    <message><source>IDS_ACT_INSERT_KEYFRAME</source><translation>Insert Keyframe</translation></message>
    <message><source>IDS_ACT_REMOVE_KEYFRAME</source><translation>Remove Keyframe</translation></message>
    <message><source>IDS_ACT_ADD_DEFAULT_KEYFRAME</source><translation>Add Keyframe</translation></message>
    <message><source>IDS_ACT_PEG_SET_CONSTANT_INTERVAL</source><translation>Constant Speed Interval</translation></message>
    <message><source>IDS_ACT_PEG_SET_NON_CONSTANT_INTERVAL</source><translation>Non-Constant Speed Interval</translation></message>
    <message><source>IDS_ACT_TOGGLE_CONSTANT_Z</source><translation>Constant Z</translation></message>
    <message><source>IDS_ACT_UNIFORM_LEFT_KEYFRAME</source><translation>Uniform Left Keyframe</translation></message>
    <message><source>IDS_ACT_UNIFORM_RIGHT_KEYFRAME</source><translation>Uniform Right Keyframe</translation></message>
    <message><source>IDS_ACT_ADD_EXPOSURE</source><translation>Add Exposure</translation></message>
    <message><source>IDS_ACT_REMOVE_EXPOSURE</source><translation>Remove Exposure</translation></message>
    <message><source>IDS_ACT_DOPESHEET_SET_EXPOSURE1</source><translation>Set Exposure to 1</translation></message>
    <message><source>IDS_ACT_DOPESHEET_SET_EXPOSURE2</source><translation>Set Exposure to 2</translation></message>
    <message><source>IDS_ACT_DOPESHEET_SET_EXPOSURE3</source><translation>Set Exposure to 3</translation></message>
    <message><source>IDS_ACT_DOPESHEET_SET_EXPOSURE_CUSTOM</source><translation>Set Exposure…</translation></message>
    <message><source>IDS_ACT_CUT_SPECIAL</source><translation>Cut Special</translation></message>
    <message><source>IDS_ACT_PASTE_SPECIAL_CELLS</source><translation>Paste Special Cells</translation></message>
    <message><source>IDS_ACT_PASTE_SPECIAL_AGAIN_CELLS</source><translation>Paste Special Cells Again</translation></message>
    <message><source>IDS_ACT_CHANGE_CURRENT_FRAME</source><translation>Go to Frame…</translation></message>
    <message><source>IDS_ACT_CHANGE_PLAYBACK_START_FRAME</source><translation>Playback Start Frame…</translation></message>
    <message><source>IDS_ACT_CHANGE_PLAYBACK_END_FRAME</source><translation>Playback End Frame…</translation></message>
    <message><source>IDS_ACT_ADD_PALETTE</source><translation>New Palette</translation></message>
    <message><source>IDS_ACT_COPY_PALETTE</source><translation>Duplicate Palette</translation></message>
    <message><source>IDS_ACT_RENAME_PALETTE</source><translation>Rename Palette…</translation></message>
    <message><source>IDS_ACT_DELETE_PALETTE</source><translation>Delete Palette</translation></message>
    <message><source>IDS_ACT_EXPORT_PALETTE</source><translation>Export Palette…</translation></message>
    <message><source>IDS_ACT_IMPORT_PALETTE</source><translation>Import Palette…</translation></message>
    <message><source>IDS_ACT_CLONE_STYLE</source><translation>Duplicate Style</translation></message>
    <message><source>IDS_ACT_RENAME_STYLE</source><translation>Rename Style…</translation></message>
    <message><source>IDS_ACT_DELETE_STYLE</source><translation>Delete Style</translation></message>
    <message><source>IDS_ACT_TINT_PALETTE</source><translation>Tint Offset…</translation></message>
    <message><source>IDS_ACT_TINT_BLEND_PALETTE</source><translation>Tint Blend…</translation></message>
    <message><source>IDS_ACT_ADD_COLOR</source><translation>New Colour</translation></message>
    <message><source>IDS_ACT_EDIT_COLOR</source><translation>Edit Colour…</translation></message>
    <message><source>IDS_ACT_REMOVE_COLOR</source><translation>Delete Colour</translation></message>
    <message><source>IDS_ACT_ADD_TEXTURE</source><translation>New Texture…</translation></message>
    <message><source>IDS_ACT_COLOR_SHOW_HIDE_NAMES</source><translation>Show Colour Names</translation></message>
    <message><source>File</source><translation>File</translation></message>
    <message><source>Edit</source><translation>Edit</translation></message>
    <message><source>View</source><translation>View</translation></message>
    <message><source>Play</source><translation>Play</translation></message>
    <message><source>Element</source><translation>Element</translation></message>
    <message><source>Tools</source><translation>Tools</translation></message>
    <message><source>Window</source><translation>Window</translation></message>
    <message><source>Help</source><translation>Help</translation></message>
    <message><source>Recent Files</source><translation>Recent Files</translation></message>
    <message><source>IDS_MENU_PREVIOUS_DRAWINGS</source><translation>Previous Drawings</translation></message>
    <message><source>IDS_MENU_GAP_CLOSING</source><translation>Gap Closing</translation></message>
    <message><source>IDS_MENU_NEXT_DRAWINGS</source><translation>Next Drawings</translation></message>
    <message><source>IDS_MENU_NEW_ELEMENT</source><translation>New Element</translation></message>
    <message><source>IDS_MENU_ARRANGE</source><translation>Arrange</translation></message>
    <message><source>IDS_MENU_DISPLAY</source><translation>Display</translation></message>
    <message><source>IDS_MENU_LOCK</source><translation>Lock</translation></message>
    <message><source>IDS_SUBMENU_EXPOSURE</source><translation>Exposure</translation></message>
    <message><source>IDS_SUBMENU_IMPORT_IMAGES</source><translation>Import Images</translation></message>
    <message><source>IDS_SUBMENU_IMPORT_AND_VECTORIZE</source><translation>Import and Vectorize</translation></message>
    <message><source>IDS_MENU_PALETTE</source><translation>Palette</translation></message>
    <message><source>IDS_ACT_CANVAS_ZOOM_IN</source><translation>Zoom In</translation></message>
    <message><source>IDS_ACT_CANVAS_ZOOM_OUT</source><translation>Zoom Out</translation></message>
    <message><source>IDS_ACT_RESET_CANVAS_ZOOM</source><translation>Reset Zoom</translation></message>
    <message><source>IDS_ACT_CANVAS_ROTATE_CW</source><translation>Rotate View Clockwise</translation></message>
    <message><source>IDS_ACT_CANVAS_ROTATE_CCW</source><translation>Rotate View Counterclockwise</translation></message>
    <message><source>IDS_ACT_RESET_CANVAS_ROTATION</source><translation>Reset Rotation</translation></message>
    <message><source>IDS_ACT_RESET_CANVAS_CENTER</source><translation>Reset Centre</translation></message>
    <message><source>IDS_ACT_RESET_CANVAS_TRANSFORM</source><translation>Reset View</translation></message>
    <message><source>IDS_ACT_CENTER_ON_MOUSE</source><translation>Centre on Mouse</translation></message>
    <message><source>IDS_ACT_SCENE_SWITCH_VIEWS</source><translation>Switch View Points</translation></message>
    <message><source>IDS_ACT_SHOW_HIDE_GRID</source><translation>Show Grid</translation></message>
    <message><source>IDS_ACT_OVERLAY_GRID</source><translation>Grid Overlay</translation></message>
    <message><source>IDS_ACT_NORMAL_GRID</source><translation>Normal Grid</translation></message>
    <message><source>IDS_ACT_12_FIELD_GRID</source><translation>12 Field Grid</translation></message>
    <message><source>IDS_ACT_16_FIELD_GRID</source><translation>16 Field Grid</translation></message>
    <message><source>IDS_ACT_TV_SAFETY</source><translation>TV Safety</translation></message>
    <message><source>IDS_ACT_RATIO_FIELD</source><translation>16:9 Ratio Field</translation></message>
    <message><source>IDS_ACT_SHOW_SCENE_BG_COLOR</source><translation>Show Scene Background Colour</translation></message>
    <message><source>IDS_ACT_SHOW_CURRENT_DRAWING_ON_TOP</source><translation>Current Drawing on Top</translation></message>
    <message><source>IDS_ACT_PLAY_STOP</source><translation>Play</translation></message>
    <message><source>IDS_ACT_PLAY</source><translation>Play</translation></message>
    <message><source>IDS_ACT_STOP</source><translation>Stop</translation></message>
    <message><source>IDS_ACT_NEXT_FRAME</source><translation>Next Frame</translation></message>
    <message><source>IDS_ACT_PREV_FRAME</source><translation>Previous Frame</translation></message>
    <message><source>IDS_ACT_GO_TO_START</source><translation>Go to First Frame</translation></message>
    <message><source>IDS_ACT_GO_TO_END</source><translation>Go to Last Frame</translation></message>
    <message><source>IDS_ACT_LOOP</source><translation>Loop</translation></message>
    <message><source>IDS_ACT_SKIP_FRAMES</source><translation>Skip Frames</translation></message>
    <message><source>IDS_ACT_1FPS</source><translation>1 fps</translation></message>
    <message><source>IDS_ACT_2FPS</source><translation>2 fps</translation></message>
    <message><source>IDS_ACT_12FPS</source><translation>12 fps</translation></message>
    <message><source>IDS_ACT_24FPS</source><translation>24 fps</translation></message>
    <message><source>IDS_ACT_30FPS</source><translation>30 fps</translation></message>
    <message><source>IDS_ACT_PROJECT_FPS</source><translation>Project Frame Rate</translation></message>
    <message><source>IDS_MENU_PLAYBACK_RATE</source><translation>Playback Rate</translation></message>
</context>
</TS>
