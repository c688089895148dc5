// The standalone program starts and keeps running on a machine without a
// sound card (as under Xvfb in CI), with a temporary home folder so that it
// never touches the real user's settings, and whose update day file names
// today so that it never asks the update service.
//
// ALSA reads a configuration of the test's own whose only device discards
// what it plays: the program sees the same devices on every machine. With
// the system's configuration it would open the devices and audio plug-ins
// that this machine has, such as the PulseAudio plug-in of a desktop, whose
// library starts threads of its own that ThreadSanitizer cannot follow.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// No sound card, no ALSA plug-in: a device that takes what the program plays
// and drops it, as the default and the only one.
constexpr const char* kAlsaConfiguration =
    "pcm.!default { type null hint { show on description \"Discards what it plays\" } }\n"
    "pcm.null { type null hint { show on description \"Discards what it plays\" } }\n";

// Today as the day file holds it: "3 Mar 2024", local time, English month.
std::string today()
{
    static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + " " + months[local.tm_mon] + " " + std::to_string(1900 + local.tm_year);
}

TEST(StandaloneProgram, StartsAndKeepsRunningWithoutASoundCard)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (run under xvfb-run)";

    const auto home = std::filesystem::temp_directory_path()
                      / ("zelvino-standalone-home-" + std::to_string(::getpid()));
    const auto dataFolder = home / ".config" / "Velmora" / "Zelvino Mk2";
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / "tmp.bin") << today();
    const auto alsaConfiguration = home / "asound.conf";
    std::ofstream(alsaConfiguration) << kAlsaConfiguration;

    const std::vector<std::string> overridden { "HOME=", "XDG_CONFIG_HOME=", "ALSA_CONFIG_PATH=" };
    std::vector<std::string> environment { "HOME=" + home.string(),
                                           "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                           "ALSA_CONFIG_PATH=" + alsaConfiguration.string() };
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable(*entry);
        bool keep = true;
        for (const auto& name : overridden)
            keep = keep && variable.rfind(name, 0) != 0;
        if (keep)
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
