<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DT_Strings</name>
    <message><source>IDS_DT_ADDED_STROKE_NOT_VISIBLE_WITHOUT_SHOW_STROKE</source><translation>The stroke was added, but strokes are not shown. Turn on Show Strokes to see it.</translation></message>
    <message><source>IDS_DT_BRING_FORWARD</source><translation>Bring Forward</translation></message>
    <message><source>IDS_DT_BRING_TO_FRONT</source><translation>Bring to Front</translation></message>
    <message><source>IDS_DT_BRUSH_TOOL</source><translation>Brush</translation></message>
    <message><source>IDS_DT_CLOSE_GAP_TOOL</source><translation>Close Gap</translation></message>
    <message><source>IDS_DT_CONTOUR_EDITING</source><translation>Contour Editing</translation></message>
    <message><source>IDS_DT_COPY_DRAWING_OBJECT</source><translation>Copy</translation></message>
    <message><source>IDS_DT_COPY_NOTHING</source><translation>Copy</translation></message>
    <message><source>IDS_DT_COPY_OBJECT</source><translation>Copy Selection</translation></message>
    <message><source>IDS_DT_COPY_TEXTURE_MAPPING</source><translation>Copy Texture Placement</translation></message>
    <message><source>IDS_DT_CREATE_DRAWING</source><translation>Create Drawing</translation></message>
    <message><source>IDS_DT_CUTTER_TOOL</source><translation>Cutter</translation></message>
    <message><source>IDS_DT_CUT_DRAWING_OBJECT</source><translation>Cut</translation></message>
    <message><source>IDS_DT_CUT_NOTHING</source><translation>Cut</translation></message>
    <message><source>IDS_DT_CUT_OBJECT</source><translation>Cut</translation></message>
    <message><source>IDS_DT_DELETE_DRAWING_OBJECT</source><translation>Delete</translation></message>
    <message><source>IDS_DT_DELETE_NOTHING</source><translation>Delete</translation></message>
    <message><source>IDS_DT_DELETE_OBJECT</source><translation>Delete</translation></message>
    <message><source>IDS_DT_DRAWING_IS_LOCKED</source><translation>This drawing is locked and cannot be changed.</translation></message>
    <message><source>IDS_DT_EDIT_TRANSFORM_TOOL</source><translation>Transform</translation></message>
    <message><source>IDS_DT_ELLIPSE_TOOL</source><translation>Ellipse</translation></message>
    <message><source>IDS_DT_ERASER_TOOL</source><translation>Eraser</translation></message>
    <message><source>IDS_DT_EXTRACT_CENTER_LINE</source><translation>Extract Centre Line</translation></message>
    <message><source>IDS_DT_FLIP_HORIZONTAL</source><translation>Flip Horizontal</translation></message>
    <message><source>IDS_DT_FLIP_VERTICAL</source><translation>Flip Vertical</translation></message>
    <message><source>IDS_DT_GROUP_SELECTION</source><translation>Group</translation></message>
    <message><source>IDS_DT_LATICE_TOOL</source><translation>Perspective</translation></message>
    <message><source>IDS_DT_LINE_TOOL</source><translation>Line</translation></message>
    <message><source>IDS_DT_MERGE_X_1</source><translation>Merge into One Layer</translation></message>
    <message><source>IDS_DT_MERGE_X_N</source><translation>Merge Layers</translation></message>
    <message><source>IDS_DT_MOVE_OBJECT</source><translation>Move</translation></message>
    <message><source>IDS_DT_NEW_TEXT_OBJECT</source><translation>New Text</translation></message>
    <message><source>IDS_DT_PAINT_TOOL</source><translation>Paint</translation></message>
    <message><source>IDS_DT_PAINT_UNPAINT_TOOL</source><translation>Paint Unpainted</translation></message>
    <message><source>IDS_DT_PASTE_DRAWING_OBJECT</source><translation>Paste</translation></message>
    <message><source>IDS_DT_PASTE_NOTHING</source><translation>Paste</translation></message>
    <message><source>IDS_DT_PASTE_OBJECT</source><translation>Paste</translation></message>
    <message><source>IDS_DT_PASTE_TEXTURE_MAPPING</source><translation>Paste Texture Placement</translation></message>
    <message><source>IDS_DT_PENCIL_TOOL</source><translation>Pencil</translation></message>
    <message><source>IDS_DT_PENCIL_TO_BRUSH</source><translation>Pencil Lines to Brush Strokes</translation></message>
    <message><source>IDS_DT_POLYLINE_TOOL</source><translation>Polyline</translation></message>
    <message><source>IDS_DT_RECTANGLE_TOOL</source><translation>Rectangle</translation></message>
    <message><source>IDS_DT_REPOSITION_TOOL</source><translation>Reposition All Drawings</translation></message>
    <message><source>IDS_DT_ROTATE_OBJECT</source><translation>Rotate</translation></message>
    <message><source>IDS_DT_ROT_180</source><translation>Rotate 180°</translation></message>
    <message><source>IDS_DT_ROT_90_CCW</source><translation>Rotate 90° Counterclockwise</translation></message>
    <message><source>IDS_DT_ROT_90_CW</source><translation>Rotate 90° Clockwise</translation></message>
    <message><source>IDS_DT_SCALE_OBJECT</source><translation>Scale</translation></message>
    <message><source>IDS_DT_SEND_BACKWARD</source><translation>Send Backward</translation></message>
    <message><source>IDS_DT_SEND_TO_BACK</source><translation>Send to Back</translation></message>
    <message><source>IDS_DT_SET_COLOR</source><translation>Set Colour</translation></message>
    <message><source>IDS_DT_SET_PENSTYLE</source><translation>Set Pen</translation></message>
    <message><source>IDS_DT_SET_TEXT_WIDTH</source><translation>Set Text Width</translation></message>
    <message><source>IDS_DT_SET_TEXT_WIDTH_MODE</source><translation>Set Text Width Mode</translation></message>
    <message><source>IDS_DT_SMOOTH_SELECTION</source><translation>Smooth</translation></message>
    <message><source>IDS_DT_SOFTENEDGES</source><translation>Soften Edges</translation></message>
    <message><source>IDS_DT_SOFTEN_TEXTURE_WARNING</source><translation>Zones filled with a texture keep their fill and get no soft edge.</translation></message>
    <message><source>IDS_DT_SOFTEN_WARNING</source><translation>Softening with this many bands can take a long time. Continue?</translation></message>
    <message><source>IDS_DT_STROKE_TOOL</source><translation>Stroke</translation></message>
    <message><source>IDS_DT_TEXT_PROPERTY_CHANGE</source><translation>Text Format</translation></message>
    <message><source>IDS_DT_TEXT_TYPING</source><translation>Typing</translation></message>
    <message><source>IDS_DT_UNGROUP_SELECTION</source><translation>Ungroup</translation></message>
    <message><source>IDS_DT_UNPAINT_TOOL</source><translation>Unpaint</translation></message>
</context>
</TS>
