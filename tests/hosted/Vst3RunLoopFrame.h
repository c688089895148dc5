// The frame of a plug-in's view in a test host, with the host's run loop
// on Linux.
#pragma once

#include "Vst3ParameterChanges.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace vst3host
{
// The frame of the plug-in's view and the host's run loop on Linux: the
// plug-in's file descriptors and timers are served from the host's UI thread
// when the host runs its loop (idle), outside any call of the host's.
class ViewFrame : public IPlugFrame, public Linux::IRunLoop
{
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (sameIid(iid, IPlugFrame::iid) || sameIid(iid, FUnknown::iid))
        {
            *obj = static_cast<IPlugFrame*>(this);
            return kResultOk;
        }
        if (sameIid(iid, Linux::IRunLoop::iid))
        {
            *obj = static_cast<Linux::IRunLoop*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override { return view->onSize(newSize); }

    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        fds.emplace_back(handler, fd);
        return kResultOk;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        fds.erase(std::remove_if(fds.begin(), fds.end(), [&](const auto& f) { return f.first == handler; }), fds.end());
        return kResultOk;
    }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        timers.push_back({ handler, milliseconds, std::chrono::steady_clock::now() });
        return kResultOk;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override
    {
        timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const auto& t) { return t.handler == handler; }),
                     timers.end());
        return kResultOk;
    }

    // One turn of the host's loop.
    void serve()
    {
        const auto readyFds = fds; // a handler may change the lists
        for (const auto& [handler, fd] : readyFds)
        {
            pollfd p { fd, POLLIN, 0 };
            if (poll(&p, 1, 0) > 0 && isRegistered(handler, fd))
                handler->onFDIsSet(fd);
        }
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < timers.size(); ++i)
            if (now >= timers[i].next + std::chrono::milliseconds(timers[i].interval))
            {
                timers[i].next = now;
                timers[i].handler->onTimer();
            }
    }

private:
    bool isRegistered(Linux::IEventHandler* handler, int fd) const
    {
        return std::find(fds.begin(), fds.end(), std::make_pair(handler, fd)) != fds.end();
    }

    struct Timer
    {
        Linux::ITimerHandler* handler;
        Linux::TimerInterval interval;
        std::chrono::steady_clock::time_point next;
    };
    std::vector<std::pair<Linux::IEventHandler*, int>> fds;
    std::vector<Timer> timers;
};
} // namespace vst3host
