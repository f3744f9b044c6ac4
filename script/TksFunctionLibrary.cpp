/*
 * Keeps named report functions in libraries and finds them whatever their letter case. A call goes
 * from the registry through the libraries in order until one knows the name, and that library's
 * Calculate then gets the name's position as its function number. Names must be added before they
 * can be described, since a description for an unknown name is dropped.
 */
#include "script/TksFunctionLibrary.h"

#include "model/TksGlobals.h"
#include "platform/Variant.h"

#include <QtGlobal>

#include <cctype>

namespace {

std::string UpperAscii(std::string text)
{
    // toupper is defined only for unsigned char values and EOF, so where char is signed a byte
    // above 127 must be cast first.
    for (char &ch : text)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

TksFunctionEntry *FindEntry(std::vector<TksFunctionEntry> &entries, const std::string &upperName)
{
    for (TksFunctionEntry &entry : entries) {
        if (UpperAscii(entry.Name) == upperName)
            return &entry;
    }
    return nullptr;
}

} // namespace

TksFunctionLibrary::TksFunctionLibrary() = default;

TksFunctionLibrary::~TksFunctionLibrary() = default;

void TksFunctionLibrary::AddFunctionName(const std::string &name, bool documentationOnly)
{
    if (documentationOnly) {
        FExtra.push_back({name, nullptr});
        return;
    }
    // Taken before the push_back, size() is the position the new entry gets: the third name maps
    // to 2. For a repeated name emplace keeps the first position, yet the list still grows, so
    // later numbers go on matching their places.
    FIndex.emplace(UpperAscii(name), int(FList.size()));
    FList.push_back({name, nullptr});
}

void TksFunctionLibrary::SetFunctionDescription(const std::string &name,
                                                const std::string &category,
                                                const std::string &description)
{
    const std::string upperName = UpperAscii(name);
    TksFunctionEntry *entry = FindEntry(FList, upperName);
    if (!entry)
        entry = FindEntry(FExtra, upperName);
    if (!entry)
        return;
    // A repeated call refills the same object, so a pointer handed out by FindDescription stays
    // valid and shows the new texts.
    if (!entry->Description)
        entry->Description = std::make_unique<TksFunctionDescription>();
    entry->Description->FuncName = name;
    entry->Description->Category = category;
    entry->Description->Description = description;
}

int TksFunctionLibrary::IndexOf(const std::string &name) const
{
    const auto found = FIndex.find(UpperAscii(name));
    return found == FIndex.end() ? -1 : found->second;
}

bool TksFunctionLibrary::HandleFunction(const std::string &name, const vexlin::Variant &p1,
                                        const vexlin::Variant &p2, const vexlin::Variant &p3,
                                        vexlin::Variant &val)
{
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    Calculate(index, p1, p2, p3, val);
    return true;
}

TksFunctionLibraries::TksFunctionLibraries() = default;

TksFunctionLibraries::~TksFunctionLibraries() = default;

void TksFunctionLibraries::Add(std::unique_ptr<TksFunctionLibrary> library)
{
    Q_ASSERT_X(library, "TksFunctionLibraries::Add", "library is null");
    FLibraries.push_back(std::move(library));
}

bool TksFunctionLibraries::HandleFunction(const std::string &name, const vexlin::Variant &p1,
                                          const vexlin::Variant &p2, const vexlin::Variant &p3,
                                          vexlin::Variant &val)
{
    // An earlier library hides a later one's function of the same name; libraries that lack the
    // name leave val untouched.
    for (const auto &library : FLibraries) {
        if (library->HandleFunction(name, p1, p2, p3, val))
            return true;
    }
    return false;
}

void TksFunctionLibraries::LoadDescriptions()
{
    for (const auto &library : FLibraries)
        library->LoadDescriptions();
}

const TksFunctionDescription *TksFunctionLibraries::FindDescription(const std::string &name) const
{
    const std::string upperName = UpperAscii(name);
    for (const auto &library : FLibraries) {
        for (const auto *entries : {&library->List(), &library->Extra()}) {
            for (const TksFunctionEntry &entry : *entries) {
                // An entry without a description does not end the search, so a later one of the
                // same name can still supply it.
                if (entry.Description && UpperAscii(entry.Name) == upperName)
                    return entry.Description.get();
            }
        }
    }
    return nullptr;
}

TksFunctionLibraries &ksFunctionLibraryRegistry()
{
    Q_ASSERT_X(ksFunctionLibraries, "ksRegisterFunctionLibrary",
               "the report core has not been created");
    return *ksFunctionLibraries;
}
