// The node allocator: blocks that do not overlap and keep the heap's alignment, and chunks that
// go back to the heap once all their blocks are freed, whichever thread made or frees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/NodeAllocator.h"

namespace {

// Nodes made on a thread of their own, which has ended when they are handed back.
std::vector<std::unique_ptr<INode>> MadeOnAnotherThread(int count) {
    std::vector<std::unique_ptr<INode>> nodes;
    std::thread([&] {
        for (int i = 0; i < count; ++i) nodes.push_back(std::make_unique<IntNode>(i, NoSpan));
    }).join();
    return nodes;
}

} // namespace

TEST(NodeAllocator, BlocksAreAlignedAndKeepTheirBytes) {
    struct Block {
        unsigned char* memory;
        size_t size;
    };
    std::vector<Block> blocks;
    // Sizes up to past the largest carved block, which comes from the heap alone.
    for (size_t size = 1; size < 3000; size += 37) {
        auto* memory = static_cast<unsigned char*>(NodeAllocator::Allocate(size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 16, 0u) << size;
        std::memset(memory, static_cast<int>(size & 0xFF), size);
        blocks.push_back({memory, size});
    }
    for (const Block& block : blocks) {
        for (size_t i = 0; i < block.size; ++i)
            ASSERT_EQ(block.memory[i], static_cast<unsigned char>(block.size & 0xFF)) << block.size << " at " << i;
        NodeAllocator::Release(block.memory);
    }
    NodeAllocator::Release(nullptr);
}

TEST(NodeAllocator, ChunksGoBackWhenTheirLastBlockIsFreed) {
    const size_t before = NodeAllocator::LiveChunks();
    auto nodes = MadeOnAnotherThread(20000);
    EXPECT_GT(NodeAllocator::LiveChunks(), before + 10); // tens of chunks for 20,000 nodes
    // One survivor keeps its own chunk, and only that.
    const size_t survivor = nodes.size() / 2;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (i != survivor) nodes[i].reset();
    EXPECT_EQ(NodeAllocator::LiveChunks(), before + 1);
    EXPECT_EQ(static_cast<IntNode&>(*nodes[survivor]).value, 10000);
    nodes.clear();
    EXPECT_EQ(NodeAllocator::LiveChunks(), before);
}

TEST(NodeAllocator, ThreadsFreeEachOthersNodes) {
    const size_t before = NodeAllocator::LiveChunks();
    constexpr int Threads = 4;
    std::vector<std::vector<std::unique_ptr<INode>>> made(Threads);
    std::vector<std::thread> makers;
    for (int t = 0; t < Threads; ++t)
        makers.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i) made[t].push_back(std::make_unique<IntNode>(t * 5000 + i, NoSpan));
        });
    for (auto& maker : makers) maker.join();
    // Each thread frees another's nodes, all at once, while the others free theirs.
    std::vector<std::thread> freers;
    for (int t = 0; t < Threads; ++t)
        freers.emplace_back([&, t] {
            auto& list = made[(t + 1) % Threads];
            int64_t sum = 0;
            for (auto& node : list) sum += static_cast<IntNode&>(*node).value;
            EXPECT_EQ(sum, int64_t(5000) * ((t + 1) % Threads) * 5000 + int64_t(4999) * 5000 / 2);
            list.clear();
        });
    for (auto& freer : freers) freer.join();
    EXPECT_EQ(NodeAllocator::LiveChunks(), before);
}
