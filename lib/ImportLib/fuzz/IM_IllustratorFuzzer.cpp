// Feeds arbitrary bytes to the Illustrator reader as a file of a project:
// header checks, the scanner, the parser, gradient definitions and the
// drawing made of them. Every import is undone again, so the project stays
// small; no input may crash, hang or leak.

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"
#include "IM_IllustratorAi.h"
#include "IM_ScratchProject.h"
#include "PL_FileSpec.h"
#include "UT_UndoRedoManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

CAnimationSetObj* s_illustratorProject = nullptr;
QString s_fuzzFile;
AS_COVisIdx s_fuzzColumn;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir folder;
    s_fuzzFile = folder.filePath(QStringLiteral("fuzz.ai"));
    static CAnimationSetObj project;
    s_fuzzColumn = IM_MakeScratchProject(project);
    s_illustratorProject = &project;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(s_fuzzFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    CDopeSheetObj* scene = s_illustratorProject->GetCurrentDopeSheet();
    AS_CellIterator at(scene, scene->GetSPCompositionOrder());
    at.SetSelection(0, s_fuzzColumn, 0, s_fuzzColumn);
    at.SetCurrentPos(0, s_fuzzColumn);
    int imported = 0;
    {
        IM_IllustratorAi reader(at, std::vector<PL_FileSpec>{PL_FileSpec(UT_String(s_fuzzFile))},
                                s_illustratorProject);
        imported = reader.Import(true, nullptr, false);
    }
    if (imported > 0)
        s_illustratorProject->GetUndoRedoManager()->Undo();
    s_illustratorProject->GetUndoRedoManager()->ClearAll();
    return 0;
}
