// A full disk in miniature: while one of these lives, this process can write
// no file beyond `bytes` (RLIMIT_FSIZE). write(2) then stores only part of
// what it is given and fails on the next try, as on a nearly full disk; the
// signal that the limit would raise is ignored meanwhile. Each test runs in a
// process of its own, so the limit reaches no other test.
#pragma once

#include <signal.h>
#include <sys/resource.h>

class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, savedHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool isActive() const { return active; }

private:
    rlimit saved {};
    void (*savedHandler)(int) = SIG_DFL;
    bool active = false;
};
