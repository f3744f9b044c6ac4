#include "output/TksHyphenatorInstaller.h"

#include "engine/TksGlobals.h"
#include "resources/vx_const_output.h"

#include <string>

TksHyphenatorInstaller::TksHyphenatorInstaller(std::unique_ptr<TksHyphenator> hyphenator)
    : FHyphenator(std::move(hyphenator))
    , FPrevious(ksHyphenator)
{
    if (!FHyphenator->LoadHyphenLibrary())
        throw EHyphenationException(std::string(vx_const::sHyphenLibraryNotLoaded) + ": "
                                    + FHyphenator->Settings().LibraryName);
    if (!FHyphenator->EnsureDictionary())
        throw EHyphenationException(std::string(vx_const::sHyphenDictionaryNotLoaded) + ": "
                                    + FHyphenator->DictionaryFile());
    ksHyphenator = FHyphenator.get();
}

TksHyphenatorInstaller::~TksHyphenatorInstaller()
{
    ksHyphenator = FPrevious;
}
