#pragma once
// Lays a run of an element's named drawings (or media frames) out over its
// column: the first and last drawing by slider or by name, each with a
// preview, how long each and the last one are exposed, whether the run loops
// (onwards, or forwards and backwards) a number of times or over a number of
// frames, and whether it is inserted or written over the cells. OK runs the
// columnate command and records it as one undo step.

#include "AS_CellIterator.h"
#include "AS_MediaName.h"
#include "UI_DialogController.h"

#include <memory>
#include <vector>

class AS_NamedCellLevelInterface;
class CAnimationSetObj;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QSlider;
class SR_BitMapCanvasQImage;
class SR_BitMapRenderer;

class DS_AdvancedColumnateDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_AdvancedColumnateDlg.ui";

    DS_AdvancedColumnateDlg(const AS_CellIterator& cells, CAnimationSetObj* project, QWidget* parent);
    ~DS_AdvancedColumnateDlg() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected Q_SLOTS:
    void OnFromNameChanged();
    void OnToNameChanged();
    void OnExposeEachChanged();
    void OnExposeLastChanged();
    void OnLoopModeChanged(int i_newMode);
    void OnFrameCountChanged();
    void OnLoopCountChanged();
    void OnFromSliderValueChanged(int i_value);
    void OnToSliderValueChanged(int i_value);
    void Accept() override;

private:
    void Enable();
    void LoopFieldEnable(bool enable);
    int CountNames() const;
    int GetMedia(int position) const;
    int GetOffsetInMedia(int position) const;
    int GetMediaOffset(int group) const;
    unsigned GetDrawingRange();
    void UpdateCounts();
    void SetupOneSlider(QLabel* groupLabel, QSlider* slider, QLineEdit* nameEdit, QLabel* preview);
    void DrawPreview(QLabel* label, int position);
    void UpdateFromTextField(QSlider* slider, QLineEdit* nameEdit, QLabel* preview);
    void SliderMoved(int position, QLabel* groupLabel, QLineEdit* nameEdit, QLabel* preview);
    // The field's number, 0 for none.
    static int NumberOf(const QLineEdit* field);

    bool m_loopCountMode = false;
    int m_loopCount = 0;
    bool m_frameCountMode = false;
    int m_frameCount = 1;
    std::unique_ptr<SR_BitMapCanvasQImage> m_canvas;
    std::unique_ptr<SR_BitMapRenderer> m_renderer;
    std::vector<AS_MediaName> m_names;
    AS_CellIterator m_cells;
    AS_NamedCellLevelInterface* m_element = nullptr;
    CAnimationSetObj* m_project;
    unsigned m_exposeEach = 1;
    unsigned m_exposeLast = 1;
    unsigned m_lastGroup = 0;
    unsigned m_firstGroup = 0;
    unsigned m_lastOffset = 0;
    unsigned m_firstOffset = 0;
    bool m_forwardBackward = false;
    int m_textUpdateGuard = 0;
    // Zero when one drawing is exposed for no frame: nothing to lay out.
    unsigned m_cycleLength = 1;

    QLabel* m_fromPreview = nullptr;
    QLabel* m_fromMedia = nullptr;
    QLabel* m_toPreview = nullptr;
    QLabel* m_toMedia = nullptr;
    QSlider* m_fromSlider = nullptr;
    QSlider* m_toSlider = nullptr;
    QLineEdit* m_fromName = nullptr;
    QLineEdit* m_toName = nullptr;
    QLineEdit* m_exposeEachEdit = nullptr;
    QLineEdit* m_exposeLastEdit = nullptr;
    QLineEdit* m_loopCountEdit = nullptr;
    QLineEdit* m_frameCountEdit = nullptr;
    QButtonGroup* m_loops = nullptr;
    QButtonGroup* m_where = nullptr;
};
