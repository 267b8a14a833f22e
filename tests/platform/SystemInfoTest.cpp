// The system description names the kernel and, where the file exists, the distribution.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <fstream>

#include "platform/SystemInfo.h"

TEST(SystemInfo, DescriptionNamesKernelAndDistribution) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string text = GetOSDescription().ToUtf8();
    EXPECT_EQ(text.rfind(std::string(names.sysname) + " " + names.release + " " + names.machine, 0), 0u) << text;
    std::ifstream release("/etc/os-release");
    if (release) {
        EXPECT_EQ(text.back(), ')') << text;
        EXPECT_EQ(text.find('"'), std::string::npos) << text; // the quotes are gone
    }
}
