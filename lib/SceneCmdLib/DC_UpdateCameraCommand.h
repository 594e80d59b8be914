#pragma once
// Changes one camera of the current scene: its offsets, its field of view,
// its first frame and its duration. The reverse is again a camera command.
// The camera keeps its field-of-view function object throughout; it only
// takes over the points of the function a command carries, which the
// command owns from construction to destruction. A camera that is gone or
// a kind that is not used changes nothing, announces nothing and gives no
// reverse.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class AS_CameraLevelObj;
class CAnimationSetObj;
class CFunctionBase;

class DC_UpdateCameraCommand : public UT_Command
{
public:
    enum enCameraDataType : int {
        eCameraOffset = 0,
        eCameraFOV = 4,
        eCameraFirstFrame = 5,
        eCameraDuration = 8,
        eCameraDurationRestore = 9
    };

    struct stCAMERA_DATA_t
    {
        struct
        {
            double x = 0.0; // east-west
            double y = 0.0; // north-south
            double z = 0.0; // front-back
        } offset;
        double value = 0.0; // static field of view, degrees
        int duration = 0;   // first frame (kind 5); duration (kinds 8 and 9)
        int firstFrame = 0; // first frame (kinds 8 and 9)
        bool flag1 = false; // static field of view (4); stretch (8)
        bool flag2 = false; // last argument of the duration change (8)
        CFunctionBase* function = nullptr;
    };

    // Takes the record's function.
    DC_UpdateCameraCommand(CAnimationSetObj* project, DopeSheetLevelId camera, enCameraDataType kind,
                           stCAMERA_DATA_t data, const AS_DopeSheetId& scene);
    ~DC_UpdateCameraCommand() override;

    DC_UpdateCameraCommand(const DC_UpdateCameraCommand&) = delete;
    DC_UpdateCameraCommand& operator=(const DC_UpdateCameraCommand&) = delete;

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

    enCameraDataType GetKind() const { return m_kind; }
    const stCAMERA_DATA_t& GetData() const { return m_data; }

private:
    DC_UpdateCameraCommand* GetReverseCommand(const AS_CameraLevelObj& camera) const;
    void Apply(AS_CameraLevelObj& camera) const;

    bool m_executed = false;
    stCAMERA_DATA_t m_data;
    enCameraDataType m_kind;
    CAnimationSetObj* m_project;
    DopeSheetLevelId m_camera;
    GUT_CommandContext m_context;
};
