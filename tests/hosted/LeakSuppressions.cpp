// Leaks that LeakSanitizer reports in this test program's own copy of JUCE's
// hosting code, not in the plug-ins under test.
//
// JUCE 7.0.5's VST2 host (juce_VSTPluginFormat.cpp, getChildWindow) asks
// XQueryTree for the children of the plug-in's window and never frees the
// list: 8 bytes each time the host looks for the plug-in's window. Xlib has no
// frame pointers, so the report's stack ends at XQueryTree; neither the
// plug-ins nor the rest of this program call it without freeing the list.
//
// The sanitizer runtime looks the function up by name, so it must stay
// visible although the project builds with hidden visibility.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:XQueryTree\n";
}
