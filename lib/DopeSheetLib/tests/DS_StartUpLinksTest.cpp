// The links the dope sheet installs: the extend-exposure question asked
// with its dialog, and the general file importer.

#include "DS_StartUpLinks.h"
#include "DS_DialogFixture.h"
#include "IM_GeneralFileImporter.h"
#include "UI_OKCancelButtons.h"

#include <QApplication>
#include <QSpinBox>
#include <QTimer>

namespace {

using ExtendExposureQuestion = DS_DialogFixture;

// Answers the modal dialog shown next: a frame typed and OK, or Cancel.
void AnswerNextDialog(const QString& typed)
{
    QTimer::singleShot(0, [typed] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* buttons = dialog->findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons"));
        ASSERT_NE(buttons, nullptr);
        if (typed.isEmpty()) {
            QTest::mouseClick(buttons->getCancelButton(), Qt::LeftButton);
            return;
        }
        auto* frame = dialog->findChild<QSpinBox*>(QStringLiteral("m_frameEdit"));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->value(), 8);
        frame->setFocus();
        frame->selectAll();
        QTest::keyClicks(frame, typed);
        QTest::mouseClick(buttons->getOKButton(), Qt::LeftButton);
    });
}

TEST_F(ExtendExposureQuestion, the_dialog_gives_the_frame_typed_and_cancel_gives_none)
{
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
        DS_StartUpLinks links;
    }
    EXPECT_EQ(UT_Link<DC_ExtendExposureLink>::Get(), nullptr);
    EXPECT_EQ(UT_Link<DC_FileImporterLink>::Get(), nullptr);
}

} // namespace
