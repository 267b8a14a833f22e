// Benchmarks of the project data model: mass creation, children of one name, objects of a
// game scene that make texts of their own, id lookup in a large table, pasting and deleting
// ten thousand objects under one parent, and new objects linking into a project that already
// holds many links.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"

namespace {

// Drives the data model through BenchProject, a small project of two tables in which a scene holds
// items in a link list and an item can link to another; the scene-object benchmark uses the full
// game model instead. FillTable adds loose items as ballast, and BuildTree makes one parent with a
// chain of linked children for pasting, deleting and linking. Setup that should not count runs
// before the loop or between PauseTiming and ResumeTiming. A project local to the loop is still
// destroyed with the clock running, so several benchmarks first empty it with NewProject while
// paused.
constexpr int32_t kScenes = 0;
constexpr int32_t kItems = 1;
constexpr int32_t kSceneItems = 200;
constexpr int32_t kItemValue = 300;
constexpr int32_t kItemName = 301;
constexpr int32_t kItemLink = 302;

// Each data group is made with the index it is later looked up by: 0 for scenes, 1 for items and
// -1 for the group handed to the base class.
class BenchProject : public TQuelvarine {
public:
    BenchProject() : TQuelvarine(new TDataGroup(this, 100, -1, 1, -1), 209) {
        ReserveTables(2);
        AddTable(101, kScenes, u"eScenes", u"Scene", u"Scenes", new TDataGroup(this, 101, kScenes, 1, -1), -1,
                 false);
        AddTable(102, kItems, u"eItems", u"Item", u"Items", new TDataGroup(this, 102, kItems, 1, -1), -1,
                 false);
        // The base constructor cannot reach this override, so the fields are set up here. It must
        // follow both AddTable calls, because it fetches the tables' groups by index.
        SelectFileVersion(209);
        NewProject();
    }
    void SelectFileVersion(int32_t version) override {
        // The field ids declared below run from 200 to 302, under this size.
        AllocateFieldIndex(400);
        GetDataGroup(-1)->Reset(version, 209);
        TDataGroup* scenes = GetDataGroup(kScenes);
        scenes->Reset(version, 209);
        // Link fields name their target table, here kItems, ahead of the last two arguments; the
        // plain value fields below have no such argument.
        scenes->AddField(FieldDescriptor(kSceneItems, eDataLinkList, kItems, 1, -1));
        TDataGroup* items = GetDataGroup(kItems);
        items->Reset(version, 209);
        items->AddField(FieldDescriptor(kItemValue, eDataInt, 1, -1));
        items->AddField(FieldDescriptor(kItemName, eDataString, 1, -1));
        items->AddField(FieldDescriptor(kItemLink, eDataLink, kItems, 1, -1));
        SetSelectedFileVersion(version);
    }
};

void FillTable(BenchProject& project, int32_t count) {
    TTable* items = project.GetTable(kItems);
    for (int32_t i = 0; i < count; ++i)
        items->CreateObject(nullptr, -1, true, false);
}

void BM_CreateObjects(benchmark::State& state) {
    for (auto _ : state) {
        BenchProject project;
        FillTable(project, static_cast<int32_t>(state.range(0)));
        benchmark::DoNotOptimize(project.GetObjectCount(kItems));
        // Emptying a project of up to a million rows happens off the clock; otherwise the
        // destructor at the end of the pass would do it on the clock.
        state.PauseTiming();
        project.NewProject();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateObjects)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Nothing is paused here, so building the project and destroying it with its children count
// towards the time, unlike in BM_CreateObjects.
void BM_CreateChildren(benchmark::State& state) {
    for (auto _ : state) {
        BenchProject project;
        TQelObjRef scene = project.CreateObject(kScenes, TQelObjRef(), -1, false);
        for (int64_t i = 0; i < state.range(0); ++i)
            project.CreateObject(kItems, scene, kSceneItems, false);
        benchmark::DoNotOptimize(scene.GetListCount(kSceneItems));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateChildren)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// n children of one parent made one after another, each given the same name while the
// table's name index exists, then found by that name: what every "Label" of a project costs.
void BM_CreateObjectsOfOneName(benchmark::State& state) {
    const TUtf8String label("Label");
    for (auto _ : state) {
        BenchProject project;
        TQelObjRef scene = project.CreateObject(kScenes, TQelObjRef(), -1, false);
        TQelObjRef found;
        // No item exists yet, so this finds nothing; it is called so that the name index is there
        // before the loop and each SetName has to keep it up to date.
        project.FindObjectByName(u"Label", kItems, found);
        for (int64_t i = 0; i < state.range(0); ++i)
            project.CreateObject(kItems, scene, kSceneItems, false).SetName(label);
        benchmark::DoNotOptimize(project.FindObjectByName(u"Label", kItems, found));
        state.PauseTiming();
        project.NewProject();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateObjectsOfOneName)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// n objects made in one scene of the game, each of which makes a text of its own as it is
// created, as the editor's new objects do.
void BM_CreateSceneObjects(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the game can be destroyed at a chosen point while the clock is
        // stopped; a plain local would go only at the end of the pass, after ResumeTiming.
        auto game = std::make_unique<TQuelvarineGame>();
        const TQelObjRef scene =
            game->CreateObject(TableId::Scenes, game->GetGameObject(), XmlId::GameSceneLinks, false);
        state.ResumeTiming();
        for (int64_t i = 0; i < state.range(0); ++i)
            game->CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        benchmark::DoNotOptimize(scene.GetListCount(XmlId::SceneObjects));
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateSceneObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindById(benchmark::State& state) {
    BenchProject project;
    const int32_t count = static_cast<int32_t>(state.range(0));
    FillTable(project, count);
    TTable* items = project.GetTable(kItems);
    // The fixed seed gives the same sequence of ids in each run, so that results can be compared.
    // Drawing the number is inside the timed loop and adds a small constant cost to each lookup.
    std::mt19937 random(7);
    // Ids are taken to run from 0 without gaps as FillTable creates the rows: with 10,000 rows the
    // picks are 0 to 9,999.
    std::uniform_int_distribution<int32_t> pick(0, count - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(items->FindObjectById(TObjectId(pick(random), kItems)));
}
BENCHMARK(BM_FindById)->Arg(10000)->Arg(1000000);

// A parent with n children, each child linking to its predecessor.
TQelObjRef BuildTree(BenchProject& project, int32_t n) {
    TQelObjRef scene = project.CreateObject(kScenes, TQelObjRef(), -1, false);
    TQelObjRef previous;
    TTable* items = project.GetTable(kItems);
    for (int32_t i = 0; i < n; ++i) {
        // Goes straight to the table and sets parent and order by hand below, instead of using the
        // project's CreateObject with a parent. The setup therefore does not run through the child
        // creation that BM_CreateChildren measures.
        TQelObjRef item(items->CreateObject(nullptr, -1, false, false));
        item->SetParentId(scene.GetId());
        item->SetParent(scene.Get(), kSceneItems, false);
        item->SetOrder(i);
        // The first child has no predecessor and gets no link, so n children carry n - 1 links:
        // for n = 3, child 1 links to 0 and child 2 to 1.
        if (previous.Get()) item.AddLink(kItemLink, previous, false);
        previous = item;
    }
    return scene;
}

void BM_PasteObjects(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    // The source is only read, so one tree serves all passes, while the target is made anew each
    // time.
    BenchProject source;
    TQelObjRef sourceScene = BuildTree(source, n);
    std::vector<TQelObjRef> objects;
    sourceScene.GetLinks(kSceneItems, 0, objects);
    for (auto _ : state) {
        state.PauseTiming();
        BenchProject target;
        // The second argument is the number of rows already in the target, 0 or 100,000; comparing
        // the two runs shows how far pasting depends on the project's size.
        FillTable(target, static_cast<int32_t>(state.range(1)));
        TQelObjRef targetScene = target.CreateObject(kScenes, TQelObjRef(), -1, false);
        state.ResumeTiming();
        // The n copies form one batch between BeginCopy and FinishCopy, and both calls are timed.
        // Each child but the first links to another member of the batch.
        target.BeginCopy();
        for (const TQelObjRef& object : objects)
            target.CopyObject(object, targetScene.GetId(), kSceneItems);
        target.FinishCopy(false);
        benchmark::DoNotOptimize(targetScene.GetListCount(kSceneItems));
        state.PauseTiming();
        target.NewProject();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PasteObjects)->Args({10000, 0})->Args({10000, 100000})->Unit(benchmark::kMillisecond);

void BM_DeleteObjects(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BenchProject project;
        FillTable(project, static_cast<int32_t>(state.range(1)));
        // Deleting uses up the tree, so it is rebuilt in each pass with the clock stopped; only
        // the single DeleteObject on the parent is timed.
        TQelObjRef scene = BuildTree(project, n);
        state.ResumeTiming();
        scene.DeleteObject();
        benchmark::DoNotOptimize(project.GetObjectCount(kItems));
        state.PauseTiming();
        project.NewProject();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DeleteObjects)->Args({10000, 0})->Args({10000, 100000})->Unit(benchmark::kMillisecond);

// n new objects, each linking to an existing one spread over a chain of m linked objects, made
// and deleted again: what an editor tool's state objects cost in a large project.
void BM_LinkNewObjectsIntoLargeProject(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    const int32_t m = static_cast<int32_t>(state.range(1));
    // One project serves all passes: each pass deletes the items it made, so the next one starts
    // again from the chain of m.
    BenchProject project;
    TQelObjRef scene = BuildTree(project, m);
    std::vector<TQelObjRef> existing;
    scene.GetLinks(kSceneItems, 0, existing);
    TTable* items = project.GetTable(kItems);
    std::vector<TQelObjRef> made;
    for (auto _ : state) {
        for (int32_t i = 0; i < n; ++i) {
            TQelObjRef item(items->CreateObject(nullptr, -1, false, false));
            // Spreads the targets evenly: with n = 2000 and m = 10000, i = 1 takes entry 5 and i =
            // 1999 takes entry 9995. As i stays below n, the index stays below m. The product is
            // taken in 64 bits so that larger arguments cannot overflow it.
            item.AddLink(kItemLink, existing[size_t(int64_t(i) * m / n)], false);
            made.push_back(item);
        }
        for (TQelObjRef& item : made)
            item.DeleteObject();
        // Drops the references but keeps the vector's capacity, so later passes do not pay for its
        // growth.
        made.clear();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LinkNewObjectsIntoLargeProject)->Args({2000, 10000})->Args({2000, 200000})->Unit(benchmark::kMillisecond);

} // namespace
