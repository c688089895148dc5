#include "RepaintBehindWhenClosed.h"

namespace
{
class RepaintBehind : private juce::ComponentListener
{
public:
    explicit RepaintBehind(juce::Component& windowToWatch) : window(windowToWatch)
    {
        window.addComponentListener(this);
    }

private:
    void componentVisibilityChanged(juce::Component& component) override
    {
        if (! component.isVisible())
            repaintOtherWindows();
    }

    // The window's peer goes after this, within the same message; the repaint
    // is carried out later, so it comes after the window is gone.
    void componentBeingDeleted(juce::Component& component) override
    {
        component.removeComponentListener(this);
        repaintOtherWindows();
        delete this;
    }

    void repaintOtherWindows()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* other = desktop.getComponent(i); other != &window && other->isShowing())
                other->repaint();
    }

    juce::Component& window;
};
} // namespace

void repaintBehindWhenClosed(juce::Component& window)
{
    new RepaintBehind(window); // deletes itself with the window
}
