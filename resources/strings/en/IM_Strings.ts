<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>IM_Strings</name>
    <message><source>IDS_All_SUPPORTED_FILES</source><translation>All Supported Files</translation></message>
    <message><source>IDS_All_ILLUSTRATOR_SUPPORTED_FILES</source><translation>All Drawing Files</translation></message>
    <message><source>IDS_IM_ILLUSTRATOR_WANT_TO_PRESERVE_LAYER</source><translation>Keep the layers of the file as separate layers of the drawing?</translation></message>
    <message><source>IDS_IM_ALL_FILES</source><translation>All Files</translation></message>
    <message><source>IDS_IM_MOVIE_OPTIONS_TITLE</source><translation>Movie Clip Import</translation></message>
    <message><source>IDS_IM_MOVIE_ALPHA_OVERRIDE</source><translation>Override the alpha of the frames</translation></message>
    <message><source>IDS_IM_MOVIE_IMPORT_FAILED</source><translation>The movie "%S" could not be imported: %s</translation></message>
    <message><source>IDS_IM_CANNOT_IMPORT_FILE</source><translation>The file %S cannot be imported.</translation></message>
    <message><source>IDS_IM_FILE_INVALID_FLASH_OR_PROTECTED</source><translation>The file %S is not a Flash movie, or it is protected.</translation></message>
    <message><source>IDS_IM_INSERT_FILE</source><translation>Insert File</translation></message>
    <message><source>IDS_IM_WARN_LARGE_SOUND</source><translation>This sound file is large and may take a long time to import. Do you want to import it?</translation></message>
    <message><source>IDS_IM_DEFAULT_PALETTE</source><translation>Default</translation></message>
    <message><source>IDS_IM_REMOVE_PALETTE</source><translation>Remove Palette</translation></message>
    <message><source>IDS_IM_REMOVE_COLOR</source><translation>Remove Colour</translation></message>
    <message><source>IDS_IM_ILLUSTRATOR</source><translation>Illustrator</translation></message>
    <message><source>IDS_IM_BMP_IMPORT</source><translation>Bitmap Import</translation></message>
    <message><source>IDS_IM_BMP_VECTOR_IMPORT</source><translation>Import and Vectorize</translation></message>
    <message><source>IDS_IM_IMPORT</source><translation>Importing…</translation></message>
    <message><source>IDS_IM_ILLUSTRATOR_IMPORT</source><translation>Import Illustrator File</translation></message>
    <message><source>IDS_IM_ERROR</source><translation>Import</translation></message>
    <message><source>IDS_IM_ILLUSTRATOR_ERROR_HEADER</source><translation>These features of the imported art are not supported and were left out:&#13;</translation></message>
    <message><source>IDS_IM_ERROR_TOKEN_ENDSETUP</source><translation>The file %S has no setup section (%%%%EndSetup) and cannot be imported.</translation></message>
    <message><source>IDS_IM_ERROR_TOKEN_AI5</source><translation>The file %S has no layer (%%AI5_BeginLayer) and cannot be imported.</translation></message>
    <message><source>IDS_IM_CANNOT_IMPORT_FILE_2</source><translation>The file %S cannot be opened for import.</translation></message>
    <message><source>IDS_IM_CANNOT_READ_FILE</source><translation>The file %S cannot be read.</translation></message>
    <message><source>IDS_IM_ILLUSTRATOR_FULL_ERROR</source><translation>The file %S is damaged or uses features that cannot be read; nothing of it was imported.</translation></message>
    <message><source>IDS_IM_ILLUSTRATOR_TOO_LARGE</source><translation>The file %S holds too many items before its page trailer to be read; nothing of it was imported.</translation></message>
    <message><source>IDS_IM_NOT_ILLUSTRATOR_FILE</source><translation>The file %S is not an Illustrator file.</translation></message>
    <message><source>IDS_IM_NOT_ILLUSTRATOR_OR_FREEHAND</source><translation> was written neither by Illustrator nor by FreeHand.</translation></message>
    <message><source>IDS_IM_BAD_ILLUSTRATOR_VERSION</source><translation>The Illustrator version of the file %S cannot be read.</translation></message>
    <message><source>IDS_IM_ILLUSTRATOR_VERSION</source><translation>The file %S was written by a version of Illustrator that cannot be read (versions 5 to 8 can).</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE</source><translation>These features are not supported:</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_TEXT</source><translation> text;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_EO_CLIP</source><translation> even-odd clipping;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_EO_FILL</source><translation> even-odd fills;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_LINE_JOIN_TYPE</source><translation> line joins;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_LINE_CAP_STYLE</source><translation> line caps;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_LINE_DASH</source><translation> dashed lines;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_SHADING_TYPE</source><translation> shadings;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_IMAGE_MASK</source><translation> image masks;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FEATURE_OTHER</source><translation> other features;</translation></message>
    <message><source>IDS_IM_PDF_REPORT_HEADER</source><translation>Some of the imported art could not be kept.&#10;</translation></message>
    <message><source>IDS_IM_UNSUPPORTED_FILE_FORMAT</source><translation>No importer reads these files:&#10;</translation></message>
    <message><source>IDS_IM_PLUGIN_FAILED</source><translation>The importer of %S failed: %S&#10;</translation></message>
    <message><source>IDS_IM_PATH_TOO_LONG</source><translation>The path of %S is too long for its importer.&#10;</translation></message>
</context>
</TS>
