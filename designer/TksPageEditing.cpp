#include "designer/TksPageEditing.h"

bool EditPagesModally(TksDesignerHook &, TksReportDocument &)
{
    return false; // TEMPORARY: the page editor window comes next
}
