/*
 * Tests a combo box whose popup lists plain text rows, then a separator, then rows that run
 * actions. The fixture makes three actions that share the slot OnRun() and name no target, and
 * sets RunResponder as the active document, so choosing a row is routed to that responder. The
 * responder records how often it ran and whether the popup was still open at that moment.
 */
#include "GUT_ActionComboBox.h"
#include "GUT_Action.h"
#include "GUT_ActionComboBoxItem.h"
#include "GUT_ActionComboBoxListView.h"
#include "GUT_CmdUI.h"
#include "GUT_NullTarget.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Answers "OnRun()", noting whether the popup was still open when it ran.
class RunResponder : public QObject
{
    Q_OBJECT
public:
    // Must be set before a command can arrive, since OnRun uses it without a test; the fixture's
    // constructor does so.
    QComboBox* box = nullptr;
    bool enabled = true;
    int runs = 0;
    bool popupOpenWhenRun = false;

public Q_SLOTS:
    void OnRun()
    {
        ++runs;
        // Has to be read inside the handler: once the test looks, the popup is closed whichever
        // came first.
        popupOpenWhenRun = box->view()->isVisible();
    }
    void OnUpdateRun(GUT_CmdUI* cmdUI) { cmdUI->SetEnabled(enabled); }
};

namespace {

class ActionComboBoxTest : public ::testing::Test
{
protected:
    ActionComboBoxTest()
    {
        m_responder.box = &m_box;
        // The actions are connected with a default GUT_ActionTarget, so their commands travel the
        // chain and reach this object as the active document.
        GUT_NullTarget::SetActiveDocument(&m_responder);
        for (const char* text : {"&Run", "Run &Again", "Run Once"}) {
            auto action =
                std::make_unique<GUT_Action>(QString::fromUtf8(text), QKeySequence(), nullptr, "Run");
            action->Connect(GUT_ActionTarget(), "OnRun()");
            m_actions.push_back(std::move(action));
        }
    }
    // The destructor's body runs before the members are destroyed, so the routing lets go of
    // m_responder while it still exists.
    ~ActionComboBoxTest() override { GUT_NullTarget::SetActiveDocument(nullptr); }

    std::list<GUT_Action*> Actions() const
    {
        std::list<GUT_Action*> list;
        for (const auto& action : m_actions)
            list.push_back(action.get());
        return list;
    }
    GUT_ActionComboBoxListView* View() { return qobject_cast<GUT_ActionComboBoxListView*>(m_box.view()); }
    // Gives null for a row that has no GUT_ActionComboBoxItem widget. Row numbers count the whole
    // list: with two texts the separator is row 2 and the first action row 3.
    GUT_ActionComboBoxItem* RowWidget(int row)
    {
        return qobject_cast<GUT_ActionComboBoxItem*>(View()->itemWidget(View()->item(row)));
    }

    RunResponder m_responder;
    GUT_ActionComboBox m_box{nullptr};
    std::vector<std::unique_ptr<GUT_Action>> m_actions;
};

TEST_F(ActionComboBoxTest, normal_rows_come_first_then_a_separator_and_the_actions)
{
    // The blanks around the first text are there on purpose: row 0 is expected to read "Default"
    // below.
    m_box.SetItemsList({QStringLiteral("  Default  "), QStringLiteral("Skin")});
    m_box.SetActionsList({});
    EXPECT_EQ(View()->count(), 2) << "no separator without actions";

    m_box.SetActionsList(Actions());
    EXPECT_EQ(m_box.itemCount(), 2);
    // Two texts, one separator and three actions make six rows, while itemCount goes on counting
    // the two texts alone.
    ASSERT_EQ(View()->count(), 6);
    EXPECT_EQ(View()->item(0)->text(), QStringLiteral("Default"));
    EXPECT_EQ(RowWidget(2)->GetKind(), GUT_ActionComboBoxItem::eSeparator);
    EXPECT_EQ(View()->item(2)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(View()->item(2)->sizeHint(), QSize(100, 8));
    EXPECT_EQ(RowWidget(3)->GetAction(), m_actions[0].get());
    // An action row carries no item flags either, so the list itself cannot select it; the click
    // goes to the row's widget.
    EXPECT_EQ(View()->item(4)->flags(), Qt::NoItemFlags);
    EXPECT_NE(RowWidget(4)->findChild<QLabel*>()->text().indexOf(QStringLiteral("Run Again")), -1)
        << "the ampersand is not shown";

    // A text added later goes in front of the separator: it becomes row 2, the separator moves to
    // row 3 and the total grows to 7.
    m_box.addNormalItem(QStringLiteral("Third"));
    EXPECT_EQ(m_box.itemCount(), 3);
    ASSERT_EQ(View()->count(), 7);
    EXPECT_EQ(View()->item(2)->text(), QStringLiteral("Third"));
    EXPECT_EQ(RowWidget(3)->GetKind(), GUT_ActionComboBoxItem::eSeparator);

    m_box.SetItemsList({QStringLiteral("Only")});
    EXPECT_EQ(View()->count(), 1) << "setting the texts drops the actions";
}

TEST_F(ActionComboBoxTest, choosing_an_action_closes_the_popup_first_and_keeps_the_selection)
{
    m_box.SetItemsList({QStringLiteral("Default"), QStringLiteral("Skin")});
    m_box.SetActionsList(Actions());
    // Index 1 rather than 0, so that a selection reset to the first row would be noticed at the
    // end.
    m_box.setCurrentIndex(1);
    m_box.show();
    m_box.showPopup();
    ASSERT_TRUE(View()->isVisible());
    QTest::mouseClick(RowWidget(3), Qt::LeftButton);
    // Lets the event loop run, so that work queued by the click is done before the results are
    // read.
    QTest::qWait(20);
    EXPECT_EQ(m_responder.runs, 1);
    EXPECT_FALSE(m_responder.popupOpenWhenRun);
    EXPECT_FALSE(View()->isVisible());
    EXPECT_EQ(m_box.currentIndex(), 1);
}

TEST_F(ActionComboBoxTest, a_disabled_action_row_does_nothing_and_leaves_the_popup_open)
{
    // Must be set before showPopup, which is when the action rows ask for their state.
    m_responder.enabled = false;
    m_box.SetItemsList({QStringLiteral("Default")});
    m_box.SetActionsList(Actions());
    m_box.show();
    m_box.showPopup();
    ASSERT_TRUE(View()->isVisible());
    EXPECT_FALSE(RowWidget(2)->isEnabled()) << "validated when shown";
    // Called directly because a disabled widget gets no mouse clicks; the row has to refuse by
    // itself.
    RowWidget(2)->OnToggleAction();
    QTest::qWait(20);
    EXPECT_EQ(m_responder.runs, 0);
    EXPECT_TRUE(View()->isVisible());
    m_box.hidePopup();
}

TEST(ActionComboBox, counts_nothing_when_its_popup_is_another_view)
{
    GUT_ActionComboBox box(nullptr);
    // The combo box takes ownership of the view. A plain QListView has no rows of the special kind
    // to count, so the answer is 0.
    box.setView(new QListView);
    EXPECT_EQ(box.itemCount(), 0);
}

} // namespace

#include "GUT_ActionComboBoxTest.moc"
