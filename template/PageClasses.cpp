#include "PageClasses.h"

#include "SetupCtrls/SetupClasses.h"
#include "toolkit/LayoutLoader.h"
#include "toolkit/StandardControls.h"

void registerPageClasses(LayoutLoader& loader)
{
    registerStandardControls(loader);
    registerSetupControls(loader);
}
