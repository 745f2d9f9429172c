#pragma once

#include "controls/BrintaAroTQ3OverwriteComponent.h"

/**
    The overwrite confirmation inside the preset save browser: confirming also closes the
    browser, its parent. After a failed write the browser stays open for another try.
*/
class BrintaAroTQ3OverwriteComponent2 : public BrintaAroTQ3OverwriteComponent
{
public:
    using BrintaAroTQ3OverwriteComponent::BrintaAroTQ3OverwriteComponent;
    ~BrintaAroTQ3OverwriteComponent2() override;

    void okClicked() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrintaAroTQ3OverwriteComponent2)
};
