/*
 * Finds the break positions of a word through the Hyphen C library, which is bound at run time.
 * HyphenatePositions drives the work: it loads the library and then the dictionary on demand,
 * calls the library and turns the digits it writes into positions, which Hyphenate packs into
 * bytes. The dictionary is released through the library's own entry point, so it has to be freed
 * while the library is still loaded.
 */
#include "device/TksHyphenator.h"

#include "resources/vx_const_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr const char kDefaultLibraryName[] = "hyphen.dll";
// The library asks callers for a buffer of the word's length plus five bytes.
constexpr int kHyphensBufferExtraBytes = 5;

} // namespace

TksHyphenator::TksHyphenator(TksHyphenatorSettings settings)
    : FSettings(std::move(settings))
{
}

TksHyphenator::~TksHyphenator()
{
    // Goes first: FFree points into the library, so the dictionary cannot be released after the
    // unload.
    FreeDictionary();
    if (FLibrary && FLibraryLoaded)
        FLibrary->unload();
}

bool TksHyphenator::LoadHyphenLibrary(const std::string &libName)
{
    // Once a library is loaded, a different libName is ignored.
    if (FLibraryLoaded)
        return true;
    std::string name = libName.empty() ? FSettings.LibraryName : libName;
    if (name.empty())
        name = kDefaultLibraryName;
    FLibrary = std::make_unique<QLibrary>(QString::fromUtf8(name));
    if (!FLibrary->load())
        return false;
    FLoad = reinterpret_cast<LoadFunction>(FLibrary->resolve("hnj_hyphen_load"));
    FFree = reinterpret_cast<FreeFunction>(FLibrary->resolve("hnj_hyphen_free"));
    FHyphenate = reinterpret_cast<HyphenateFunction>(FLibrary->resolve("hnj_hyphen_hyphenate"));
    FHyphenate2 = reinterpret_cast<Hyphenate2Function>(FLibrary->resolve("hnj_hyphen_hyphenate2"));
    FLibraryLoaded = FLoad && FFree && FHyphenate && FHyphenate2;
    if (!FLibraryLoaded)
        FLibrary->unload();
    return FLibraryLoaded;
}

void TksHyphenator::SetDictionaryFile(std::string fileName)
{
    if (fileName == FDictionaryFile)
        return;
    // The new file is not opened here; the next EnsureDictionary loads it.
    FreeDictionary();
    FDictionaryFile = std::move(fileName);
}

std::string TksHyphenator::ResolvedDictionaryPath() const
{
    // A NUL would cut the name short in the library's C call and open another file.
    if (FDictionaryFile.empty() || FDictionaryFile.find('\0') != std::string::npos)
        return {};
    const QString name = QString::fromUtf8(FDictionaryFile);
    QString path;
    if (QDir::isAbsolutePath(name)) {
        path = QDir::cleanPath(name);
    } else {
        // Cleaning folds inner steps before the test: "a/../x.dic" becomes "x.dic" and is
        // accepted, while "a/../../x.dic" becomes "../x.dic" and is refused.
        const QString cleaned = QDir::cleanPath(name);
        if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
            return {};
        path = QDir(QString::fromUtf8(FSettings.DictionaryFolder)).filePath(cleaned);
    }
    if (!QFileInfo(path).isFile())
        return {};
    return QFile::encodeName(path).toStdString();
}

bool TksHyphenator::EnsureDictionary()
{
    const std::string path = ResolvedDictionaryPath();
    if (path.empty())
        return false;
    if (FDictionary == nullptr && FLibraryLoaded) {
        FreeDictionary();
        FDictionary = FLoad(path.c_str());
    }
    return FDictionary != nullptr;
}

void TksHyphenator::FreeDictionary()
{
    if (FDictionary != nullptr && FFree != nullptr)
        FFree(FDictionary);
    FDictionary = nullptr;
}

std::vector<int> TksHyphenator::HyphenatePositions(std::string_view word)
{
    if (!FLibraryLoaded)
        LoadHyphenLibrary();
    if (!FLibraryLoaded)
        throw EHyphenationException(vx_const::sHyphenLibraryNotLoaded);
    if (!EnsureDictionary())
        throw EHyphenationException(vx_const::sHyphenDictionaryNotLoaded);

    // Tested after loading, so even an empty word raises when the library or the dictionary is
    // missing. The limit keeps the length within the int that the library takes.
    if (word.empty() || word.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 2))
        return {};
    const int size = static_cast<int>(word.size());
    const std::string text(word); // the library reads a terminated string
    std::vector<char> hyphens(word.size() + kHyphensBufferExtraBytes, '\0');
    char **rep = nullptr;
    int *pos = nullptr;
    int *cut = nullptr;
    const int status =
        FHyphenate2(FDictionary, text.c_str(), size, hyphens.data(), nullptr, &rep, &pos, &cut);
    // Non-standard hyphenation hands back arrays of the word's length, allocated by the library.
    if (rep != nullptr) {
        for (int i = 0; i < size; ++i)
            std::free(rep[i]);
        std::free(rep);
    }
    // Released before the status is looked at, so that the arrays of a failing call are freed too.
    std::free(pos);
    std::free(cut);
    if (status != 0)
        return {};
    return PositionsFromHyphens(hyphens.data(), word.size());
}

std::vector<int> TksHyphenator::PositionsFromHyphens(const char *hyphens, size_t wordLength)
{
    std::vector<int> positions;
    const size_t length = strnlen(hyphens, wordLength);
    for (size_t i = 1; i < length; ++i) {
        // The digits are ASCII, where '0' is 48, so the character's low bit is that of the digit:
        // "00102" has its odd digit at i = 2 and gives position 3.
        if ((static_cast<unsigned char>(hyphens[i]) & 1) != 0)
            positions.push_back(static_cast<int>(i) + 1);
    }
    return positions;
}

std::string TksHyphenator::Hyphenate(std::string_view word)
{
    std::string result;
    // Position 300 becomes the byte 44, and 256 becomes a zero byte inside the string.
    for (int position : HyphenatePositions(word))
        result.push_back(static_cast<char>(position % 256));
    return result;
}
