/*
 * Opens the preferences dialog on known preferences and a small shortcut table, works it with
 * mouse and keyboard, and checks what it shows and what it writes back. The dialog edits its own
 * state and the preferences and shortcut table change on OK, so many tests compare the two sides
 * before and after the closing click. Showing silenced messages again is the exception and acts at
 * once. Open must come before the helpers that look for widgets, as they search in the current
 * dialog. Messages to the user are gathered in m_messages, where tests count and compare them.
 */
#include "PR_PreferencesDlg.h"
#include "GUT_Action.h"
#include "PR_AnnoyingMessages.h"
#include "PR_CommandListItem.h"
#include "PR_Preferences.h"
#include "UI_ColorLabel.h"
#include "UI_HotKeyButton.h"
#include "UI_MessageLog.h"
#include "UI_OKCancelButtons.h"
#include "UT_LoadString.h"
#include "UserSettings.h"
#include "VS_CanvasObjManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString Text(const char* id, const char* table = "PR_Strings")
{
    return UT_LoadString(UT_String(id), table).ToQString();
}

class PreferencesDlgTest : public ::testing::Test
{
protected:
    PreferencesDlgTest()
    {
        EXPECT_TRUE(m_store.isValid());
        // Settings written during a test go under m_store, a new directory for each test, and not
        // to the folders of whoever runs it.
        UserSettings::SetStoreFolders(UT_String(m_store.filePath("user")),
                                      UT_String(m_store.filePath("machine")));
        Add("Cut", UI_Accelerators::Global, "Edit", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
        Add("Copy", UI_Accelerators::Global, "Edit", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
        Add("Paste", UI_Accelerators::Global, "Edit", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
        Add("Save", UI_Accelerators::Global, "File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
        // The only action outside the global mode: its category must not be listed, yet its key
        // must still count as taken.
        Add("Brush", UI_Accelerators::DrawingMode, "Tools", "Brush", QKeySequence(Qt::Key_B));

        PR_Preferences& p = m_preferences;
        // The values differ from the first entry of most lists, so a page that ignored its
        // preference would show up in the checks.
        p.m_templateName = UT_String("Ann");
        p.m_templateCopyright = UT_String("(c) Ann");
        p.m_startupBehavior = 2;
        p.m_oldTimelineSelection = false;
        p.m_pegColor = 0x0000FF;   // red
        p.m_colorAfter = 0xFF0000; // blue
        p.m_timeMeasurementUnit = 2;
        p.m_layoutMode = 1;
        p.m_enableSLTShade = false;
        p.m_rendererType = 14;
        p.m_textureReductionSize = 512;
        p.m_polygonCacheMemory = 64;
        p.m_smoothTextures = true;
        p.m_tension = 0.5f;
        p.m_continuity = -0.25f;
        p.m_bias = 0.0f;
        p.m_coordinateUnit = 3;
        p.m_showUnits = false;
        p.m_useLinearSpline = false;
        p.m_styleSheet = UT_String("Dark");
    }
    // A destructor's body runs before the members are destroyed, so the folders are changed while
    // m_store's directory still exists.
    ~PreferencesDlgTest() override { UserSettings::SetStoreFolders(UT_String(), UT_String()); }

    void Add(const char* id, UI_Accelerators::Mode mode, const char* category, const char* text,
             QKeySequence keys)
    {
        // The table gets a plain pointer, so m_actions owns the action and is declared before the
        // table, to be destroyed after it.
        m_actions.push_back(std::make_unique<GUT_Action>(QString::fromUtf8(text), keys, nullptr, id));
        m_table.Add(QString::fromUtf8(id), mode, QString::fromUtf8(category), QStringLiteral("about ") + id,
                    m_actions.back().get());
    }

    // Opens the dialog (not modally: the test drives it).
    PR_PreferencesDlg& Open()
    {
        // The new dialog is built before the old one is destroyed, so a second Open in a test
        // reads the preferences as the first dialog left them. Widgets fetched from the old dialog
        // are gone afterwards.
        m_dialog = std::make_unique<PR_PreferencesDlg>(m_preferences, m_table, nullptr, "Preferences");
        EXPECT_NE(m_dialog->GetDialog(), nullptr);
        m_dialog->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog->GetDialog()));
        return *m_dialog;
    }

    template <class W> W* Get(const char* name) { return m_dialog->GetDialog()->findChild<W*>(name); }
    QTabWidget* Tabs() { return Get<QTabWidget>("m_tabWidget"); }
    void ShowPage(const char* page) { Tabs()->setCurrentWidget(Get<QWidget>(page)); }
    void ClickTab(int index)
    {
        QTabBar* bar = Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // A check box answers on its box and text only, not on the rest of its row.
    void Click(const char* name)
    {
        auto* button = Get<QAbstractButton>(name);
        const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {},
                          box ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    void ClickOK()
    {
        QTest::mouseClick(Get<UI_OKCancelButtons>("m_OKCancelButtons")->getOKButton(), Qt::LeftButton);
    }
    void ClickCancel()
    {
        QTest::mouseClick(Get<UI_OKCancelButtons>("m_OKCancelButtons")->getCancelButton(), Qt::LeftButton);
    }
    void Type(const char* edit, const char* text)
    {
        auto* line = Get<QLineEdit>(edit);
        line->selectAll();
        QTest::keyClicks(line, QString::fromUtf8(text));
    }
    // Steps the combo box to the item with the keyboard, as a user would.
    void Choose(const char* combo, int index)
    {
        auto* box = Get<QComboBox>(combo);
        // From item 3 to item 1 this gives -2, so Key_Up is pressed twice; a combo box already at
        // the item gets no key. The items in between are chosen on the way, so their effects on
        // the page happen too.
        const int steps = index - box->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentIndex(), index);
    }
    QStringList Commands()
    {
        QStringList texts;
        auto* list = Get<QListWidget>("m_commandListBox");
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void SelectCommand(const char* text)
    {
        auto* list = Get<QListWidget>("m_commandListBox");
        const auto found = list->findItems(QString::fromUtf8(text), Qt::MatchExactly);
        // Exactly one match is required, as a text found twice would leave it open which command
        // the click selects.
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        ASSERT_EQ(list->currentItem(), found[0]);
    }
    void Record(QKeySequence keys)
    {
        auto* button = Get<UI_HotKeyButton>("m_newShortcutButton");
        // The button is checked before the key is sent, as a click by the user would do, so that
        // it takes the key as a new shortcut.
        button->setChecked(true);
        // Just the first combination of the sequence is sent; the tests use shortcuts of one
        // combination.
        const QKeyCombination key = keys[0];
        QTest::keyClick(button, key.key(), key.keyboardModifiers());
    }
    // The key as the dialog has it now, from a map of id to key and mode. Table gives the key the
    // action really has, so the two differ between an edit and OK.
    QKeySequence Working(const char* id) const { return m_dialog->GetKeySequenceMap().at(id).first; }
    QKeySequence Table(const char* id) const { return m_table.GetAction(id)->accel(); }
    QString Assigned() { return Get<QTextEdit>("m_currentlyAssignedToTextEdit")->toPlainText(); }

    // Members are destroyed from the last to the first: the dialog goes before the table and
    // preferences it works on, and the temporary directory goes last.
    QTemporaryDir m_store;
    UI_MessageLog m_messages;
    PR_Preferences m_preferences;
    std::vector<std::unique_ptr<GUT_Action>> m_actions;
    UI_Accelerators m_table;
    std::unique_ptr<PR_PreferencesDlg> m_dialog;
};

TEST_F(PreferencesDlgTest, the_pages_show_the_preferences)
{
    Open();
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(Tabs()->count(), 6);
    EXPECT_EQ(Get<QLineEdit>("m_userNameEdit")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(Get<QComboBox>("m_atStartupCombo")->count(), 5);
    EXPECT_EQ(Get<QComboBox>("m_atStartupCombo")->currentText(), Text("IDS_SHOW_OPEN_PROJECT_DLG"));
    // The box is the inverse of the stored flag: m_oldTimelineSelection is false, so it is
    // checked.
    EXPECT_TRUE(Get<QCheckBox>("m_singleCellSelectionCheckBox")->isChecked());
    // Colours are stored with red in the lowest byte, so 0x0000FF shows as QColor(255, 0, 0) and
    // 0xFF0000 as blue.
    EXPECT_EQ(Get<UI_ColorLabel>("m_pegsPixmap")->GetColor(), QColor(255, 0, 0));
    EXPECT_EQ(Get<UI_ColorLabel>("m_nextDrawingColorPixmap")->GetColor(), QColor(0, 0, 255));
    EXPECT_EQ(Get<QComboBox>("m_timeMeasurementComboBox")->currentText(),
              Text("IDS_TIME_UNIT_FEET_AND_FRAMES", "UT_Strings"));
    EXPECT_EQ(Get<QComboBox>("m_workspaceModeComboBox")->currentText(), Text("IDS_FLOATING_WINDOWS"));
    EXPECT_FALSE(Get<QCheckBox>("m_staticEnableShadeCheckBox")->isChecked());
    EXPECT_EQ(Get<QComboBox>("rendererType")->currentText(), QStringLiteral("OpenGL"));
    // The slider counts doublings from 64: 64, 128, 256, 512, so 512 is position 3. The memory
    // slider below starts from 16, so 64 is position 2.
    EXPECT_EQ(Get<QSlider>("m_texturesImagesSlider")->value(), 3);
    EXPECT_EQ(Get<QSlider>("m_memoryUsageSlider")->value(), 2);
    EXPECT_TRUE(Get<QCheckBox>("m_smoothTexturesCheckBox")->isChecked());
    EXPECT_EQ(Get<QLineEdit>("m_defaultTensionEdit")->text(), QStringLiteral("0.50"));
    EXPECT_EQ(Get<QLineEdit>("m_defaultContinuityEdit")->text(), QStringLiteral("-0.25"));
    EXPECT_EQ(Get<QComboBox>("m_coordinateUnitsComboBox")->currentText(), Text("IDS_PR_FIELDS"));
    // Fields may be shown with or without their unit, so the box can be changed here.
    EXPECT_TRUE(Get<QCheckBox>("m_showUnitsCheckBox")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>("m_createLinearSplineCheckBox")->isChecked());
    for (const char* hidden : {"m_modeButtonGroup", "m_globalRadio", "m_d3dDisableHardwareAcceleration",
                               "m_d3dDisableOverlay", "m_language", "m_languageLabel", "m_langChangeLabel",
                               "_tabletPCWacomPatchCheckBox", "_tabletPCWacomPatchGroupBox", "_styleComboBox",
                               "_styleGroupBox", "_themePreviewLbl", "m_timelineLabel", "m_timelinePixmap"})
        EXPECT_TRUE(Get<QWidget>(hidden)->isHidden()) << hidden;
}

TEST_F(PreferencesDlgTest, ok_writes_every_page_back_and_leaves_the_style_sheet)
{
    Open();
    Type("m_userNameEdit", "Bea");
    Choose("m_atStartupCombo", 4);
    Click("m_singleCellSelectionCheckBox");
    // A list position is not always the stored number: the first time unit is stored as 1 and the
    // first renderer as 13, as the checks below show.
    Choose("m_timeMeasurementComboBox", 0);
    Choose("m_workspaceModeComboBox", 0);
    Click("m_staticEnableShadeCheckBox");
    Choose("rendererType", 0);
    // The End key moves to position 7, the last one, and 16 doubled seven times is 2048.
    QTest::keyClick(Get<QSlider>("m_memoryUsageSlider"), Qt::Key_End);
    Click("m_createLinearSplineCheckBox");
    // The lower bound itself is a valid value, so OK accepts it.
    Type("m_defaultBiasEdit", "-1");
    Choose("m_coordinateUnitsComboBox", 1);
    ClickOK();
    EXPECT_EQ(m_dialog->GetResult(), 1);
    EXPECT_FALSE(m_dialog->IsVisible());

    const PR_Preferences& p = m_preferences;
    EXPECT_EQ(p.m_templateName, UT_String("Bea"));
    EXPECT_EQ(p.m_templateCopyright, UT_String("(c) Ann"));
    EXPECT_EQ(p.m_startupBehavior, 4);
    EXPECT_TRUE(p.m_oldTimelineSelection);
    // An untouched colour must survive the way into a QColor and back with its bytes in the same
    // order.
    EXPECT_EQ(p.m_pegColor, 0x0000FFu);
    EXPECT_EQ(p.m_colorAfter, 0xFF0000u);
    EXPECT_EQ(p.m_timeMeasurementUnit, 1);
    EXPECT_EQ(p.m_layoutMode, 0);
    EXPECT_TRUE(p.m_enableSLTShade);
    EXPECT_EQ(p.m_rendererType, 13);
    EXPECT_EQ(p.m_textureReductionSize, 512);
    EXPECT_EQ(p.m_polygonCacheMemory, 2048);
    EXPECT_TRUE(p.m_useLinearSpline);
    EXPECT_FLOAT_EQ(p.m_bias, -1.0f);
    EXPECT_FLOAT_EQ(p.m_tension, 0.5f);
    EXPECT_EQ(p.m_coordinateUnit, 1);
    EXPECT_TRUE(p.m_showUnits) << "inches are always shown with their unit";
    EXPECT_EQ(p.m_styleSheet, UT_String("Dark"));
    EXPECT_TRUE(m_messages.texts.isEmpty());
}

TEST_F(PreferencesDlgTest, cancel_writes_nothing_but_silenced_messages_show_again_at_once)
{
    UT_DontShowThisAnnoyingMessageAgain("IDS_SOME_TIP");
    Open();
    Type("m_userNameEdit", "Bea");
    // Acts on Copy, the first command of the sorted list and so the one selected when the dialog
    // opens. That is why Copy is checked in the table after the cancel.
    Click("m_removeButton");
    Click("m_showAllTipsAgainButton");
    EXPECT_TRUE(UT_ShouldShowThisAnnoyingMessage("IDS_SOME_TIP"));
    ClickCancel();
    EXPECT_EQ(m_dialog->GetResult(), 0);
    EXPECT_EQ(m_preferences.m_templateName, UT_String("Ann"));
    EXPECT_EQ(Table("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)) << "the shortcut table is untouched";
    // Asked again after the cancel, since the cancel must not silence the message once more.
    EXPECT_TRUE(UT_ShouldShowThisAnnoyingMessage("IDS_SOME_TIP"));
}

TEST_F(PreferencesDlgTest, stored_values_the_lists_lack_show_the_first_entry)
{
    m_preferences.m_startupBehavior = 7;
    m_preferences.m_timeMeasurementUnit = 5;
    m_preferences.m_layoutMode = -1;
    m_preferences.m_rendererType = 99;
    // The coordinate units have a gap: 3 is the stored number of the fields, but no entry has 2.
    m_preferences.m_coordinateUnit = 2;
    Open();
    for (const char* combo : {"m_atStartupCombo", "m_timeMeasurementComboBox", "m_workspaceModeComboBox",
                              "rendererType", "m_coordinateUnitsComboBox"})
        EXPECT_EQ(Get<QComboBox>(combo)->currentIndex(), 0) << combo;
    // OK stores the entry that is shown, so an unknown number is replaced even if the user touches
    // nothing.
    ClickOK();
    EXPECT_EQ(m_preferences.m_startupBehavior, 0);
    EXPECT_EQ(m_preferences.m_timeMeasurementUnit, 1);
    EXPECT_EQ(m_preferences.m_layoutMode, 0);
    EXPECT_EQ(m_preferences.m_rendererType, 13);
    EXPECT_EQ(m_preferences.m_coordinateUnit, 0);
}

// Counts the texture flushes the dialog asks of the canvas object cache.
class CountingShader : public VS_Shader
{
public:
    void Draw(CGraphicOps&, VS_ColorTransform*, bool, VS_Vector const&, VS_Vector const&,
              unsigned char) override
    {
    }
    unsigned UsedMemory() const override { return 0; }
    void FlushTexture() override { ++flushes; }
    int flushes = 0;
};

TEST_F(PreferencesDlgTest, sliders_step_through_powers_of_two_and_texture_changes_flush_the_cache)
{
    VS_CanvasObjManager& cache = VS_CanvasObjManager::Instance();
    const VS_CanvasObjId id = cache.GetUniqueId();
    auto* shader = new CountingShader;
    // The cache is shared by the whole process and outlives the test, so the object must be
    // removed at the end. The plain pointer is used only until then.
    cache.AddCanvasObj(id, SmPtr<VS_Shader>(shader), 1.0f);

    const struct
    {
        int textures, texturePosition, texturesSaved;
        int memory, memoryPosition, memorySaved;
        bool flushed;
    } cases[] = {
        {100, 0, 64, 0, 0, 16, true},         {64, 0, 64, 16, 0, 16, false},
        {128, 1, 128, 32, 1, 32, false},      {2048, 5, 2048, 2048, 7, 2048, false},
        {4096, 5, 2048, 8192, 7, 2048, true}, {1000, 3, 512, 100, 2, 64, true},
    };
    for (const auto& c : cases) {
        m_preferences.m_textureReductionSize = c.textures;
        m_preferences.m_polygonCacheMemory = c.memory;
        Open();
        EXPECT_EQ(Get<QSlider>("m_texturesImagesSlider")->value(), c.texturePosition) << c.textures;
        EXPECT_EQ(Get<QSlider>("m_memoryUsageSlider")->value(), c.memoryPosition) << c.memory;
        // Counted after the dialog has opened, so that only flushes caused by OK are compared.
        const int before = shader->flushes;
        ClickOK();
        EXPECT_EQ(m_preferences.m_textureReductionSize, c.texturesSaved) << c.textures;
        EXPECT_EQ(m_preferences.m_polygonCacheMemory, c.memorySaved) << c.memory;
        EXPECT_EQ(shader->flushes > before, c.flushed) << c.textures;
    }

    // The conservative texture management flag changes the textures too.
    Open();
    const int before = shader->flushes;
    Click("m_useSmallTilesCheckBox");
    ClickOK();
    EXPECT_EQ(shader->flushes, before + 1);
    cache.RemoveCanvasObj(id);
}

TEST_F(PreferencesDlgTest, a_tension_out_of_range_is_restored_and_ok_refused)
{
    Open();
    ShowPage("m_scenePlanningPage");
    // The first tab is raised before the bad value goes in, so OK has to check a page that need
    // not be the raised one and then bring it forward.
    ClickTab(0);
    Type("m_defaultTensionEdit", "1.5");
    // The field itself must let 1.5 through, or the test would never reach the check made on OK.
    ASSERT_EQ(Get<QLineEdit>("m_defaultTensionEdit")->text(), QStringLiteral("1.5"));
    ClickOK();
    EXPECT_TRUE(m_dialog->IsVisible());
    EXPECT_EQ(Get<QLineEdit>("m_defaultTensionEdit")->text(), QStringLiteral("0.50"));
    EXPECT_EQ(Tabs()->currentWidget(), Get<QWidget>("m_scenePlanningPage"));
    EXPECT_EQ(m_messages.texts, QStringList{Text("IDS_PR_REMAIN_BETWEEN_MINUS_ONE_AND_ONE")});
    EXPECT_FLOAT_EQ(m_preferences.m_tension, 0.5f);
    // The name belongs to another page; that it is checked too shows that a refusal stops the
    // whole write, not just the tension.
    EXPECT_EQ(m_preferences.m_templateName, UT_String("Ann")) << "nothing is written";

    ClickOK();
    EXPECT_EQ(m_dialog->GetResult(), 1) << "the restored value is accepted";
}

TEST_F(PreferencesDlgTest, leaving_the_scene_planning_page_with_a_bad_bias_brings_it_back)
{
    Open();
    ShowPage("m_scenePlanningPage");
    Type("m_defaultBiasEdit", "-3");
    // The click must not leave the page: -3 is outside -1 to 1, so the field goes back to 0.00,
    // one message is given and the page stays current.
    ClickTab(1);
    EXPECT_EQ(Get<QLineEdit>("m_defaultBiasEdit")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Tabs()->currentWidget(), Get<QWidget>("m_scenePlanningPage"));
    EXPECT_EQ(m_messages.texts.size(), 1);

    ClickTab(1);
    EXPECT_EQ(Tabs()->currentIndex(), 1) << "a valid page lets the user leave";
    // Still the one message from the first attempt, as the restored value passes without another.
    EXPECT_EQ(m_messages.texts.size(), 1);
}

TEST_F(PreferencesDlgTest, centimetres_and_inches_always_show_their_unit)
{
    Open();
    ShowPage("m_scenePlanningPage");
    auto* showUnits = Get<QCheckBox>("m_showUnitsCheckBox");
    EXPECT_FALSE(showUnits->isChecked());
    // Inches force the box on and lock it. Going on to the third unit unlocks it but leaves it
    // checked, so the earlier unchecked state does not return.
    Choose("m_coordinateUnitsComboBox", 1);
    EXPECT_FALSE(showUnits->isEnabled());
    EXPECT_TRUE(showUnits->isChecked());
    Choose("m_coordinateUnitsComboBox", 2);
    EXPECT_TRUE(showUnits->isEnabled());
    EXPECT_TRUE(showUnits->isChecked());
}

TEST_F(PreferencesDlgTest, the_command_list_shows_the_global_actions_of_a_category_sorted)
{
    Open();
    auto* categories = Get<QComboBox>("m_categoryComboBox");
    ASSERT_EQ(categories->count(), 2) << "the drawing mode's category is not listed";
    EXPECT_EQ(categories->itemText(0), QStringLiteral("Edit"));
    // The actions were added as Cut, Copy, Paste, so this order shows the sorting; the ampersands
    // of the menu texts are gone.
    EXPECT_EQ(Commands(), (QStringList{"Copy", "Cut", "Paste"}));
    EXPECT_EQ(dynamic_cast<PR_CommandListItem*>(Get<QListWidget>("m_commandListBox")->item(1))->GetId(),
              QStringLiteral("Cut"));
    EXPECT_EQ(Get<QLabel>("m_descriptionLabel")->text(), QStringLiteral("about Copy"));
    EXPECT_EQ(Get<QLabel>("m_currentKeyLabel")->text(), Get<UI_HotKeyButton>("m_newShortcutButton")->text());
    EXPECT_FALSE(Get<QLabel>("m_currentKeyLabel")->text().isEmpty());

    // Changing the category selects the first command of the new list, so the description follows
    // without a click on it.
    Choose("m_categoryComboBox", 1);
    EXPECT_EQ(Commands(), QStringList{"Save"});
    EXPECT_EQ(Get<QLabel>("m_descriptionLabel")->text(), QStringLiteral("about Save"));
}

TEST_F(PreferencesDlgTest, a_key_another_action_has_waits_for_the_override)
{
    Open();
    SelectCommand("Cut");
    // Copy already has this key, so the dialog only names the holder and offers the override. Cut
    // takes the key when the override is clicked, and Copy is then left with none, so that one key
    // never belongs to both.
    Record(QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(Assigned(), QStringLiteral("about Copy"));
    EXPECT_TRUE(Get<QPushButton>("m_shortcutOverrideButton")->isEnabled());
    EXPECT_EQ(Working("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X))
        << "the action keeps its key until the override";

    Click("m_shortcutOverrideButton");
    EXPECT_EQ(Working("Cut"), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(Working("Copy").isEmpty());
    EXPECT_FALSE(Get<QPushButton>("m_shortcutOverrideButton")->isEnabled());
    EXPECT_TRUE(Assigned().isEmpty());
    EXPECT_EQ(Table("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)) << "the table changes on OK only";

    ClickOK();
    EXPECT_EQ(Table("Cut"), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(Table("Copy").isEmpty());
}

TEST_F(PreferencesDlgTest, a_key_of_a_drawing_mode_action_conflicts_with_a_global_one)
{
    Open();
    // The File category has just Save, which becomes the selected command, so no click on the list
    // is needed.
    Choose("m_categoryComboBox", 1);
    Record(QKeySequence(Qt::Key_B));
    EXPECT_EQ(Assigned(), QStringLiteral("about Brush"));
    EXPECT_TRUE(Get<QPushButton>("m_shortcutOverrideButton")->isEnabled());
}

TEST_F(PreferencesDlgTest, reserved_keys_are_refused)
{
    Open();
    SelectCommand("Paste");
    // One key with a modifier and one without. Both must be refused outright, with no override
    // offered, and Paste keeps the key it had.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::Key_Left)}) {
        Record(keys);
        EXPECT_EQ(Assigned(), Text("IDS_PROHIBITED_KEY_ASSIGNEMENT")) << keys.toString().toStdString();
        EXPECT_FALSE(Get<QPushButton>("m_shortcutOverrideButton")->isEnabled());
        EXPECT_EQ(Working("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    }
}

TEST_F(PreferencesDlgTest, free_keys_are_taken_removed_and_reset)
{
    Open();
    SelectCommand("Paste");
    const QKeySequence free(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    // Nothing else has this key, so it is taken at once and the override is not needed.
    Record(free);
    EXPECT_EQ(Working("Paste"), free);
    EXPECT_TRUE(Assigned().isEmpty());
    EXPECT_EQ(Get<QLabel>("m_currentKeyLabel")->text(), Get<UI_HotKeyButton>("m_newShortcutButton")->text());

    Click("m_removeButton");
    EXPECT_TRUE(Working("Paste").isEmpty());
    EXPECT_EQ(m_dialog->GetKeySequenceMap().at("Paste").second, UI_Accelerators::Global) << "the mode stays";
    SelectCommand("Copy");
    // A second command loses its key as well, to show that the reset covers every command and not
    // just the selected one.
    Click("m_removeButton");

    Click("m_resetAllButton");
    EXPECT_EQ(Working("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Working("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    // Copy is still selected, so the button must show its restored key; a reset that changed only
    // the map would leave the button empty.
    EXPECT_EQ(Get<UI_HotKeyButton>("m_newShortcutButton")->KeySequence(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

TEST_F(PreferencesDlgTest, the_anti_aliasing_restart_message_shows_on_the_first_click_only)
{
    Open();
    ShowPage("m_displayPage");
    Click("m_useFSAACheckBox");
    EXPECT_EQ(m_messages.texts, QStringList{Text("IDS_PR_RESTART_NEEDED")});
    // Neither this click nor the one in a new dialog may add a message, so the note that it was
    // shown must outlive the dialog, even a cancelled one.
    Click("m_useFSAACheckBox");
    ClickCancel();
    Open();
    ShowPage("m_displayPage");
    Click("m_useFSAACheckBox");
    EXPECT_EQ(m_messages.texts.size(), 1);
}

TEST_F(PreferencesDlgTest, a_chosen_global_library_folder_is_written_on_ok)
{
    QTemporaryDir library;
    m_preferences.m_globalTemplatePath = PL_FileSpec(UT_String(m_store.path()));
    Open();
    bool chooserOpened = false;
    const auto choose = [&](const QString& folder) {
        // Queued before the click on the browse button, because that click does not return until
        // the chooser closes; the timer fires in the chooser's event loop. The folder is captured
        // by value, so it does not depend on the caller's string.
        QTimer::singleShot(0, [&, folder] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            chooserOpened = chooser != nullptr;
            // If no file dialog came up there is nothing to close, and the false flag fails the
            // test.
            if (!chooser)
                return;
            if (folder.isEmpty()) {
                chooser->reject();
                return;
            }
            chooser->setDirectory(folder);
            chooser->selectFile(folder);
            // QFileDialog declares accept as protected, while QDialog has it public; the call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(chooser)->accept();
        });
        Click("m_globalLibraryBrowseButton");
    };
    choose(QString());
    EXPECT_TRUE(chooserOpened);
    EXPECT_TRUE(m_messages.texts.isEmpty()) << "no choice changes nothing";
    EXPECT_EQ(Get<QLineEdit>("m_globalLibraryEdit")->text(), m_store.path());

    choose(library.path());
    EXPECT_EQ(Get<QLineEdit>("m_globalLibraryEdit")->text(), library.path());
    EXPECT_EQ(m_messages.texts, QStringList{Text("IDS_NEED_RESTART_APPLICATION")});
    // The edit and the message change as soon as the folder is chosen, but the preference keeps
    // the old path until OK.
    EXPECT_EQ(m_preferences.m_globalTemplatePath.GetFilePath(), UT_String(m_store.path()));
    ClickOK();
    EXPECT_EQ(m_preferences.m_globalTemplatePath.GetFilePath(), UT_String(library.path()));
}

} // namespace
