/*
 * Tests the about panel inside a parent built like the editor: an 800 by 450 window holding one
 * other button, with the panel added hidden at a fixed spot. Each test reads the panel through its
 * public calls and through its child label, which is found by name. Clicks are delivered the way
 * the framework routes them, so modal blocking is part of what gets checked. TearDown hides the
 * panel so that no test starts with it still shown.
 */
#include "controls/BrintaSplashScreen.h"
#include "tests/skin/SkinTestSupport.h"

namespace
{
/** An editor-sized parent with the about panel and one other control, as the editor holds them. */
class SplashScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setSize (800, 450);
        window.addAndMakeVisible (otherButton);
        otherButton.setBounds (10, 10, 60, 30);

        // addChildComponent adds the panel without making it visible, so it stays hidden until
        // show().
        window.addChildComponent (splash);
        // Only the position is set here. The size (430 by 240) comes from the panel itself, as the
        // first test checks.
        splash.setTopLeftPosition (186, 106);
        window.setVisible (true);
    }

    void TearDown() override { splash.hide(); }

    /**
        A left click at a point of the parent, delivered as the framework delivers one: to the
        topmost component under the point, unless a modal component blocks it.
    */
    bool click (juce::Point<int> p)
    {
        // getComponentAt descends into children, so a point inside the version label reaches the
        // label, not the panel. The label cases below rely on this.
        auto* target = window.getComponentAt (p);

        // A blocked target gets nothing and the call returns false. This is how
        // OtherControlsIgnoreClicksWhileShown sees the modal panel at work.
        if (target == nullptr || target->isCurrentlyBlockedByAnotherModalComponent())
            return false;

        // Window point (386, 256) becomes (200, 150) in the panel placed at (186, 106).
        const auto local = target->getLocalPoint (&window, p).toFloat();
        const auto now = juce::Time::getCurrentTime();
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        // Only a press is sent, with no release, so a passing close test shows the panel closes on
        // mouseDown.
        const juce::MouseEvent down (source, local, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                     target, target, now, local, now, 1, false);
        target->mouseDown (down);
        return true;
    }

    juce::Label* versionLabel()
    {
        // The lookup returns null if the label's name changes, and every caller asserts on that.
        for (auto* child : splash.getChildren())
            if (child->getName() == "versionLabel_")
                return dynamic_cast<juce::Label*> (child);
        return nullptr;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component window;
    juce::TextButton otherButton { "other" };
    BrintaSplashScreen splash { "aboutContainer_" };
};

// Must match the position set in SetUp, because test points are given relative to the panel and
// offset by this.
const juce::Point<int> panelOrigin { 186, 106 };
} // namespace

TEST_F (SplashScreenTest, TakesItsArtworkSizeKeepsItsPlaceAndStartsHidden)
{
    EXPECT_EQ (splash.getName(), "aboutContainer_");
    EXPECT_EQ (splash.getBounds(), juce::Rectangle<int> (186, 106, 430, 240));
    EXPECT_FALSE (splash.isVisible());
    EXPECT_FALSE (splash.isCurrentlyModal (false));

    auto* label = versionLabel();
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->isVisible());
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (75, 18, 360, 16));
    EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff323232));
    EXPECT_TRUE (label->getText().isEmpty());
}

TEST_F (SplashScreenTest, VersionTextIsSetWithoutNotification)
{
    struct Counter : juce::Label::Listener
    {
        void labelTextChanged (juce::Label*) override { ++changes; }
        int changes = 0;
    } counter;

    auto* label = versionLabel();
    ASSERT_NE (label, nullptr);
    label->addListener (&counter);

    // The second call changes the text again, so a counter of zero shows that neither change
    // notified listeners.
    splash.setVersionText ("1.0.5 (64bit)");
    EXPECT_EQ (label->getText(), "1.0.5 (64bit)");
    splash.setVersionText ("1.0.6 (64bit)");
    EXPECT_EQ (label->getText(), "1.0.6 (64bit)");
    EXPECT_EQ (counter.changes, 0);
    label->removeListener (&counter);
}

TEST_F (SplashScreenTest, PaintsTheArtworkAtOneToOne)
{
    splash.setVersionText ({});
    splash.setVisible (true);
    const auto snapshot = splash.createComponentSnapshot (splash.getLocalBounds(), false, 1.0f);
    const auto artwork = SkinImages::load ("aboutPanelImage");
    ASSERT_EQ (snapshot.getBounds(), artwork.getBounds());

    // Opaque pixels of the artwork come out as they are, away from the (empty) version label.
    int compared = 0;

    // Starting at row 40 skips the label, whose rows run from 18 to 33. Only fully opaque artwork
    // pixels are compared, since translucent ones blend with what lies beneath.
    for (int y = 40; y < artwork.getHeight(); y += 7)
        for (int x = 0; x < artwork.getWidth(); x += 7)
            if (artwork.getPixelAt (x, y).getAlpha() == 255)
            {
                EXPECT_EQ (snapshot.getPixelAt (x, y).getARGB(), artwork.getPixelAt (x, y).getARGB()) << x << ", " << y;
                ++compared;
            }

    // This guards against a sample that compared almost nothing and so passed without checking.
    EXPECT_GT (compared, 1000);
}

TEST_F (SplashScreenTest, ShowTwiceIsOneModalEntryAndOneClickCloses)
{
    auto& modal = *juce::ModalComponentManager::getInstance();

    splash.show();
    // A second show must not add a second modal entry, so the count stays at 1.
    splash.show();
    EXPECT_TRUE (splash.isVisible());
    EXPECT_TRUE (splash.isCurrentlyModal (false));
    EXPECT_EQ (modal.getNumModalComponents(), 1);

    EXPECT_TRUE (click (panelOrigin + juce::Point<int> (200, 150)));
    EXPECT_FALSE (splash.isVisible());
    EXPECT_FALSE (splash.isCurrentlyModal (false));
    EXPECT_EQ (modal.getNumModalComponents(), 0);
}

TEST_F (SplashScreenTest, ClicksOnTheArtworkCloseButNotOnTheVersionLabel)
{
    splash.setVersionText ("1.0.5 (64bit)");

    struct Case
    {
        juce::Point<int> point;   // relative to the panel
        bool closes;
    };

    const Case cases[] = {
        { { 75, 18 }, false },  { { 429, 33 }, false }, { { 200, 25 }, false },  // inside the label (it runs past the panel's right edge)
        { { 74, 25 }, true },   { { 200, 17 }, true },  { { 200, 34 }, true },   // just outside it
        { { 0, 0 }, true },     { { 429, 239 }, true }, { { 215, 120 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.point.toString());
        splash.show();
        EXPECT_TRUE (click (panelOrigin + c.point));
        EXPECT_EQ (! splash.isVisible(), c.closes);
        EXPECT_EQ (! splash.isCurrentlyModal (false), c.closes);
        // Hiding the panel resets it for the next case, whether or not the click closed it.
        splash.hide();
    }
}

TEST_F (SplashScreenTest, OtherControlsIgnoreClicksWhileShown)
{
    EXPECT_FALSE (otherButton.isCurrentlyBlockedByAnotherModalComponent());
    // Before show, (40, 25) lies inside the button's bounds of 10 to 69 by 10 to 39, so the click
    // is delivered.
    EXPECT_TRUE (click ({ 40, 25 }));

    splash.show();
    EXPECT_TRUE (otherButton.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_FALSE (click ({ 40, 25 }));
    EXPECT_TRUE (splash.isVisible());

    splash.hide();
    EXPECT_FALSE (splash.isVisible());
    EXPECT_FALSE (otherButton.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_TRUE (click ({ 40, 25 }));
}
