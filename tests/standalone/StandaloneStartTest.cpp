// The standalone program starts and keeps running on a machine without a
// sound card (as under Xvfb in CI), with a temporary home folder so that it
// never touches the real user's settings.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
TEST(StandaloneProgram, StartsAndKeepsRunningWithoutASoundCard)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    const auto home = std::filesystem::temp_directory_path()
                      / ("zelvino-standalone-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / ".config");

    std::vector<std::string> environment { "HOME=" + home.string(),
                                           "XDG_CONFIG_HOME=" + (home / ".config").string() };
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable(*entry);
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_CONFIG_HOME=", 0) != 0)
            environment.push_back(variable);
    }
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string program = ZELVINO_STANDALONE_BINARY;
    char* argv[] = { program.data(), nullptr };
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

    int status = 0;
    pid_t finished = 0;
    for (int tenths = 0; tenths < 40 && finished == 0; ++tenths)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = waitpid(pid, &status, WNOHANG);
    }
    EXPECT_EQ(finished, 0) << "the program ended by itself, status " << status;

    if (finished == 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    std::filesystem::remove_all(home);
}
} // namespace
