// The message thread reads display texts and the meter while the audio
// thread processes, steps parameters and follows the tempo. The thread
// sanitizer build checks that the fields they share are read whole.
#include "EngineTestSupport.h"
#include "TapeEchoHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace enginetest;

TEST(Concurrency, DisplayTextAndMeterMayBeReadWhileTheAudioThreadRuns)
{
    TapeEchoHandle handle(44100.0f);
    std::atomic<bool> done { false };

    std::thread audio([&] {
        Noise noise(17);
        for (int block = 0; block < 200; ++block)
        {
            // Parameter steps and the tempo arrive between samples.
            handle.setParameter(kModeSelect, block % 12);
            handle.setParameter(kSyncSwitch, block % 3 == 0 ? 1 : 0);
            handle.setTempo(60.0f + float(block));
            for (int i = 0; i < 128; ++i)
            {
                float l = noise.next(0.5f), r = noise.next(0.5f);
                handle.processSample(&l, &r);
            }
        }
        done = true;
    });

    int reads = 0;
    char text[TapeEchoEngine::kParameterTextSize];
    while (! done || reads == 0)
    {
        handle.getParameterText(kRepeatRate, 0.5f, text);
        const std::string s = text;
        EXPECT_TRUE(s.rfind("H", 0) == 0 || s.rfind("Tempo: ", 0) == 0) << s;
        const float level = handle.getOutputLevel();
        EXPECT_GE(level, 0.0f);
        EXPECT_LE(level, 0.99f);
        ++reads;
    }
    audio.join();
}
