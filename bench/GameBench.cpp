// What a frame of the hidden game costs on the message thread, against its
// 33 ms budget at 30 frames a second: one game step (a march every 20 steps,
// the score redrawn on a hit), and the repaint of the LCD at twice its size.
#include "ui/game/InvadersGame.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <random>

namespace
{
// A game with a player that moves and fires at random, restarted when over.
struct PlayedGame
{
    PlayedGame()
    {
        lcd.createFrame();
        game.startGame(seed);
    }

    void frame()
    {
        if (! game.getState().running)
            game.startGame(++seed);
        if (random() % 15 == 0)
            velocity = int(random() % 3) * 2 - 2;
        game.movePlayer(velocity);
        if (random() % 4 == 0)
            game.fireShot();
        game.gameStep();
    }

    GameSprites sprites = GameSprites::fromResources();
    LcdSurface lcd;
    InvadersGame game { lcd, sprites };
    std::mt19937 random { 7 };
    std::uint32_t seed = 1;
    int velocity = 0;
};

void gameStep(benchmark::State& state)
{
    PlayedGame played;
    for (auto _ : state)
        played.frame();
    state.SetItemsProcessed(state.iterations());
}

// The simulator's paint: the 320 x 240 frame drawn into 640 x 480 with
// nearest-neighbour scaling.
void lcdRepaint(benchmark::State& state)
{
    PlayedGame played;
    for (int i = 0; i < 200; ++i)
        played.frame();
    juce::Image window(juce::Image::RGB, 640, 480, true);
    for (auto _ : state)
    {
        juce::Graphics g(window);
        g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
        g.drawImage(played.lcd.getFrame(), 0, 0, 640, 480, 0, 0, 320, 240);
        benchmark::DoNotOptimize(window.getPixelAt(0, 0));
    }
}
} // namespace

BENCHMARK(gameStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(lcdRepaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce; // fonts for the score line
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
