// A library of items in catalogs saved (the catalog file and every item's
// file through the save journal) and read back (the catalog, then each
// item's file on demand), beside writing and reading the same bytes with
// QFile; the unique name of a new item among many siblings; and a free save
// path among colliding ones, beside a hash set of the same names.

#include "CDatabaseManager.h"
#include "DD_DragDataStore.h"
#include "TB_CatalogRootNode.h"
#include "TB_FileNodes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The check after loading expects the item count times this many bytes, so every item must hold
// exactly this much content.
constexpr unsigned int kItemBytes = 1024;

// Fills the content with the low byte of the item number, so neighbouring items differ and the
// pattern repeats after 256: item 300 is filled with 44. The caller owns the returned store.
DD_DragDataStore* ItemContent(int item)
{
    auto* bytes = new unsigned char[kItemBytes];
    std::memset(bytes, item & 0xff, kItemBytes);
    return new DD_DragDataStore(bytes, kItemBytes);
}

// A new library of `items` modified items spread over `catalogs` catalogs.
std::unique_ptr<TB_CatalogRootNode> NewLibrary(const QString& folder, int items, int catalogs)
{
    auto root = std::make_unique<TB_CatalogRootNode>(UT_String("Local"));
    root->SetTemplateFolder(PL_FileSpec(UT_String(folder)));
    root->SetGlobal(false);
    std::vector<TB_CatalogNode*> parents;
    for (int c = 0; c < catalogs; ++c) {
        auto* catalog = new TB_CatalogNode(root.get(), UT_String("Catalog " + std::to_string(c)), true);
        root->AddChild(catalog);
        parents.push_back(catalog);
    }
    // Items are dealt out in turn, so with 10 catalogs item 23 lands in "Catalog 3". The remainder
    // needs at least one catalog. The running number keeps the item names distinct.
    for (int i = 0; i < items; ++i) {
        TB_CatalogNode* parent = parents[static_cast<std::size_t>(i % catalogs)];
        std::unique_ptr<DD_DragDataStore> content(ItemContent(i));
        auto* item = new TB_ImageFileNode(parent, UT_String("Item " + std::to_string(i) + ".png"),
                                          content.get(), true);
        parent->AddChild(item);
    }
    return root;
}

// Each turn saves a library, reads its catalog into a second root and asks every item there for
// its size, which brings in the item files. The byte total proves that the contents were reached,
// not just the catalog.
void BM_StoreAndLoadLibrary(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    const int catalogs = static_cast<int>(state.range(1));
    QTemporaryDir folder;
    const PL_FileSpec catalogFile(UT_String(QDir(folder.path()).filePath("Local.qzk")));
    for (auto _ : state) {
        state.PauseTiming();
        // Built with the clock stopped and anew for each turn, so every save starts from items
        // still marked modified. A root that has been through SaveWasSuccessfull is not used for a
        // second save.
        std::unique_ptr<TB_CatalogRootNode> root = NewLibrary(folder.path(), items, catalogs);
        state.ResumeTiming();
        {
            // The journal is fetched before the store call, which is not handed one and writes
            // into the current journal. Execute runs only if nothing raised the abort flag. The
            // inner block lets go of the journal before the reading starts.
            SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
            CDatabaseManager::StoreTemplateRoot(catalogFile, root.get());
            if (journal->GetAbortFlag() || !journal->Execute()) {
                state.SkipWithError("the library was not saved");
                break;
            }
        }
        root->SaveWasSuccessfull();
        std::unique_ptr<CPersistentObjBase> loaded(CDatabaseManager::LoadTemplateRoot(catalogFile));
        auto* back = dynamic_cast<TB_CatalogRootNode*>(loaded.get());
        if (!back) {
            state.SkipWithError("the catalog did not read back");
            break;
        }
        // The loaded root gets its folder before the loop below asks for sizes, because the item
        // files lie in that folder.
        back->SetTemplateFolder(PL_FileSpec(UT_String(folder.path())));
        std::size_t bytes = 0;
        // The cast holds because NewLibrary puts nothing but catalogs directly under the root. An
        // item added there would have to be told apart first.
        for (auto catalog = back->Begin(); catalog != back->End(); ++catalog)
            for (auto item = static_cast<TB_CatalogNode*>(*catalog)->Begin();
                 item != static_cast<TB_CatalogNode*>(*catalog)->End(); ++item)
                bytes += (*item)->GetSize();
        // For 250 items the total must be 250 * 1024 = 256000 bytes; a single item that came back
        // short changes it.
        if (bytes != std::size_t(items) * kItemBytes) {
            state.SkipWithError("an item did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * items);
}
// The arguments are items and catalogs. Both pairs give 25 items per catalog, so the runs differ
// in the size of the library and not in the size of a catalog.
BENCHMARK(BM_StoreAndLoadLibrary)->Args({250, 10})->Args({5000, 200})->Unit(benchmark::kMillisecond);

// The same files, written and read whole with QFile: the cost of the bytes alone.
void BM_QFileOfTheSameBytes(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QByteArray content(kItemBytes, 'x');
    for (auto _ : state) {
        for (int i = 0; i < items; ++i) {
            QFile file(QDir(folder.path()).filePath(QStringLiteral("Item %1.png").arg(i)));
            // A short write counts as a failure too. Leaving needs a return, since a break would
            // only end the inner loop.
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
                state.SkipWithError("a file was not written");
                return;
            }
        }
        std::size_t bytes = 0;
        for (int i = 0; i < items; ++i) {
            QFile file(QDir(folder.path()).filePath(QStringLiteral("Item %1.png").arg(i)));
            if (file.open(QIODevice::ReadOnly))
                bytes += static_cast<std::size_t>(file.readAll().size());
        }
        // Uses the sum, so that the compiler cannot drop the work of computing it.
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_QFileOfTheSameBytes)->Arg(250)->Arg(5000)->Unit(benchmark::kMillisecond);

// Every sibling is a successor of the name asked for: the search walks them all.
void BM_GetUniqNameAmongSiblings(benchmark::State& state)
{
    const int siblings = static_cast<int>(state.range(0));
    TB_CatalogRootNode root(UT_String("Local"));
    std::unique_ptr<DD_DragDataStore> content(ItemContent(0));
    root.AddChild(new TB_ImageFileNode(&root, UT_String("Walk.png"), content.get(), false));
    for (int i = 2; i <= siblings; ++i)
        root.AddChild(new TB_ImageFileNode(&root, UT_String("Walk (" + std::to_string(i) + ").png"),
                                           content.get(), false));
    // The siblings are "Walk.png" and "Walk (2).png" up to the given number, so with 100 of them
    // the first free name is "Walk (101).png".
    const UT_String expected("Walk (" + std::to_string(siblings + 1) + ").png");
    for (auto _ : state) {
        // Asked for in lower case although the sibling is "Walk.png": the expected length only
        // results if the search ignores case.
        const UT_String name = root.GetUniqName(UT_String("walk.png"));
        // Lengths are compared instead of text, because the expected name begins with a capital
        // letter and the requested one does not.
        if (name.size() != expected.size()) {
            state.SkipWithError("the name is not the first free one");
            break;
        }
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_GetUniqNameAmongSiblings)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Walk.zqv, Walk1.zqv, Walk11.zqv ...: every save path collides with the next candidate.
UT_String CollidingName(int ones)
{
    // No ones gives "Walk.zqv", two give "Walk11.zqv".
    return UT_String("Walk" + std::string(static_cast<std::size_t>(ones), '1') + ".zqv");
}

void BM_GetSavePathOfCollidingNames(benchmark::State& state)
{
    const int names = static_cast<int>(state.range(0));
    TB_CatalogRootNode root(UT_String("Local"));
    root.SetTemplateFolder(PL_FileSpec(UT_String(QDir::tempPath())));
    std::unique_ptr<DD_DragDataStore> content(ItemContent(0));
    for (int i = 0; i < names; ++i) {
        auto* node = new TB_ImageFileNode(&root, UT_String("Walk " + std::to_string(i) + ".png"),
                                          content.get(), false);
        // The save path is set apart from the item's name, so "Walk 2.png" occupies "Walk11.zqv"
        // and the collisions come from the save paths.
        node->SetSavePath(CollidingName(i));
        root.AddChild(node);
    }
    // With 100 nodes the taken paths carry 0 to 99 ones, so the first free one carries 100.
    const UT_String expected = CollidingName(names);
    for (auto _ : state) {
        const PL_FileSpec path = root.GetSavePath(UT_String("Walk.zqv"));
        if (path.GetName(true) != expected) {
            state.SkipWithError("the path is not the first free one");
            break;
        }
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_GetSavePathOfCollidingNames)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same walk over a hash set of the names: the floor for a lookup per candidate.
void BM_HashSetOfCollidingNames(benchmark::State& state)
{
    const int names = static_cast<int>(state.range(0));
    std::unordered_set<std::u16string> taken;
    for (int i = 0; i < names; ++i)
        taken.insert(CollidingName(i));
    for (auto _ : state) {
        std::u16string name = u"Walk.zqv";
        // Each hit puts one more 1 before the dot. With 100 names the loop finds 100 of them taken
        // and stops at lookup 101.
        while (taken.count(name))
            name.insert(name.rfind(u'.'), u"1");
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_HashSetOfCollidingNames)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
