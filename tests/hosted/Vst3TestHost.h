// A VST3 host written against the SDK's interfaces alone, as hosts outside
// JUCE are: it loads the built module, creates the component and the edit
// controller, connects them, gives the controller a component handler and
// runs process() on an audio thread of its own, while the thread that made
// it plays the host's UI thread.
//
// It follows the way Ardour 7.3 drives a VST3 plug-in:
// - every call the host makes into the plug-in, on its UI thread or its
//   audio thread, is made holding the host's process lock (the audio thread
//   only tries it and skips the block when it is taken);
// - a program is chosen by putting the program parameter into the next
//   block's input changes and setting it on the controller;
// - the host keeps a shadow of every parameter value: output parameter
//   changes and performEdit update it, restartComponent(kParamValuesChanged)
//   re-reads every value from the controller and sends the ones that differ
//   to the processor, and the UI thread's idle writes changed shadow values
//   into the controller;
// - a restored state goes to the component and then to the controller,
//   followed by the same re-read;
// - with the plug-in's view open, the host's run loop (in the view's frame)
//   serves the plug-in's file descriptors on the UI thread.
//
// Every call into the component handler is recorded with its thread and with
// the call of the host's it came from inside, if any. Ardour takes its
// process lock in restartComponent, so such a call from inside one of its
// calls made under that lock freezes it; the test host records it instead of
// waiting.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Vst3TestHost
{
public:
    struct HandlerCall
    {
        std::string what;      // "restartComponent 0x4", "performEdit 12", ...
        std::string during;    // the host's call it came from inside, if any
        bool onHostThread;     // made on the host's UI thread
        bool insideHostCall;   // made from inside a call of the host's into the plug-in
        bool underProcessLock; // ... while the host held its process lock: Ardour freezes
    };

    // The built module's binary: ZELVINO_TEST_VST3_BINARY when set (to try
    // another build), otherwise the one this program was built with.
    static std::string binaryToTest();

    // Loads and sets up the plug-in and makes it ready to process; the
    // calling thread is the host's UI thread. seed varies the audio thread's
    // block sizes. Test failures are reported through GoogleTest; isValid()
    // says whether it is usable.
    Vst3TestHost(const std::string& binary, unsigned seed);
    ~Vst3TestHost(); // shutDown()

    bool isValid() const;

    // The audio thread: blocks of 64 to 512 samples at 44.1 kHz, about in
    // real time.
    void startAudio();
    void stopAudio();
    int blocksProcessed() const;

    // UI thread, calls into the plug-in under the process lock as Ardour
    // makes them. The parameter index is the plug-in's own (0..38).
    void setProgram(int program);
    void setParameter(int index, double normalised); // no call: the next block and idle take it
    std::vector<char> componentState();

    // A state restored as Ardour restores a session: the component's state
    // to the component (no block runs meanwhile) and then to the controller
    // (the process lock not held), then every value re-read from the
    // controller.
    void restoreState(const std::vector<char>& state);

    // What the host's UI thread does while it has nothing else to do, for
    // the given time: writes changed shadow values into the controller and,
    // with the plug-in's view open, serves the plug-in's file descriptors
    // and timers (the host's run loop).
    void idle(int milliseconds);

    // The plug-in's view in a window of the host's, with the host's run
    // loop in its frame: from here on the plug-in's message thread is the
    // host's UI thread. Needs an X display.
    bool openEditor();
    void closeEditor();

    // The host's shadow of the plug-in's parameters (0..38), normalised.
    std::vector<double> shadow() const;
    std::vector<HandlerCall> handlerCalls() const;

    // Stops the audio thread, deactivates, disconnects, terminates and
    // releases the component and the controller, as a host removing the
    // plug-in does. The module stays loaded.
    void shutDown();

    Vst3TestHost(const Vst3TestHost&) = delete;
    Vst3TestHost& operator=(const Vst3TestHost&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
