/*
 * Checks the hub that passes change records to observers, and what it does besides: marking frame
 * ranges out of date and updating the global cell iterator before the others are called. The
 * fixture makes its project the current one through CAnimationSetObj::s_pAS, registers recorders
 * or small observer structs, sends a notice and inspects what arrived. A record holds a subject
 * and a kind, and the tests compare these as numbers. The final test follows scene records through
 * the project link to the palette list.
 */
#include "AS_DopeSheetNotifProxy.h"
#include "AS_CellIteratorObservable.h"
#include "AS_MediaManager.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundFileManager.h"
#include "AS_TestLevels.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes one entry per call, such as "a:0/6" for subject 0 and kind 6. Both recorders share one
// log, so it shows the order in which the observers were called.
class Recorder : public AS_DopeSheetObserverInterface
{
public:
    Recorder(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        m_log.push_back(m_name + ":" + std::to_string(data.subject) + "/" + std::to_string(data.kind));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class HubTest : public ::testing::Test
{
protected:
    HubTest()
    {
        m_project.InitializeEmptyAnim(UT_String());
        CAnimationSetObj::s_pAS = &m_project;
    }
    // Runs before m_project is destroyed, so the static pointer never refers to a dead project.
    ~HubTest() override { CAnimationSetObj::s_pAS = nullptr; }

    AS_DopeSheetNotifProxy& Hub() { return *m_project.GetDopeSheetNotifProxy(); }
    // Computes the range so that the next notification has something to mark.
    static void Settle(CDopeSheetObj& scene) { scene.GetDSMaxRange(); }
    static bool OutOfDate(CDopeSheetObj& scene)
    {
        return scene.GetSPCompositionOrder()->IsFrameRangeOutOfDate();
    }

    AS_TestCameraBuilder m_cameras;
    CAnimationSetObj m_project;
    // Has to stand before the two recorders, which keep a reference to it from their construction
    // on.
    std::vector<std::string> m_log;
    Recorder m_a{m_log, "a"};
    Recorder m_b{m_log, "b"};
};

TEST_F(HubTest, the_current_project_reaches_its_hub_and_managers)
{
    EXPECT_EQ(AS_DopeSheetNotifProxy::GetInstance(), &Hub());
    EXPECT_EQ(AS_MediaManager::GetInstance(), m_project.GetMediaManager());
    EXPECT_EQ(AS_SoundFileManager::GetInstance(), m_project.GetSoundFileManager());
    // GetInstance looks up the current project on each call, so it answers null as soon as there
    // is none.
    CAnimationSetObj::s_pAS = nullptr;
    EXPECT_EQ(AS_DopeSheetNotifProxy::GetInstance(), nullptr);
}

TEST_F(HubTest, a_change_of_current_scene_goes_out_as_kinds_6_then_5_to_all_but_the_sender)
{
    Hub().AddObserver(&m_a);
    Hub().AddObserver(&m_b);
    // Registering twice is allowed and gives two calls per notice, in the order of registration.
    Hub().AddObserver(&m_a);
    CDopeSheetObj& scene = *m_project.GetCurrentDopeSheet();
    Hub().NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, scene);
    // All observers get kind 6 before the first one gets kind 5.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a:0/6", "b:0/6", "a:0/6", "a:0/5", "b:0/5", "a:0/5"}));
    m_log.clear();
    Hub().NotifyDopeSheet(&m_a, AS_DopeSheetUpdateData::eDopeSheetMoved, scene);
    // The sender is skipped for both of its registrations.
    EXPECT_EQ(m_log, (std::vector<std::string>{"b:0/4"}));
    m_log.clear();
    // Removes one registration, the earlier one; the later one remains, so "b" now comes before
    // "a".
    Hub().RemoveObserver(&m_a);
    Hub().NotifyPreferences(nullptr);
    Hub().NotifyAnimSettings(nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{"b:7/40", "a:7/40", "b:6/40", "a:6/40"}));
}

TEST_F(HubTest, content_subjects_mark_the_frame_range_out_of_date)
{
    CDopeSheetObj& current = *m_project.GetCurrentDopeSheet();
    // This scene is not part of the project, which shows that the hub marks the scene named in the
    // record.
    CDopeSheetObj other;
    other.Initialize(AS_DopeSheetId(9), UT_String("Other"), nullptr);
    for (int subject = 0; subject <= 9; ++subject) {
        const bool marks =
            subject == 1 || subject == 2 || subject == 3 || subject == 4 || subject == 5 || subject == 8;
        // A mark stays until the range is computed again, so both scenes are settled anew for each
        // subject.
        Settle(current);
        Settle(other);
        AS_DopeSheetUpdateData record;
        record.subject = subject;
        record.scene = &other;
        Hub().UpdateAllObserver(nullptr, record);
        EXPECT_EQ(OutOfDate(other), marks) << subject;
        EXPECT_FALSE(OutOfDate(current)) << subject;
        // Without a scene: the current scene's range.
        record.scene = nullptr;
        Hub().UpdateAllObserver(nullptr, record);
        EXPECT_EQ(OutOfDate(current), marks) << subject;
    }
}

TEST_F(HubTest, level_records_carry_their_fields)
{
    struct Catcher : AS_DopeSheetObserverInterface
    {
        void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override { last = data; }
        AS_DopeSheetUpdateData last;
    } catcher;
    Hub().AddObserver(&catcher);
    CDopeSheetObj& scene = *m_project.GetCurrentDopeSheet();
    Hub().NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded, scene, {DopeSheetLevelId(5)},
                          {AS_CommonLevelId(6)});
    EXPECT_EQ(catcher.last.subject, 1);
    // A record about a list of levels names them by id and leaves the level pointer null.
    EXPECT_EQ(catcher.last.level, nullptr);
    EXPECT_EQ(catcher.last.levelIds.at(0), 5);
    EXPECT_EQ(catcher.last.commonIds.at(0), 6);
    const AS_DrawingKey key{AS_DopeSheetId(1), DopeSheetLevelId(2003), DopeSheetDrawingId(4)};
    Hub().NotifyDrawingLevel(nullptr, AS_DopeSheetUpdateData::eDrawingNameChanged, key, scene,
                             scene.GetLevelPtr(DopeSheetLevelId(2003)), nullptr);
    EXPECT_EQ(catcher.last.subject, 2);
    EXPECT_EQ(catcher.last.drawingKey, key);
    EXPECT_EQ(catcher.last.level->GetLevelId(), 2003);
    Hub().NotifyCompositionOrder(nullptr, AS_DopeSheetUpdateData::eCompositionOrderChanged, scene);
    EXPECT_EQ(catcher.last.subject, 4);
    EXPECT_EQ(catcher.last.kind, 28);
    Hub().RemoveObserver(&catcher);
}

TEST_F(HubTest, the_global_cell_iterator_is_told_before_any_other_observer)
{
    struct Watcher : AS_DopeSheetObserverInterface
    {
        void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData&) override
        {
            seen = AS_GlobalCellIteratorObservable.GetCurrentPos().index;
        }
        // Differs from any index and from -1, so a watcher that was never called is noticed.
        int seen = -2;
    } watcher;
    // The one observer present from the start is the global cell iterator.
    EXPECT_EQ(Hub().CountObservers(), 1u);
    Hub().AddObserver(&watcher);
    CDopeSheetObj& scene = *m_project.GetCurrentDopeSheet();
    const int last = scene.GetSPCompositionOrder()->GetSize() - 1;
    AS_GlobalCellIteratorObservable.SetCurrentPos(3, AS_COVisIdx(AS_COVisIdx::eTimeline, last));
    const DopeSheetLevelId removed = AS_GlobalCellIteratorObservable.GetCurrentLevelId();
    // The deletion itself comes first; the iterator corrects its position when the notice below
    // arrives.
    scene.DeleteLevel(removed, false);
    Hub().NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsRemoved, scene, {removed}, {});
    // The watcher read the position during its own call and already saw the corrected index.
    EXPECT_EQ(watcher.seen, last - 1);
    Hub().RemoveObserver(&watcher);
}

} // namespace

#include "AS_ProjectLink.h"
#include "CM_PaletteList.h"

namespace {

TEST_F(HubTest, the_project_link_answers_for_the_project_and_forwards_scene_records)
{
    AS_ProjectLink* link = m_project.GetProjectLink();
    // A named object, so the link stays installed until the end of the test.
    UT_Link<DB_ProjectLink>::Scope installed(link);
    EXPECT_EQ(link->GetCurrentSceneId(), 1);
    EXPECT_EQ(link->GetUndoRedoManager(), m_project.GetUndoRedoManager());
    const std::size_t before = Hub().CountObservers();
    m_project.CreateDefaultPalette();
    // Creating the default palette adds one observer to the hub.
    EXPECT_EQ(Hub().CountObservers(), before + 1);

    auto* scene = new CDopeSheetObj;
    scene->Initialize(m_project.GetNextDopeSheetId(), UT_String("Two"), m_project.GetMainPaletteList());
    m_project.AddDopeSheet(scene, -1);
    Hub().NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eDopeSheetAdded, *scene);
    // The palette list has an entry for the new scene once the notice has gone through the hub.
    EXPECT_EQ(m_project.GetMainPaletteList()->GetSceneStyles().count(scene->GetDopeSheetId()), 1u);

    // Makes the scene with this id the current one.
    link->RestoreScene(scene->GetDopeSheetId());
    EXPECT_EQ(m_project.GetCurrentDopeSheet(), scene);
}

} // namespace
