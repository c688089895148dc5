#include "PluginProcessor.h"
#include "FileReplacement.h"
#include "platform/DataFolder.h"
#include "ui/editor/PluginEditor.h"

namespace
{
// Room for the echoes of a program change and a burst of controllers before
// the block's echo buffer has to grow.
constexpr int kBlockEchoBytes = 4096;
} // namespace

Zelvino_mk2AudioProcessor::Zelvino_mk2AudioProcessor(const juce::File& dataFolderOverride,
                                                     UpdateCheckSettings updateCheckSettings)
    : AudioProcessor(BusesProperties()
                         .withInput("Input", juce::AudioChannelSet::stereo())
                         .withOutput("Output", juce::AudioChannelSet::stereo()))
{
    for (auto& slot : pendingSteps)
        slot.store(-1);
    blockEchoes.ensureSize(kBlockEchoBytes);

    dataFolder = dataFolderOverride == juce::File() ? platform::userDataFolder()
                                                    : platform::folderPath(dataFolderOverride);

    for (int i = 0; i < kNumParameters; ++i)
    {
        auto* parameter = new XvqParameter(*this, parameterInfo[i]);
        parameters[(size_t) i] = parameter;
        addParameter(parameter);
        midiMap.set(i, defaultMidiMapEntry(i));
    }

    engineBusy = true;
    outputGain = 1.0f;

    // A write that was killed may have left its temporary file behind.
    removeStaleTemporaryFiles(juce::File(dataFolder));

    updateCheck = std::make_unique<UpdateCheck>(dataFolder, std::move(updateCheckSettings));
    if (updateCheck->isUpdateCheckDue())
        updateCheck->checkForUpdate();

    // Settings, MIDI map and bank are loaded before the engine exists:
    // parameter changes that the bank load makes are dropped on the way to
    // the engine, and program 0 is applied again below.
    loadSettings();
    midiMapFile = dataFolder + "MidiMap.xml";
    loadMidiMap(midiMapFile);
    blockMidiMap.resynchronise();
    bankFile = dataFolder + "Zelvino_DefaultBank.ZelvinoBank";
    if (! loadBank(bankFile))
        initialiseBank(false);

    // The engine at 44100 Hz is due rather than built: the host's first
    // prepareToPlay usually asks for another rate, and a describing host
    // never plays at all (see the top of PluginProcessor.h).
    {
        const std::unique_lock<std::shared_mutex> guard(engineLock);
        engineRate = 44100.0f;
        engineDue = true;
        engineBusy = false;
    }

    currentProgramIndex = -1;
    setCurrentProgram(0);

    // No host is listening yet; hosts read the values when they attach.
    hostNotifier.clear();
    hostEchoGuard.disarm();
    startHostUiTicks();
}

// The bank is saved whenever it changes, not here.
Zelvino_mk2AudioProcessor::~Zelvino_mk2AudioProcessor()
{
    hostUiTicker.stop(); // a tick reaches the parameters
    updateCheck.reset(); // cancels a check in flight and joins its thread

    saveSettings();
    saveMidiMap(midiMapFile);

    const std::unique_lock<std::shared_mutex> guard(engineLock);
    engineBusy = true;
    deleteEngine();
}

const juce::String Zelvino_mk2AudioProcessor::getName() const
{
    return "Zelvino Mk2";
}
double Zelvino_mk2AudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}
bool Zelvino_mk2AudioProcessor::acceptsMidi() const
{
    return true;
}
bool Zelvino_mk2AudioProcessor::producesMidi() const
{
    return true;
}
bool Zelvino_mk2AudioProcessor::isMidiEffect() const
{
    return false;
}
bool Zelvino_mk2AudioProcessor::hasEditor() const
{
    return true;
}

juce::AudioProcessorEditor* Zelvino_mk2AudioProcessor::createEditor()
{
    return new Zelvino_mk2AudioProcessorEditor(*this);
}

float Zelvino_mk2AudioProcessor::getParameter(int index)
{
    const auto* parameter = getXvqParameter(index);
    return parameter != nullptr ? parameter->getValue() : 0.0f;
}

Zelvino_mk2AudioProcessor::XvqParameter* Zelvino_mk2AudioProcessor::getXvqParameter(int index) const noexcept
{
    return juce::isPositiveAndBelow(index, kNumParameters) ? parameters[(size_t) index] : nullptr;
}

int Zelvino_mk2AudioProcessor::findParameterIndex(const juce::String& id) const
{
    return findParameterIndexById(std::string_view(id.toRawUTF8(), id.getNumBytesAsUTF8()));
}

// Mono and stereo only: the engine has two inputs and two outputs, and a
// host offered more would leave the other channels to nobody.
bool Zelvino_mk2AudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto monoOrStereo = [](const juce::AudioChannelSet& set) {
        return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
    };
    return monoOrStereo(layouts.getMainInputChannelSet()) && monoOrStereo(layouts.getMainOutputChannelSet());
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Zelvino_mk2AudioProcessor();
}
