// The request to end the program through its normal shutdown: taken once, the first status kept.
#include "platform/ProgramEnd.h"

#include <gtest/gtest.h>

TEST(ProgramEnd, TheFirstRequestsStatusIsTakenOnce) {
    int status = -1;
    EXPECT_FALSE(TakeProgramEndRequest(status));
    EXPECT_EQ(status, -1);
    RequestProgramEnd(3);
    RequestProgramEnd(1);
    ASSERT_TRUE(TakeProgramEndRequest(status));
    EXPECT_EQ(status, 3);
    EXPECT_FALSE(TakeProgramEndRequest(status));
    RequestProgramEnd(0);
    ASSERT_TRUE(TakeProgramEndRequest(status));
    EXPECT_EQ(status, 0);
}
