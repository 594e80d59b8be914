/*
 * Checks the preferences against a store on disk: the defaults of an empty store, the round trip
 * of stored values, the fallbacks for missing or stale entries, and the generic reads and writes
 * by section and entry. Most tests write raw entries through one PR_Preferences object, load them
 * into its members or into a fresh object, and compare. A fresh object matters because
 * LoadAllPreferences takes effect once per object, while the loaders of single groups can be run
 * again. The last two tests use no fixture: one checks plain arithmetic, the other sets up a home
 * folder of its own.
 */
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "UT_LoadString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <limits>

namespace {

// Passed as the entry when the value belongs to a top-level key such as "lang" or "UserName",
// where the first argument is the whole name and there is no section.
const UT_String kNoEntry;

UT_String S(const char* text)
{
    return UT_String(text);
}

// Asks for the folder at each call instead of keeping it in a constant, so the answer follows the
// environment in force while the test runs, not the one at program start.
PL_FileSpec Documents()
{
    PL_FileSpec folder;
    folder.InitUserDocumentsFolder();
    return folder;
}

using PreferencesTest = PR_TestStore;

TEST_F(PreferencesTest, an_empty_store_gives_every_default)
{
    PR_Preferences prefs;
    EXPECT_TRUE(prefs.LoadAllPreferences());
    EXPECT_TRUE(prefs.m_loaded);

    // Widening to long long lets flags, ints and unsigned colours share one table. The name is
    // there for the failure message, since the loop reports the same source line for every row.
    const struct
    {
        const char* name;
        long long value, expected;
    } ints[] = {
        {"frameRate", prefs.m_frameRate, 12},
        {"cameraWidth", prefs.m_cameraWidth, 500},
        {"cameraHeight", prefs.m_cameraHeight, 375},
        {"pegColor", prefs.m_pegColor, 0xFF8080},
        {"effectColor", prefs.m_effectColor, 0x3480C4},
        {"paramGroupColor", prefs.m_paramGroupColor, 0x003480},
        {"cameraColor", prefs.m_cameraColor, 0x8080FF},
        {"soundColor", prefs.m_soundColor, 0xD6A9B9},
        {"drawingColor", prefs.m_drawingColor, 0xA3FFA3},
        {"imageColor", prefs.m_imageColor, 0xA3FFA3},
        {"mediaColor", prefs.m_mediaColor, 0x348080},
        {"timelineBGColor", prefs.m_timelineBGColor, 0xFFFFFF},
        {"drawingViewBGColor", prefs.m_drawingViewBGColor, 0xFFFFFF},
        {"colorBefore", prefs.m_colorBefore, 0x0000FF},
        {"colorAfter", prefs.m_colorAfter, 0x00FF00},
        {"useSceneBGColor", prefs.m_useSceneBGColor, 1},
        {"useSceneBGColorInSV", prefs.m_useSceneBGColorInSV, 0},
        {"OutlineOnSelection", prefs.m_outlineOnSelection, 0},
        {"OutlineOnOnionSkin", prefs.m_outlineOnOnionSkin, 0},
        {"timeMeasurementUnit", prefs.m_timeMeasurementUnit, 1},
        {"enableOSShade", prefs.m_enableOSShade, 1},
        {"enableOSTransparency", prefs.m_enableOSTransparency, 1},
        {"enableSLTShade", prefs.m_enableSLTShade, 1},
        {"enableALTShade", prefs.m_enableALTShade, 1},
        {"Type", prefs.m_rendererType, 13},
        {"OpenGLFSAA", prefs.m_openGLFSAA, 0},
        {"smoothPegs", prefs.m_smoothPegs, 1},
        {"smoothDrawings", prefs.m_smoothDrawings, 0},
        {"smoothTools", prefs.m_smoothTools, 1},
        {"smoothTextures", prefs.m_smoothTextures, 1},
        {"textureReductionSize", prefs.m_textureReductionSize, 2048},
        {"conservativeTextureManagement", prefs.m_conservativeTextureManagement, 1},
        {"polygonCacheMemory", prefs.m_polygonCacheMemory, 64},
        {"CreateConstantKeyFrame", prefs.m_createConstantKeyFrame, 0},
        {"ShouldSnapLastFrame", prefs.m_shouldSnapLastFrame, 0},
        {"angleUnit", prefs.m_angleUnit, 0},
        {"coordinateUnit", prefs.m_coordinateUnit, 3},
        {"showUnits", prefs.m_showUnits, 1},
        {"useBoxHiliting", prefs.m_useBoxHiliting, 1},
        {"useLinearSpline", prefs.m_useLinearSpline, 1},
        {"selectionAlwaysVisible", prefs.m_selectionAlwaysVisible, 1},
        {"firstRun (cleared by loading)", prefs.m_firstRun, 0},
        {"OldTimelineSelection", prefs.m_oldTimelineSelection, 0},
        {"StartupBehavior", prefs.m_startupBehavior, 0},
        {"LayoutMode", prefs.m_layoutMode, 0},
        {"StartingLayout", prefs.m_startingLayout, 0},
        {"MacToolBarMode", prefs.m_macToolBarMode, 0},
        {"InverseTabletPCPortraitCoordinates", prefs.m_inverseTabletPCPortraitCoordinates, 0},
        {"TextureMemory", prefs.m_textureMemory, PR_Preferences::GetDefaultTextureMemoryBufferSize()},
        {"LastUsedPresetFrameRate", prefs.m_lastUsedPresetFrameRate, 0},
        {"LastUsedPresetCamWidth", prefs.m_lastUsedPresetCamWidth, 0},
        {"LastUsedPresetCamHeight", prefs.m_lastUsedPresetCamHeight, 0},
        {"startupRendererType", prefs.m_startupRendererType, 13},
        {"startupOpenGLFSAA", prefs.m_startupOpenGLFSAA, 0},
    };
    // EXPECT rather than ASSERT, so that one run lists every default that differs.
    for (const auto& c : ints)
        EXPECT_EQ(c.value, c.expected) << c.name;

    // The floats stay out of the table: inside its braces a float to long long conversion is
    // narrowing and does not compile.
    EXPECT_FLOAT_EQ(prefs.m_tension, 1.0f);
    EXPECT_FLOAT_EQ(prefs.m_continuity, 0.0f);
    EXPECT_FLOAT_EQ(prefs.m_bias, 0.0f);
    EXPECT_EQ(prefs.m_language, S("en"));
    EXPECT_EQ(prefs.m_styleSheet, S("Default"));
    EXPECT_EQ(prefs.m_templateName, UT_LoadString(S("IDS_PR_DEFAULT_NAME"), "PR_Strings"));
    EXPECT_EQ(prefs.m_templateCopyright, UT_LoadString(S("IDS_PR_DEFAULT_COPYRIGHT"), "PR_Strings"));
    // If the string table were not found, both sides of the comparison above would be the bare id
    // and still match. This line makes sure a real text was loaded.
    EXPECT_NE(prefs.m_templateName, S("IDS_PR_DEFAULT_NAME"));
    EXPECT_EQ(prefs.m_globalTemplatePath, Documents());
    EXPECT_EQ(prefs.m_exportDir, Documents());
    EXPECT_EQ(prefs.m_projectDir, Documents());
    // The default folders must lie in the fixture's home, which shows that the tests do not pick
    // up the documents folder of whoever runs them.
    EXPECT_TRUE(prefs.m_globalTemplatePath.GetFilePath().ToQString().startsWith(Path("home")));
    EXPECT_TRUE(prefs.m_lastUsedPresetName.empty());
    EXPECT_TRUE(prefs.m_lastUsedPresetDesc.empty());
}

// The values set here differ from the defaults checked above, so a preference that is not written,
// or is written under a key the loader does not read, comes back as its default and fails. A new
// preference needs a line in both halves. smoothDrawings is absent because loading clears it; it
// has a test of its own.
TEST_F(PreferencesTest, every_preference_survives_a_store_and_a_load)
{
    const QString folder = Path("library");
    // The folder has to exist: loading replaces a stored folder that is gone with a fallback, and
    // the three path checks would then fail.
    ASSERT_TRUE(QDir().mkpath(folder));
    // The braces are needed. With parentheses this line would declare a function taking a
    // UT_String parameter named folder.
    const PL_FileSpec library{UT_String(folder)};
    {
        PR_Preferences prefs;
        prefs.LoadAllPreferences();
        prefs.m_frameRate = 30;
        prefs.m_cameraWidth = 1920;
        prefs.m_cameraHeight = 1080;
        // No byte occurs twice among these colours, so two keys swapped by mistake, or red and
        // blue exchanged within one colour, show up as a mismatch.
        prefs.m_pegColor = 0x010203;
        prefs.m_effectColor = 0x040506;
        prefs.m_paramGroupColor = 0x070809;
        prefs.m_cameraColor = 0x0A0B0C;
        prefs.m_soundColor = 0x0D0E0F;
        prefs.m_drawingColor = 0x101112;
        prefs.m_imageColor = 0x131415;
        prefs.m_mediaColor = 0x161718;
        prefs.m_timelineBGColor = 0x191A1B;
        prefs.m_drawingViewBGColor = 0x1C1D1E;
        prefs.m_useSceneBGColor = false;
        prefs.m_useSceneBGColorInSV = true;
        prefs.m_outlineOnSelection = true;
        prefs.m_outlineOnOnionSkin = true;
        prefs.m_timeMeasurementUnit = 2;
        prefs.m_colorBefore = 0x202122;
        prefs.m_colorAfter = 0x232425;
        prefs.m_enableOSShade = false;
        prefs.m_enableOSTransparency = false;
        prefs.m_enableSLTShade = false;
        prefs.m_enableALTShade = false;
        prefs.m_rendererType = 14;
        prefs.m_openGLFSAA = true;
        prefs.m_smoothPegs = false;
        prefs.m_smoothTools = false;
        prefs.m_smoothTextures = false;
        prefs.m_textureReductionSize = 256;
        prefs.m_conservativeTextureManagement = false;
        prefs.m_polygonCacheMemory = 512;
        // The store keeps these three as whole hundredths, here 50, -25 and 75, so they return
        // unchanged. A value such as 0.125 would come back rounded.
        prefs.m_tension = 0.5f;
        prefs.m_continuity = -0.25f;
        prefs.m_bias = 0.75f;
        prefs.m_createConstantKeyFrame = true;
        prefs.m_shouldSnapLastFrame = true;
        prefs.m_angleUnit = 1;
        prefs.m_coordinateUnit = 0;
        prefs.m_showUnits = false;
        prefs.m_useBoxHiliting = false;
        prefs.m_useLinearSpline = false;
        prefs.m_selectionAlwaysVisible = false;
        prefs.m_language = S("fr");
        prefs.m_oldTimelineSelection = true;
        prefs.m_templateName = S("Ann");
        prefs.m_templateCopyright = S("(c) Ann");
        prefs.m_globalTemplatePath = library;
        prefs.m_exportDir = library;
        prefs.m_projectDir = library;
        prefs.m_startupBehavior = 4;
        prefs.m_layoutMode = 1;
        prefs.m_startingLayout = 7;
        prefs.m_macToolBarMode = 2;
        prefs.m_styleSheet = S("Dark");
        prefs.m_inverseTabletPCPortraitCoordinates = true;
        prefs.m_textureMemory = 1 << 20;
        prefs.m_lastUsedPresetName = S("HDTV");
        prefs.m_lastUsedPresetDesc = S("1080p");
        prefs.m_lastUsedPresetFrameRate = 25;
        prefs.m_lastUsedPresetCamWidth = 1280;
        prefs.m_lastUsedPresetCamHeight = 720;
        ASSERT_TRUE(prefs.StoreAllPreferences());
    }
    // The object that stored the values is gone by now, so what this one holds can only come from
    // the store.
    PR_Preferences prefs;
    prefs.LoadAllPreferences();
    EXPECT_EQ(prefs.m_frameRate, 30);
    EXPECT_EQ(prefs.m_cameraWidth, 1920);
    EXPECT_EQ(prefs.m_cameraHeight, 1080);
    EXPECT_EQ(prefs.m_pegColor, 0x010203u);
    EXPECT_EQ(prefs.m_effectColor, 0x040506u);
    EXPECT_EQ(prefs.m_paramGroupColor, 0x070809u);
    EXPECT_EQ(prefs.m_cameraColor, 0x0A0B0Cu);
    EXPECT_EQ(prefs.m_soundColor, 0x0D0E0Fu);
    EXPECT_EQ(prefs.m_drawingColor, 0x101112u);
    EXPECT_EQ(prefs.m_imageColor, 0x131415u);
    EXPECT_EQ(prefs.m_mediaColor, 0x161718u);
    EXPECT_EQ(prefs.m_timelineBGColor, 0x191A1Bu);
    EXPECT_EQ(prefs.m_drawingViewBGColor, 0x1C1D1Eu);
    EXPECT_FALSE(prefs.m_useSceneBGColor);
    EXPECT_TRUE(prefs.m_useSceneBGColorInSV);
    EXPECT_TRUE(prefs.m_outlineOnSelection);
    EXPECT_TRUE(prefs.m_outlineOnOnionSkin);
    EXPECT_EQ(prefs.m_timeMeasurementUnit, 2);
    EXPECT_EQ(prefs.m_colorBefore, 0x202122u);
    EXPECT_EQ(prefs.m_colorAfter, 0x232425u);
    EXPECT_FALSE(prefs.m_enableOSShade);
    EXPECT_FALSE(prefs.m_enableOSTransparency);
    EXPECT_FALSE(prefs.m_enableSLTShade);
    EXPECT_FALSE(prefs.m_enableALTShade);
    EXPECT_EQ(prefs.m_rendererType, 14);
    EXPECT_TRUE(prefs.m_openGLFSAA);
    EXPECT_FALSE(prefs.m_smoothPegs);
    EXPECT_FALSE(prefs.m_smoothTools);
    EXPECT_FALSE(prefs.m_smoothTextures);
    EXPECT_EQ(prefs.m_textureReductionSize, 256);
    EXPECT_FALSE(prefs.m_conservativeTextureManagement);
    EXPECT_EQ(prefs.m_polygonCacheMemory, 512);
    EXPECT_FLOAT_EQ(prefs.m_tension, 0.5f);
    EXPECT_FLOAT_EQ(prefs.m_continuity, -0.25f);
    EXPECT_FLOAT_EQ(prefs.m_bias, 0.75f);
    EXPECT_TRUE(prefs.m_createConstantKeyFrame);
    EXPECT_TRUE(prefs.m_shouldSnapLastFrame);
    EXPECT_EQ(prefs.m_angleUnit, 1);
    EXPECT_EQ(prefs.m_coordinateUnit, 0);
    EXPECT_FALSE(prefs.m_showUnits);
    EXPECT_FALSE(prefs.m_useBoxHiliting);
    EXPECT_FALSE(prefs.m_useLinearSpline);
    EXPECT_FALSE(prefs.m_selectionAlwaysVisible);
    EXPECT_EQ(prefs.m_language, S("fr"));
    EXPECT_EQ(prefs.PreferredLanguage(), S("fr"));
    EXPECT_TRUE(prefs.m_oldTimelineSelection);
    EXPECT_EQ(prefs.m_templateName, S("Ann"));
    EXPECT_EQ(prefs.m_templateCopyright, S("(c) Ann"));
    EXPECT_EQ(prefs.m_globalTemplatePath, library);
    EXPECT_EQ(prefs.m_exportDir, library);
    EXPECT_EQ(prefs.m_projectDir, library);
    EXPECT_EQ(prefs.m_startupBehavior, 4);
    EXPECT_EQ(prefs.m_layoutMode, 1);
    EXPECT_EQ(prefs.m_startingLayout, 7);
    EXPECT_EQ(prefs.m_macToolBarMode, 2);
    EXPECT_EQ(prefs.m_styleSheet, S("Dark"));
    EXPECT_TRUE(prefs.m_inverseTabletPCPortraitCoordinates);
    EXPECT_EQ(prefs.m_textureMemory, 1 << 20);
    EXPECT_EQ(prefs.m_lastUsedPresetName, S("HDTV"));
    EXPECT_EQ(prefs.m_lastUsedPresetDesc, S("1080p"));
    EXPECT_EQ(prefs.m_lastUsedPresetFrameRate, 25);
    EXPECT_EQ(prefs.m_lastUsedPresetCamWidth, 1280);
    EXPECT_EQ(prefs.m_lastUsedPresetCamHeight, 720);
    // The two startup fields were never set above. Loading fills them from the renderer type and
    // the antialiasing flag it has just read, hence 14 and true instead of the defaults 13 and
    // false.
    EXPECT_EQ(prefs.m_startupRendererType, 14);
    EXPECT_TRUE(prefs.m_startupOpenGLFSAA);
}

TEST_F(PreferencesTest, renderer_flags_need_an_exact_one_and_other_flags_any_non_zero)
{
    PR_Preferences prefs;
    // The raw values are written before the load, since the load reads the store only once.
    // smoothPegs is the telling case for the renderer: its default is on, so a false result shows
    // that the 2 was read and refused, not that the key was skipped.
    prefs.StoreUserPref(S("Renderer"), S("OpenGLFSAA"), 2);
    prefs.StoreUserPref(S("Renderer"), S("smoothPegs"), 2);
    prefs.StoreUserPref(S("UIUnits"), S("showUnits"), 2);
    prefs.StoreUserPref(S("OnionSkinColor"), S("enableOSShade"), -1);
    prefs.LoadAllPreferences();
    EXPECT_FALSE(prefs.m_openGLFSAA);
    EXPECT_FALSE(prefs.m_smoothPegs);
    EXPECT_TRUE(prefs.m_showUnits);
    EXPECT_TRUE(prefs.m_enableOSShade);
}

TEST_F(PreferencesTest, motion_path_defaults_are_kept_in_hundredths)
{
    PR_Preferences prefs;
    prefs.m_tension = 0.125f;
    prefs.m_continuity = 1.0f;
    prefs.m_bias = -0.125f;
    ASSERT_TRUE(prefs.StoreSceneSettings());
    // Rounding goes to the nearest hundredth with halves away from zero: 0.125 is 12.5 hundredths
    // and gives 13, and -0.125 gives -13. Cutting off the fraction would give 12 and -12.
    EXPECT_EQ(prefs.LoadUserPref(S("Scene"), S("Tension"), 0), 13);
    EXPECT_EQ(prefs.LoadUserPref(S("Scene"), S("Continuity"), 0), 100);
    EXPECT_EQ(prefs.LoadUserPref(S("Scene"), S("Bias"), 0), -13);

    prefs.StoreUserPref(S("Scene"), S("Tension"), 37);
    prefs.LoadSceneSettings();
    EXPECT_FLOAT_EQ(prefs.m_tension, 0.37f);

    // Loading twice from a store without the keys keeps the built-in values.
    prefs.DeleteUserPref(S("Scene"));
    // Deleting by section name alone removed all the keys of the group. The tension was 0.37 and
    // the bias -0.13 until now, so 1 and 0 below show that a missing key restores the built-in
    // value and does not leave the member as it was.
    prefs.LoadSceneSettings();
    prefs.LoadSceneSettings();
    EXPECT_FLOAT_EQ(prefs.m_tension, 1.0f);
    EXPECT_FLOAT_EQ(prefs.m_bias, 0.0f);
}

TEST_F(PreferencesTest, smooth_drawings_is_stored_but_clear_after_the_next_start)
{
    PR_Preferences prefs;
    prefs.LoadAllPreferences();
    prefs.m_smoothDrawings = true;
    ASSERT_TRUE(prefs.StoreAllPreferences());
    // Reads the raw entry to show that the 1 did reach the store. The false seen by the next
    // object is therefore the loader's doing and not a missing key.
    EXPECT_EQ(prefs.LoadUserPref(S("Renderer"), S("smoothDrawings"), 0), 1);

    PR_Preferences next;
    next.LoadAllPreferences();
    EXPECT_FALSE(next.m_smoothDrawings);
}

TEST_F(PreferencesTest, a_second_load_changes_nothing)
{
    PR_Preferences prefs;
    ASSERT_TRUE(prefs.LoadAllPreferences());
    // One change in the store and one in memory, both after the first load. A repeated load would
    // turn the frame rate from 12 to 60 and the camera width from 1 back to 500; the second call
    // reports success and leaves both alone.
    prefs.StoreUserPref(S("Animation"), S("frameRate"), 60);
    prefs.m_cameraWidth = 1;
    EXPECT_TRUE(prefs.LoadAllPreferences());
    EXPECT_EQ(prefs.m_frameRate, 12);
    EXPECT_EQ(prefs.m_cameraWidth, 1);
}

TEST_F(PreferencesTest, template_texts_fall_back_to_the_older_top_level_keys)
{
    {
        PR_Preferences prefs;
        prefs.StoreUserPref(S("Template"), S("name"), UT_String());
        prefs.StoreUserPref(S("UserName"), kNoEntry, S("Ann"));
        prefs.StoreUserPref(S("CompanyName"), kNoEntry, S("Studio"));
        prefs.LoadTemplateSettings();
        EXPECT_EQ(prefs.m_templateName, S("Ann"));
        EXPECT_EQ(prefs.m_templateCopyright, S("Studio"));

        // The group writes its own section only.
        ASSERT_TRUE(prefs.StoreTemplateSettings());
        EXPECT_EQ(prefs.LoadUserPref(S("Template"), S("name"), S("none")), S("Ann"));
        // From here the section says Bea and the top-level key still says Ann. The fresh object
        // below reads Bea, so the older key is used only when the section has nothing to offer.
        prefs.m_templateName = S("Bea");
        ASSERT_TRUE(prefs.StoreTemplateSettings());
        EXPECT_EQ(prefs.LoadUserPref(S("UserName"), kNoEntry, S("none")), S("Ann"));
    }
    PR_Preferences prefs;
    prefs.LoadTemplateSettings();
    EXPECT_EQ(prefs.m_templateName, S("Bea"));
}

TEST_F(PreferencesTest, a_template_folder_that_no_longer_exists_gives_way_to_the_fallback)
{
    const QString gone = Path("gone");
    const QString older = Path("older");
    // Both folders are made before they are stored, because a reference describes an item on disk
    // by more than its path.
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(QDir().mkpath(older));
    PR_Preferences prefs;
    ASSERT_TRUE(
        prefs.StoreUserPathPref(S("Template"), S("globaltemplatepath"), PL_FileSpec(UT_String(gone))));
    ASSERT_TRUE(prefs.StoreUserPathPref(S("Template"), S("ExportDir"), PL_FileSpec(UT_String(gone))));
    ASSERT_TRUE(prefs.StoreUserPathPref(S("ExportDir"), kNoEntry, PL_FileSpec(UT_String(older))));
    // Held open, the removed folder's inode cannot pass to a new item that the
    // reference would then find in its place.
    const int holder = ::open(QFile::encodeName(gone).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(holder, 0);
    // An open descriptor does not stop the removal: the name disappears at once, while the inode
    // stays taken until the descriptor is closed.
    ASSERT_TRUE(QDir(gone).removeRecursively());

    // Has to run before the close. The three results cover three cases: a stale folder with no
    // older key gives the documents folder, a stale one with an older key gives that key's folder,
    // and a project folder never stored gives the documents folder.
    prefs.LoadTemplateSettings();
    ::close(holder);
    EXPECT_EQ(prefs.m_globalTemplatePath, Documents());
    EXPECT_EQ(prefs.m_exportDir, PL_FileSpec(UT_String(older)));
    EXPECT_EQ(prefs.m_projectDir, Documents());
}

TEST_F(PreferencesTest, the_language_comes_from_the_top_level_key)
{
    EXPECT_EQ(PR_Preferences::GetPreferredLanguage(), S("en"));
    PR_Preferences prefs;
    // The language can be asked for before any load, both through the static call and through an
    // object.
    EXPECT_EQ(prefs.PreferredLanguage(), S("en"));

    ASSERT_TRUE(prefs.StoreUserPref(S("lang"), kNoEntry, S("ja")));
    PR_Preferences next;
    EXPECT_EQ(next.PreferredLanguage(), S("ja"));
    next.LoadAllPreferences();
    // The key is removed after next has loaded it, so the "ja" found at the end was written by
    // StoreAllPreferences from the object's own copy and is not left over from the earlier store.
    prefs.DeleteUserPref(S("lang"));
    ASSERT_TRUE(next.StoreAllPreferences());
    EXPECT_EQ(PR_Preferences::GetPreferredLanguage(), S("ja"));
}

TEST_F(PreferencesTest, the_first_orderly_shutdown_ends_the_first_run_in_both_scopes)
{
    EXPECT_TRUE(PR_Preferences::CheckForFirstRun(true));
    EXPECT_TRUE(PR_Preferences::CheckForFirstRun(false));
    PR_Preferences prefs;
    EXPECT_TRUE(prefs.m_firstRun);
    // Loading clears the flag in this object only; the store still reports a first run. A program
    // that ends without storing its preferences is therefore in its first run again next time.
    EXPECT_TRUE(prefs.LoadFirstRunSettings());
    EXPECT_FALSE(prefs.m_firstRun);
    EXPECT_TRUE(PR_Preferences::CheckForFirstRun(true));

    // This single store ends the first run for both values of the argument, that is for both
    // scopes.
    ASSERT_TRUE(prefs.StoreAllPreferences());
    EXPECT_FALSE(PR_Preferences::CheckForFirstRun(true));
    EXPECT_FALSE(PR_Preferences::CheckForFirstRun(false));
}

TEST_F(PreferencesTest, generic_values_live_in_their_own_sections)
{
    PR_Preferences prefs;
    ASSERT_TRUE(prefs.StoreUserPref(S("AnnoyingMessage"), S("IDS_A"), 1));
    ASSERT_TRUE(prefs.StoreUserPref(S("AnnoyingMessage"), S("IDS_B"), 1));
    // The length is given because the data starts with a zero byte: built from the literal alone,
    // the string would end there and be empty. The slash in the section and the space in the entry
    // are part of the names and must survive too.
    ASSERT_TRUE(prefs.StoreUserBinaryPref(S("UserPosition/"), S("Layout 1"), std::string("\0\1\2", 3)));
    ASSERT_TRUE(prefs.StoreUserPref(S("Recent Files List"), S("File1"), S("/a.qzp")));

    EXPECT_EQ(prefs.LoadUserBinaryPref(S("UserPosition/"), S("Layout 1")), std::string("\0\1\2", 3));
    // A missing binary entry reads as an empty string, so a caller cannot tell it from one stored
    // empty.
    EXPECT_EQ(prefs.LoadUserBinaryPref(S("UserPosition/"), S("Layout 2")), std::string());
    EXPECT_EQ(prefs.LoadUserPref(S("Recent Files List"), S("File1"), S("")), S("/a.qzp"));

    ASSERT_TRUE(prefs.DeleteUserPref(S("AnnoyingMessage")));
    EXPECT_EQ(prefs.LoadUserPref(S("AnnoyingMessage"), S("IDS_A"), 0), 0);
    EXPECT_EQ(prefs.LoadUserPref(S("AnnoyingMessage"), S("IDS_B"), 0), 0);

    // The machine's scope is a store of its own.
    ASSERT_TRUE(PR_Preferences::StoreStringMachineSettings(S("Scanner"), S("source"), S("TWAIN")));
    ASSERT_TRUE(PR_Preferences::StoreBinaryMachineSettings(S("Scanner"), S("state"), std::string("\xFF", 1)));
    EXPECT_EQ(PR_Preferences::LoadStringMachineSettings(S("Scanner"), S("source")), S("TWAIN"));
    EXPECT_EQ(PR_Preferences::LoadBinaryMachineSettings(S("Scanner"), S("state")), std::string("\xFF", 1));
    EXPECT_EQ(PR_Preferences::LoadStringMachineSettings(S("Scanner"), S("missing")), UT_String());
    // The same section and entry hold "TWAIN" in the machine's scope. Getting the caller's default
    // back shows that a read of the user's scope does not fall through to the machine's.
    EXPECT_EQ(prefs.LoadUserPref(S("Scanner"), S("source"), S("user")), S("user"));
}

TEST_F(PreferencesTest, storing_reports_a_store_that_cannot_be_written)
{
    // A plain file takes the name of the user's settings folder, so the folder cannot be made and
    // nothing can be written below it. This also works for a run as root, which missing write
    // permission would not stop.
    QFile obstacle(Path("user"));
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    PR_Preferences prefs;
    prefs.LoadAllPreferences();
    EXPECT_FALSE(prefs.StoreAllPreferences());
    EXPECT_FALSE(prefs.StoreUserPref(S("General"), S("LayoutMode"), 1));
}

TEST_F(PreferencesTest, the_program_object_has_its_animation_group_loaded_at_once)
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    EXPECT_EQ(&prefs, &PR_Preferences::GetInstance());
    // Only positive values are asked for, not the defaults 12 and 500, because the program's
    // object is shared and the test does not control which store it was filled from.
    EXPECT_GT(prefs.GetAnimFrameRate(), 0u);
    EXPECT_GT(prefs.GetAnimCameraWidth(), 0);
}

TEST(TextureMemoryTest, forty_percent_of_physical_memory_fits_an_int)
{
    // The result is four tenths of the memory, cut to a whole number and held between 0 and the
    // largest int. 1 GiB gives 429496729.6 and so 429496729. 5368709120 gives 2147483648, one more
    // than an int can hold, and is held at 2147483647, while ten bytes less gives 2147483644 and
    // passes unchanged. The last row makes sure the arithmetic copes with the largest 64-bit
    // input.
    const struct
    {
        std::int64_t physical;
        int expected;
    } cases[] = {
        {0, 0},
        {-5, 0},
        {10, 4},
        {1024LL * 1024 * 1024, 429496729},                           // 1 GiB
        {5368709120LL, std::numeric_limits<int>::max()},             // 0.4 of it is 2^31
        {5368709110LL, 2147483644},                                  // just below the limit
        {8LL * 1024 * 1024 * 1024, std::numeric_limits<int>::max()}, // 8 GiB
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PR_Preferences::TextureMemoryForPhysicalMemory(c.physical), c.expected) << c.physical;
    // The real figure depends on the machine, so only its sign can be checked.
    EXPECT_GT(PR_Preferences::GetDefaultTextureMemoryBufferSize(), 0);
}

} // namespace

// Uses no fixture, since it needs a home whose documents folder is missing.
TEST(PreferencesFolders, name_the_users_documents_without_making_them)
{
    // A user whose documents folder does not exist yet: the defaults name
    // it, and nothing is made before the user saves something there.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString documents = home.filePath(QStringLiteral("Documents"));
    // The folder must be there first, because opening a file for writing does not create its
    // parents.
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The line follows the format of the XDG user folders file: a variable name and an absolute
    // path in double quotes.
    dirs.write(QByteArray("XDG_DOCUMENTS_DIR=\"") + QFile::encodeName(documents) + "\"\n");
    // Closing flushes the line to disk before the constructor below looks the folder up.
    dirs.close();
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // No load is called: the constructor alone fills in the folder defaults, so the changed
    // environment has to cover just this line.
    const PR_Preferences preferences;
    // Put back before the checks, so that tests running later in the same process see the former
    // setting whatever the outcome here.
    qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(preferences.m_projectDir.GetFilePath().ToQString(), documents);
    EXPECT_EQ(preferences.m_globalTemplatePath.GetFilePath().ToQString(), documents);
    // Checked last, after the paths have been read, so that neither building the object nor asking
    // for its folders may have created the folder.
    EXPECT_FALSE(QFileInfo::exists(documents));
}
