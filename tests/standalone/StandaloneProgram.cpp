#include "StandaloneProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string today()
{
    static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + " " + months[local.tm_mon] + " " + std::to_string(1900 + local.tm_year);
}

StandaloneProgram::StandaloneProgram(Sound sound)
{
    static int started = 0;
    home = std::filesystem::temp_directory_path()
           / ("zelvino-standalone-home-" + std::to_string(::getpid()) + "-" + std::to_string(++started));
    const auto dataFolder = home / ".config" / "Velmora" / "Zelvino Mk2";
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / "tmp.bin") << today();

    // ALSA reads a configuration of the test's own whose only device
    // discards what it plays: the program sees the same devices on every
    // machine. With the system's configuration it would open the devices and
    // audio plug-ins that this machine has, such as a desktop's PulseAudio
    // plug-in, whose library starts threads that ThreadSanitizer cannot
    // follow, and sound-server plug-ins that leave memory behind when no
    // server runs.
    const auto alsaConfiguration = home / "asound.conf";
    std::ofstream configuration(alsaConfiguration);
    if (sound == Sound::nullDevice)
        configuration << "pcm.!default { type null hint { show on description \"Discards what it plays\" } }\n"
                         "pcm.null { type null hint { show on description \"Discards what it plays\" } }\n";
    configuration.close();

    std::vector<std::string> environment { "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                           "ALSA_CONFIG_PATH=" + alsaConfiguration.string() };
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable(*entry);
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_CONFIG_HOME=", 0) != 0
            && variable.rfind("ALSA_CONFIG_PATH=", 0) != 0)
            environment.push_back(variable);
    }
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string program = ZELVINO_STANDALONE_BINARY;
    char* argv[] = { program.data(), nullptr };
    EXPECT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
}

StandaloneProgram::~StandaloneProgram()
{
    if (child > 0 && ! ended)
    {
        kill(child, SIGKILL);
        waitpid(child, &exitStatus, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

bool StandaloneProgram::waitForExit(int timeoutMs)
{
    for (int waited = 0; ! ended && child > 0; waited += 20)
    {
        if (waitpid(child, &exitStatus, WNOHANG) == child)
            ended = true;
        else if (waited >= timeoutMs)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ended;
}
