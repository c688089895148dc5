// The processor's one-pointer owner of the tape-echo engine. Every call
// forwards to the engine it owns; destroying the handle destroys the engine.
#pragma once

class TapeEchoEngine;

class TapeEchoHandle
{
public:
    explicit TapeEchoHandle(float rate); // rate: 44100 or 48000
    ~TapeEchoHandle();

    TapeEchoHandle(const TapeEchoHandle&) = delete;
    TapeEchoHandle& operator=(const TapeEchoHandle&) = delete;

    void processSample(float* left, float* right);
    void setParameter(int index, int value);
    void getParameterText(int index, float normalisedValue, char* out);
    float getOutputLevel();
    void reset();
    void clearSignal();
    void setTempo(float bpm);

private:
    TapeEchoEngine* engine;
};
