/*
 * Checks when a property panel refreshes, using a subclass that counts the virtual calls it
 * receives. Notifications are pushed either through the global cell iterator observable or through
 * the hub of the project, and the counters show which handler they reached. The panel hears the
 * first from its construction, but the hub only after Initialize has been given a document with a
 * project. Tests that send several notifications reset the refresh counter, because showing the
 * panel adds a refresh too.
 */
#include "GUT_PropertyPanel.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "GUT_Document.h"

#include <gtest/gtest.h>

namespace {

class CountingPanel : public GUT_PropertyPanel
{
public:
    CountingPanel() : GUT_PropertyPanel(nullptr, "panel") {}

    void Refresh() override { ++refreshes; }
    void RefreshForFrameChange() override { ++frameRefreshes; }
    void SetWorkingDoc(GUT_Document* document) override
    {
        ++workingDocCalls;
        lastDocument = document;
    }
    // Calls back into the function that invoked it, as a focus change during a commit would. The
    // base class has to drop this nested call; otherwise the two functions would call each other
    // without end.
    void OnEditLostFocus() override
    {
        ++commits;
        // A commit that moves the focus raises the signal again.
        OnLineEditLostFocus();
    }

    int refreshes = 0;
    int frameRefreshes = 0;
    int workingDocCalls = 0;
    int commits = 0;
    GUT_Document* lastDocument = nullptr;
};

AS_DopeSheetUpdateData Notification(int subject, AS_DopeSheetUpdateData::enNotifKind kind)
{
    AS_DopeSheetUpdateData data;
    data.subject = subject;
    data.kind = kind;
    return data;
}

AS_CellIteratorObserverData Move(int kind)
{
    AS_CellIteratorObserverData data;
    data.kind = kind;
    return data;
}

class PropertyPanelTest : public ::testing::Test
{
protected:
    AS_DopeSheetNotifProxy& Hub() { return *m_project.GetDopeSheetNotifProxy(); }

    // Members are destroyed in reverse order, so the panel goes first, while the document and the
    // project it may still be attached to exist. Keep the panel last.
    CAnimationSetObj m_project;
    GUT_Document m_document{&m_project};
    CountingPanel m_panel;
};

TEST_F(PropertyPanelTest, a_hidden_panel_ignores_notifications_and_refreshes_once_when_shown)
{
    m_panel.Initialize(&m_document);
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr,
                                                      Move(AS_CellIteratorObserverData::eFrameChanged));
    Hub().UpdateAllObserver(nullptr, Notification(AS_DopeSheetUpdateData::eDrawingSubject,
                                                  AS_DopeSheetUpdateData::eDrawingContentSet));
    // Both notifications arrived while the panel was hidden, yet they lead to one refresh on show,
    // not two.
    EXPECT_EQ(m_panel.refreshes, 0);
    m_panel.show();
    EXPECT_EQ(m_panel.refreshes, 1);
    m_panel.Initialize(nullptr);
}

TEST_F(PropertyPanelTest, cell_iterator_moves_refresh_by_kind)
{
    m_panel.show();
    // Drops the refresh caused by show(), so that only the iterator moves are counted below.
    m_panel.refreshes = 0;
    // Kinds 0, 1, 2 and 5 cause one full refresh each, hence 4. Kinds 3 and 4 go to the lighter
    // frame refresh instead, and the unknown kind 9 changes neither counter.
    for (int kind : {0, 1, 2, 5})
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, Move(kind));
    EXPECT_EQ(m_panel.refreshes, 4);
    for (int kind : {3, 4})
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, Move(kind));
    EXPECT_EQ(m_panel.frameRefreshes, 2);
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, Move(9));
    EXPECT_EQ(m_panel.refreshes, 4);
    EXPECT_EQ(m_panel.frameRefreshes, 2);
}

TEST_F(PropertyPanelTest, scene_notifications_refresh_by_subject_and_kind)
{
    using D = AS_DopeSheetUpdateData;
    m_panel.Initialize(&m_document);
    m_panel.show();
    // Each row gives the refreshes expected from that one notification. Subject and kind count
    // together: eEffectChanged refreshes under the effect subject but not under eNoSubject.
    const struct
    {
        int subject;
        D::enNotifKind kind;
        int refreshes;
    } cases[] = {
        {D::eSceneSubject, D::eDopeSheetAdded, 1},
        {D::eSceneSubject, D::eCurrentDopeSheetChanged, 1},
        {D::eSceneSubject, D::eDopeSheetMoved, 0},
        {D::eSceneSubject, D::eBeforeCurrentDopeSheetChanged, 0},
        {D::eLevelSubject, D::eLevelsAdded, 1},
        {D::eLevelSubject, D::eLevelLockChanged, 0},
        {D::eLevelSubject, D::eLevelNameChanged, 0}, // not the current level
        {D::eDrawingSubject, D::eBeforeCurrentDopeSheetChanged, 0},
        {D::eDrawingSubject, D::eDrawingContentSet, 1},
        {D::eTimingSubject, D::eTimingChanged, 1},
        {D::eScenePlanningSubject, D::eMotionPointDeleted, 1},
        {D::eScenePlanningSubject, D::ePegUpdated, 1},
        {D::eCompositionOrderSubject, D::eCompositionOrderChanged, 0},
        {D::eProjectSettingsSubject, D::eDopeSheetPropertiesChanged, 0},
        {D::ePreferencesSubject, D::eNoKind, 1},
        {D::eEffectSubject, D::eEffectChanged, 1},
        {D::eNoSubject, D::eEffectChanged, 0},
    };
    for (const auto& c : cases) {
        // Without the reset the counts would add up over the rows, and a row expecting 0 would
        // fail after the first refresh.
        m_panel.refreshes = 0;
        Hub().UpdateAllObserver(nullptr, Notification(c.subject, c.kind));
        EXPECT_EQ(m_panel.refreshes, c.refreshes) << "subject " << c.subject << " kind " << c.kind;
    }
    m_panel.Initialize(nullptr);
}

TEST_F(PropertyPanelTest, initialize_attaches_to_the_project_hub_once)
{
    const std::size_t before = Hub().CountObservers();
    m_panel.Initialize(&m_document);
    // Repeating the call with the same document hands it to SetWorkingDoc again, hence 2 calls,
    // but must not attach a second observer, which would double each refresh.
    m_panel.Initialize(&m_document);
    EXPECT_EQ(Hub().CountObservers(), before + 1);
    EXPECT_EQ(m_panel.workingDocCalls, 2);
    EXPECT_EQ(m_panel.lastDocument, &m_document);
    m_panel.Initialize(nullptr);
    EXPECT_EQ(Hub().CountObservers(), before);
    EXPECT_EQ(m_panel.lastDocument, nullptr);

    GUT_Document empty;
    m_panel.Initialize(&empty);
    EXPECT_EQ(Hub().CountObservers(), before) << "a document without project has no hub";
    m_panel.Initialize(nullptr);
}

TEST_F(PropertyPanelTest, a_lost_focus_raised_while_committing_does_not_commit_again)
{
    m_panel.OnLineEditLostFocus();
    m_panel.OnLineEditLostFocus();
    // Each outer call commits once and its nested call is dropped. The second commit also proves
    // that the guard is released after the first; a guard left set would give 1.
    EXPECT_EQ(m_panel.commits, 2);
}

TEST(PropertyPanel, the_destructor_leaves_the_global_cell_iterator)
{
    // The observable is global and may already have observers, so the test compares with this
    // starting count and not with zero.
    const std::size_t before = AS_GlobalCellIteratorObservable.CountObservers();
    {
        CountingPanel panel;
        EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), before + 1);
    }
    EXPECT_EQ(AS_GlobalCellIteratorObservable.CountObservers(), before);
}

} // namespace
