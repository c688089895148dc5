# Settings shared by every target that compiles JUCE modules.
# Debian's JUCE uses the system's libraries; FLAC, Ogg Vorbis and the web
# browser component are not used by this project.
set(ZELVINO_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)
find_package(CURL REQUIRED)
