#pragma once

#include "platform/Exception.h"

#include <QLibrary>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Raised when hyphenation is asked for but the library or the dictionary is missing.
class EHyphenationException : public vexlin::Exception
{
public:
    using vexlin::Exception::Exception;
};

// Where the hyphenation library and its dictionaries are found. The library is looked up by the
// system's loader under this name; a relative dictionary name is taken inside the folder.
struct TksHyphenatorSettings
{
    std::string LibraryName = "libhyphen.so.0";
    std::string DictionaryFolder = "/usr/share/hyphen";
};

// Breaks words at syllable boundaries through the Hyphen library, loaded at run time, with one
// dictionary file (the library's pattern format) per hyphenator. Memo wrapping uses the
// hyphenator published in ksHyphenator while it is ready.
class TksHyphenator
{
public:
    explicit TksHyphenator(TksHyphenatorSettings settings = {});
    ~TksHyphenator();
    TksHyphenator(const TksHyphenator &) = delete;
    TksHyphenator &operator=(const TksHyphenator &) = delete;

    // Loads the library (libName, or the settings' name when empty) unless it is loaded; true
    // only when all four entry points were found. A failed load is retried on the next call.
    bool LoadHyphenLibrary(const std::string &libName = {});

    bool IsLibraryLoaded() const { return FLibraryLoaded; }

    const TksHyphenatorSettings &Settings() const { return FSettings; }

    // Library loaded and a dictionary loaded.
    bool IsReady() const { return FLibraryLoaded && FDictionary != nullptr; }

    // The dictionary to use: an absolute path, or a name inside the settings' folder. Setting
    // another file frees the loaded dictionary.
    void SetDictionaryFile(std::string fileName);

    const std::string &DictionaryFile() const { return FDictionaryFile; }

    // The file DictionaryFile stands for, or empty when it names none that may be opened: a
    // relative name that leaves the folder, a name holding a NUL, or no regular file.
    std::string ResolvedDictionaryPath() const;
    // False when no dictionary file is set or it does not exist; otherwise loads it unless a
    // dictionary is loaded, and tells whether one is now.
    bool EnsureDictionary();
    void FreeDictionary();

    // The break positions of a UTF-8 word as text: each character's code is a 1-based character
    // position after which a hyphen may go (codes wrap at 256). Raises EHyphenationException when
    // the library or the dictionary cannot be loaded; a failing library call gives no breaks.
    std::string Hyphenate(std::string_view word);
    // The same positions as numbers, ascending, without the wrap at 256.
    std::vector<int> HyphenatePositions(std::string_view word);
    // The positions a hyphens buffer of the library stands for: an odd digit after character
    // i + 1 (0-based buffer index i) allows a break there; index 0 never counts. At most
    // wordLength bytes are read, and no further than a terminating zero.
    static std::vector<int> PositionsFromHyphens(const char *hyphens, size_t wordLength);

private:
    using LoadFunction = void *(*)(const char *);
    using FreeFunction = void (*)(void *);
    using HyphenateFunction = int (*)(void *, const char *, int, char *);
    using Hyphenate2Function = int (*)(void *, const char *, int, char *, char *, char ***, int **,
                                       int **);

    TksHyphenatorSettings FSettings;
    std::string FDictionaryFile;
    void *FDictionary = nullptr; // owned: freed through the library's free entry point
    std::unique_ptr<QLibrary> FLibrary;
    bool FLibraryLoaded = false;
    LoadFunction FLoad = nullptr;
    FreeFunction FFree = nullptr;
    HyphenateFunction FHyphenate = nullptr;
    Hyphenate2Function FHyphenate2 = nullptr;
};
