// The editor's own message box: a dark box inside the editor with a title, a
// message and one or two buttons. A question (given a callback) is modal and
// reports 1 for its OK button and 0 for its Cancel button; a notice (no
// callback) shows its OK button alone and blocks nothing. The box takes the
// keyboard while it is shown (a notice only when its window has the keyboard
// and no text is being typed): Return presses OK, Escape presses Cancel (OK in
// a notice, its only button).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class InnerDialog : public juce::Component, public juce::Button::Listener
{
public:
    InnerDialog();
    ~InnerDialog() override;

    // Sets width, height and buttonInset, sizes the box and places its
    // children: the layout that its owner gives it once after construction.
    void setLayout(int newWidth, int newHeight, int newButtonInset);

    // Shows a question when callback is not null, else a notice, fading in
    // and brought in front of its siblings. The callback passes into JUCE's
    // modal machinery, which calls it once when the question closes by any
    // route (0 unless the OK button closed it) and then deletes it.
    //
    // While a question is open the box takes nothing else: a further
    // question's callback is called with 0 (from the message loop) and
    // deleted, a further notice is dropped. Returns whether it was shown.
    bool showMessage(juce::String title, juce::String message, juce::String okText, juce::String cancelText,
                     juce::ModalComponentManager::Callback* callback);

    // True while a question waits for its answer.
    bool isAskingQuestion() const;

    void buttonClicked(juce::Button* button) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;

    juce::Label lblTitle;
    juce::Label lblMessage;
    juce::TextButton cancelButton;
    juce::TextButton okButton;
    juce::ComponentAnimator animator;

    // The layout that showMessage applies reads these, not the actual size.
    int width = 320;
    int height = 160;
    int buttonInset = 0;

private:
    class QuestionEnd;

    // The question that is open, 0 for none; each question gets a new number
    // so that the end of an old one never hides a later message.
    int openQuestion = 0;
    int lastQuestion = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InnerDialog)
};

// Whether nothing modal is open (no question, slot chooser, menu or file
// browser). The editor's timer shows a pending update notice only then, and
// otherwise keeps it for a later tick, so that the notice neither takes the
// place of another dialog nor is refused by the box.
inline bool nothingModalIsOpen()
{
    return juce::Component::getNumCurrentlyModalComponents() == 0;
}
