#include "CContextMenu.h"

#include "MenuLookAndFeel.h"
#include "RepaintBehindWhenClosed.h"

#include "core/PluginProcessor.h"

namespace
{
using Icon = juce::MessageBoxIconType;

const juce::String kMapTitle { "MIDI Map" };
const juce::String kWarningButton { "Ouch..." };

juce::MessageBoxOptions makeAlert(Icon icon, const juce::String& title, const juce::String& message,
                                  const juce::String& firstButton, const juce::String& secondButton = {})
{
    auto options =
        juce::MessageBoxOptions().withIconType(icon).withTitle(title).withMessage(message).withButton(firstButton);
    return secondButton.isEmpty() ? options : options.withButton(secondButton);
}
} // namespace

CContextMenu::CContextMenu(Zelvino_mk2AudioProcessor* processorToUse)
    : processor(processorToUse), menuLookAndFeel(makeMenuLookAndFeel())
{
}

// Closing with learning under way counts as Abort. The alert and the chooser
// close with their members; their callbacks find this object gone.
CContextMenu::~CContextMenu()
{
    finishMidiLearn(false);

    // An open menu is dismissed: JUCE checks a menu's target only while the
    // mouse moves over the menu, which the host closing the editor need not do.
    if (auto* window = openMenuWindow.getComponent())
        window->exitModalState(kDismissed);
}

void CContextMenu::mouseUp(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown() || e.eventComponent == nullptr)
        return;
    const int index = processor->findParameterIndex(e.eventComponent->getComponentID());
    if (index < 0)
        return;
    showMidiLearnMenu(index, e.eventComponent);
}

bool CContextMenu::isBusy() const noexcept
{
    return openMenuIndex >= 0 || alert != nullptr || chooser != nullptr || learnIndex >= 0;
}

void CContextMenu::showMidiLearnMenu(int index, juce::Component* target)
{
    if (! juce::isPositiveAndBelow(index, kNumParameters) || isBusy())
        return;

    auto options = juce::PopupMenu::Options();
    if (target != nullptr)
        options = options.withTargetComponent(target).withMousePosition();

    openMenuIndex = index;
    const auto* modalBefore = juce::Component::getCurrentlyModalComponent();
    buildMenu(index).showMenuAsync(
        options, [safeThis = SafePointer<CContextMenu>(this), index, keepAlive = menuLookAndFeel](int result) {
            if (safeThis == nullptr)
                return;
            safeThis->openMenuIndex = -1;
            safeThis->handleMenuResult(index, result);
        });
    // The menu's window enters its modal state as it opens.
    if (auto* window = juce::Component::getCurrentlyModalComponent(); window != modalBefore)
        openMenuWindow = window;
}

void CContextMenu::handleMenuResult(int index, int id)
{
    if (! juce::isPositiveAndBelow(index, kNumParameters))
        return;

    const auto inRange = [id](int first, int last) { return id >= first && id <= last; };
    if (inRange(kFirstController, kFirstController + 127))
        processor->setMidiMapField(index, MidiMapField::cc, id - kFirstController);
    else if (inRange(kAnyChannel, kAnyChannel + 16))
        processor->setMidiMapField(index, MidiMapField::channel, id - kAnyChannel);
    else if (inRange(kFirstMin, kFirstMin + 127))
        processor->setMidiMapField(index, MidiMapField::min, id - kFirstMin);
    else if (inRange(kFirstMax, kFirstMax + 127))
        processor->setMidiMapField(index, MidiMapField::max, id - kFirstMax);
    else if (id == kStartLearn)
        startMidiLearn(index);
    else if (id == kUnassignThis)
        askThenRun("Reset parameter?", "Are you sure you want to reset this parameter?",
                   [this, index] { resetEntries(index, index, false); });
    else if (id == kDefaultThis)
        askThenRun("Assign default values?", "Are you sure you want to restore this parameter to its default values?",
                   [this, index] { resetEntries(index, index, true); });
    else if (id == kUnassignAll)
        askThenRun("Reset whole map?", "Are you sure you want to reset all parameters?",
                   [this] { resetEntries(0, kNumParameters - 1, false); });
    else if (id == kDefaultAll)
        askThenRun("Revert to default?", "Are you sure you want to revert all parameters to their default values?",
                   [this] { resetEntries(0, kNumParameters - 1, true); });
    else if (id == kLoadMap)
        chooseAndLoadMidiMap();
    else if (id == kSaveMap)
        chooseAndSaveMidiMap();
}

// Cleared entries have no controller, any channel and the whole controller
// range; the defaults take the controller of the parameter table.
void CContextMenu::resetEntries(int first, int last, bool toDefaults)
{
    for (int i = first; i <= last; ++i)
        processor->setMidiMapEntry(i, { toDefaults ? parameterInfo[i].defaultCc : -1, 0, 0, 127, {} });
}

// An alert laid out as AlertWindow's own boxes (Return answers the first
// button, Escape the last; with two buttons the first gives 1, the second 0),
// but owned here.
void CContextMenu::showAlert(const juce::MessageBoxOptions& options, std::function<void(int)> onResult)
{
    if (alert != nullptr)
        return; // one dialog at a time

    alertOptions = options;
    alert.reset(juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow(
        options.getTitle(), options.getMessage(), options.getButtonText(0), options.getButtonText(1), {},
        options.getIconType(), options.getNumButtons(), nullptr));
    auto* callback = juce::ModalCallbackFunction::create(
        [safeThis = SafePointer<CContextMenu>(this), onResult = std::move(onResult)](int result) {
            if (safeThis == nullptr)
                return;
            // The window is no longer modal; it goes before the answer is
            // acted on, so that the action may open the next dialog.
            const auto closed = std::move(safeThis->alert);
            onResult(result);
        });
    alert->enterModalState(true, callback, false);
    repaintBehindWhenClosed(*alert);
}

void CContextMenu::askThenRun(const juce::String& title, const juce::String& message, std::function<void()> action)
{
    if (isBusy())
        return;
    showAlert(makeAlert(Icon::QuestionIcon, title, message, "YES", "NO"), [action = std::move(action)](int result) {
        if (result == 1)
            action();
    });
}

void CContextMenu::showWarning(const juce::String& message)
{
    showAlert(makeAlert(Icon::WarningIcon, kMapTitle, message, kWarningButton), [](int) {});
}

// The backup is taken before the index is set, so that a controller that
// arrives at once cannot end up in it.
void CContextMenu::startMidiLearn(int index)
{
    if (isBusy())
        return;

    learnBackup = processor->getMidiMapEntry(index);
    learnIndex = index;
    processor->setMidiLearnIndex(index);
    showAlert(makeAlert(Icon::InfoIcon, "MIDI Learn",
                        "Move any controller on your MIDI device. Close this window when you're done.", "OK, Done.",
                        "Abort"),
              [this](int result) { finishMidiLearn(result == 1); });
}

// "OK, Done." keeps what was learnt; Abort (and every other way the alert
// closes) ends learning and then restores the entry as it was.
void CContextMenu::finishMidiLearn(bool keepLearned)
{
    if (learnIndex < 0)
        return;
    const int index = std::exchange(learnIndex, -1);
    if (keepLearned)
        processor->setMidiLearnIndex(-1);
    else
        processor->abortMidiLearn(index, learnBackup);
}

juce::File CContextMenu::getChooserFolder()
{
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    if (documents.isDirectory())
        return documents;
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

void CContextMenu::chooseAndLoadMidiMap()
{
    launchChooser(std::make_unique<juce::FileChooser>("Open file...", getChooserFolder(), "*", false),
                  juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                  &CContextMenu::loadMidiMapFrom);
}

void CContextMenu::chooseAndSaveMidiMap()
{
    launchChooser(
        std::make_unique<juce::FileChooser>("Save as...", getChooserFolder().getChildFile("MidiMap.xml"), "*", false),
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
            | juce::FileBrowserComponent::warnAboutOverwriting,
        &CContextMenu::saveMidiMapTo);
}

void CContextMenu::launchChooser(std::unique_ptr<juce::FileChooser> newChooser, int flags,
                                 void (CContextMenu::*onChosen)(const juce::File&))
{
    if (isBusy())
        return;

    chooser = std::move(newChooser);
    const auto* modalBefore = juce::Component::getCurrentlyModalComponent();
    chooser->launchAsync(flags, [safeThis = SafePointer<CContextMenu>(this), onChosen](const juce::FileChooser& c) {
        if (safeThis == nullptr)
            return;
        const juce::File chosen = c.getResult();
        // The chooser calls this as the last thing it does, so it may go now.
        safeThis->chooser.reset();
        if (chosen != juce::File())
            (safeThis->*onChosen)(chosen);
    });
    // JUCE's own browser is a window that becomes modal as it opens.
    if (auto* window = juce::Component::getCurrentlyModalComponent(); window != modalBefore)
        repaintBehindWhenClosed(*window);
}

void CContextMenu::loadMidiMapFrom(const juce::File& file)
{
    if (! processor->loadMidiMap(file.getFullPathName()))
        showWarning("This file does not contain a valid MIDI map");
}

void CContextMenu::saveMidiMapTo(const juce::File& file)
{
    if (! processor->saveMidiMap(file.getFullPathName()))
        showWarning("There was an error trying to write the requested file.");
}
