#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/**
    A plug-in's editor opened the way a VST3 host opens one, without the framework's hosting: the
    module's factory makes a component and its controller, the controller a view, and the view is
    attached to a window of ours through a frame of ours. Unlike the framework's hosting, whose
    frame grants every resize, this frame can refuse them, as some hosts do.

    Message thread only; the view's display events run through the frame's run loop, that is
    through the framework's message loop of this program.
*/
class BareVst3View
{
public:
    /** Loads the bundle's module and opens its view in a window on the desktop at `topLeft`;
        isOpen() tells whether it worked. */
    BareVst3View (const juce::File& bundle, juce::Point<int> topLeft);
    ~BareVst3View();

    bool isOpen() const noexcept;

    /** Whether the frame grants the view's resize requests (the default) or refuses them. */
    void setGrantsResizes (bool grants);

    /** Every size the view asked its frame for, in order. */
    const std::vector<juce::Rectangle<int>>& getResizeRequests() const;

    /** The size the view reports now. */
    juce::Rectangle<int> getViewSize() const;

    /** The window the view is attached to. */
    juce::Component& getWindow();

    /** A parameter's normalised value as the controller has it. */
    double getParameter (int index) const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> impl;
};
