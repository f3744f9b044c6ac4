#pragma once

class TksDesignerHook;
class TksReportDocument;

// The preview's page editing: a designer window over the report's pages (the prepared page the
// preview put there), shown modally through the hook's RunModalWindow (or a modal loop of its
// own). True when the user changed the page and wants it kept.
bool EditPagesModally(TksDesignerHook &hook, TksReportDocument &report);
