#pragma once
// The drags of the transform, static transform and skew tools: each mouse
// position gives one world-space matrix from the start of the drag
// (translation, rotation and scale about the pivot, skew, flips), which
// these commands turn into new values of the selected pegs, elements and
// cameras, always from the state recorded at the press. The dynamic command
// keys the current frame of the targets' functions; the static one changes
// their offsets and static values (a camera's position) and no key. The
// release turns the net change into one undo step "IDS_SC_TRANSFORM".

#include "AS_LevelIds.h"
#include "C3DPoint.h"
#include "UT_Command.h"
#include "VS_Matrix.h"
#include "VS_Vector.h"

#include <vector>

class AS_DopeSheetLevelObj;
class AS_PegLevelBase;
class C3DFunction;
class CFunctionBase;
class CGraphicOps;
class SP_ToolContext;
class UT_ComplexCommand;
class VS_CanvasObjBuilder;

class DC_InteractiveTransformCommand : public UT_Command
{
public:
    // Records the targets of the current selection.
    virtual void Initialize() = 0;
    // Ends the drag with one undo step; the state the last ApplyTransform
    // left is the result.
    virtual void Finalize(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW, bool flipNS,
                          bool depthAllowed) = 0;
    virtual void FinalizePivotMove(SP_ToolContext& context) {}
    // Ends a press that moved nothing: what the press itself changed goes
    // back and no undo step is made.
    virtual void Abandon() = 0;
    virtual bool IsInInteractiveMode() = 0;
    // Applies the matrix to the targets (no complex command).
    virtual void ApplyTransform(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW, bool flipNS,
                                bool depthAllowed, bool skewOnly);
    virtual void MovePivot(VS_Vector const& delta) {}
    // Black, or while the context renders for picking the colour of id 0.
    virtual void SetDefaultColor(VS_CanvasObjBuilder* builder, CGraphicOps& ops);
    // With a complex command: puts the targets back as they were at the
    // start and adds to it what turns them into their present state.
    virtual void ApplyTransform(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW, bool flipNS,
                                bool depthAllowed, UT_ComplexCommand* complex, bool skewOnly) = 0;
};

class DC_InteractiveDynamicTransformCommand : public DC_InteractiveTransformCommand
{
public:
    struct pegProperties
    {
        DopeSheetLevelId levelId = DopeSheetLevelId(-1);
        bool proportionalScaling = false;
        bool snapMotionPath = false;
        bool snapRotation = false;
        bool snapSkew = false;
        bool snapScaleNS = false;
        bool snapScaleEW = false;
        VS_Matrix worldMatrix;
        VS_Matrix levelMatrix;
        // Owned by the command until Finalize puts them back into the peg.
        C3DFunction* motionPathCopy = nullptr;
        CFunctionBase* rotationCopy = nullptr;
        CFunctionBase* skewCopy = nullptr;
        CFunctionBase* scaleEWCopy = nullptr;
        CFunctionBase* scaleNSCopy = nullptr;
        C3DPoint positionAtStart;
        C3DPoint rotationPivot;
        C3DPoint scalePivot;
        double rotationAtStart = 0.0;
        double skewAtStart = 0.0;
        struct
        {
            float x = 0.f, y = 0.f, z = 0.f;
        } scalesAtStart;
    };

    DC_InteractiveDynamicTransformCommand() = default;
    ~DC_InteractiveDynamicTransformCommand() override;
    DC_InteractiveDynamicTransformCommand(DC_InteractiveDynamicTransformCommand const&) = delete;
    DC_InteractiveDynamicTransformCommand& operator=(DC_InteractiveDynamicTransformCommand const&) = delete;

    UT_Command* Execute() override { return nullptr; }
    void Initialize() override;
    void Finalize(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW, bool flipNS,
                  bool depthAllowed) override;
    void Abandon() override;
    bool IsInInteractiveMode() override { return m_interactive; }
    using DC_InteractiveTransformCommand::ApplyTransform;
    void ApplyTransform(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW, bool flipNS,
                        bool depthAllowed, UT_ComplexCommand* complex, bool skewOnly) override;

    std::vector<pegProperties> const& GetRecords() const { return m_records; }

private:
    void ClearRecords();

    std::vector<pegProperties> m_records;
    bool m_interactive = false;
    UT_ComplexCommand* m_complex = nullptr; // owned until Finalize
};

class DC_InteractiveStaticTransformCommand : public DC_InteractiveTransformCommand
{
public:
    struct staticProperties
    {
        DopeSheetLevelId levelId = DopeSheetLevelId(-1);
        int proportionalScaling = 0;
        VS_Matrix worldMatrix;
        VS_Matrix levelMatrix;
        C3DPoint offsetAtStart;
        double staticRotationAtStart = 0.0;
        double staticSkewAtStart = 0.0;
        double staticScaleEWAtStart = 0.0;
        double staticScaleNSAtStart = 0.0;
        C3DPoint rotationPivot;
        C3DPoint scalePivot;
    };

    UT_Command* Execute() override { return nullptr; }
    void Initialize() override;
    void Finalize(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW, bool flipNS,
                  bool depthAllowed) override;
    void Abandon() override;
    bool IsInInteractiveMode() override { return m_interactive; }
    using DC_InteractiveTransformCommand::ApplyTransform;
    void ApplyTransform(SP_ToolContext& context, VS_Matrix& matrix, bool flipEW, bool flipNS,
                        bool depthAllowed, UT_ComplexCommand* complex, bool skewOnly) override;
    void ApplyTransformToPeg(SP_ToolContext& context, AS_PegLevelBase& peg, std::size_t record,
                             VS_Matrix& matrix, bool flipEW, bool flipNS, bool depthAllowed,
                             UT_ComplexCommand* complex, bool skewOnly);
    void ApplyTransformToCamera(SP_ToolContext& context, AS_DopeSheetLevelObj& camera, std::size_t record,
                                VS_Matrix& matrix, bool depthAllowed, UT_ComplexCommand* complex);

    std::vector<staticProperties> const& GetRecords() const { return m_records; }

private:
    std::vector<staticProperties> m_records;
    bool m_interactive = false;
};
