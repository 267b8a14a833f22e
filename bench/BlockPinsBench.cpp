// Loading a graph of 1,000 visual blocks: each configuration text read, its pins built with the
// type and signature texts parsed and resolved afresh (nothing is cached between blocks).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/runtime/OrvexLibrary.h"

namespace {

struct StoredBlock {
    int32_t kind;
    std::string config;
};

// A mix as a script graph has it: calls with signatures, typed reads and loops, joins, branches.
std::vector<StoredBlock> Graph() {
    const StoredBlock kinds[] = {
        {BlockCall, "[{'func':'Sqrt(float,float)','class':'Math','ic':[],'oc':[],'df':[{'i':0,'t':7,'v':2.0}]}]"},
        {BlockCallStatement, "[{'func':'Abs(int,int)','class':'Math','ic':[],'oc':[],'df':[]}]"},
        {BlockVariableRead, "[{'func':'names','class':'string[]','ic':[],'oc':[],'df':[]}]"},
        {BlockForeach, "[{'class':'int[]','ic':[],'oc':[],'df':[]}]"},
        {BlockStringJoin, "[{'count':3,'ic':[],'oc':[],'df':[{'i':1,'t':11,'v':'it\\'s'}]}]"},
        {BlockIf, "[{'ic':[],'oc':[],'df':[]}]"},
        {BlockTernary, "[{'class':'float','ic':[],'oc':[],'df':[]}]"},
        {BlockCallValue, "[{'func':'FuncPtr<int,string,bool>','ic':[],'oc':[],'df':[]}]"},
        {BlockMakeArray, "[{'class':'string[]','count':4,'ic':[],'oc':[],'df':[]}]"},
        {BlockReturn, "[{'class':'int','ic':[],'oc':[],'df':[]}]"},
    };
    std::vector<StoredBlock> graph;
    for (int i = 0; i < 1000; ++i)
        graph.push_back(kinds[i % std::size(kinds)]);
    return graph;
}

void BM_LoadBlockGraph(benchmark::State& state) {
    RegisterOrvexLibrary();
    const std::vector<StoredBlock> graph = Graph();
    const std::vector<TQelObjRef> links;
    int64_t pins = 0;
    for (auto _ : state) {
        std::vector<BlockInfo> blocks(graph.size());
        for (size_t i = 0; i < graph.size(); ++i) {
            blocks[i].kind = graph[i].kind;
            blocks[i].ReadConfig(graph[i].config, links);
            pins += blocks[i].InputCount() + blocks[i].OutputCount();
        }
        benchmark::DoNotOptimize(blocks.data());
    }
    state.counters["pins_per_graph"] = benchmark::Counter(double(pins) / double(state.iterations()));
}
BENCHMARK(BM_LoadBlockGraph)->Unit(benchmark::kMillisecond);

} // namespace
