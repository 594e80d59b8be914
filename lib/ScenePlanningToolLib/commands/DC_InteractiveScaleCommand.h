#pragma once
// The drags of the scale tool on the current level: new scale factors or a
// new scaling pivot on every move, applied to the model at once so that the
// views follow; the release puts the press state back and records the final
// state as one undo step. The plain command is the one a level without peg
// functions gets: it changes nothing.
//
// Modes (the selected handle during a drag): 0 north-south only, 1
// east-west only, 2 both, 3 the scaling pivot.

#include "DC_InteractiveCommand.h"

class AS_PegLevelBase;
class C3DFunction;
class CFunctionBase;
class UT_ComplexCommand;
class VS_Vector;

class DC_InteractiveScaleCommand : public DC_InteractiveCommand
{
public:
    static constexpr int kNorthSouth = 0;
    static constexpr int kEastWest = 1;
    static constexpr int kBoth = 2;
    static constexpr int kPivot = 3;

    explicit DC_InteractiveScaleCommand(SPO_SettingsMgr* settings) : DC_InteractiveCommand(settings) {}

    void SetSelectedHandle(int handle) override { m_selectedHandle = handle; }
    int GetSelectedHandle() const { return m_selectedHandle; }

    // The new scales at the (absolute) frame.
    virtual void Scale(double scaleNS, double scaleEW, int frame) {}
    // The new scaling pivot (x and y); for a peg in its translation frame.
    virtual void MovePivot(VS_Vector& point, int frame) {}
    virtual AS_DopeSheetLevelObj* GetLevelObj() { return nullptr; }

    // The drawing matrix of the parent pegs, made on first use.
    VS_Matrix const& GetParentMatrix()
    {
        if (!m_matrixReady)
            InitializeMatrix();
        return m_parentMatrix;
    }

protected:
    int m_selectedHandle = -1;
};

class DC_InteractiveScalePegCommand : public DC_InteractiveScaleCommand
{
public:
    DC_InteractiveScalePegCommand(SPO_SettingsMgr* settings, AS_DopeSheetLevelObj* level);
    ~DC_InteractiveScalePegCommand() override;
    DC_InteractiveScalePegCommand(DC_InteractiveScalePegCommand const&) = delete;
    DC_InteractiveScalePegCommand& operator=(DC_InteractiveScalePegCommand const&) = delete;

    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void Scale(double scaleNS, double scaleEW, int frame) override;
    void MovePivot(VS_Vector& point, int frame) override;
    AS_DopeSheetLevelObj* GetLevelObj() override { return m_level; }

private:
    AS_PegLevelBase* Peg() const;
    void FreeSaved();

    AS_DopeSheetLevelObj* m_level = nullptr; // not owned
    CFunctionBase* m_savedScaleEW = nullptr; // owned
    CFunctionBase* m_savedScaleNS = nullptr; // owned
    C3DFunction* m_savedPivot = nullptr;     // owned
    bool m_editAtLastFrame = false;
    float m_savedElementPivot[3] = {0.f, 0.f, 0.f};
    UT_ComplexCommand* m_undo = nullptr; // owned until Finalize
};
