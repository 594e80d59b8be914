/*
 * Stands up a live colour panel for a test and takes it down again. The fixture fills both
 * palettes first, then gives the panel its shell, and attaches the document last, so the panel
 * starts on finished data. Tests load answers into the box recorder and the fake shell before an
 * action and read what was recorded afterwards. The current animation, the current pen style and
 * the message handler are global, so they point at fixture members while a test runs.
 */
#pragma once
// The colour panel on a project of its own: palette "P" (styles Day and
// Night: four solid colours, a linear gradient, a texture, a corrected colour
// of the first colour) and palette "Q" (two colours), the current pen, a
// shell that answers the panel's dialogs from queues, and a message handler
// that records boxes instead of showing them.

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"
#include "CPenStyle.h"
#include "CUI_ColorDlg.h"
#include "CUI_ColorDlgShell.h"
#include "CUI_ColorListBox.h"
#include "GR_PenStyleObservable.h"
#include "GUT_CmdUI.h"
#include "GUT_Document.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"
#include "UT_UndoRedoManager.h"

#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace cuitest {

// An empty answer queue is not an error: the box is still recorded and gets 1. With answers {2,
// 0}, the first two boxes get 2 and 0, and a third gets 1.
class BoxRecorder : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType type, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        boxes.push_back({type, text});
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::pair<MessageType, UT_String>> boxes;
    std::deque<int> answers;

private:
    // Declared last so that it is built after the two containers and destroyed before them.
    UT_MsgHandlerSetter m_current{this};
};

// Unset optionals and an empty name queue play a user who cancels: the call returns false and
// leaves the caller's arguments as they were.
class FakeShell : public CUI_ColorDlgShell
{
public:
    QWidget* GetMainWindow() override { return nullptr; }
    bool AskForOneString(const UT_String&, const UT_String&, UT_String& text) override
    {
        // Recorded before the answer overwrites it, so this is the text the panel proposed.
        asked.push_back(text);
        if (names.empty())
            return false;
        text = names.front();
        names.pop_front();
        return true;
    }
    // The file list is not used up and the multiple flag is ignored, so repeated calls return the
    // same files until the test changes them.
    std::vector<PL_FileSpec> GetOpenFileNames(bool multiple, const PL_FileSpec&, const UT_String&,
                                              const char* key) override
    {
        keys.push_back(key);
        return files;
    }
    bool InitializeImages() override { return imagesStart; }
    bool EditTexture(QWidget*, TextureEdit& edit) override
    {
        // Copied before the answer replaces it, so a test can see what the panel offered even when
        // the dialog is cancelled.
        shownTexture = edit;
        if (!textureAnswer)
            return false;
        edit = *textureAnswer;
        return true;
    }
    bool ChoosePalettesToExport(QWidget*, CM_PaletteList&, const CM_ColorId_t&,
                                std::vector<CM_ColorId_t>& ids, PL_FileSpec& file) override
    {
        if (!exportIds)
            return false;
        ids = *exportIds;
        file = exportFile;
        return true;
    }

    std::deque<UT_String> names;
    std::vector<UT_String> asked;
    std::vector<PL_FileSpec> files;
    std::vector<std::string> keys;
    bool imagesStart = true;
    std::optional<TextureEdit> textureAnswer;
    std::optional<TextureEdit> shownTexture;
    std::optional<std::vector<CM_ColorId_t>> exportIds;
    PL_FileSpec exportFile;
};

// Records what other pen-style observers hear.
class PenListener : public GR_PenStyleObserverInterface
{
public:
    PenListener() { GR_GlobalPenStyleObservable.AddObserver(this); }
    // The observable is global and outlives this object, so the pointer has to be taken out here.
    ~PenListener() override { GR_GlobalPenStyleObservable.RemoveObserver(this); }
    void OnUpdatePenstyleEditor(const OB_PenStyleUpdateData& data) override { heard.push_back(data); }
    std::vector<OB_PenStyleUpdateData> heard;
};

// Returns a raw new entry that is not freed here; the callers pass it straight to AddColor. Its
// one marker sits at 0.0 and belongs to the given style.
inline CM_Color* Solid(const CM_StyleId& style, const char* name, CM_Rgba colour)
{
    auto* entry = new CM_Color(style, UT_String(name), CM_Color::kSolid, CM_ColorId_t(), false);
    entry->AddColorMarker(style, CM_GradientData(0.0, colour, 0));
    return entry;
}

class ColorPanel : public ::testing::Test
{
protected:
    ColorPanel()
    {
        project.InitializeEmptyAnim(UT_String("Scene"));
        CAnimationSetObj::MakeCurrent(&project);
        palettes = project.GetMainPaletteList();
        p = palettes->CreateNewPalette(UT_String("P"), UT_String("Day"));
        day = p->GetCurrentStyleId();
        // Red is 40 * i, so c0 to c3 have red 0, 40, 80 and 120 and can be told apart by that
        // channel.
        for (int i = 0; i < 4; ++i)
            p->AddColor(Solid(day, ("c" + std::to_string(i)).c_str(),
                              CM_Rgba(static_cast<unsigned char>(40 * i), 0, 0, 255)));
        gradient = new CM_Color(day, UT_String("sunset"), CM_Color::kLinearGradient, CM_ColorId_t(), false);
        gradient->AddColorMarker(day, CM_GradientData(0.0, CM_Rgba(255, 0, 0, 255), 0));
        gradient->AddColorMarker(day, CM_GradientData(1.0, CM_Rgba(0, 0, 255, 255), 0));
        p->AddColor(gradient);
        auto* image = new BM_PixelMap<BM_PixelRgba32>(4, 4);
        texture = new CM_Texture(day, UT_String("Wood"), image, true);
        p->AddColor(texture);
        first = static_cast<CM_Color*>(p->GetEntries()[0]);
        // The corrected colour refers to its base by id, and the base lists it under 0.5 below.
        // Both links are set by hand, and 0.5 is exact in float and double, so the two values
        // agree.
        corrected = new CM_CorrectedColor(1, 1, 1, 0.5, day, palettes, first->m_id);
        p->AddColor(corrected);
        first->GetCorrections()[0.5f] = corrected->m_id;
        // Cloned after the entries are in. The new style is read back as the current one, so day
        // has to be selected again afterwards.
        p->Clone(UT_String("Night"));
        night = p->GetCurrentStyleId();
        p->SetCurrentStyle(day);
        palettes->OnAddNewPalette(*p);
        q = palettes->CreateNewPalette(UT_String("Q"), UT_String("Only"));
        q->AddColor(Solid(q->GetCurrentStyleId(), "q0", CM_Rgba(0, 200, 0, 255)));
        q->AddColor(Solid(q->GetCurrentStyleId(), "q1", CM_Rgba(0, 0, 200, 255)));
        palettes->OnAddNewPalette(*q);
        palettes->SetCurrentPalette(0);

        GR_GlobalPenStyleObservable.SetCurrentPenStyle(&pen);
        panel = new CUI_ColorDlg(nullptr, "colorPanel");
        // The panel takes ownership, so the raw pointer is kept for the tests and is valid only
        // while the panel lives.
        auto fake = std::make_unique<FakeShell>();
        shell = fake.get();
        panel->SetShell(std::move(fake));
        panel->FinishCreate();
        panel->resize(260, 400);
        panel->Initialize(&document);
        panel->show();
        // Drops whatever was heard during set-up, so a test starts with an empty record.
        listener.heard.clear();
    }
    ~ColorPanel() override
    {
        // The panel lets go of the document and is deleted while project, pen and document still
        // exist. The globals that point at members are cleared after that, before the members are
        // destroyed.
        panel->Initialize(nullptr);
        delete panel;
        GR_GlobalPenStyleObservable.SetCurrentPenStyle(nullptr);
        CAnimationSetObj::MakeCurrent(nullptr);
    }

    CUI_ColorListBox* List() const { return panel->GetColorListBox(); }
    template <class T> T* Child(const char* name) const
    {
        return panel->findChild<T*>(QString::fromUtf8(name));
    }
    UT_UndoRedoManager& Undo() const { return *project.GetUndoRedoManager(); }
    AS_DopeSheetId Scene() const { return project.GetCurrentDopeSheet()->GetDopeSheetId(); }
    // Clicks the swatch of that row with the mouse.
    void ClickRow(int row) const
    {
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list. The row must exist.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(List()->item(row)).center());
    }
    // Gives -1 for an entry without a row, such as the corrected colour.
    int RowOf(const CM_BaseColorObj* entry) const { return List()->GetIndex(entry->m_id); }
    // Runs one of the panel's update handlers on a fresh command object and reads back the state
    // it left there. The slot must be a member function that accepts a GUT_CmdUI pointer.
    template <class Slot> bool Enabled(Slot slot) const
    {
        GUT_CmdUI ui;
        (panel->*slot)(&ui);
        return ui.IsEnabled();
    }

    BoxRecorder boxes;
    CAnimationSetObj project;
    // Takes the address of project, so it must stay declared after it.
    GUT_Document document{&project};
    CM_PaletteList* palettes = nullptr;
    CM_Palette* p = nullptr;
    CM_Palette* q = nullptr;
    CM_StyleId day, night;
    CM_Color* first = nullptr;
    CM_Color* gradient = nullptr;
    CM_Texture* texture = nullptr;
    CM_CorrectedColor* corrected = nullptr;
    CPenStyle pen;
    PenListener listener;
    CUI_ColorDlg* panel = nullptr;
    FakeShell* shell = nullptr;
};

} // namespace cuitest
