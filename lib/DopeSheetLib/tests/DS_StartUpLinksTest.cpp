// The links the dope sheet installs: the extend-exposure question asked
// with its dialog, the general file importer, and the renaming of the
// current element behind the headers' rename fields.

#include "DS_StartUpLinks.h"
#include "AS_CellIteratorObservable.h"
#include "DS_DialogFixture.h"
#include "DS_TestElements.h"
#include "GUT_RenameLineEdit.h"
#include "IM_GeneralFileImporter.h"
#include "UI_OKCancelButtons.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QSpinBox>
#include <QTimer>

namespace {

using ExtendExposureQuestion = DS_DialogFixture;

// Answers the modal dialog shown next: a frame typed and OK, or Cancel.
void AnswerNextDialog(const QString& typed)
{
    // A zero timer fires once an event loop runs, which is the dialog's own loop. The helper must
    // therefore be called before the question is asked. The text is captured by value because the
    // caller's string is gone by then.
    QTimer::singleShot(0, [typed] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* buttons = dialog->findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons"));
        ASSERT_NE(buttons, nullptr);
        // An empty text stands for Cancel.
        if (typed.isEmpty()) {
            QTest::mouseClick(buttons->getCancelButton(), Qt::LeftButton);
            return;
        }
        auto* frame = dialog->findChild<QSpinBox*>(QStringLiteral("m_frameEdit"));
        ASSERT_NE(frame, nullptr);
        // The dialog must open with the frame passed as the second argument of AskExtendExposure,
        // so callers of this helper have to ask with 8.
        EXPECT_EQ(frame->value(), 8);
        frame->setFocus();
        // The digits typed next must replace the 8; without the selection they would be added to
        // it.
        frame->selectAll();
        QTest::keyClicks(frame, typed);
        QTest::mouseClick(buttons->getOKButton(), Qt::LeftButton);
    });
}

// The result is set on OK only: 15 comes back as typed, and after Cancel chosen keeps the 0 it was
// given.
TEST_F(ExtendExposureQuestion, the_dialog_gives_the_frame_typed_and_cancel_gives_none)
{
    // The links are installed for the lifetime of this object, so it has to live until the last
    // question.
    DS_StartUpLinks links;
    DC_ExtendExposureLink* asker = UT_Link<DC_ExtendExposureLink>::Get();
    ASSERT_NE(asker, nullptr);
    EXPECT_EQ(UT_Link<DC_FileImporterLink>::Get(), &IM_GeneralFileImporter::GetInstance());

    int chosen = 0;
    AnswerNextDialog(QStringLiteral("15"));
    EXPECT_TRUE(asker->AskExtendExposure(4, 8, chosen));
    EXPECT_EQ(chosen, 15);

    AnswerNextDialog(QString());
    chosen = 0;
    EXPECT_FALSE(asker->AskExtendExposure(4, 8, chosen));
    EXPECT_EQ(chosen, 0);
}

TEST(DopeSheetStartUpLinks, nothing_stays_installed_after_them)
{
    {
        // The inner block ends the object's life before the three links are looked at.
        DS_StartUpLinks links;
    }
    EXPECT_EQ(UT_Link<DC_ExtendExposureLink>::Get(), nullptr);
    EXPECT_EQ(UT_Link<DC_FileImporterLink>::Get(), nullptr);
    EXPECT_EQ(UT_Link<GUT_ElementRenamer>::Get(), nullptr);
}

// The field over a header, as the exposure sheet opens it on a double-click:
// the name typed and Return rename the current element as one undo step.
class RenameInPlace : public DS_DialogFixture
{
protected:
    void SetUp() override
    {
        DS_DialogFixture::SetUp();
        DS_RemoveAllElements(m_scene);
        DS_AddTestElement(m_scene, "Other", {"1"}, false);
        // Elements are added in front, so Walk, added last, takes index 0 and Other moves behind
        // it.
        m_first = DS_AddTestElement(m_scene, "Walk", {"1"}, false);
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        AS_GlobalCellIteratorObservable.SetEmptySelection();
        // Index 0 is Walk. The renamer is not told which element to rename but takes the current
        // one, hence the check on the next line.
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, AS_COVisIdx(AS_COVisIdx::eDopeSheet, 0));
        ASSERT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), m_first);
        m_parent.show();
    }
    // The field opens with the present name, and Ctrl+A selects it so that the text typed replaces
    // it. Return then hands the name over.
    void Type(const QString& text)
    {
        m_field.Activate(m_first->GetLevelName());
        QTest::keyClick(&m_field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&m_field, text);
        QTest::keyClick(&m_field, Qt::Key_Return);
    }

    // As a member it is built before SetUp, so the renamer is installed whenever a field commits
    // its name.
    DS_StartUpLinks m_links;
    QWidget m_parent;
    // A child of m_parent, declared after it and so destroyed first. In the other order the parent
    // would try to delete a member of the fixture.
    GUT_RenameLineEdit m_field{&m_parent, QStringLiteral("rename field")};
    AS_VectorGraphicLevelObj* m_first = nullptr;
};

TEST_F(RenameInPlace, return_renames_the_current_element_and_undo_gives_the_old_name_back)
{
    UT_UndoRedoManager* undo = m_project.GetUndoRedoManager();
    // Counted from here, since SetUp may have left steps of its own.
    const int steps = undo->GetUndoCount();
    Type(QStringLiteral("Hero"));
    EXPECT_EQ(m_first->GetLevelName().ToQString(), QStringLiteral("Hero"));
    EXPECT_FALSE(m_field.IsActive());
    ASSERT_EQ(undo->GetUndoCount(), steps + 1);
    undo->Undo();
    EXPECT_EQ(m_first->GetLevelName().ToQString(), QStringLiteral("Walk"));
}

// "other" differs from "Other" only in case, so names are compared without regard to it. A refusal
// changes no name, leaves no undo step and shows one message.
TEST_F(RenameInPlace, a_name_another_element_has_is_refused_and_the_field_stays_open)
{
    const int steps = m_project.GetUndoRedoManager()->GetUndoCount();
    Type(QStringLiteral("other"));
    EXPECT_EQ(m_first->GetLevelName().ToQString(), QStringLiteral("Walk"));
    EXPECT_TRUE(m_field.IsActive());
    EXPECT_EQ(m_project.GetUndoRedoManager()->GetUndoCount(), steps);
    EXPECT_EQ(m_boxes->boxes.size(), 1u) << "the refusal is said";
}

} // namespace
