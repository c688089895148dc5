/*
 * Wraps one heap-allocated tape-echo engine behind a pointer, so the caller's header needs only a
 * forward declaration. Each method forwards its arguments and result unchanged.
 */
#include "TapeEchoHandle.h"

#include "TapeEchoEngine.h"

// The handle owns this engine from here until the destructor deletes it. Copying is deleted, so no
// second handle can free it again.
TapeEchoHandle::TapeEchoHandle(float rate) : engine(new TapeEchoEngine(rate)) {}

TapeEchoHandle::~TapeEchoHandle()
{
    delete engine;
}

void TapeEchoHandle::processSample(float* left, float* right)
{
    engine->processSample(left, right);
}

void TapeEchoHandle::setParameter(int index, int value)
{
    engine->setParameter(index, value);
}

void TapeEchoHandle::getParameterText(int index, float normalisedValue, char* out)
{
    engine->getParameterText(index, normalisedValue, out);
}

float TapeEchoHandle::getOutputLevel()
{
    return engine->getOutputLevel();
}

void TapeEchoHandle::reset()
{
    engine->reset();
}

void TapeEchoHandle::clearSignal()
{
    engine->clearSignal();
}

void TapeEchoHandle::setTempo(float bpm)
{
    engine->setTempo(bpm);
}
