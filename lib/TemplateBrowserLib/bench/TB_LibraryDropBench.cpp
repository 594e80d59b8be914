// The Library window's two heavy roads: scene elements dropped on a catalog
// as one new template and that template dropped back into a scene as new
// elements (its content read from the item each time); and image files
// imported into a catalog as one undo step. Each round's changes are undone
// outside the timing.

#include "AS_COVisIdx.h"
#include "AS_MediaManager.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "EX_TestProject.h"
#include "PL_FileSpec.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_PreviewCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TemplateLibrary.h"
#include "UI_WidgetBenchmarkMain.h"
#include "UT_UndoRedoManager.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// A project whose first scene holds `elements` elements of `frames` drawn
// frames, and the window's panes over a library with the catalog "Walks"
// chosen in the tree.
struct LibraryPanes
{
    LibraryPanes(int elements, int frames)
    {
        CDopeSheetObj& scene = *scenes.first;
        // Starts at 1 because the test project already brings one element: 20 elements means 19
        // calls, and a single element means none, in which case the frame count has no effect.
        for (int e = 1; e < elements; ++e)
            extest::FillScene(scene, frames, extest::kFrameRed);
        root = std::make_unique<TB_CatalogRootNode>(UT_String("Local"));
        root->SetTemplateFolder(PL_FileSpec(UT_String(folder.path())));
        root->SetGlobal(false);
        scenes.project.GetMediaManager()->InsertTemplateNode(root.get());
        walks = new TB_CatalogNode(root.get(), UT_String("Walks"), false);
        root->AddChild(walks);
        list.ConnectToAnimationSet(&scenes.project);
        preview.SetAnimationSet(&scenes.project);
        tree.SetRightPane(&list);
        list.SetLeftPane(&tree);
        tree.ConnectToAnimationSet(&scenes.project);
        tree.CrtlSyncToRootNodes();
        tree.AddRootCatalog(root.get(), nullptr);
        // Comes last, since the tree can only find the item once the root catalog has been added.
        // The drops and imports below name no catalog, so this choice decides that they land in
        // "Walks".
        tree.setCurrentItem(tree.GetItemFromGuid(walks->GetId()));
    }
    UT_UndoRedoManager& Undo() { return *scenes.project.GetUndoRedoManager(); }

    // The order of the members matters: the panes take the item collection by reference and so
    // must follow it. Destruction runs backwards, so the tree, list and preview go before the
    // items and the root.
    TB_TemplateLibrary library;
    extest::TestProject scenes;
    QTemporaryDir folder;
    std::unique_ptr<TB_CatalogRootNode> root;
    TB_CatalogNode* walks = nullptr;
    TB_ItemCol items;
    TB_PreviewCtrl preview{items, nullptr};
    TB_RightListCtrl list{items, preview, nullptr};
    TB_LeftTreeCtrl tree{items, &preview, nullptr};
};

// Each turn drops the columns on the list, turns the resulting template into a drag object and
// drops that into the second scene. A failure at either of the first two steps ends the run with
// an error.
void BM_ElementsToCatalogAndBack(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    LibraryPanes panes(elements, frames);
    CDopeSheetObj& scene = *panes.scenes.first;
    AS_SPCompositionOrder& order = *scene.GetSPCompositionOrder();
    AS_COVisIdxCol columns;
    // Takes in every visible timeline column. The frame range below includes both ends, so 10
    // frames are 0 to 9.
    for (int c = 0; c < order.GetVisibleSize(AS_COVisIdx::eTimeline); ++c)
        columns.push_back(AS_COVisIdx(AS_COVisIdx::eTimeline, c));
    DD_DropMode copy;
    copy.m_copy = true;
    for (auto _ : state) {
        DD_CellItrDragAdapter dragged(scene, order, columns, 0, frames - 1, DD_DragMode());
        if (!panes.list.DropObject(copy, dragged)) {
            state.SkipWithError("the elements were not taken");
            break;
        }
        // The undo at the end of each turn empties the catalog again, so its first child is the
        // template just made. The count guards against reading the start of an empty catalog.
        TB_Node* made = panes.walks->CountChildren() ? *panes.walks->Begin() : nullptr;
        std::unique_ptr<DD_DragObject> back(made ? made->ConvertToDragObject() : nullptr);
        if (!back) {
            state.SkipWithError("the template gave no drag");
            break;
        }
        const bool intoScene = panes.tree.DropToDopeSheet(panes.scenes.second, *back, copy);
        state.PauseTiming();
        // The drag object was made from the template, so it is released before the undo takes that
        // template back out.
        back.reset();
        // A drop the scene accepted is a second undo step and, being the newer one, is undone
        // first. If the scene refused it, only the template's step remains; a fixed count of two
        // would then undo one step too many.
        if (intoScene)
            panes.Undo().Undo();
        panes.Undo().Undo();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(elements) * frames;
}
BENCHMARK(BM_ElementsToCatalogAndBack)->Args({2, 10})->Args({20, 500})->Unit(benchmark::kMillisecond);

void BM_ImportImages(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    LibraryPanes panes(1, 10);
    std::vector<PL_FileSpec> files;
    QImage image(320, 240, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The pictures are written once, before the timing, and every turn imports the same files.
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(panes.folder.path()).filePath(QStringLiteral("Shot%1.png").arg(i));
        image.save(path);
        files.emplace_back(UT_String(path));
    }
    for (auto _ : state) {
        panes.list.ImportFiles(files, UT_String("Import Image"));
        state.PauseTiming();
        // The comparison is exact, so it also notices images left over from the turn before: 5
        // left and 5 imported make 10. It needs the clock stopped and must come before the undo.
        if (panes.walks->CountChildren() != static_cast<unsigned>(count))
            state.SkipWithError("not every image was imported");
        panes.Undo().Undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ImportImages)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return UI_RunWidgetBenchmarks(argc, argv);
}
