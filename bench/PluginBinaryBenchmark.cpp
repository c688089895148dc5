// What the built VST2 plug-in costs per second of audio, as a host calls it:
// the shared object is loaded with dlopen and played through its own entry
// point and processReplacing, so calls inside it go however its symbols bind
// (through the dynamic linker's stubs when they are exported and may be
// interposed, directly when they are internal). One iteration plays one
// second at 48 kHz in blocks of 512. ZELVINO_BENCH_VST2=<file> plays another
// build of the plug-in instead, for comparisons.
#include <pluginterfaces/fst/aeffectx.h>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace
{
constexpr int kRate = 48000;
constexpr int kBlock = 512;

t_fstPtrInt hostCallback(AEffect*, int opcode, int, t_fstPtrInt, void*, float)
{
    switch (opcode)
    {
    case audioMasterVersion: return 2400;
    case audioMasterGetSampleRate: return kRate;
    case audioMasterGetBlockSize: return kBlock;
    default: return 0;
    }
}

using PluginMain = AEffect* (*) (audioMasterCallback);

// The plug-in keeps its bank, settings and MIDI map below the home folder:
// a temporary one here, removed afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        char pattern[] = "/tmp/zelvino-bench-home-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            folder = pattern;
        const auto config = folder / ".config";
        std::filesystem::create_directories(config);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    ~TemporaryHome() { std::filesystem::remove_all(folder); }

private:
    std::filesystem::path folder;
};

void pluginPerSecond(benchmark::State& state)
{
    const TemporaryHome home;
    const char* other = std::getenv("ZELVINO_BENCH_VST2");
    void* library = dlopen(other != nullptr ? other : ZELVINO_VST2_BINARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        state.SkipWithError(dlerror());
        return;
    }
    const auto pluginMain = reinterpret_cast<PluginMain>(dlsym(library, "VSTPluginMain"));
    AEffect* effect = pluginMain != nullptr ? pluginMain(&hostCallback) : nullptr;
    if (effect == nullptr)
    {
        state.SkipWithError("no plug-in");
        dlclose(library);
        return;
    }

    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(kRate));
    effect->dispatcher(effect, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);

    std::vector<float> input[2] = { std::vector<float>(kBlock), std::vector<float>(kBlock) };
    std::vector<float> output[2] = { std::vector<float>(kBlock), std::vector<float>(kBlock) };
    for (int i = 0; i < kBlock; ++i)
    {
        input[0][size_t(i)] = 0.25f * std::sin(0.0627f * float(i));
        input[1][size_t(i)] = 0.25f * std::sin(0.0411f * float(i));
    }
    float* inputs[] = { input[0].data(), input[1].data() };
    float* outputs[] = { output[0].data(), output[1].data() };

    for (auto _ : state)
    {
        for (int done = 0; done < kRate; done += kBlock)
            effect->processReplacing(effect, inputs, outputs, kBlock);
        benchmark::DoNotOptimize(output[0].data());
    }

    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    dlclose(library);
}
BENCHMARK(pluginPerSecond)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
