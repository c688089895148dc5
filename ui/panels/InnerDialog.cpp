#include "InnerDialog.h"

#include "OverlayLook.h"

#include "ui/controls/NoKeyboardFocus.h"

#include <memory>

namespace
{
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 40;

void setUpLabel(juce::Label& label, const juce::String& componentName, const juce::String& text, float fontHeight,
                const juce::String& style, juce::Justification justification, juce::Colour background)
{
    label.setName(componentName);
    label.setText(juce::translate(text), juce::dontSendNotification);
    label.setFont(juce::Font(fontHeight).withTypefaceStyle(style));
    label.setJustificationType(justification);
    label.setEditable(false, false, false);
    label.setColour(juce::Label::textColourId, juce::Colour(0xfff0f0f0));
    label.setColour(juce::Label::backgroundColourId, background);
}
} // namespace

// Wraps the caller's callback for one question. A question that ends without
// a click (its editor hidden or closed) still hides the box, so that no box
// that answers nothing stays on screen.
class InnerDialog::QuestionEnd : public juce::ModalComponentManager::Callback
{
public:
    QuestionEnd(InnerDialog& boxToWatch, int questionNumber, juce::ModalComponentManager::Callback* callback)
        : box(&boxToWatch), question(questionNumber), user(callback)
    {
    }

    void modalStateFinished(int result) override
    {
        if (box != nullptr && box->openQuestion == question)
        {
            box->openQuestion = 0;
            box->setVisible(false);
        }
        user->modalStateFinished(result);
    }

private:
    juce::Component::SafePointer<InnerDialog> box;
    const int question;
    const std::unique_ptr<juce::ModalComponentManager::Callback> user;
};

InnerDialog::InnerDialog()
{
    setUpLabel(lblTitle, "lblTitle", "TITLE", 22.0f, "Bold", juce::Justification::centredLeft,
               juce::Colour(0xff2a2a2a));
    setUpLabel(lblMessage, "lblMessage", "label text", 18.0f, "Regular", juce::Justification::centred,
               juce::Colour(0x00000000));
    overlay::setUpButton(cancelButton, "Cancel", juce::translate("CANCEL"), *this);
    overlay::setUpButton(okButton, "OK", "OK", *this);

    // The box answers the keys itself; its buttons never hold the focus.
    setWantsKeyboardFocus(true);
    takeNoKeyboardFocus(cancelButton);
    takeNoKeyboardFocus(okButton);

    addAndMakeVisible(lblTitle);
    addAndMakeVisible(lblMessage);
    addAndMakeVisible(cancelButton);
    addAndMakeVisible(okButton);
    setSize(width, height);
}

InnerDialog::~InnerDialog()
{
    cancelButton.removeListener(this);
    okButton.removeListener(this);
}

void InnerDialog::setLayout(int newWidth, int newHeight, int newButtonInset)
{
    width = newWidth;
    height = newHeight;
    buttonInset = newButtonInset;
    setSize(width, height);
    lblTitle.setBounds(10, 10, width - 10, 30);
    lblMessage.setBounds(10, 35, width - 10, height - 60);
    cancelButton.setBounds(buttonInset, height - 50, kButtonWidth, kButtonHeight);
    okButton.setBounds(width - buttonInset - kButtonWidth, height - 50, kButtonWidth, kButtonHeight);
}

bool InnerDialog::showMessage(juce::String title, juce::String message, juce::String okText, juce::String cancelText,
                              juce::ModalComponentManager::Callback* callback)
{
    if (isAskingQuestion())
    {
        // The open question keeps its texts and its answer. The refused
        // callback hears 0 later, as it would from JUCE, and is freed then
        // (or with the message queue, if that goes first).
        if (callback != nullptr)
        {
            std::shared_ptr<juce::ModalComponentManager::Callback> refused(callback);
            juce::MessageManager::callAsync([refused] { refused->modalStateFinished(0); });
        }
        return false;
    }

    openQuestion = 0; // an earlier question that ended unseen must not hide this message
    overlay::fadeInInFront(animator, *this);
    lblTitle.setText(title, juce::dontSendNotification);
    lblMessage.setText(message, juce::dontSendNotification);
    okButton.setButtonText(okText);
    cancelButton.setButtonText(cancelText);

    if (callback != nullptr)
    {
        okButton.setBounds(width - buttonInset - kButtonWidth, height - 50, kButtonWidth, kButtonHeight);
        cancelButton.setVisible(true);
        openQuestion = ++lastQuestion;
        enterModalState(true, new QuestionEnd(*this, openQuestion, callback), false);
    }
    else
    {
        cancelButton.setVisible(false);
        okButton.setBounds((width - kButtonWidth) / 2, height - 50, kButtonWidth, kButtonHeight);
        // A notice takes the keys only from its own window (the user works
        // in it), never from the host or another program, and leaves them to
        // a name being typed.
        const auto* peer = getPeer();
        const bool textBeingTyped = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent())
                                    != nullptr;
        if (isShowing() && peer != nullptr && peer->isFocused() && ! textBeingTyped)
            grabKeyboardFocus();
    }
    return true;
}

bool InnerDialog::isAskingQuestion() const
{
    return isCurrentlyModal(false);
}

void InnerDialog::buttonClicked(juce::Button* button)
{
    // The modal state ends first, with the button's value; then the box goes.
    openQuestion = 0;
    exitModalState(button == &okButton ? 1 : 0);
    overlay::fadeOutAndHide(animator, *this);
}

bool InnerDialog::keyPressed(const juce::KeyPress& key)
{
    if (! isVisible())
        return false;
    if (key == juce::KeyPress::returnKey)
    {
        buttonClicked(&okButton);
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        buttonClicked(cancelButton.isVisible() ? &cancelButton : &okButton);
        return true;
    }
    return false;
}

void InnerDialog::paint(juce::Graphics& g)
{
    overlay::paintBackground(g);
}
