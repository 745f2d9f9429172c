#pragma once

#include "controls/Brinta2StateButton.h"
#include "controls/Brinta2StateKickButton.h"
#include "controls/BrintaAlertComponent.h"
#include "controls/BrintaAroKnob.h"
#include "controls/BrintaAroTQ3OverwriteComponent.h"
#include "controls/BrintaAroTQ3PresetBrowser.h"
#include "controls/BrintaAroTQ3PresetMenu.h"
#include "controls/BrintaKnob.h"
#include "controls/BrintaSplashScreen.h"
#include "controls/BrintaValueReadout.h"
#include "controls/SkinPicture.h"
#include "editor/EditorSize.h"
#include "editor/ValueReadoutController.h"
#include "processor/ARO_TQ3AudioProcessor.h"
#include "processor/FactoryContent.h"
#include "resources/SkinImageCache.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/**
    The plug-in window: an 800 x 450 background picture with the film-strip controls on top,
    each bound to one processor parameter, the preset name display, the command buttons and four
    hidden panels (about, save browser, overwrite prompt, alert) that the commands show.

    A control the user moves sends its value to the processor at once, with host notification.
    Values changed on the processor side (automation, programs, presets, A/B) come back through a
    50 ms timer that watches the processor's change flags and sets the controls without
    notification, so nothing is echoed back to the host. Every bound and area comes from
    EditorLayout, the table the skin painter paints the background from.

    The editor opens at the size the user chose last (EditorSize, 100 % to 200 %): its own bounds
    are that share of 800 x 450 and every child is scaled into them, with its bounds still in the
    layout's coordinates. The host's content scale stays the framework's transform of the editor
    itself, so the two multiply. Its pictures are the process's shared copies (SkinImageCache),
    decoded for the scale it is drawn at before its first frame.

    What a person changes here (a gesture on a control, a typed value, a preset load, an A/B
    switch or copy) is one step of the processor's undo history, undone and redone from the file
    menu or with Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y while the editor has the keyboard focus, which it
    takes when clicked. With the "Show Values" preference on, a readout beside a control shows its
    value and takes a typed one (ValueReadoutController). A secondary click on a control opens
    the host's menu for its parameter, where the host offers one.
*/
class ARO_TQ3AudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Timer,
                                    public juce::Button::Listener,
                                    public juce::Slider::Listener,
                                    public juce::Label::Listener
{
public:
    /** The processor is not owned; it outlives the editor. */
    explicit ARO_TQ3AudioProcessorEditor (ARO_TQ3AudioProcessor& processor);
    ~ARO_TQ3AudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

    /** Scales every child into the editor's bounds, whatever size it was given. */
    void resized() override;

    /** The host's content scale, which multiplies the editor's size. */
    void setScaleFactor (float newScale) override;

    /** The refresh cycle: controls from the processor's values when they changed, the A/B switch
        and copy face when the channel changed, then the modified mark or a preset refresh. */
    void timerCallback() override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

    /** A drag, a wheel move, a double-click or a caption click on a knob: one gesture each. */
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;

    /** Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, unless a panel is shown. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The file menu's items. */
    enum FileMenuItem
    {
        savePresetItem = 1,
        savePresetAsItem = 2,
        userManualItem = 3,
        websiteItem = 4,
        undoItem = 10,
        redoItem = 11,
        showValuesItem = 12
    };

    /** What the file menu shows of the editor's state: the steps undo and redo would take back or
        make again (empty when there are none), the "Show Values" tick and the size ticked in the
        "Editor Size" sub-menu. */
    struct FileMenuState
    {
        juce::String undoName, redoName;
        bool canUndo = false, canRedo = false;
        bool showValues = false;
        int sizePercent = EditorSize::defaultPercent;
    };

    /** Builds the file menu afresh: its items with separators between the groups, then the
        "Editor Size" sub-menu (items 100 to 104); without a state, as a fresh editor shows it. */
    static juce::PopupMenu createFileMenu (const FileMenuState& state);
    static juce::PopupMenu createFileMenu();

    /** The file menu's state now. */
    FileMenuState getFileMenuState() const;

    /** Carries out one item of the file menu; 0 (dismissed) and unknown ids do nothing. */
    void performFileMenuItem (int itemId);

    /** "1.0.5 (64bit)": the plug-in's version and the word size of this build. */
    static juce::String versionText();

    /** The full path where the user manual is expected: documents / Brinta / User Manuals. */
    static juce::File userManualFile();

    /** The alert text for a missing user manual at that path. */
    static juce::String missingManualMessage (const juce::File& manual);

    /** The alert texts for a manual, or a web site, that no program on the desktop can open:
        where the file, or the address, is. */
    static juce::String noViewerMessage (const juce::File& manual);
    static juce::String noBrowserMessage (const juce::URL& address);

    /** The three-line message for a preset written by a newer version. */
    static juce::String newerVersionMessage (const juce::String& presetPath);

    /** The alert text for a preset file that could not be loaded (results 0 and 2), naming it by
        its path relative to the preset folder. */
    static juce::String loadFailureMessage (PresetLoadResult result, const juce::String& presetPath);

    /** The alert text for a preset file that loaded with damaged values, read as 0. */
    static juce::String damagedValuesMessage (const juce::String& presetPath, const juce::StringArray& captions);

    /** The alert text for a chosen preset file that is no longer there. */
    static juce::String missingPresetMessage (const juce::String& presetPath);

    /** The alert text for stepping or opening the preset menu while the preset folder holds none. */
    static juce::String noPresetsMessage (const juce::File& presetFolder);

    /** The overwrite question for an existing preset file. */
    static juce::String overwriteMessage (const juce::File& presetFile);

    static juce::String websiteAddress();
    static juce::String downloadPageAddress();

    /** The child with that component name, or nullptr. */
    juce::Component* findChild (const juce::String& childName) const;

    /** The parameter a control is bound to, or -1. */
    int parameterOf (const juce::Component* control) const;

    /** Shows the editor at a size offered in the "Editor Size" menu and asks the window to
        follow; a size the host does not give the window leaves the editor at its previous size.
        Returns whether the editor now has that size. The preference is not touched. */
    bool setEditorSize (int percent);

    /** The size the editor is shown at, in percent of 800 x 450. */
    int getEditorSize() const noexcept { return editorSizePercent; }

    /** The roles of the pictures drawn when the editor opens: the background and every control's. */
    static juce::StringArray picturesShownAtOpening();

    /** Takes back the latest step of the undo history, or makes the latest undone one again;
        nothing while a gesture is under way or when there is no such step. */
    void undoStep();
    void redoStep();

    /** The "Show Values" preference: read from UserSettings when the editor opens, toggled and
        stored there by the file menu. setShowingValues changes it for this window only. */
    bool isShowingValues() const noexcept { return showValues; }
    void setShowingValues (bool shouldShow);

    /** With "Show Values" on, shows the readout beside a parameter's control, as touching the
        control does; nothing when the preference is off. */
    void showValueOf (int parameterIndex);

    /** A burst of wheel notches on one knob, each within this long of the previous, is one step. */
    static constexpr int wheelBurstMs = 1000;

    /** How many of the three preset refreshes of the current run are done. */
    int getPresetRefreshCount() const noexcept   { return presetRefreshCount; }

    static constexpr int timerIntervalMs = 50;

    /** A preset change is re-displayed on this many consecutive ticks. */
    static constexpr int presetRefreshTicks = 3;

protected:
    /** Shows the file menu at the file button and waits for the choice; 0 when dismissed. */
    virtual int runFileMenu (juce::PopupMenu& menu);

    /** Opens the user manual in the desktop's viewer for it; false when there is none. */
    virtual bool openDocument (const juce::File& document);

    /** Opens an address in the desktop's web browser; false when there is none. */
    virtual bool openWebPage (const juce::URL& address);

private:
    //==============================================================================
    void createControls();

    /** Adds a child at its place in the layout, visible or hidden as the layout says. */
    void place (juce::Component& child);

    /** Binds a control to the parameter the layout gives it. */
    void bind (juce::Component& control);

    void savePreset();
    void openSaveBrowser();
    void openUserManual();
    void openWebsite();
    void stepPreset (bool forwards);
    /** Loads the menu's current item into the active channel; should it not load, the preset still
        loaded is shown again, with its mark as it was (`previousMarked`). */
    void loadActivePreset (bool previousMarked);
    void switchChannel();
    void copyChannel();
    void showAbout();
    void showNoPresets();
    void chooseEditorSize (int percent);

    /** Whether the window around the editor holds it whole: false when a host kept its window
        smaller than the editor asked for. */
    bool windowHoldsEditor() const;

    /** Starts decoding the pictures for the scale the editor will be drawn at, when it is known. */
    void prepareFor (float physicalScale);

    /** Sets presetChanged and parametersChanged and has the host re-read the program name. */
    void raisePresetFlags();

    /** The copy button's face for the active channel: B > A while B is active. */
    static juce::Image copyButtonFace (bool onChannelB);

    /** The value a control shows for a parameter value. */
    float shownValue (int index);

    /** The file menu's "Show Values": turns the preference over and stores it. */
    void toggleShowValues();

    /** Opens the host's menu for a parameter, when the host offers one. */
    void showHostMenu (int index);

    /** A typed value for a parameter, read as the host reads a value's text: one step, one
        gesture; a text that names no value changes nothing. */
    void applyTypedValue (int index, const juce::String& text);

    /** The steps of the undo history: what a person does between these two is one step. Nested
        pairs belong to the outermost. */
    void beginEditStep (const juce::String& name, int mergeKey = EditHistory::noMergeKey);
    void endEditStep();

    /** Brings the processor to `to` from `from` and shows it, with the modified mark `to` had. */
    void showEditState (const EditState& to, const EditState& from);

    /** The timer's refresh, now. */
    void refreshNow() { timerCallback(); }

    /** The modified mark as the refreshes under way will leave it (the one shown, when none is):
        the mark a step starts from, or is undone from. Changes nothing. */
    bool settledMark() const;

    //==============================================================================
    ARO_TQ3AudioProcessor& tq3Processor;

    juce::LookAndFeel_V3 lookAndFeel;

    /** The popup menus' look: the standard one, with names in any script. */
    juce::SharedResourcePointer<BrintaMenuLookAndFeel> menuLookAndFeel;

    /** The decoded pictures every editor of the process shares; released with the last one. */
    juce::SharedResourcePointer<SkinImageCache> pictures;

    SkinPicture background;
    bool presetRefreshPending = true;
    int presetRefreshCount = 0;
    int editorSizePercent = EditorSize::defaultPercent;
    float hostScale = 1.0f;

    /** The picture sets known to be decoded for the editor's first frame (scale 1 and 2). */
    bool preparedSet[2] {};

    /** The first-use installations seen finished; another one means presets may have appeared. */
    int installRunsSeen = FirstUseInstaller::finishedRuns();

    std::unique_ptr<Brinta2StateKickButton> fileButton_;
    std::unique_ptr<Brinta2StateKickButton> presetDecButton_;
    std::unique_ptr<Brinta2StateKickButton> presetIncButton_;
    std::unique_ptr<BrintaAroTQ3PresetMenu> presetMenu_;
    std::unique_ptr<Brinta2StateButton> abButton_;
    std::unique_ptr<Brinta2StateKickButton> abCopyButton_;
    std::unique_ptr<Brinta2StateButton> bypassButton_;
    std::unique_ptr<Brinta2StateButton> saturationOnButton_;
    std::unique_ptr<Brinta2StateButton> saturationAutoLevelOnButton_;
    std::unique_ptr<Brinta2StateButton> meqOnButton_;
    std::unique_ptr<Brinta2StateButton> eqpOnButton_;
    std::unique_ptr<Brinta2StateButton> phaseOnButton_;
    std::unique_ptr<BrintaKnob> inputVolKnob_;
    std::unique_ptr<BrintaKnob> meqLowPeakKnob_;
    std::unique_ptr<BrintaKnob> meqMidDipKnob_;
    std::unique_ptr<BrintaKnob> meqHighPeakKnob_;
    std::unique_ptr<BrintaKnob> eqpLowBoostKnob_;
    std::unique_ptr<BrintaKnob> eqpLowAttenKnob_;
    std::unique_ptr<BrintaKnob> eqpHighBoostBandwidthKnob_;
    std::unique_ptr<BrintaKnob> eqpHighBoostKnob_;
    std::unique_ptr<BrintaKnob> eqpHighAttenKnob_;
    std::unique_ptr<BrintaKnob> outputVolKnob_;
    std::unique_ptr<BrintaAroKnob> meqLowFreqKnob_;
    std::unique_ptr<BrintaAroKnob> meqMidFreqKnob_;
    std::unique_ptr<BrintaAroKnob> meqHighFreqKnob_;
    std::unique_ptr<BrintaAroKnob> eqpLowFreqKnob_;
    std::unique_ptr<BrintaAroKnob> eqpHighBoostFreqKnob_;
    std::unique_ptr<BrintaAroKnob> eqpHighAttenFreqKnob_;
    std::unique_ptr<BrintaAroTQ3PresetBrowser> savePresetBrowser_;
    std::unique_ptr<BrintaAroTQ3OverwriteComponent> overwritePresetComponent_;
    std::unique_ptr<BrintaAlertComponent> alert_;
    std::unique_ptr<Brinta2StateKickButton> aboutShowButton_;
    std::unique_ptr<BrintaSplashScreen> aboutContainer_;
    std::unique_ptr<BrintaValueReadout> valueReadout_;

    /** Declared after the controls it follows, so that it goes first. */
    std::unique_ptr<ValueReadoutController> valueReadouts;
    bool showValues = false;

    int openEditSteps = 0;
    EditHistory::Step openStep;

    /** Parameter index of every bound control; toggles and knobs keep their component here. */
    std::array<juce::Button*, ParameterTable::numParameters> toggleOf {};
    std::array<juce::Slider*, ParameterTable::numParameters> knobOf {};

    /** How many gestures each knob has open; the host hears the outermost only. */
    std::array<int, ParameterTable::numParameters> gestureDepth {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ARO_TQ3AudioProcessorEditor)
};
