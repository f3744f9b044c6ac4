#pragma once

#include <memory>
#include <string>
#include <string_view>

class TksObject;
class TksPage;
class TksView;

// Type codes and their template names: ObjectTypeName / ObjectTypeCode (engine/TksCodecs.h).

// Creates the view of a type code (0 memo, 1 picture, 2 band, 3 sub-report, 4 line, 10 the
// registered add-in of className) with page as its owner page, numbers it from ksNextObjectId
// and calls ObjectCreated. Codes 5 to 9 and others give nullptr. An unknown add-in class throws
// EClassNotFound "Class Object "%s" not found". The view is not added to the page.
std::unique_ptr<TksView> CreateObjectOfType(int typeCode, std::string_view className,
                                            TksPage *page);
// The same, appended to the page's object list; nullptr for codes that create nothing.
TksView *CreateObjectOnPage(int typeCode, std::string_view className, TksPage &page);

// Gives the object the first free name BaseName + "1", "2", ... in ksCurrentReport; without a
// current report, BaseName + "1".
void MakeUniqueName(TksObject &object);
// The report-wide lookup in ksCurrentReport: pages in order, each answering to its own name
// before its objects. nullptr without a current report or a match.
TksObject *FindObjectInReport(std::string_view name);
