#pragma once

#include <QString>

class TksDataSourceOpener;
class TksReport;

// The designer as a program: a window over the report (whose owner holds the data the templates
// read), with the given template opened or a new one, the work of a designer that ended without
// saving offered back, F9 previews and the preview's page editing. Returns the exit status when
// the window has been closed. Needs the application object and the report core.
int RunDesigner(TksReport &report, const QString &fileName, TksDataSourceOpener *opener);
