// The About overlay: the About picture over the whole editor with one line
// giving the version and the build date. Any click fades it out; a click in
// its bottom-right corner (where the picture shows a small invader) first
// opens the hidden game's window.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XvqAboutScreen : public juce::Component
{
public:
    static constexpr int defaultWidth = 1024, defaultHeight = 447;
    static constexpr int fadeMs = 250;
    static constexpr int cornerSize = 20;

    XvqAboutScreen();
    ~XvqAboutScreen() override;

    // A width or height of 0 takes the parent's (1024 x 447 without a parent).
    void setScreenSize(int width, int height);
    // Writes the version line and fades the screen in, unless it is fully shown.
    void showAbout();
    void fadeOutAndHide();

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // "Version: 1.0.2 - build date: 3 Mar 2024".
    static juce::String versionLine();

    juce::Label& getVersionLabel() noexcept { return *lblVersionInfo; }

private:
    std::unique_ptr<juce::Label> lblVersionInfo;
    juce::Image aboutPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XvqAboutScreen)
};
