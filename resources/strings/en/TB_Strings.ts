<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TB_Strings</name>
    <message><source>IDS_IMAGE_FILE</source><translation>Image</translation></message>
    <message><source>IDS_SOUND_FILE</source><translation>Sound</translation></message>
    <message><source>IDS_TEMPLATE_FILE</source><translation>Template</translation></message>
    <message><source>IDS_MOVIE_FILE</source><translation>Flash movie</translation></message>
    <message><source>IDS_CATALOG</source><translation>Folder</translation></message>
    <message><source>IDS_VECTOR</source><translation>Drawing</translation></message>
    <message><source>IDS_BITMAP_BMP</source><translation>Bitmap</translation></message>
    <message><source>IDS_MEDIA_LINK_LEVEL</source><translation>Library item</translation></message>
    <message><source>IDS_SOUND</source><translation>Sound</translation></message>
    <message><source>IDS_CAMERA</source><translation>Camera</translation></message>
    <message><source>IDS_PEG</source><translation>Peg</translation></message>
    <message><source>IDS_EFFECT</source><translation>Effect</translation></message>
    <message><source>IDS_PARAMGROUP</source><translation>Parameter group</translation></message>
    <message><source>IDS_TB_FILE_ALREADY_EXIST</source><translation>An item named “%S” already exists here; the new one is named “%S”.</translation></message>
    <message><source>IDS_TB_UNABLE_TO_OPEN_FILE</source><translation>The file “%S” cannot be opened.</translation></message>
    <message><source>IDS_TB_UNABLE_TO_SAVE_FILE</source><translation>The library file “%S” could not be saved.</translation></message>
    <message><source>IDS_TB_ERROR_FILE_CORRUPTED</source><translation>“%S” is damaged or is not a template file, and cannot be read.</translation></message>
    <message><source>IDS_TB_ERROR_LABEL</source><translation>Library</translation></message>
    <message><source>IDS_TB_CATALOG_NOT_SAVED</source><translation>The library “%S” was not saved: one of its files could not be written.</translation></message>
    <message><source>IDS_TB_INVALID_GLOBAL_LIRBARY_PATH</source><translation>The folder “%S” of a shared library cannot be used.</translation></message>
    <message><source>IDS_TB_INVALID_LOCAL_LIRBARY_PATH</source><translation>The folder “%S” of the project’s library cannot be used.</translation></message>
    <message><source>IDS_TB_CHANGE_LIBRARY_LOCATION_INFO</source><translation>Choose another place for the shared library in the preferences.</translation></message>
    <message><source>IDS_TB_CANT_OPEN_CATALOG_GENERAL</source><translation>A shared library that was open last time cannot be opened. It is no longer listed.</translation></message>
    <message><source>IDS_TB_ELEMENT_TYPE_STRING</source><translation>Element</translation></message>
    <message><source>IDS_TB_ELEMENT_FRAME_STRING</source><translation>Frames</translation></message>
    <message><source>IDS_TB_NAME_COLUMN</source><translation>Name</translation></message>
    <message><source>IDS_TB_TYPE_COLUMN</source><translation>Kind</translation></message>
    <message><source>IDS_TB_SIZE_COLUMN</source><translation>Size</translation></message>
    <message><source>IDS_TB_LAST_MODIFIED_COLUMN</source><translation>Modified</translation></message>
    <message><source>IDS_TB_VERSION_COLUMN</source><translation>Version</translation></message>
    <message><source>IDS_TB_ARTIST_NAME_COLUMN</source><translation>Artist</translation></message>
    <message><source>IDS_TB_COPYRIGHT_COLUMN</source><translation>Copyright</translation></message>
    <message><source>IDS_TB_LOCAL_DATE_FORMAT</source><translation>dd/MM/yyyy HH:mm</translation></message>
    <message><source>IDS_TB_ANIMATION_LABEL</source><translation>Project</translation></message>
    <message><source>IDS_TB_LIBRARY_LABEL</source><translation>Library - </translation></message>
    <message><source>IDS_TB_RENAME_ERROR_TITLE</source><translation>Rename</translation></message>
    <message><source>IDS_TB_RENAME_EMPTY_ERROR</source><translation>A name cannot be empty.</translation></message>
    <message><source>IDS_TB_RENAME_ALREADY_EXIST_ERROR</source><translation>An item of that name already exists here.</translation></message>
    <message><source>IDS_TB_RENAME_COMMAND_LABEL</source><translation>Rename</translation></message>
    <message><source>IDS_RENAME_LIBRARY</source><translation>Rename Library</translation></message>
    <message><source>IDS_RENAME_CATALOG</source><translation>Rename Folder</translation></message>
    <message><source>IDS_TB_DELETE_CATALOG</source><translation>Delete Folder</translation></message>
    <message><source>IDS_TB_DELETE</source><translation>Delete</translation></message>
    <message><source>IDS_TB_DELETE_CATALOG_LABEL</source><translation>Delete Folder</translation></message>
    <message><source>IDS_TB_NEW_CATALOG_LABEL</source><translation>New Folder</translation></message>
    <message><source>IDS_TB_DEFAULT_CATALOG_NAME</source><translation>New Folder</translation></message>
    <message><source>IDS_TB_UNKNOWN_CATALOG_PATH</source><translation>(not saved yet)</translation></message>
    <message><source>IDS_TB_CATALOG_PROPERTY</source><translation>Library “%S”
%S</translation></message>
    <message><source>IDS_TB_CANT_LOCK_MODIFIED_CATALOG</source><translation>This library has unsaved changes. Locking it discards them. Lock it anyway?</translation></message>
    <message><source>IDS_TB_CANT_LOCK_CATALOG</source><translation>The library cannot be opened for editing: another user or program is editing it.</translation></message>
    <message><source>IDS_TB_CLOSE_MODIFIED_LIBRARY</source><translation>This library has unsaved changes. Closing it discards them. Close it anyway?</translation></message>
    <message><source>IDS_TB_CREATE_LIBRARY_TITLE</source><translation>Choose the Folder of the New Library</translation></message>
    <message><source>IDS_TB_DUPLICATE_CATALOG_CREATE</source><translation>A library in this folder is already open.</translation></message>
    <message><source>IDS_TB_DUPLICATE_CATALOG_OPEN</source><translation>This library is already open.</translation></message>
    <message><source>IDS_TB_CANT_OPEN_CATALOG</source><translation>The library “%S” cannot be opened.</translation></message>
    <message><source>IDS_TB_REFRESH</source><translation>Refresh</translation></message>
    <message><source>IDS_TB_RENAME_TEMPLATE</source><translation>Rename Template</translation></message>
    <message><source>IDS_TB_RENAME_DRAWING</source><translation>Rename Drawing</translation></message>
    <message><source>IDS_TB_COPY_TEMPLATE</source><translation>Copy Template</translation></message>
    <message><source>IDS_TB_DELETE_TEMPLATE</source><translation>Delete Template</translation></message>
    <message><source>IDS_TB_DELETE_DRAWING</source><translation>Delete Drawing</translation></message>
    <message><source>IDS_TB_TEMPLATE_FILTER</source><translation>Templates (*.zqv);;All Files (*)</translation></message>
    <message><source>IDS_TB_IMPORT_TEMPLATE</source><translation>Import Template</translation></message>
    <message><source>IDS_TB_IMPORT_SOUND</source><translation>Import Sound</translation></message>
    <message><source>IDS_TB_IMPORT_MOVIE</source><translation>Import Movie</translation></message>
    <message><source>IDS_TB_IMPORT_IMAGE</source><translation>Import Image</translation></message>
    <message><source>IDS_TB_DELETE_COMMAND_LABEL</source><translation>Delete from Library</translation></message>
    <message><source>IDS_DRAWING_IS_EXPOSED</source><translation>This drawing is exposed in the scene. Delete it and empty its cells?</translation></message>
    <message><source>IDS_RETURN_TO_SCENE</source><translation>Return to Scene “%S”</translation></message>
    <message><source>IDS_RETURN_TO_SCENE_DISABLED</source><translation>Return to Scene</translation></message>
    <message><source>IDS_TB_COPY_LABEL</source><translation>Copy</translation></message>
    <message><source>IDS_TB_MOVE_LABEL</source><translation>Move</translation></message>
    <message><source>IDS_TB_LINK_LABEL</source><translation>Link</translation></message>
    <message><source>IDS_NO_MOVE_ALLOWED</source><translation>The item cannot be moved there: the catalog already holds an item of that name.</translation></message>
    <message><source>IDS_TB_MOVE_TO_CATALOG_LABEL</source><translation>Add to Catalog</translation></message>
    <message><source>IDS_TB_NO_PASTE_ALLOWED</source><translation>What was dropped cannot become a library item.</translation></message>
    <message><source>IDS_TB_COPY_DRAWING_TO_CURRENT_FRAME_UNDO</source><translation>Copy Drawing to Current Frame</translation></message>
    <message><source>IDS_TB_UNABLE_COPY_DRAWING_TO_SCENE</source><translation>The drawing cannot be copied into the current frame.</translation></message>
    <message><source>IDS_TB_PASTE_TEMPLATE</source><translation>Paste into Library</translation></message>
</context>
</TS>
