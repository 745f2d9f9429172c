#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    A small back-lit display that shows a control's value beside it, drawn like the preset name
    display of the top bar (the same cream glass behind a dark rim) and lettered in the skin's
    condensed capitals (SkinLettering), so that it looks like part of the panel at every scale.

    A click on it opens a text field in its place, with the shown text selected: Return hands the
    typed text to onTextEntered, Escape or the keyboard focus going elsewhere closes the field
    and changes nothing. The owner decides what the text means and when the display comes and
    goes; the display only draws, places itself and takes the typing.
*/
class BrintaValueReadout : public juce::Component
{
public:
    /** The lettering is read once, here. */
    explicit BrintaValueReadout (const juce::String& nameOfComponent);
    ~BrintaValueReadout() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** A click opens the text field. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Shows `text` beside `controlArea` (in the parent's coordinates), inside the parent. */
    void showBeside (juce::Rectangle<int> controlArea, const juce::String& text);

    /** Changes the text, keeping the display beside the same control; the text field, when
        open, keeps what is being typed. */
    void setText (const juce::String& text);

    const juce::String& getText() const noexcept { return text; }

    /** Opens the text field with the shown text selected and gives it the keyboard focus. */
    void startTyping();

    /** Closes the text field without handing anything on. */
    void stopTyping();

    bool isTyping() const noexcept;

    /** The text field while it is open, else nullptr. */
    juce::TextEditor* getTextField() const noexcept;

    /** Return in the text field: the text as typed. The field is closed before this is called. */
    std::function<void (const juce::String&)> onTextEntered;

    /** Where the display goes for a control area: to its right, vertically centred on it, or to
        its left when the right side has no room; always inside `room`. */
    static juce::Rectangle<int> placeBeside (juce::Rectangle<int> controlArea, int width, int height, juce::Rectangle<int> room);

    /** The display's width for a text, and its height. */
    int widthFor (const juce::String& text) const;
    static constexpr int displayHeight = 21;

    /** The lettering's height in pixels. */
    static constexpr float letteringHeight = 13.0f;

private:
    /** Places the display for its text (or the text field's) beside the control area. */
    void place();

    juce::Typeface::Ptr typeface;
    juce::Font lettering;
    juce::String text;
    juce::Rectangle<int> controlArea;
    std::unique_ptr<juce::TextEditor> field;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaValueReadout)
};
