#pragma once
// The seven function slots of a peg, with the backup slot of the peg
// command's record that matches each, and the copies the commands keep.

#include "AS_PegLevelBase.h"
#include "DC_UpdatePegCommand.h"

#include <array>

class C3DFunction;
class CFunctionBase;

namespace DC_PegFunctionSlots {

// A function of the peg: its getter and setter, and the record's backup slot.
template <class Function, class Getter> struct Slot
{
    Getter get;
    void (AS_PegLevelBase::*set)(Function*);
    Function* DC_UpdatePegCommand::stPegData_t::*backup;
};
using Slot1D = Slot<CFunctionBase, CFunctionBase* (AS_PegLevelBase::*)()>;
using Slot3D = Slot<C3DFunction, C3DFunction* (AS_PegLevelBase::*)() const>;

inline constexpr Slot1D kRotation{&AS_PegLevelBase::GetPegRotationAngle,
                                  &AS_PegLevelBase::SetPegRotationAngle,
                                  &DC_UpdatePegCommand::stPegData_t::backupRotation};
inline constexpr Slot1D kSkew{&AS_PegLevelBase::GetPegSkewingAngle, &AS_PegLevelBase::SetPegSkewingAngle,
                              &DC_UpdatePegCommand::stPegData_t::backupSkew};
inline constexpr Slot1D kScaleEW{&AS_PegLevelBase::GetPegScaleEW, &AS_PegLevelBase::SetPegScaleEW,
                                 &DC_UpdatePegCommand::stPegData_t::backupScaleEW};
inline constexpr Slot1D kScaleNS{&AS_PegLevelBase::GetPegScaleNS, &AS_PegLevelBase::SetPegScaleNS,
                                 &DC_UpdatePegCommand::stPegData_t::backupScaleNS};
inline constexpr Slot1D kVelocity{&AS_PegLevelBase::GetPegVelocity, &AS_PegLevelBase::SetPegVelocity,
                                  &DC_UpdatePegCommand::stPegData_t::backupVelocity};
inline constexpr Slot3D kMotionPath{&AS_PegLevelBase::GetPegMotionPath, &AS_PegLevelBase::SetPegMotionPath,
                                    &DC_UpdatePegCommand::stPegData_t::backupMotionPath};
inline constexpr Slot3D kPivotPath{&AS_PegLevelBase::GetPegPivotPoint, &AS_PegLevelBase::SetPegPivotPoint,
                                   &DC_UpdatePegCommand::stPegData_t::backupPivotPath};

// In the order a whole motion is restored.
inline constexpr std::array<Slot1D, 5> kAll1D{kRotation, kSkew, kScaleEW, kScaleNS, kVelocity};
inline constexpr std::array<Slot3D, 2> kAll3D{kMotionPath, kPivotPath};

// A deep copy owned by the caller; null for null.
CFunctionBase* Copy(const CFunctionBase* f);
// A deep copy without its samples (they are rebuilt when the copy is used).
C3DFunction* Copy(C3DFunction* f);

// Every function object the record names (null ones too).
template <class Visit> void ForEachFunction(const DC_UpdatePegCommand::stPegData_t& data, Visit visit)
{
    visit(data.function);
    visit(data.function3D);
    for (const Slot1D& slot : kAll1D)
        visit(data.*slot.backup);
    for (const Slot3D& slot : kAll3D)
        visit(data.*slot.backup);
}

} // namespace DC_PegFunctionSlots
