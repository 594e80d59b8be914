<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message><source>IDS_ACT_SELECT_TOOL</source><translation>Select Tool</translation></message>
    <message><source>IDS_ACT_CONTOUR_EDITOR_TOOL</source><translation>Contour Editor Tool</translation></message>
    <message><source>IDS_ACT_PERSPECTIVE_TOOL</source><translation>Perspective Tool</translation></message>
    <message><source>IDS_ACT_REPOSITION_ALL_TOOL</source><translation>Reposition All Drawings Tool</translation></message>
    <message><source>IDS_ACT_BRUSH_TOOL</source><translation>Brush Tool</translation></message>
    <message><source>IDS_ACT_PENCIL_TOOL</source><translation>Pencil Tool</translation></message>
    <message><source>IDS_ACT_RECTANGLE_TOOL</source><translation>Rectangle Tool</translation></message>
    <message><source>IDS_ACT_ELLIPSE_TOOL</source><translation>Ellipse Tool</translation></message>
    <message><source>IDS_ACT_POLYLINE_TOOL</source><translation>Polyline Tool</translation></message>
    <message><source>IDS_ACT_LINE_TOOL</source><translation>Line Tool</translation></message>
    <message><source>IDS_ACT_PAINT_TOOL</source><translation>Paint Tool</translation></message>
    <message><source>IDS_ACT_UNPAINT_TOOL</source><translation>Unpaint Tool</translation></message>
    <message><source>IDS_ACT_PAINT_UNPAINTED_TOOL</source><translation>Paint Unpainted Tool</translation></message>
    <message><source>IDS_ACT_DROPPER_TOOL</source><translation>Dropper Tool</translation></message>
    <message><source>IDS_ACT_CLOSE_GAP_TOOL</source><translation>Close Gap Tool</translation></message>
    <message><source>IDS_ACT_STROKE_TOOL</source><translation>Stroke Tool</translation></message>
    <message><source>IDS_ACT_EDIT_TEXTURE_TOOL</source><translation>Edit Texture Tool</translation></message>
    <message><source>IDS_ACT_ERASER_TOOL</source><translation>Eraser Tool</translation></message>
    <message><source>IDS_ACT_CUTTER_TOOL</source><translation>Cutter Tool</translation></message>
    <message><source>IDS_ACT_SCISSOR_TOOL</source><translation>Scissor Tool</translation></message>
    <message><source>IDS_ACT_TEXT_TOOL</source><translation>Text Tool</translation></message>
    <message><source>IDS_COMMON_SHOWHIDE_SHOW</source><translation>Show %S</translation></message>
    <message><source>IDS_COMMON_SHOWHIDE_HIDE</source><translation>Hide %S</translation></message>
    <message><source>IDS_VIEWTOOLBAR_SHOWHIDE</source><translation>Toolbar</translation></message>
    <message><source>drawing_toolbar</source><translation>Drawing Tools</translation></message>
    <message><source>scene-operation_toolbar</source><translation>Scene Planning Tools</translation></message>
    <message><source>IDS_TOOLBAR_ITEM_CUSTOMIZE</source><translation>Customize</translation></message>
    <message><source>IDS_TOOLBAR_ITEM_SEPARATOR</source><translation>Separator</translation></message>
    <message><source>IDS_TOOLBAR_ITEM_SPACE</source><translation>Space</translation></message>
    <message><source>IDS_TOOLBAR_ITEM_FLEXIBLE_SPACE</source><translation>Flexible Space</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_TITLE</source><translation>Customize Toolbar</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_AVAILABLE</source><translation>Available items:</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_SHOWN</source><translation>Toolbar items:</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_ADD</source><translation>Add</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_REMOVE</source><translation>Remove</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_UP</source><translation>Move Up</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_DOWN</source><translation>Move Down</translation></message>
    <message><source>IDS_TOOLBAR_CUSTOMIZE_DEFAULT</source><translation>Default Set</translation></message>
    <message><source>IDS_TOOLBAR_DISPLAY_ICON_AND_TEXT</source><translation>Icon and Text</translation></message>
    <message><source>IDS_TOOLBAR_DISPLAY_ICON</source><translation>Icon Only</translation></message>
    <message><source>IDS_TOOLBAR_DISPLAY_TEXT</source><translation>Text Only</translation></message>
    <message><source>IDS_TOOLBAR_DISPLAY_SMALL</source><translation>Use Small Size</translation></message>
    <message><source>IDS_TOOLBAR_GROUP_ADD_ELEMENT</source><translation>Add Element</translation></message>
    <message><source>IDS_TOOLBAR_GROUP_PLAY</source><translation>Play</translation></message>
</context>
</TS>
