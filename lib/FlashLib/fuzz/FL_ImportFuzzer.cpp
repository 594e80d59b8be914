// Feeds arbitrary bytes to the Flash import as the library's drops do: the
// movie is read and imported into a scene, and what it made is taken away
// again, so the project stays small. A damaged movie must be refused or
// imported: no crash, hang or leak.

#include "AS_SoundFileManager.h"
#include "FL_FlashImport.h"
#include "FL_QuietProgress.h"
#include "IM_ScratchProject.h"

#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class FuzzMessages : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType, const UT_String&, const UT_String&, const UT_String&, const UT_String&,
                      const UT_String&) override
    {
        return 1;
    }
};

CAnimationSetObj* s_flashImportProject = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static CAnimationSetObj project;
    IM_MakeScratchProject(project);
    s_flashImportProject = &project;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    static FuzzMessages messages;
    UT_MsgHandlerSetter quiet(&messages);
    std::vector<char> bytes(data, data + size);
    FL_QuietProgress progress;
    CDopeSheetObj* scene = s_flashImportProject->GetCurrentDopeSheet();
    FL_FlashImportCommand command(bytes.data(), static_cast<int>(bytes.size()), UT_String("Fuzz"), *scene,
                                  *s_flashImportProject, progress);
    std::unique_ptr<UT_Command> undo(command.Execute());
    if (undo)
        delete undo->Execute();
    undo.reset();
    // The sounds it brought stay in the project's list until a save drops
    // those nothing uses: dropped here, or every later import would look
    // through all of them.
    s_flashImportProject->GetSoundFileManager()->AfterStoreCompleted();
    return 0;
}
