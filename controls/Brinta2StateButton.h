#pragma once

#include "controls/FilmStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    An image button that toggles between two states on each click, drawn from a two-frame strip:
    the top frame is the off face, the bottom frame the on face. Used for the on/off switches and
    the A/B switch. There is no hover face. A press with the secondary (right) button toggles
    nothing; it asks for the context menu through onContextMenuRequest.
*/
class Brinta2StateButton : public juce::Button
{
public:
    /** The name is the component's and the button's. Clicking toggles the state. */
    explicit Brinta2StateButton (const juce::String& name);
    ~Brinta2StateButton() override;

    /** Installs the two-frame strip and repaints; a null image keeps the frame size it had. */
    void setImage (const juce::Image& strip);

    /** 0 for the top frame, 1 for the bottom one. */
    int getCurrentFrame() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** Called on a press with the secondary button, instead of a click. */
    std::function<void()> onContextMenuRequest;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    FilmStrip::ButtonFaces faces;
    bool secondaryPress = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Brinta2StateButton)
};
