/*
 * Passes object changes to ksDesigner if set; a nonzero NotificationHolds silences ObjectChanged
 * but not ObjectChanging.
 */
#include "model/TksDesigner.h"

#include "model/TksGlobals.h"
#include "model/views/TksObject.h"

void NotifyDesignerChanged(TksObject &object)
{
    if (ksDesigner && object.NotificationHolds() == 0)
        ksDesigner->ObjectChanged(object);
}

void NotifyDesignerChanging(TksObject &object)
{
    if (ksDesigner)
        ksDesigner->ObjectChanging(object);
}
