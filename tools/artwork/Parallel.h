// Runs independent jobs (frames of a strip) on a few threads. Each job writes
// only its own result, so the output does not depend on the scheduling.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace art
{

inline void parallelFor(int count, const std::function<void(int)>& job)
{
    const int threads = std::max(1, std::min(4, int(std::thread::hardware_concurrency())));
    std::atomic<int> next { 0 };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                job(i);
        });
    for (auto& th : pool)
        th.join();
}

} // namespace art
