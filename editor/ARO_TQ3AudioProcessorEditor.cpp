#include "editor/ARO_TQ3AudioProcessorEditor.h"

#include "editor/DesktopOpener.h"
#include "editor/EditorLayout.h"
#include "editor/StandaloneDesktopScale.h"
#include "editor/UserSettings.h"
#include "processor/MakerInfo.h"
#include "resources/SkinImageCache.h"

namespace
{
    // Refresh order of the parameter controls on a tick: the toggles, then the knobs in creation
    // order followed by the stepped selectors.
    using P = ParameterTable;

    constexpr std::array<int, 6> toggleRefreshOrder { P::bypass, P::saturationOn, P::saturationAutoLevelOn,
                                                      P::meqOn, P::eqpOn, P::phaseOn };
    constexpr std::array<int, 16> knobRefreshOrder { P::inputVol, P::meqLowPeak, P::meqMidDip, P::meqHighPeak,
                                                     P::eqpLowBoost, P::eqpLowAtten, P::eqpHighBoostBandwidth,
                                                     P::eqpHighBoost, P::eqpHighAtten, P::outputVol,
                                                     P::meqLowFreq, P::meqMidFreq, P::meqHighFreq,
                                                     P::eqpLowFreq, P::eqpHighBoostFreq, P::eqpHighAttenFreq };

    constexpr int channelA = 0;
    constexpr int channelB = 1;

    // What the file menu calls the undo step of a preset load.
    constexpr const char* loadPresetStepName = "Load Preset";

    const EditorLayout::Control& layoutOf (const juce::String& name)
    {
        const auto* control = EditorLayout::findControl (name.toRawUTF8());
        jassert (control != nullptr);
        return *control;
    }

    juce::Rectangle<int> toJuce (const EditorLayout::Rect& r)
    {
        return { r.x, r.y, r.width, r.height };
    }

    template <typename ButtonClass>
    std::unique_ptr<ButtonClass> makeButton (const char* name)
    {
        auto button = std::make_unique<ButtonClass> (name);

        if (const auto* role = layoutOf (name).image)
            button->setImage (SkinImageCache::getShared (role));

        return button;
    }

    std::unique_ptr<BrintaKnob> makeKnob (const char* name)
    {
        const auto& layout = layoutOf (name);
        auto knob = std::make_unique<BrintaKnob> (name);
        knob->setImage (SkinImageCache::getShared (layout.image));
        knob->setDoubleClickReturnValue (true, layout.doubleClickValue);
        return knob;
    }

    std::unique_ptr<BrintaAroKnob> makeSelector (const char* name)
    {
        const auto& layout = layoutOf (name);
        const auto* selector = EditorLayout::findSelector (name);
        jassert (selector != nullptr);

        auto knob = std::make_unique<BrintaAroKnob> (name);
        const int steps = selector->steps;

        // One value of the range per step, so the knob rests only on the parameter's positions.
        knob->setRange (0.0, 1.0, 1.0 / (steps - 1));

        const auto& area = selector->knobArea;
        knob->setImage (SkinImageCache::getShared (layout.image), steps, area.x, area.y, area.width, area.height);

        for (int step = 0; step < steps; ++step)
        {
            const auto& caption = selector->stepAreas[(size_t) step];
            knob->setStepArea (caption.x, caption.y, caption.width, caption.height, step);
        }

        knob->setDoubleClickReturnValue (true, layout.doubleClickValue);
        return knob;
    }
} // namespace

//==============================================================================
ARO_TQ3AudioProcessorEditor::ARO_TQ3AudioProcessorEditor (ARO_TQ3AudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      tq3Processor (p)
{
    setLookAndFeel (&lookAndFeel);

    // The Standalone's window follows the desktop's scale; a plug-in's is its host's business.
    if (p.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        StandaloneDesktopScale::follow();

    background = SkinImageCache::getShared ("editorBackgroundImage");
    const int width = background.isValid() ? background.getWidth() : EditorLayout::editorWidth;
    const int height = background.isValid() ? background.getHeight() : EditorLayout::editorHeight;
    setSize (width, height);

    // The window keeps this size whatever a window manager or a standalone window asks of it:
    // the controls are placed for it alone.
    setResizeLimits (width, height, width, height);

    createControls();

    // The size the user chose last. Above 100 % the 2x pictures are needed for the first frame,
    // whatever the host's scale: their decoding starts now, while the host builds its window.
    setEditorSize (EditorSize::preferred());
    prepareFor (hostScale * (float) editorSizePercent / 100.0f);

    // Keys for undo and redo reach the editor once it has the keyboard focus, which a click on
    // it or on one of its controls gives it.
    setWantsKeyboardFocus (true);

    // The first tick brings every control, the A/B switch and the preset name in step.
    tq3Processor.parametersChanged = true;
    tq3Processor.presetChanged = true;
    tq3Processor.channelChanged = true;
    presetRefreshPending = true;
    presetRefreshCount = 0;

    startTimer (timerIntervalMs);
}

ARO_TQ3AudioProcessorEditor::~ARO_TQ3AudioProcessorEditor()
{
    stopTimer();
    valueReadouts.reset();

    // The children, declared after the look and feel, go first; it must not be in use when it goes.
    setLookAndFeel (nullptr);
}

//==============================================================================
void ARO_TQ3AudioProcessorEditor::createControls()
{
    fileButton_ = makeButton<Brinta2StateKickButton> ("fileButton_");
    place (*fileButton_);

    presetDecButton_ = makeButton<Brinta2StateKickButton> ("presetDecButton_");
    place (*presetDecButton_);

    presetIncButton_ = makeButton<Brinta2StateKickButton> ("presetIncButton_");
    place (*presetIncButton_);

    presetMenu_ = std::make_unique<BrintaAroTQ3PresetMenu> ("presetMenu_");
    place (*presetMenu_);
    presetMenu_->setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    presetMenu_->setRootFolder (ARO_TQ3AudioProcessor::presetFolder().getFullPathName());
    presetMenu_->setWildcard ("*.atqp");
    presetMenu_->setCurrentItem (tq3Processor.getActivePresetPath());
    presetMenu_->addListener (this);
    presetMenu_->onEmptyMenu = [this] { showNoPresets(); };

    abButton_ = makeButton<Brinta2StateButton> ("abButton_");
    place (*abButton_);

    abCopyButton_ = makeButton<Brinta2StateKickButton> ("abCopyButton_");
    place (*abCopyButton_);

    bypassButton_ = makeButton<Brinta2StateButton> ("bypassButton_");
    bind (*bypassButton_);
    saturationOnButton_ = makeButton<Brinta2StateButton> ("saturationOnButton_");
    bind (*saturationOnButton_);
    saturationAutoLevelOnButton_ = makeButton<Brinta2StateButton> ("saturationAutoLevelOnButton_");
    bind (*saturationAutoLevelOnButton_);
    phaseOnButton_ = makeButton<Brinta2StateButton> ("phaseOnButton_");
    bind (*phaseOnButton_);

    inputVolKnob_ = makeKnob ("inputVolKnob_");
    bind (*inputVolKnob_);
    meqLowPeakKnob_ = makeKnob ("meqLowPeakKnob_");
    bind (*meqLowPeakKnob_);
    meqMidDipKnob_ = makeKnob ("meqMidDipKnob_");
    bind (*meqMidDipKnob_);
    meqHighPeakKnob_ = makeKnob ("meqHighPeakKnob_");
    bind (*meqHighPeakKnob_);
    eqpLowBoostKnob_ = makeKnob ("eqpLowBoostKnob_");
    bind (*eqpLowBoostKnob_);
    eqpLowAttenKnob_ = makeKnob ("eqpLowAttenKnob_");
    bind (*eqpLowAttenKnob_);
    eqpHighBoostKnob_ = makeKnob ("eqpHighBoostKnob_");
    bind (*eqpHighBoostKnob_);
    eqpHighBoostBandwidthKnob_ = makeKnob ("eqpHighBoostBandwidthKnob_");
    bind (*eqpHighBoostBandwidthKnob_);
    eqpHighAttenKnob_ = makeKnob ("eqpHighAttenKnob_");
    bind (*eqpHighAttenKnob_);
    outputVolKnob_ = makeKnob ("outputVolKnob_");
    bind (*outputVolKnob_);

    meqLowFreqKnob_ = makeSelector ("meqLowFreqKnob_");
    bind (*meqLowFreqKnob_);
    meqMidFreqKnob_ = makeSelector ("meqMidFreqKnob_");
    bind (*meqMidFreqKnob_);
    meqHighFreqKnob_ = makeSelector ("meqHighFreqKnob_");
    bind (*meqHighFreqKnob_);
    eqpLowFreqKnob_ = makeSelector ("eqpLowFreqKnob_");
    bind (*eqpLowFreqKnob_);
    eqpHighBoostFreqKnob_ = makeSelector ("eqpHighBoostFreqKnob_");
    bind (*eqpHighBoostFreqKnob_);
    eqpHighAttenFreqKnob_ = makeSelector ("eqpHighAttenFreqKnob_");
    bind (*eqpHighAttenFreqKnob_);

    meqOnButton_ = makeButton<Brinta2StateButton> ("meqOnButton_");
    bind (*meqOnButton_);
    eqpOnButton_ = makeButton<Brinta2StateButton> ("eqpOnButton_");
    bind (*eqpOnButton_);

    // An invisible click area over the logo: no picture of its own.
    aboutShowButton_ = makeButton<Brinta2StateKickButton> ("aboutShowButton_");
    place (*aboutShowButton_);

    // The panels, hidden until a command shows them; the alert lies on top of everything.
    aboutContainer_ = std::make_unique<BrintaSplashScreen> ("aboutContainer_");
    place (*aboutContainer_);
    const auto aboutArt = SkinImageCache::getShared ("aboutPanelImage");
    if (aboutArt.isValid())
        aboutContainer_->setSize (aboutArt.getWidth(), aboutArt.getHeight());

    savePresetBrowser_ = std::make_unique<BrintaAroTQ3PresetBrowser> ("savePresetBrowser_",
                                                                      ARO_TQ3AudioProcessor::presetFolder(),
                                                                      "*.atqp", &tq3Processor, presetMenu_.get());
    savePresetBrowser_->setModalOverParent (false);
    place (*savePresetBrowser_);

    overwritePresetComponent_ = std::make_unique<BrintaAroTQ3OverwriteComponent> ("overwritePresetComponent_",
                                                                                  &tq3Processor, presetMenu_.get());
    overwritePresetComponent_->setModalOverParent (false);
    place (*overwritePresetComponent_);

    alert_ = std::make_unique<BrintaAlertComponent> ("alert_");
    alert_->setModalOverParent (false);
    place (*alert_);

    for (auto* button : { fileButton_.get(), presetDecButton_.get(), presetIncButton_.get(), aboutShowButton_.get() })
        button->addListener (this);

    abButton_->addListener (this);
    abCopyButton_->addListener (this);

    // The value readout lies on top of everything while it shows; it hides while a panel is open.
    valueReadout_ = std::make_unique<BrintaValueReadout> ("valueReadout_");
    addChildComponent (*valueReadout_);

    ValueReadoutController::Controls readoutControls;
    readoutControls.parameterOf = [this] (const juce::Component* c) { return parameterOf (c); };
    readoutControls.textOf = [this] (int index)
    {
        auto* parameter = tq3Processor.getParameters()[index];
        return parameter != nullptr ? parameter->getCurrentValueAsText() : juce::String();
    };
    readoutControls.areaOf = [] (const juce::Component& c)
    {
        // A selector's readout goes beside its knob, not beside the captions around it.
        if (auto* selector = dynamic_cast<const BrintaAroKnob*> (&c))
            return selector->getKnobArea().translated (c.getX(), c.getY());

        return c.getBounds();
    };
    readoutControls.typed = [this] (int index, const juce::String& text) { applyTypedValue (index, text); };
    valueReadouts = std::make_unique<ValueReadoutController> (*valueReadout_, std::move (readoutControls));

    for (size_t i = 0; i < knobOf.size(); ++i)
    {
        if (auto* knob = knobOf[i])
            valueReadouts->attach (*knob);
        else if (auto* toggle = toggleOf[i])
            valueReadouts->attach (*toggle);
    }

    showValues = UserSettings::getInt (UserSettings::showValuesKey, 0) == 1;
    valueReadouts->setEnabled (showValues);
}

void ARO_TQ3AudioProcessorEditor::place (juce::Component& child)
{
    const auto& layout = layoutOf (child.getName());
    child.setBounds (toJuce (layout.bounds));

    if (layout.hidden)
        addChildComponent (child);
    else
        addAndMakeVisible (child);
}

void ARO_TQ3AudioProcessorEditor::bind (juce::Component& control)
{
    place (control);

    const int index = layoutOf (control.getName()).parameterIndex;
    jassert (ParameterTable::isValidIndex (index));
    const float value = tq3Processor.getStoredValue (index);

    if (auto* button = dynamic_cast<juce::Button*> (&control))
    {
        toggleOf[(size_t) index] = button;
        button->setToggleState (value > 0.0f, juce::dontSendNotification);
        button->addListener (this);
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (&control))
    {
        knobOf[(size_t) index] = slider;
        slider->setValue (shownValue (index), juce::dontSendNotification);
        slider->addListener (this);
    }

    // A secondary click asks the host for its menu of this parameter.
    if (auto* toggle = dynamic_cast<Brinta2StateButton*> (&control))
        toggle->onContextMenuRequest = [this, index] { showHostMenu (index); };
    else if (auto* knob = dynamic_cast<BrintaKnob*> (&control))
        knob->onContextMenuRequest = [this, index] { showHostMenu (index); };
}

//==============================================================================
void ARO_TQ3AudioProcessorEditor::paint (juce::Graphics& g)
{
    // The background is drawn in the layout's coordinates, scaled as the children are, so that
    // it comes from the set that suits the editor's size as well as the screen.
    if (const auto layout = EditorSize::layoutTransform (getWidth(), getHeight()); ! layout.isIdentity())
        g.addTransform (layout);

    // Everything the editor shows is decoded for this scale before the first frame, on both
    // cores; the children then find their pictures ready.
    const int set = SkinPicture::usesDoubleScale (SkinPicture::physicalScaleOf (g)) ? 2 : 1;

    if (! preparedSet[set - 1])
    {
        pictures->decode (picturesShownAtOpening(), set);
        preparedSet[set - 1] = true;
    }

    background.drawScaled (g, *this, { EditorLayout::editorWidth, EditorLayout::editorHeight });
}

void ARO_TQ3AudioProcessorEditor::resized()
{
    // The layout stays in its own coordinates; what the children draw and where the pointer lands
    // scale with the editor, whatever size it is given (one of the offered sizes, or a size a
    // host forced on its window).
    const auto layout = EditorSize::layoutTransform (getWidth(), getHeight());

    for (const auto& control : EditorLayout::controls)
        if (auto* child = findChild (control.name))
            child->setTransform (layout);

    // The value readout is placed beside a control in the layout's coordinates, too.
    if (valueReadout_ != nullptr)
        valueReadout_->setTransform (layout);

    if (const int percent = EditorSize::percentOf (getLocalBounds()); percent != 0)
        editorSizePercent = percent;
}

void ARO_TQ3AudioProcessorEditor::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (newScale);
    hostScale = newScale;
    prepareFor (hostScale * (float) editorSizePercent / 100.0f);
}

void ARO_TQ3AudioProcessorEditor::prepareFor (float physicalScale)
{
    // Only the 2x set is fetched ahead: whether a 1x picture is drawn at all is known only when
    // the editor is drawn (a display may still scale it).
    if (SkinPicture::usesDoubleScale (physicalScale) && ! preparedSet[1])
        pictures->decodeInBackground (picturesShownAtOpening(), 2);
}

juce::StringArray ARO_TQ3AudioProcessorEditor::picturesShownAtOpening()
{
    juce::StringArray roles { "editorBackgroundImage", "abCopyBToAImage" };

    for (const auto& control : EditorLayout::controls)
        if (control.image != nullptr && ! control.hidden)
            roles.add (control.image);

    return roles;
}

void ARO_TQ3AudioProcessorEditor::timerCallback()
{
    // Taking the flag as it is cleared means a change that lands during the refresh is shown on
    // the next tick instead of waiting for the next change.
    if (tq3Processor.parametersChanged.exchange (false))
    {
        for (int index : toggleRefreshOrder)
            if (auto* toggle = toggleOf[(size_t) index])
                toggle->setToggleState (tq3Processor.getStoredValue (index) > 0.0f, juce::dontSendNotification);

        for (int index : knobRefreshOrder)
            if (auto* knob = knobOf[(size_t) index])
                knob->setValue (shownValue (index), juce::dontSendNotification);

        if (tq3Processor.channelChanged.exchange (false))
        {
            const bool onChannelB = tq3Processor.getActiveChannel() != channelA;
            abButton_->setToggleState (onChannelB, juce::dontSendNotification);
            abCopyButton_->setImage (copyButtonFace (onChannelB));
        }

        if (tq3Processor.presetChanged.exchange (false))
        {
            presetRefreshPending = true;
            presetRefreshCount = 0;
        }
        else
        {
            // The settings no longer match the loaded preset.
            presetMenu_->markModified();
        }
    }

    // Presets may have appeared in the preset folder (the first use of the plug-in on this
    // machine): the shown name is looked up again, as after a preset change.
    if (const int runs = FirstUseInstaller::finishedRuns(); runs != installRunsSeen)
    {
        installRunsSeen = runs;
        presetRefreshPending = true;
        presetRefreshCount = 0;
    }

    if (presetRefreshPending && presetRefreshCount < presetRefreshTicks)
    {
        presetMenu_->setCurrentItem (tq3Processor.getActivePresetPath());
        presetMenu_->updateModifiedMark (&tq3Processor);
        ++presetRefreshCount;
    }
}

//==============================================================================
void ARO_TQ3AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    const int index = parameterOf (slider);

    if (index >= 0)
        tq3Processor.setValueNotifyingHost (index, (float) slider->getValue());
}

void ARO_TQ3AudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    // A slider may nest gestures (a double-click inside a press, a caption jump that starts a
    // drag); the host hears only the outermost.
    const int index = parameterOf (slider);

    if (index >= 0 && gestureDepth[(size_t) index]++ == 0)
    {
        // Each wheel notch is a gesture of its own; a burst of them is one step.
        const auto* knob = dynamic_cast<const BrintaKnob*> (slider);
        beginEditStep (ParameterTable::caption (index),
                       knob != nullptr && knob->isMovedByWheel() ? index : EditHistory::noMergeKey);
        tq3Processor.beginGesture (index);
    }
}

void ARO_TQ3AudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    const int index = parameterOf (slider);

    if (index >= 0 && gestureDepth[(size_t) index] > 0 && --gestureDepth[(size_t) index] == 0)
    {
        tq3Processor.endGesture (index);
        endEditStep();
    }
}

void ARO_TQ3AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    if (button == fileButton_.get())
    {
        // The host may close the window while the menu's modal loop runs.
        juce::Component::SafePointer<ARO_TQ3AudioProcessorEditor> stillOpen (this);
        auto menu = createFileMenu (getFileMenuState());
        const int chosen = runFileMenu (menu);

        if (stillOpen != nullptr)
            performFileMenuItem (chosen);
    }
    else if (button == presetDecButton_.get())
    {
        stepPreset (false);
    }
    else if (button == presetIncButton_.get())
    {
        stepPreset (true);
    }
    else if (button == abButton_.get())
    {
        beginEditStep ("A/B Switch");
        switchChannel();
        endEditStep();
    }
    else if (button == abCopyButton_.get())
    {
        beginEditStep ("A/B Copy");
        copyChannel();
        endEditStep();
    }
    else if (const int index = parameterOf (button); index >= 0)
    {
        beginEditStep (ParameterTable::caption (index));
        tq3Processor.setParameterAsGesture (index, button->getToggleState() ? 1.0f : 0.0f);
        endEditStep();
        valueReadouts->valueTouched (*button);
    }
    else if (button == aboutShowButton_.get())
    {
        showAbout();
    }
}

void ARO_TQ3AudioProcessorEditor::labelTextChanged (juce::Label* label)
{
    // The menu has already made the chosen file its current item.
    if (label == presetMenu_.get())
    {
        beginEditStep (loadPresetStepName);
        loadActivePreset (presetMenu_->isModified());
        endEditStep();
    }
}

int ARO_TQ3AudioProcessorEditor::parameterOf (const juce::Component* control) const
{
    if (control == nullptr)
        return -1;

    for (size_t i = 0; i < toggleOf.size(); ++i)
        if (toggleOf[i] == control || knobOf[i] == control)
            return (int) i;

    return -1;
}

juce::Component* ARO_TQ3AudioProcessorEditor::findChild (const juce::String& childName) const
{
    for (auto* child : getChildren())
        if (child->getName() == childName)
            return child;

    return nullptr;
}

//==============================================================================
juce::PopupMenu ARO_TQ3AudioProcessorEditor::createFileMenu (const FileMenuState& state)
{
    juce::PopupMenu menu;
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (savePresetAsItem, "Save Preset As...");
    menu.addSeparator();
    menu.addItem (userManualItem, "User Manual");
    menu.addSeparator();
    menu.addItem (websiteItem, "Brinta Website");

    // Undo and redo name what they take back or make again.
    menu.addSeparator();
    menu.addItem (undoItem, state.canUndo ? "Undo " + state.undoName : juce::String ("Undo"), state.canUndo);
    menu.addItem (redoItem, state.canRedo ? "Redo " + state.redoName : juce::String ("Redo"), state.canRedo);

    menu.addSeparator();
    menu.addItem (showValuesItem, "Show Values", true, state.showValues);

    menu.addSeparator();
    menu.addSubMenu ("Editor Size", EditorSize::createMenu (state.sizePercent));
    return menu;
}

juce::PopupMenu ARO_TQ3AudioProcessorEditor::createFileMenu()
{
    return createFileMenu (FileMenuState());
}

ARO_TQ3AudioProcessorEditor::FileMenuState ARO_TQ3AudioProcessorEditor::getFileMenuState() const
{
    const auto& history = tq3Processor.getEditHistory();
    FileMenuState state;
    state.canUndo = history.canUndo() && openEditSteps == 0;
    state.canRedo = history.canRedo() && openEditSteps == 0;
    state.undoName = history.getUndoName();
    state.redoName = history.getRedoName();
    state.showValues = showValues;
    state.sizePercent = editorSizePercent;
    return state;
}

int ARO_TQ3AudioProcessorEditor::runFileMenu (juce::PopupMenu& menu)
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    menu.setLookAndFeel (&menuLookAndFeel.get());
    return menu.showMenu (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()));
   #else
    juce::ignoreUnused (menu);
    return 0;
   #endif
}

void ARO_TQ3AudioProcessorEditor::performFileMenuItem (int itemId)
{
    switch (itemId)
    {
        case savePresetItem:    savePreset(); break;
        case savePresetAsItem:  openSaveBrowser(); break;
        case userManualItem:    openUserManual(); break;
        case websiteItem:       openWebsite(); break;
        case undoItem:          undoStep(); break;
        case redoItem:          redoStep(); break;
        case showValuesItem:    toggleShowValues(); break;
        default:                chooseEditorSize (EditorSize::percentOfMenuItem (itemId)); break;
    }
}

void ARO_TQ3AudioProcessorEditor::savePreset()
{
    // A stored path that is absolute, climbs out or leaves through a link names no usable file.
    const auto file = ARO_TQ3AudioProcessor::resolvePresetFile (tq3Processor.getActivePresetPath());

    // A factory preset is kept as shipped: saving it means saving it under a name of one's own.
    if (file.existsAsFile() && FactoryContent::isInFactoryFolder (file, ARO_TQ3AudioProcessor::presetFolder()))
    {
        openSaveBrowser();
    }
    else if (file.existsAsFile())
    {
        overwritePresetComponent_->setPresetPath (file.getFullPathName());
        overwritePresetComponent_->setMessage (overwriteMessage (file));
        overwritePresetComponent_->show (2, BrintaAlertComponent::warningIcon);
    }
    else
    {
        openSaveBrowser();
    }
}

void ARO_TQ3AudioProcessorEditor::openSaveBrowser()
{
    // A failure to create the folder is not reported: the browser opens on whatever exists.
    const auto folder = ARO_TQ3AudioProcessor::presetFolder();

    if (! folder.isDirectory())
        folder.createDirectory();

    savePresetBrowser_->show();
}

void ARO_TQ3AudioProcessorEditor::openUserManual()
{
    auto manual = userManualFile();

    // Not copied to the documents folder (read-only, full): the copy in the bundle does as well.
    if (! manual.existsAsFile())
        if (const auto bundled = FactoryContent::bundledManual(); bundled.existsAsFile())
            manual = bundled;

    if (! manual.existsAsFile())
    {
        alert_->setMessage (missingManualMessage (manual));
        alert_->show (1, BrintaAlertComponent::frownIcon);
    }
    else if (! openDocument (manual))
    {
        alert_->setMessage (noViewerMessage (manual));
        alert_->show (1, BrintaAlertComponent::warningIcon);
    }
}

void ARO_TQ3AudioProcessorEditor::openWebsite()
{
    const juce::URL address (websiteAddress());

    if (! openWebPage (address))
    {
        alert_->setMessage (noBrowserMessage (address));
        alert_->show (1, BrintaAlertComponent::warningIcon);
    }
}

bool ARO_TQ3AudioProcessorEditor::openDocument (const juce::File& document)
{
    return DesktopOpener::openDocument (document);
}

bool ARO_TQ3AudioProcessorEditor::openWebPage (const juce::URL& address)
{
    return DesktopOpener::openAddress (address);
}

//==============================================================================
void ARO_TQ3AudioProcessorEditor::stepPreset (bool forwards)
{
    // Without a preset in the menu there is nothing to step to (the folder may have been filled
    // since the menu was built: look again first).
    if (presetMenu_->getNextItemId() <= 1 && (presetMenu_->refreshMenu(), presetMenu_->getNextItemId() <= 1))
    {
        showNoPresets();
        return;
    }

    beginEditStep (loadPresetStepName);

    // Selecting clears the mark of the name shown; should the file not load, the preset still
    // loaded is shown again as it was.
    const bool markedBefore = presetMenu_->isModified();

    if (forwards)
        presetMenu_->selectNextItem();
    else
        presetMenu_->selectPreviousItem();

    loadActivePreset (markedBefore);
    endEditStep();
}

void ARO_TQ3AudioProcessorEditor::loadActivePreset (bool previousMarked)
{
    const auto previousPath = tq3Processor.getActivePresetPath();

    tq3Processor.setActivePresetPath (presetMenu_->getCurrentItemPath());

    const auto path = tq3Processor.getActivePresetPath();
    const auto result = presetMenu_->loadPreset (&tq3Processor, path);

    if (result == presetNotLoaded || result == presetOfAnotherProduct)
    {
        // Nothing was loaded: the channel keeps its preset, and the user is told which file
        // failed, and why.
        const bool missing = ! presetMenu_->resolvePresetPath (path).existsAsFile();
        tq3Processor.setActivePresetPath (previousPath);
        presetMenu_->showStillLoaded (previousPath, previousMarked);
        alert_->setMessage (missing ? missingPresetMessage (path) : loadFailureMessage (result, path));
        alert_->show (1, BrintaAlertComponent::frownIcon);
        return;
    }

    if (result == presetFromNewerVersion)
    {
        alert_->setMessage (newerVersionMessage (path));
        alert_->show (1, BrintaAlertComponent::warningIcon);
    }
    else if (const auto damaged = tq3Processor.damagedValuesOfLastLoad(); ! damaged.isEmpty())
    {
        // Loaded, with the damaged values at 0, and the user is told which.
        alert_->setMessage (damagedValuesMessage (path, damaged));
        alert_->show (1, BrintaAlertComponent::frownIcon);
    }

    raisePresetFlags();
}

void ARO_TQ3AudioProcessorEditor::showNoPresets()
{
    alert_->setMessage (noPresetsMessage (ARO_TQ3AudioProcessor::presetFolder()));
    alert_->show (1, BrintaAlertComponent::warningIcon);
}

void ARO_TQ3AudioProcessorEditor::switchChannel()
{
    const int channel = abButton_->getToggleState() ? channelB : channelA;
    const auto face = copyButtonFace (channel == channelB);

    // The channel now active plays, and the host hears of every value that changes.
    tq3Processor.switchToChannel (channel);
    presetMenu_->setCurrentItem (tq3Processor.getPresetPath (channel));
    abCopyButton_->setImage (face);

    raisePresetFlags();
}

void ARO_TQ3AudioProcessorEditor::copyChannel()
{
    if (abButton_->getToggleState())
        tq3Processor.copyChannel (channelB, channelA);
    else
        tq3Processor.copyChannel (channelA, channelB);
}

void ARO_TQ3AudioProcessorEditor::showAbout()
{
    aboutContainer_->setVersionText (versionText());
    aboutContainer_->show();
}

void ARO_TQ3AudioProcessorEditor::chooseEditorSize (int percent)
{
    if (! EditorSize::isOffered (percent) || percent == editorSizePercent)
        return;

    prepareFor (hostScale * (float) percent / 100.0f);

    // Remembered only when the window took the size, so that the next editor opens as this one is.
    if (setEditorSize (percent))
        EditorSize::remember (percent);
}

bool ARO_TQ3AudioProcessorEditor::setEditorSize (int percent)
{
    if (! EditorSize::isOffered (percent))
        return false;

    const int previous = editorSizePercent;
    const auto bounds = EditorSize::boundsAt (percent);

    // The limits move with the size, so that a window manager or a standalone window still
    // keeps the editor at exactly this size. Setting them resizes the editor, and the framework's
    // wrapper asks the host for a window of the new size.
    setResizeLimits (bounds.getWidth(), bounds.getHeight(), bounds.getWidth(), bounds.getHeight());
    setSize (bounds.getWidth(), bounds.getHeight());

    if (windowHoldsEditor())
        return true;

    // The host kept its window: the editor goes back to the size that fits it.
    const auto kept = EditorSize::boundsAt (previous);
    setResizeLimits (kept.getWidth(), kept.getHeight(), kept.getWidth(), kept.getHeight());
    setSize (kept.getWidth(), kept.getHeight());
    return false;
}

bool ARO_TQ3AudioProcessorEditor::windowHoldsEditor() const
{
    // Without a parent the editor is the window (or not shown at all); inside a plug-in wrapper or
    // a standalone window, the parent is as large as the host let the window become.
    if (auto* parent = getParentComponent())
        return parent->getLocalBounds().contains (getBoundsInParent());

    return true;
}

void ARO_TQ3AudioProcessorEditor::raisePresetFlags()
{
    tq3Processor.presetChanged = true;
    tq3Processor.parametersChanged = true;
    tq3Processor.updateHostDisplay();
}

juce::Image ARO_TQ3AudioProcessorEditor::copyButtonFace (bool onChannelB)
{
    return SkinImageCache::getShared (onChannelB ? "abCopyBToAImage" : "abCopyAToBImage");
}

//==============================================================================
juce::String ARO_TQ3AudioProcessorEditor::versionText()
{
    return juce::String (JucePlugin_VersionString) + " (" + juce::String ((int) sizeof (void*) * 8) + "bit)";
}

juce::File ARO_TQ3AudioProcessorEditor::userManualFile()
{
    return FirstUseInstaller::userManualFile();
}

juce::String ARO_TQ3AudioProcessorEditor::missingManualMessage (const juce::File& manual)
{
    return "User manual on: \"" + manual.getFullPathName() + "\" is not available.";
}

juce::String ARO_TQ3AudioProcessorEditor::noViewerMessage (const juce::File& manual)
{
    return "No program to open the user manual was found. The manual is at: \"" + manual.getFullPathName() + "\"";
}

juce::String ARO_TQ3AudioProcessorEditor::noBrowserMessage (const juce::URL& address)
{
    return "No web browser was found. The web site is at: " + address.toString (true);
}

juce::String ARO_TQ3AudioProcessorEditor::newerVersionMessage (const juce::String& presetPath)
{
    return "\"" + presetPath + "\"\n"
         + "was made using a newer version of " + JucePlugin_Name + ".\n"
         + "To use this preset correctly, please install the newest version from: " + downloadPageAddress();
}

juce::String ARO_TQ3AudioProcessorEditor::loadFailureMessage (PresetLoadResult result, const juce::String& presetPath)
{
    const auto preset = "\"" + PresetFolder::withPlatformSeparators (presetPath) + "\"";

    if (result == presetOfAnotherProduct)
        return "Couldn't load the preset " + preset + "! It belongs to another product.";

    return "Couldn't load the preset " + preset + "! The file is damaged or is not an " + MakerInfo::productName + " preset.";
}

juce::String ARO_TQ3AudioProcessorEditor::damagedValuesMessage (const juce::String& presetPath, const juce::StringArray& captions)
{
    // A few names fit the alert; the rest are counted.
    constexpr int namesShown = 3;
    auto names = captions.size() == 1 ? captions[0] : captions.joinIntoString (", ", 0, juce::jmin (namesShown, captions.size() - 1));

    if (captions.size() > namesShown + 1)
        names << " and " << (captions.size() - namesShown) << " more";
    else if (captions.size() > 1)
        names << " and " << captions[captions.size() - 1];

    return "The preset \"" + PresetFolder::withPlatformSeparators (presetPath) + "\" holds damaged values! "
         + (captions.size() == 1 ? "It was" : "They were") + " read as 0: " + names + ".";
}

juce::String ARO_TQ3AudioProcessorEditor::missingPresetMessage (const juce::String& presetPath)
{
    return "Couldn't find the preset \"" + PresetFolder::withPlatformSeparators (presetPath) + "\"! It was moved or deleted.";
}

juce::String ARO_TQ3AudioProcessorEditor::noPresetsMessage (const juce::File& presetFolder)
{
    return "There are no presets yet in the preset folder \"" + presetFolder.getFullPathName() + "\".";
}

juce::String ARO_TQ3AudioProcessorEditor::overwriteMessage (const juce::File& presetFile)
{
    return "Are you sure you want to overwrite \"" + presetFile.getFileName() + "\"?";
}

juce::String ARO_TQ3AudioProcessorEditor::websiteAddress()
{
    return MakerInfo::website;
}

juce::String ARO_TQ3AudioProcessorEditor::downloadPageAddress()
{
    return juce::String (MakerInfo::website) + "/downloads";
}

//==============================================================================
float ARO_TQ3AudioProcessorEditor::shownValue (int index)
{
    // A selector between two steps shows the step that plays.
    const float value = tq3Processor.getStoredValue (index);
    return ParameterTable::stepCount (index) > 0 ? ParameterTable::stepValue (index, ParameterTable::stepOf (index, value))
                                                  : value;
}

//==============================================================================
bool ARO_TQ3AudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // A shown panel has the keys; the editor's own wait until it closes.
    if (juce::Component::getCurrentlyModalComponent() != nullptr)
        return false;

    const auto mods = key.getModifiers();

    if (! mods.isCommandDown() || mods.isAltDown())
        return false;

    const auto letter = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());

    if (letter == 'z')
    {
        if (mods.isShiftDown())
            redoStep();
        else
            undoStep();

        return true;
    }

    if (letter == 'y' && ! mods.isShiftDown())
    {
        redoStep();
        return true;
    }

    return false;
}

void ARO_TQ3AudioProcessorEditor::setShowingValues (bool shouldShow)
{
    showValues = shouldShow;
    valueReadouts->setEnabled (showValues);
}

void ARO_TQ3AudioProcessorEditor::toggleShowValues()
{
    setShowingValues (! showValues);

    // A file that cannot be written keeps the choice for this window only.
    UserSettings::setInt (UserSettings::showValuesKey, showValues ? 1 : 0);
}

void ARO_TQ3AudioProcessorEditor::showValueOf (int parameterIndex)
{
    if (! ParameterTable::isValidIndex (parameterIndex))
        return;

    if (auto* knob = knobOf[(size_t) parameterIndex])
        valueReadouts->valueTouched (*knob);
    else if (auto* toggle = toggleOf[(size_t) parameterIndex])
        valueReadouts->valueTouched (*toggle);
}

void ARO_TQ3AudioProcessorEditor::showHostMenu (int index)
{
    auto* context = getHostContext();
    auto* parameter = tq3Processor.getParameters()[index];

    if (context == nullptr || parameter == nullptr)
        return;

    // The host's menu may run its own loop and close the window meanwhile.
    juce::Component::SafePointer<ARO_TQ3AudioProcessorEditor> stillOpen (this);

    if (auto menu = context->getContextMenuForParameter (parameter))
        if (stillOpen != nullptr)
            menu->showNativeMenu (getMouseXYRelative());
}

void ARO_TQ3AudioProcessorEditor::applyTypedValue (int index, const juce::String& text)
{
    auto* parameter = tq3Processor.getParameters()[index];

    if (parameter == nullptr)
        return;

    // The host's own reading of a text; one that names no value gives the current value back.
    float value = 0.0f;

    if (ParameterTable::valueOfText (index, text.toRawUTF8(), value) == ParameterTable::TextReading::notUnderstood)
        return;

    value = parameter->getValueForText (text);

    if (value == tq3Processor.getStoredValue (index))
        return;

    beginEditStep (ParameterTable::caption (index));
    tq3Processor.setParameterAsGesture (index, value);
    endEditStep();
    refreshNow();
}

//==============================================================================
void ARO_TQ3AudioProcessorEditor::beginEditStep (const juce::String& name, int mergeKey)
{
    if (openEditSteps++ > 0)
        return;

    openStep = {};
    openStep.name = name;
    openStep.mergeKey = mergeKey;
    openStep.before = tq3Processor.captureEditState();
    openStep.before.marked = settledMark();
}

void ARO_TQ3AudioProcessorEditor::endEditStep()
{
    if (openEditSteps == 0 || --openEditSteps > 0)
        return;

    openStep.after = tq3Processor.captureEditState();

    // The mark after the step shows a tick or two later; it is taken when the step is undone.
    openStep.after.marked = presetMenu_->isModified();
    openStep.endedAtMs = juce::Time::currentTimeMillis();
    tq3Processor.getEditHistory().record (std::move (openStep), wheelBurstMs);
}

void ARO_TQ3AudioProcessorEditor::undoStep()
{
    auto& history = tq3Processor.getEditHistory();
    auto* step = history.stepToUndo();

    if (step == nullptr || openEditSteps > 0)
        return;

    step->after.marked = settledMark();
    const auto to = step->before;
    const auto from = step->after;
    history.undo();
    showEditState (to, from);
}

void ARO_TQ3AudioProcessorEditor::redoStep()
{
    auto& history = tq3Processor.getEditHistory();
    auto* step = history.stepToRedo();

    if (step == nullptr || openEditSteps > 0)
        return;

    step->before.marked = settledMark();
    const auto to = step->after;
    const auto from = step->before;
    history.redo();
    showEditState (to, from);
}

bool ARO_TQ3AudioProcessorEditor::settledMark() const
{
    // A preset refresh to come shows the active preset marked when the settings differ from its
    // file, or when there is no such file.
    if (tq3Processor.presetChanged.load() || (presetRefreshPending && presetRefreshCount < presetRefreshTicks))
    {
        const auto file = presetMenu_->resolvePresetPath (tq3Processor.getActivePresetPath());

        if (! file.existsAsFile())
            return true;

        const auto document = PatchDocument::parseFile (file);
        return tq3Processor.presetDiffers (document.get());
    }

    // A change to come marks the name.
    return presetMenu_->isModified() || tq3Processor.parametersChanged.load();
}

void ARO_TQ3AudioProcessorEditor::showEditState (const EditState& to, const EditState& from)
{
    // The restore's own gestures are not steps of their own.
    ++openEditSteps;
    tq3Processor.restoreEditState (to, from);
    --openEditSteps;

    // The controls, the A/B switch and the copy face at once; then the name with the mark it had,
    // which no refresh of the preset may overrule.
    refreshNow();
    presetRefreshPending = false;

    const auto path = tq3Processor.getActivePresetPath();
    presetMenu_->setCurrentItem (path);

    if (presetMenu_->isModified() != to.marked)
        presetMenu_->showStillLoaded (path, to.marked);
}
