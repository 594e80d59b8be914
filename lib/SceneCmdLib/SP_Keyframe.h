#pragma once
// The keyframe operations across the functions of one peg (a peg or a
// placed element) of the current project's current scene: add keys over a
// range of frames (plain, or holding on the left or the right), delete the
// keys of a range, make a key uniform, switch the constant interval under a
// frame. The functions are changed through copies that peg commands
// install.
//
// AddKeyFrame, DeleteKeyframe and UniformKeyframe have made their change
// when they return: the complex command holds the reverses, for the caller
// to record with AddUndo; each also announces the peg once (subject 5, kind
// 30). SetConstantInterval only adds commands, which the caller executes.
// Frames given to the operations are scene frames; a peg is named by its
// index in the scene's composition order.

#include "DC_UpdatePegCommand.h"

class AS_PegLevelBase;
class C3DFunction;
class CFunctionBase;
class UT_ComplexCommand;

class SP_Keyframe
{
public:
    // Null when the index names no peg, or when no hold is left to make and
    // always is false.
    static UT_ComplexCommand* AddKeyFrame(int from, int to, int level, bool always, bool left, bool right,
                                          bool motion, bool rotation, bool scale, bool skew, bool velocity,
                                          bool pivot, bool constant);
    static UT_ComplexCommand* AddKeyFrame(int frame, int level, bool always, bool left, bool right,
                                          bool motion, bool rotation, bool scale, bool skew, bool velocity,
                                          bool pivot, bool constant);

    // Null when the index names no peg or the range misses it. A peg whose
    // first or last frame loses its keys ends at its remaining keys.
    static UT_ComplexCommand* DeleteKeyframe(int from, int to, int level, bool motion, bool rotation,
                                             bool scale, bool skew, bool velocity, bool pivot);
    static UT_ComplexCommand* DeleteKeyframe(int frame, int level, bool motion, bool rotation, bool scale,
                                             bool skew, bool velocity, bool pivot);

    // Flattens the value around the key at the frame; null when the index
    // names no peg, the frame is outside it, or no side is left to flatten.
    static UT_ComplexCommand* UniformKeyframe(int frame, int level, bool left, bool right, bool motion,
                                              bool rotation, bool scale);

    // Adds, unexecuted, the commands that switch the constant interval of the
    // segment under the frame (relative to the peg's start).
    static void SetConstantInterval(AS_PegLevelBase* peg, int frame, bool constant, bool motion,
                                    bool rotation, bool scale, bool skew, UT_ComplexCommand* complex);
    static void SetConstantInterval(AS_PegLevelBase* peg, CFunctionBase* function,
                                    DC_UpdatePegCommand::enPegDataType kind, int frame, bool constant,
                                    UT_ComplexCommand* complex);

    // On one function; frames relative to the peg's start. The last flag of
    // the 1D form is not used.
    static void AddKeyframeToFunction(CFunctionBase* function, int frame, bool left, bool right, bool);
    static void AddKeyframeToFunction(C3DFunction* path, int frame, bool left, bool right, bool constant);
    static void UniformKeyframeToFunction(CFunctionBase* function, int frame, bool left, bool right);
    static void UniformKeyframeTo3DFunction(C3DFunction* path, int frame, bool left, bool right);

private:
    // Installs the function through a peg command executed at once, its
    // reverse going to the complex command.
    static void Execute(AS_PegLevelBase* peg, CFunctionBase* function,
                        DC_UpdatePegCommand::enPegDataType kind, bool atLastFrame,
                        UT_ComplexCommand* complex);
    static void Execute(AS_PegLevelBase* peg, C3DFunction* function, DC_UpdatePegCommand::enPegDataType kind,
                        bool atLastFrame, UT_ComplexCommand* complex);
};
