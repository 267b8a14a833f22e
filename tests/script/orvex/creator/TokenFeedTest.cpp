// The tokens handed from a lexing thread to a following one: every one of them followed, in the
// order they were added, whether the following thread keeps up with the lexer, waits for it, or
// starts once the lexer has ended. Run under ThreadSanitizer by tools/test-tsan.sh.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "script/orvex/creator/TokenFeed.h"

namespace {

struct FeedCase {
    size_t count; // not a whole number of batches but for 0: the last tokens come with the end
    bool followAfterEnd;
};

TEST(TokenFeed, FollowsEveryTokenInTheOrderTheyAreAdded) {
    const FeedCase cases[] = {{0, false}, {1, false}, {1500, false}, {1500, true}};
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.followAfterEnd ? " followed after the end" : ""));
        TTokenStream::TokenList list;
        list.reserve(c.count); // the list never moves while it is followed
        TokenFeed feed(list);
        std::vector<size_t> seen;
        auto follow = [&] { feed.Follow([&](antlr4::Token& token) { seen.push_back(token.getTokenIndex()); }); };
        std::thread following;
        if (!c.followAfterEnd) following = std::thread(follow);
        for (size_t k = 0; k < c.count; ++k) {
            auto token = std::make_unique<antlr4::CommonToken>(antlr4::Token::MIN_USER_TOKEN_TYPE);
            token->setTokenIndex(k);
            list.push_back(std::move(token));
            feed.Added();
        }
        feed.Finish();
        if (c.followAfterEnd) following = std::thread(follow);
        following.join();
        ASSERT_EQ(seen.size(), c.count);
        for (size_t k = 0; k < c.count; ++k) ASSERT_EQ(seen[k], k);
    }
}

} // namespace
