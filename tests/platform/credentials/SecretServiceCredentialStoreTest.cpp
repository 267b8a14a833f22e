// The desktop's secret store: with a secret service on the session bus (the test program run
// under its own session with a keyring, QEL_SECRET_SERVICE set) a secret written by one store
// is read by another and erased for both; without one, a secret lives in the store's memory
// for the run, the log says so without the secret, and another store does not see it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/credentials/SecretServiceCredentialStore.h"
#include "tests/platform/LogRecorder.h"

namespace {

constexpr char kName[] = "Test/Key";
constexpr char kSecret[] = "sk-secret-store-31c7";

bool WithService() {
    return std::getenv("QEL_SECRET_SERVICE") != nullptr;
}

TEST(SecretServiceCredentialStore, ASecretGoesToTheServiceOrStaysInMemoryForTheRun) {
    // No session bus at all unless the test runs in one made for it.
    if (!WithService()) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qel-no-bus", 1);
    SecretServiceCredentialStore writer;
    EXPECT_EQ(writer.IsAvailable(), WithService());
    std::string read;
    EXPECT_FALSE(writer.Read(kName, read));
    EXPECT_EQ(read, "");
    {
        LogRecorder log(LOG_WARNING);
        writer.Write(kName, kSecret);
        for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
        EXPECT_EQ(log.Lines().empty(), WithService()) << "a secret kept in memory is told";
    }
    ASSERT_TRUE(writer.Read(kName, read));
    EXPECT_EQ(read, kSecret);

    SecretServiceCredentialStore other;
    EXPECT_EQ(other.Read(kName, read), WithService()) << "only the service shares a secret";
    other.Erase(kName);
    writer.Erase(kName);
    EXPECT_FALSE(writer.Read(kName, read));
    EXPECT_FALSE(other.Read(kName, read));
}

} // namespace
