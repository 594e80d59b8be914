// The item properties dialog: its form's fields and the element table of a
// template.
#include "TB_PropertyDialog.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TestLibrary.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// A vector element at depth 1 exposed in frames 1 to 10 and 21 to 25, and a
// peg at depth 3 of 4 frames.
std::vector<unsigned char> NestedTemplateBytes()
{
    // The store gets version 57 before anything is written, because that is the number that goes
    // with the "v4.0" text given to the writer below.
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    store.SetFileVersion(57);
    DD_DragLevelDescriptorList descriptors;
    auto* vector = new DD_DragVectorLevelDescriptor(1, true);
    // The arguments are a start counted from zero and a length: (0, 10) covers frames 1 to 10 and
    // (20, 5) covers frames 21 to 25. Together they make the 15 that the table's Frames column
    // must show.
    vector->AddSequence(0, 10);
    vector->AddSequence(20, 5);
    descriptors.AddObjectDescriptor(vector, true);
    auto* peg = new DD_DragPegLevelDescriptor(3, false);
    peg->AddSequence(0, 4);
    descriptors.AddObjectDescriptor(peg, true);
    std::unique_ptr<DD_DragLevelList> levels(TwoElementLevels());
    TB_QuorrelTemplateWriter(store, TB_Version::kSignature(), UT_String("(c)"), UT_String("Ann"), "v4.0",
                             &descriptors, levels.get());
    // The writer above is a temporary, so the whole template is in memory by the end of its
    // statement. The bytes are copied out because the memory file ends with this function.
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

QString LabelText(TB_PropertyDialog& dialog, const char* name)
{
    auto* label = dialog.GetDialog()->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

TEST(TB_PropertyDialogForm, fields_are_set_by_name_and_the_table_lists_template_elements_indented)
{
    // Declared before the dialog, so that it is destroyed after it.
    QWidget parent;
    TB_PropertyDialog dialog(&parent);
    ASSERT_NE(dialog.GetDialog(), nullptr);
    QTableWidget* table = dialog.GetDetailsTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(table->verticalHeader()->isHidden());
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Element"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Frames"));

    dialog.SetFilename(QStringLiteral("Walk.zqv"));
    dialog.SetType(QStringLiteral("Template"));
    dialog.SetVersion(QStringLiteral("v4.0"));
    dialog.SetArtistName(QStringLiteral("Ann"));
    dialog.SetCopyright(QStringLiteral("(c)"));
    dialog.SetModified(QStringLiteral("19/12/2026"));
    dialog.SetSource(QStringLiteral("unknown link"));
    dialog.SetSize(123456);
    // Each pair is a label's object name and the text it must show after the setters above. The
    // size is expected as plain digits, without unit or grouping.
    const std::pair<const char*, const char*> fields[] = {
        {"m_filenameLabel", "Walk.zqv"},   {"m_typeLabel", "Template"}, {"m_versionLabel", "v4.0"},
        {"m_artistNameLabel", "Ann"},      {"m_copyrightLabel", "(c)"}, {"m_modifiedLabel", "19/12/2026"},
        {"m_sourceLabel", "unknown link"}, {"m_sizeLabel", "123456"}};
    for (const auto& [name, text] : fields)
        EXPECT_EQ(LabelText(dialog, name), QString::fromLatin1(text)) << name;
    QPixmap picture(96, 96);
    picture.fill(Qt::red);
    dialog.SetPixmap(picture);
    auto* shown = dialog.GetDialog()->findChild<QLabel*>(QStringLiteral("m_pixmapLabel"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixmap().size(), QSize(96, 96));

    const std::vector<unsigned char> bytes = NestedTemplateBytes();
    std::unique_ptr<DD_DragDataStore> content(StoreOf(bytes));
    // No file is written in this test, so the element rows can come only from the content passed
    // here.
    TB_QuorrelTemplate item(nullptr, UT_String("Walk.zqv"), UT_String(), UT_String(), "v4.0", content.get());
    dialog.AddTemplateDetails(item);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("15"));
    EXPECT_FALSE(table->item(0, 0)->text().startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(table->item(1, 0)->text().startsWith(QStringLiteral("    ")));
    // The check above would also pass with more than four spaces; this one makes the indent
    // exactly four for depth 3, against none for depth 1.
    EXPECT_NE(table->item(1, 0)->text().at(4), QLatin1Char(' '));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("4"));
    EXPECT_LT(table->rowHeight(1), table->verticalHeader()->defaultSectionSize());

    // A template whose file cannot be read adds no rows.
    dialog.ClearDetailsTable();
    // The table must be empty here, or the last check could not show that the damaged template
    // added nothing.
    EXPECT_EQ(table->rowCount(), 0);
    // Six bytes are too few to hold a template header.
    std::unique_ptr<DD_DragDataStore> damaged(StoreOf({'Z', 'Q', 'V', 0, 1, 2}));
    TB_QuorrelTemplate broken(nullptr, UT_String("Broken.zqv"), UT_String(), UT_String(), "v4.0",
                              damaged.get());
    dialog.AddTemplateDetails(broken);
    EXPECT_EQ(table->rowCount(), 0);
}

} // namespace
