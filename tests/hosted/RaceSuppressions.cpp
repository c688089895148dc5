// Data races that ThreadSanitizer reports in JUCE 7.0.5's VST3 plug-in
// client (compiled into the plug-in under test), where neither the plug-in's
// code nor this program can order the accesses.
//
// JuceVST3EditController::audioProcessorParameterChanged reads the
// controller's plain bool inSetState on whatever thread a parameter change
// is announced on, and JuceVST3Component::setStateInformation writes it on
// the host's thread. A processor that announces values from its audio
// thread (as JUCE's own client does for every parameter change a block
// brings) meets a host that restores a state while blocks run, as JUCE's
// host and pluginval do.
//
// The sanitizer runtime looks the function up by name, so it must stay
// visible although the project builds with hidden visibility.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "race:juce::JuceVST3EditController::audioProcessorParameterChanged\n";
}
