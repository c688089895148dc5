// The standalone program: JUCE's standalone window around the plug-in, with
// its audio and MIDI settings kept where JUCE's own standalone application
// keeps them. Quitting (the close button, Ctrl+Q, the window manager's close
// or the system's request) first cancels whatever box, menu or chooser is
// open, then saves the state and ends.
#include "QuitShortcut.h"
#include "StandaloneWindow.h"

#include <memory>

namespace
{
// How long a quit waits for the boxes it cancelled to close before it quits
// regardless: tries, 100 ms apart.
constexpr int kQuitTries = 30;

class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
        options.folderName = "~/.config";
        appProperties.setStorageParameters(options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8(JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String&) override
    {
        mainWindow = std::make_unique<StandaloneWindow>(getApplicationName(), appProperties.getUserSettings());
        quitShortcut.watch(*mainWindow);
        mainWindow->setVisible(true);
    }

    void shutdown() override
    {
        mainWindow = nullptr;
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override { quitAfterCancelling(kQuitTries); }

private:
    // Cancels every modal box and comes back until none is left (their
    // callbacks run from the message loop), then saves and quits.
    void quitAfterCancelling(int triesLeft)
    {
        if (triesLeft > 0 && juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay(100, [triesLeft] {
                if (auto* app = dynamic_cast<StandaloneApp*>(juce::JUCEApplicationBase::getInstance()))
                    app->quitAfterCancelling(triesLeft - 1);
            });
            return;
        }
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();
        quit();
    }

    juce::ApplicationProperties appProperties;
    std::unique_ptr<StandaloneWindow> mainWindow;
    QuitShortcut quitShortcut { [this] { systemRequestedQuit(); } };
};
} // namespace

START_JUCE_APPLICATION(StandaloneApp)
