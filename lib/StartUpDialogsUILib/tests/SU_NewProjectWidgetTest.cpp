/*
 * Tests the new-project form against preset files written to the test folder. Most tests write the
 * presets, set preferences if needed, call Load, and then work on the child fields by object name
 * as a user would. Others call CreatePresetList on a bare widget, where file faults come out as
 * exceptions; through InitializeContents the same kind of fault ends up as one logged message. The
 * preset file and the preferences must be in place before the form is filled, since that is when
 * they are read.
 */
#include "SU_NewProjectWidget.h"
#include "SU_TestFolder.h"
#include "UI_MessageLog.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Puts the fields in as they stand, so a test can leave tags out or make them empty. Without a
// language the element has no lang attribute at all.
QByteArray Preset(const char* fields, const char* lang = nullptr)
{
    QByteArray preset = lang ? QByteArray("<preset lang=\"") + lang + "\">" : QByteArray("<preset>");
    return preset + fields + "</preset>";
}

// Preset b has no description, so the tests can see it take over "first" from a; c brings its own.
// There is no root element here: the tests that write the raw file add preset-def themselves.
const QByteArray kThreePresets =
    Preset("<id>a</id><text>A</text><frameRate>24</frameRate><width>640</width>"
           "<height>480</height><description>first</description>") +
    Preset("<id>b</id><text>B</text><frameRate>30</frameRate><width>720</width>"
           "<height>486</height>") +
    Preset("<id>c</id><text>C</text><frameRate>150</frameRate><width>1920</width>"
           "<height>1080</height><description>third</description>");

class NewProjectWidgetTest : public SU_TestFolder
{
protected:
    // The widget lives in m_frame, so a second Load replaces the frame and pointers from the first
    // must not be used again. Showing the frame matters to the tests that type, click or ask for
    // visibility. The result is null when the form can't be loaded, which callers check first.
    SU_NewProjectWidget* Load(bool withCreateButton)
    {
        m_frame = std::make_unique<QFrame>();
        SU_NewProjectWidget* widget = SU_NewProjectWidget::LoadInto(m_frame.get(), withCreateButton);
        if (widget)
            widget->InitializeContents();
        m_frame->show();
        return widget;
    }

    // Gives null when no child has both this name and this type.
    template <class T> T* Child(SU_NewProjectWidget* widget, const char* name)
    {
        return widget->findChild<T*>(QString::fromUtf8(name));
    }

    // Turns the presets into plain strings, so that one comparison checks their number and order
    // and a failure prints them readably.
    std::vector<std::string> Ids(SU_NewProjectWidget* widget)
    {
        std::vector<std::string> ids;
        for (const SAniPreset& preset : widget->GetPresets())
            ids.push_back(preset.id.utf8());
        return ids;
    }

    UI_MessageLog m_messages;
    std::unique_ptr<QFrame> m_frame;
};

TEST_F(NewProjectWidgetTest, lists_the_file_presets_then_the_custom_one_and_applies_the_first)
{
    WritePresets(kThreePresets);
    SU_NewProjectWidget* widget = Load(true);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Ids(widget), (std::vector<std::string>{"a", "b", "c", "custom"}));
    auto* presets = Child<QComboBox>(widget, "m_cmbPreset");
    EXPECT_EQ(presets->count(), 4);
    EXPECT_EQ(presets->itemText(3), QStringLiteral("Custom"));
    EXPECT_EQ(Child<QLineEdit>(widget, "m_frameRate")->text(), QStringLiteral("24"));
    EXPECT_EQ(Child<QLineEdit>(widget, "m_width")->text(), QStringLiteral("640"));
    EXPECT_EQ(presets->toolTip(), QStringLiteral("first"));
    EXPECT_EQ(Child<QLineEdit>(widget, "m_projectName")->text(), QStringLiteral("Untitled"));
    // Index 1 is b, which has no description tag and so shows the one of a.
    EXPECT_EQ(widget->GetPresets()[1].description, UT_String("first"))
        << "a missing tag keeps the value before";
    EXPECT_TRUE(m_messages.texts.isEmpty());
}

TEST_F(NewProjectWidgetTest, the_last_used_preset_heads_the_list_with_its_values_brought_into_range)
{
    // The preferences are set before Load because filling the form reads them. An unusable value
    // is replaced, not cut to the nearest limit: 4000 comes back as 500 and a frame rate of 0 as
    // 12, while 300 is fine and stays.
    Preferences().m_lastUsedPresetName = UT_String("b");
    Preferences().m_lastUsedPresetFrameRate = 0;
    Preferences().m_lastUsedPresetCamWidth = 4000;
    Preferences().m_lastUsedPresetCamHeight = 300;
    WritePresets(kThreePresets);
    SU_NewProjectWidget* widget = Load(true);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Ids(widget).front(), "b");
    EXPECT_EQ(Child<QComboBox>(widget, "m_cmbPreset")->itemText(0), QStringLiteral("Most Recent"));
    EXPECT_EQ(Child<QLineEdit>(widget, "m_frameRate")->text(), QStringLiteral("12"));
    EXPECT_EQ(Child<QLineEdit>(widget, "m_width")->text(), QStringLiteral("500"));
    EXPECT_EQ(Child<QLineEdit>(widget, "m_height")->text(), QStringLiteral("300"));
}

TEST_F(NewProjectWidgetTest, presets_of_another_language_are_passed_over_without_carrying_values)
{
    // The French preset stands between the two others on purpose. Preset b has no width or
    // description, so it must take 1 and "en" from a; getting 3 or "fr" would mean that the
    // skipped preset had left its values behind.
    WritePresets(
        Preset("<id>a</id><text>A</text><width>1</width><height>2</height><description>en</description>") +
        Preset("<id>f</id><text>F</text><width>3</width><height>4</height><description>fr</description>",
               "fr") +
        Preset("<id>b</id><text>B</text>"));
    SU_NewProjectWidget* widget = Load(false);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(Ids(widget), (std::vector<std::string>{"a", "b", "custom"}));
    EXPECT_EQ(widget->GetPresets()[1].description, UT_String("en"));
    EXPECT_EQ(widget->GetPresets()[1].width, UT_String("1"));
}

TEST_F(NewProjectWidgetTest, each_preset_file_fault_throws_its_message_and_keeps_what_was_read)
{
    // A null file stands for no file at all. The number kept is how many presets are still in the
    // list after the throw: in the last case a is complete and stays, and b fails on its empty
    // text, which leaves 1.
    const struct
    {
        QByteArray file;
        const char* message;
        std::size_t kept;
    } cases[] = {
        {QByteArray(), "cannot open animation preset definition file", 0},
        {"<preset-def><preset>", "error while parsing animation preset definition file", 0},
        {"<presets/>", "error while parsing animation preset definition file, invalid root element", 0},
        {"<preset-def>" + Preset("<id>a</id><text>A</text><width>1</width><height>2</height>") +
             Preset("<id>b</id><text></text><width>1</width><height>2</height>") + "</preset-def>",
         "error while parsing animation preset definition file, invalid element", 1},
    };
    for (const auto& c : cases) {
        // Takes away what was written before, so that a null entry really means a missing file.
        QFile::remove(ResourcePath("projects_presets.xml"));
        if (!c.file.isNull())
            WriteResource("projects_presets.xml", c.file);
        // A bare widget without the form is enough, and calling CreatePresetList directly lets the
        // exception reach the test.
        SU_NewProjectWidget widget(nullptr);
        try {
            widget.CreatePresetList();
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const std::runtime_error& fault) {
            // Compares the whole text, which matters because the plain parsing message is the
            // beginning of the two longer ones.
            EXPECT_STREQ(fault.what(), c.message);
        }
        EXPECT_EQ(widget.GetPresets().size(), c.kept) << c.message;
    }
}

TEST_F(NewProjectWidgetTest, a_missing_width_fails_only_when_no_earlier_preset_gave_one)
{
    // Preset b has no width and takes the 7 of a. In the second file b stands alone, so there is
    // nothing to take over and reading fails.
    WritePresets(Preset("<id>a</id><text>A</text><width>7</width><height>2</height>") +
                 Preset("<id>b</id><text>B</text><height>3</height>"));
    SU_NewProjectWidget carried(nullptr);
    EXPECT_NO_THROW(carried.CreatePresetList());
    EXPECT_EQ(carried.GetPresets()[1].width, UT_String("7"));

    WritePresets(Preset("<id>b</id><text>B</text><height>3</height>"));
    // A new widget, so that no width from the first file can be carried into the second.
    SU_NewProjectWidget failing(nullptr);
    EXPECT_THROW(failing.CreatePresetList(), std::runtime_error);
}

TEST_F(NewProjectWidgetTest, a_broken_preset_file_is_reported_once_and_the_form_stays_usable)
{
    // In the last case b gives only its id and takes the rest from a. The element after it has an
    // empty width and stops the reading, so a and b stay and the custom preset still follows them.
    const struct
    {
        QByteArray file;
        std::vector<std::string> ids;
    } cases[] = {
        {QByteArray(), {"custom"}},
        {"<preset-def><preset>", {"custom"}},
        {"<preset-def>" +
             Preset("<id>a</id><text>A</text><frameRate>8</frameRate><width>1</width><height>2</height>") +
             Preset("<id>b</id>") + Preset("<text>C</text><width></width>") + "</preset-def>",
         {"a", "b", "custom"}},
    };
    for (const auto& c : cases) {
        // The log outlives the loop's rounds, so it is emptied to count the messages of this case
        // alone.
        m_messages.texts.clear();
        QFile::remove(ResourcePath("projects_presets.xml"));
        if (!c.file.isNull())
            WriteResource("projects_presets.xml", c.file);
        SU_NewProjectWidget* widget = Load(true);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(m_messages.texts.size(), 1);
        EXPECT_EQ(Ids(widget), c.ids);
        EXPECT_EQ(Child<QComboBox>(widget, "m_cmbPreset")->count(), static_cast<int>(c.ids.size()));
        EXPECT_TRUE(widget->CheckValidity());
    }
}

TEST_F(NewProjectWidgetTest, typing_a_value_switches_to_the_custom_preset_which_keeps_it)
{
    WritePresets(kThreePresets);
    SU_NewProjectWidget* widget = Load(true);
    ASSERT_NE(widget, nullptr);
    auto* frameRate = Child<QLineEdit>(widget, "m_frameRate");
    auto* presets = Child<QComboBox>(widget, "m_cmbPreset");
    // With the text selected, the first digit typed replaces the 24 instead of being added to it.
    frameRate->selectAll();
    QTest::keyClicks(frameRate, "30");
    // Three presets come from the file, so the custom one has index 3.
    EXPECT_EQ(presets->currentIndex(), 3);
    EXPECT_EQ(widget->GetCurrent().id, UT_String("custom"));
    // The custom preset takes the typed rate and, for the untouched fields, what the form showed:
    // 640 came from a.
    EXPECT_EQ(widget->GetPresets().back().frameRate, UT_String("30"));
    EXPECT_EQ(widget->GetPresets().back().width, UT_String("640"));

    presets->setCurrentIndex(1);
    // setCurrentIndex doesn't emit activated, which Qt keeps for choices made by the user, so the
    // test emits it to act as one.
    Q_EMIT presets->activated(1);
    EXPECT_EQ(frameRate->text(), QStringLiteral("30")) << "preset b also has 30";
    EXPECT_EQ(Child<QLineEdit>(widget, "m_width")->text(), QStringLiteral("720"));
    // Choosing b must not overwrite the custom preset, which still has 30 and 640 while the form
    // shows 720.
    EXPECT_EQ(widget->GetPresets().back().frameRate, UT_String("30"));
    EXPECT_EQ(widget->GetPresets().back().width, UT_String("640"));
}

// The toolkit's validators keep text that has no more digits than the
// limit (it may still be edited into range); Create refuses it.
TEST_F(NewProjectWidgetTest, fields_refuse_values_beyond_their_limits_and_bad_names)
{
    WritePresets(kThreePresets);
    SU_NewProjectWidget* widget = Load(true);
    ASSERT_NE(widget, nullptr);
    // Keys are refused one at a time and the text before them stays: in "1234" the 4 is dropped
    // and 123 remains, and "a/b" loses just the slash. A space is refused at the start of a name
    // but accepted inside it.
    const struct
    {
        const char* field;
        const char* typed;
        const char* kept;
    } cases[] = {{"m_frameRate", "1234", "123"},         {"m_width", "20480", "2048"},
                 {"m_height", "99999", "9999"},          {"m_projectName", " a", "a"},
                 {"m_projectName", "a/b", "ab"},         {"m_projectName", "x.y", "xy"},
                 {"m_projectName", "ok name", "ok name"}};
    for (const auto& c : cases) {
        auto* field = Child<QLineEdit>(widget, c.field);
        field->clear();
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.kept)) << c.field << " " << c.typed;
    }
}

TEST_F(NewProjectWidgetTest, create_is_enabled_only_with_a_name_and_reports_clicks_and_return)
{
    WritePresets(kThreePresets);
    SU_NewProjectWidget* widget = Load(true);
    ASSERT_NE(widget, nullptr);
    auto* name = Child<QLineEdit>(widget, "m_projectName");
    auto* create = Child<QPushButton>(widget, "m_btnCreate");
    ASSERT_TRUE(create->isVisible());
    // The spies are set up after loading, so signals sent while the form was being filled aren't
    // counted.
    QSignalSpy validity(widget, &SU_NewProjectWidget::ValidityOfParameters);
    QSignalSpy created(widget, &SU_NewProjectWidget::CreateClicked);
    QSignalSpy entered(widget, &SU_NewProjectWidget::KeyEnterPress);

    // With the whole name selected, one Backspace empties the field.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(create->isEnabled());
    ASSERT_FALSE(validity.isEmpty());
    // The argument of the latest signal: false means that the form can't create a project now.
    EXPECT_FALSE(validity.last().at(0).toBool());

    QTest::keyClicks(name, "Film");
    EXPECT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(created.count(), 1);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);

    UT_String projectName;
    int frameRate = 0, width = 0, height = 0;
    // Only the name was edited, so the numbers are those of the first preset, turned from field
    // text into integers.
    widget->GetNewProjectParams(projectName, frameRate, width, height);
    EXPECT_EQ(projectName, UT_String("Film"));
    EXPECT_EQ(frameRate, 24);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST_F(NewProjectWidgetTest, without_its_own_button_create_is_hidden_and_silent)
{
    WritePresets(kThreePresets);
    SU_NewProjectWidget* widget = Load(false);
    ASSERT_NE(widget, nullptr);
    // Load has shown the frame, so the button is invisible because it was hidden itself, not
    // because its parent was.
    EXPECT_FALSE(Child<QPushButton>(widget, "m_btnCreate")->isVisible());
    QSignalSpy created(widget, &SU_NewProjectWidget::CreateClicked);
    // Calls the slot directly, since a hidden button gives the user nothing to click; even then no
    // signal may go out.
    widget->OnCreateClicked(false);
    EXPECT_EQ(created.count(), 0);
}

TEST_F(NewProjectWidgetTest, remembering_stores_the_current_preset_as_the_last_used_one)
{
    WritePresets(kThreePresets);
    SU_NewProjectWidget* widget = Load(true);
    ASSERT_NE(widget, nullptr);
    auto* presets = Child<QComboBox>(widget, "m_cmbPreset");
    presets->setCurrentIndex(2);
    Q_EMIT presets->activated(2);
    // Stores the preset chosen in the box, with its numbers as integers. The rate of 150 is saved
    // as it is.
    widget->SavePresetSettings();
    EXPECT_EQ(Preferences().m_lastUsedPresetName, UT_String("c"));
    EXPECT_EQ(Preferences().m_lastUsedPresetDesc, UT_String("third"));
    EXPECT_EQ(Preferences().m_lastUsedPresetFrameRate, 150);
    EXPECT_EQ(Preferences().m_lastUsedPresetCamWidth, 1920);
    EXPECT_EQ(Preferences().m_lastUsedPresetCamHeight, 1080);
}

} // namespace
