/*
 * Overwrite confirmation whose successful OK also hides its parent file browser; OK on a failure
 * report, or a failed write, leaves the browser open.
 */
#include "controls/BrintaAroTQ3OverwriteComponent2.h"

#include "controls/BrintaFileBrowser.h"

BrintaAroTQ3OverwriteComponent2::~BrintaAroTQ3OverwriteComponent2() = default;

void BrintaAroTQ3OverwriteComponent2::okClicked()
{
    if (isReportingFailure())
    {
        hide();
        return;
    }

    if (! saveConfirmed())
        return;

    hide();

    if (auto* browser = dynamic_cast<BrintaFileBrowser*> (getParentComponent()))
        browser->hide();
}
