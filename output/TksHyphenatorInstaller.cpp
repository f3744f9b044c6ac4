/*
 * Makes a hyphenator the global ksHyphenator while the installer lives, once its library and
 * dictionary have loaded.
 */
#include "output/TksHyphenatorInstaller.h"

#include "model/TksGlobals.h"
#include "resources/vx_const_output.h"

#include <QtGlobal>

#include <string>

TksHyphenatorInstaller::TksHyphenatorInstaller(std::unique_ptr<TksHyphenator> hyphenator)
    : FHyphenator(std::move(hyphenator))
    , FPrevious(ksHyphenator)
{
    Q_ASSERT_X(FHyphenator, "TksHyphenatorInstaller", "no hyphenator to install");
    if (!FHyphenator->LoadHyphenLibrary())
        throw EHyphenationException(std::string(vx_const::sHyphenLibraryNotLoaded) + ": "
                                    + FHyphenator->Settings().LibraryName);
    if (!FHyphenator->EnsureDictionary())
        throw EHyphenationException(std::string(vx_const::sHyphenDictionaryNotLoaded) + ": "
                                    + FHyphenator->DictionaryFile());
    // Assigned last: if a load above throws, the destructor never runs, so the global must still
    // be unchanged.
    ksHyphenator = FHyphenator.get();
}

TksHyphenatorInstaller::~TksHyphenatorInstaller()
{
    // Nested installers must end in reverse order, or this puts back a hyphenator already gone.
    ksHyphenator = FPrevious;
}
