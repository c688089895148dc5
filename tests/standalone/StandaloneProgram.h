// The built standalone program started as a user would: with a temporary
// home folder, so that it never touches the real user's settings, and an
// update day file naming today, so that it never asks the update service.
#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

class StandaloneProgram
{
public:
    // What ALSA offers the program: one device that discards what it plays,
    // or none at all (as on a machine without sound, where no audio runs).
    enum class Sound { nullDevice, noDevice };

    explicit StandaloneProgram(Sound sound = Sound::nullDevice);
    // Ends the program if it still runs and removes its home folder.
    ~StandaloneProgram();

    pid_t pid() const { return child; }

    // Waits up to timeoutMs for the program to end; true when it has, with
    // its wait status in status().
    bool waitForExit(int timeoutMs);
    int status() const { return exitStatus; }

private:
    std::filesystem::path home;
    pid_t child = 0;
    bool ended = false;
    int exitStatus = 0;
};

// Today as the day file holds it: "3 Mar 2024", local time, English month.
std::string today();
