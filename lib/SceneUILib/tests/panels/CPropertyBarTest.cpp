// The property bar and the property tabs window over the test scene (a peg
// with a motion path, a vector element, a camera, a sound): each selection
// shows its panel and its tabs, a motion-path point switches both to the
// point, the tabs are rebuilt only when the kind changes, and without a
// document both show their empty page. A value typed in the bar's peg panel
// is one step of undo.

#include "CPropertyBar.h"
#include "CCameraTabDlg.h"
#include "CPegTabDlg.h"
#include "CPenStyleEditorDlg.h"
#include "CPropertyTabsWindow.h"
#include "CSplineTabDlg.h"
#include "CUI_ColorDlg.h"
#include "CUI_ColorListBox.h"
#include "CUI_WidgetClasses.h"
#include "DS_ElementInfoTabDlg.h"
#include "FUI_FontTabDlg.h"
#include "SUI_PanelFixture.h"
#include "UT_LoadString.h"

#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

class PropertyContainers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SUI_RegisterWidgetClasses();
        CDopeSheetObj* scene = m_scene.scene;
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
        m_document.SetAnimationSet(&m_scene.project);
    }
    void TearDown() override
    {
        m_tabs.reset();
        m_bar.reset();
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
    }
    // Selects the level (none for null) and tells the observers, as the views do.
    static void Select(AS_DopeSheetLevelObj* level)
    {
        AS_GlobalCellIteratorObservable.SetSelection(level);
        Changed();
    }
    static void Changed()
    {
        AS_CellIteratorObserverData data;
        data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
        data.value = -1;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    }
    CPropertyBar& Bar()
    {
        if (!m_bar) {
            m_bar = std::make_unique<CPropertyBar>(nullptr, "bar");
            m_bar->Initialize(&m_document);
            m_bar->show();
        }
        return *m_bar;
    }
    CPropertyTabsWindow& Tabs()
    {
        if (!m_tabs) {
            m_tabs = std::make_unique<CPropertyTabsWindow>(nullptr, "tabs");
            m_tabs->SetWorkingDoc(&m_document);
            m_tabs->show();
        }
        return *m_tabs;
    }
    QStringList TabTitles()
    {
        QStringList titles;
        for (int i = 0; i < Tabs().GetTabs()->count(); ++i)
            titles << Tabs().GetTabs()->tabText(i);
        return titles;
    }
    static QString Title(const char* id)
    {
        return UT_LoadString(UT_String(id), "SceneUI_Strings").ToQString();
    }

    DC_TestScene m_scene;
    GUT_Document m_document;
    std::unique_ptr<CPropertyBar> m_bar;
    std::unique_ptr<CPropertyTabsWindow> m_tabs;
};

TEST_F(PropertyContainers, the_bar_shows_the_panel_of_the_selected_level)
{
    ASSERT_NE(Bar().GetPanel(CPropertyBar::ePeg), nullptr);
    ASSERT_NE(Bar().GetPanel(CPropertyBar::eCamera), nullptr);
    ASSERT_NE(Bar().GetPanel(CPropertyBar::eMotionPoint), nullptr);
    EXPECT_EQ(Bar().GetShownPanel(), CPropertyBar::eElement) << "from its construction";

    struct Case
    {
        AS_DopeSheetLevelObj* level;
        CPropertyBar::PanelType panel;
    };
    const Case cases[] = {{m_scene.peg, CPropertyBar::ePeg},    {m_scene.camera, CPropertyBar::eCamera},
                          {m_scene.sound, CPropertyBar::eNone}, {m_scene.element, CPropertyBar::eElement},
                          {m_scene.sound, CPropertyBar::eNone}, {m_scene.peg, CPropertyBar::ePeg}};
    for (const Case& c : cases) {
        Select(c.level);
        EXPECT_EQ(Bar().GetShownPanel(), c.panel)
            << (c.level ? c.level->GetLevelName().ToQString().toStdString() : "none");
        QWidget* page = Bar().GetPanel(c.panel);
        if (page)
            EXPECT_EQ(Bar().GetCurrentPage(), page);
        else
            EXPECT_EQ(Bar().GetCurrentPage()->minimumSize(), QSize(128, 200)) << "the empty page";
    }
    EXPECT_TRUE(qobject_cast<CPegTabDlg*>(Bar().GetCurrentPage()));
    EXPECT_TRUE(Bar().GetCurrentPage()->isVisible());

    // A motion-path point of the peg shows the point; clearing it the peg again.
    AS_GlobalCellIteratorObservable.SelectSplinePoint(m_scene.peg, 0);
    Changed();
    EXPECT_EQ(Bar().GetShownPanel(), CPropertyBar::eMotionPoint);
    EXPECT_TRUE(qobject_cast<CSplineTabDlg*>(Bar().GetCurrentPage()));
    Select(m_scene.peg);
    EXPECT_EQ(Bar().GetShownPanel(), CPropertyBar::ePeg);

    Bar().Initialize(nullptr);
    EXPECT_EQ(Bar().GetShownPanel(), CPropertyBar::eNone) << "without a document";
}

TEST_F(PropertyContainers, a_value_typed_in_the_bars_peg_panel_is_one_undo_step)
{
    Bar();
    Select(m_scene.peg);
    auto* field = Bar().GetCurrentPage()->findChild<QLineEdit*>("rotation");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar()));
    UI_TypeInto(field, QStringLiteral("33"));
    EXPECT_DOUBLE_EQ(m_scene.peg->GetPegStaticRotation(), 33.0);
    ASSERT_EQ(m_scene.Undo().GetUndoCount(), 1u);
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_DOUBLE_EQ(m_scene.peg->GetPegStaticRotation(), 0.0);
    EXPECT_EQ(field->text().toDouble(), 0.0) << "the panel follows the undo";
}

TEST_F(PropertyContainers, the_tabs_follow_the_kind_and_are_rebuilt_only_when_it_changes)
{
    const QString bar = Title("IDS_ZQV_CAMERA_TAB_NAME");
    Tabs();
    Select(m_scene.camera);
    EXPECT_EQ(Tabs().GetShownGroup(), CPropertyTabsWindow::eCamera);
    ASSERT_FALSE(TabTitles().isEmpty());
    EXPECT_EQ(TabTitles().front(), bar);
    EXPECT_EQ(Tabs().GetTabs()->currentWidget(), Tabs().GetPropertyBar());
    EXPECT_EQ(Tabs().GetPropertyBar()->GetShownPanel(), CPropertyBar::eCamera);

    // Another camera-kind notification changes nothing: no tab is removed.
    QSignalSpy rebuilt(Tabs().GetTabs(), &QTabWidget::currentChanged);
    Changed();
    EXPECT_EQ(rebuilt.count(), 0);

    struct Case
    {
        AS_DopeSheetLevelObj* level;
        CPropertyTabsWindow::TabGroup group;
        const char* first; // the first tab's title, null for none
    };
    const Case cases[] = {{m_scene.peg, CPropertyTabsWindow::ePeg, "IDS_ZQV_PEG_TAB_NAME"},
                          {m_scene.element, CPropertyTabsWindow::eVectorElement, "IDS_ZQV_DRAWING_TAB_NAME"},
                          {m_scene.sound, CPropertyTabsWindow::eSound, nullptr}};
    for (const Case& c : cases) {
        Select(c.level);
        EXPECT_EQ(Tabs().GetShownGroup(), c.group);
        ASSERT_FALSE(TabTitles().isEmpty());
        if (c.first) {
            EXPECT_EQ(TabTitles().front(), Title(c.first));
        } else {
            EXPECT_FALSE(TabTitles().contains(Title("IDS_ZQV_PEG_TAB_NAME")));
            EXPECT_NE(Tabs().GetTabs()->currentWidget(), Tabs().GetPropertyBar()) << "no property bar tab";
        }
    }

    AS_GlobalCellIteratorObservable.SelectSplinePoint(m_scene.peg, 0);
    Changed();
    EXPECT_EQ(Tabs().GetShownGroup(), CPropertyTabsWindow::eMotionPoint);
    EXPECT_EQ(TabTitles().front(), Title("IDS_ZQV_MOTION_POINT_TAB_NAME"));
    EXPECT_EQ(Tabs().GetPropertyBar()->GetShownPanel(), CPropertyBar::eMotionPoint);

    Tabs().SetWorkingDoc(nullptr);
    EXPECT_EQ(Tabs().GetShownGroup(), CPropertyTabsWindow::eNothing);
    EXPECT_EQ(TabTitles(), QStringList(QString())) << "one untitled empty tab";
}

// The element information, text and palette tabs are the panels their forms
// name, loaded as the program loads them, and bound to the document except
// the text panel.
TEST_F(PropertyContainers, the_element_information_text_and_palette_tabs_are_the_panels_of_their_forms)
{
    CUI_RegisterWidgetClasses();
    DS_ElementInfoTabDlg::RegisterWithWidgetFactory();
    FUI_FontTabDlg::RegisterWithWidgetFactory();
    Tabs();
    Select(m_scene.element);
    ASSERT_EQ(Tabs().GetShownGroup(), CPropertyTabsWindow::eVectorElement);
    EXPECT_EQ(TabTitles(),
              (QStringList{Title("IDS_ZQV_DRAWING_TAB_NAME"), Title("IDS_ZQV_ELEMENT_INFO_TAB_NAME"),
                           Title("IDS_ZQV_TEXT_TAB_NAME"), Title("IDS_ZQV_PEN_TAB_NAME"),
                           Title("IDS_ZQV_COLOR_TAB_NAME")}));
    QTabWidget* tabs = Tabs().GetTabs();
    auto* info = qobject_cast<DS_ElementInfoTabDlg*>(tabs->widget(1));
    auto* text = qobject_cast<FUI_FontTabDlg*>(tabs->widget(2));
    auto* pen = qobject_cast<CPenStyleEditorDlg*>(tabs->widget(3));
    auto* palette = qobject_cast<CUI_ColorDlg*>(tabs->widget(4));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(palette, nullptr);
    // Each finished: its widgets found, the palette's swatches filled from the scene.
    EXPECT_NE(info->findChild<QSlider*>(QStringLiteral("slider")), nullptr);
    EXPECT_NE(palette->GetColorListBox(), nullptr);
    EXPECT_EQ(info->GetWorkingDoc(), &m_document);
    EXPECT_EQ(palette->GetWorkingDoc(), &m_document);
    EXPECT_EQ(text->GetWorkingDoc(), nullptr) << "the text panel follows the font settings alone";
    EXPECT_TRUE(palette->isEnabled());

    // Finished once, though both the form loader and the window finish it:
    // one context menu, so its buttons act once.
    EXPECT_EQ(palette->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    // A camera keeps only the pen and palette panels beside the bar; the
    // panels stay alive, out of the tabs.
    Select(m_scene.camera);
    EXPECT_EQ(TabTitles(), (QStringList{Title("IDS_ZQV_CAMERA_TAB_NAME"), Title("IDS_ZQV_PEN_TAB_NAME"),
                                        Title("IDS_ZQV_COLOR_TAB_NAME")}));
    EXPECT_EQ(tabs->indexOf(info), -1);
    EXPECT_FALSE(info->isVisible());
    Select(m_scene.element);
    EXPECT_EQ(tabs->indexOf(info), 1);

    Tabs().SetWorkingDoc(nullptr);
    EXPECT_EQ(info->GetWorkingDoc(), nullptr);
    EXPECT_EQ(palette->GetWorkingDoc(), nullptr);
}

} // namespace
