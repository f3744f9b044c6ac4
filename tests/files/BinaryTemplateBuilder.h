#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Writes binary template fixtures field by field, in the layout of one format version, so tests
// build exactly the bytes an old file of that version holds.
class BinaryTemplateBuilder
{
public:
    explicit BinaryTemplateBuilder(int version)
        : FVersion(version)
    {
    }

    int Version() const { return FVersion; }

    const QByteArray &Bytes() const { return FBytes; }

    BinaryTemplateBuilder &Byte(int value)
    {
        FBytes.append(char(std::uint8_t(value)));
        return *this;
    }

    BinaryTemplateBuilder &Word(int value)
    {
        const auto v = qToLittleEndian(std::uint16_t(value));
        FBytes.append(reinterpret_cast<const char *>(&v), 2);
        return *this;
    }

    BinaryTemplateBuilder &Int32(std::int64_t value)
    {
        const auto v = qToLittleEndian(std::uint32_t(value));
        FBytes.append(reinterpret_cast<const char *>(&v), 4);
        return *this;
    }

    BinaryTemplateBuilder &Single(float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        return Int32(bits);
    }

    BinaryTemplateBuilder &Raw(const std::string &bytes)
    {
        FBytes.append(bytes.data(), qsizetype(bytes.size()));
        return *this;
    }

    // A string in the form of this builder's version (or of the given one).
    BinaryTemplateBuilder &String(const std::string &text, int version = 0)
    {
        if ((version ? version : FVersion) >= 23)
            Word(int(text.size()));
        return Raw(text).Byte(0);
    }

    BinaryTemplateBuilder &Lines(const std::vector<std::string> &lines)
    {
        if (FVersion < 23) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                Raw(lines[i]);
                if (i + 1 < lines.size())
                    Byte(13);
            }
            return Byte(0);
        }
        Word(int(lines.size()));
        if (lines.empty())
            return Byte(0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Word(int(lines[i].size())).Raw(lines[i]);
            Byte(i + 1 < lines.size() ? 13 : 0);
        }
        return *this;
    }

    BinaryTemplateBuilder &ShortString(const std::string &text)
    {
        return Byte(int(text.size())).Raw(text);
    }

    // The report header: version byte (none for version 21), PrintToDefault, DoublePass and
    // the printer name.
    BinaryTemplateBuilder &Header(bool printToDefault, bool doublePass)
    {
        if (FVersion > 21)
            Byte(FVersion);
        return Word(printToDefault ? 1 : 0).Word(doublePass ? 1 : 0).String("");
    }

    // Marker 255 and an A4 portrait page record with two columns of gap 7.
    BinaryTemplateBuilder &Page()
    {
        Byte(255);
        if (FVersion >= 24)
            String("TksPageReport");
        Int32(9).Int32(2100).Int32(2970);
        Int32(10).Int32(20).Int32(30).Int32(40); // margins
        Byte(0); // portrait
        if (FVersion < 23)
            Raw(std::string(6, '\0'));
        Word(0).Word(1); // PrintToPrevPage off, UseMargins on
        Int32(2).Int32(7); // columns, gap
        if (FVersion >= 24)
            Int32(0);
        if (FVersion >= 25)
            Int32(1); // rows
        return *this;
    }

    struct ViewFields
    {
        std::string name;
        int left = 0, top = 0, width = 100, height = 20;
        int flags = 0;
        int legacyFrameWord = 0; // before version 24
        std::int32_t legacyFrameWidth = 1;
        int frames = 0; // from version 24: bits 1 left, 2 top, 4 right, 8 bottom
        float frameWidth = 1;
        std::string formatStr;
        std::vector<std::string> memo;
        int restrictions = 0;
    };

    // Object marker (type code), page index and the template view record.
    BinaryTemplateBuilder &View(int typeCode, const ViewFields &v)
    {
        Byte(typeCode).Byte(0);
        if (FVersion >= 23)
            String(v.name);
        Int32(v.left).Int32(v.top).Int32(v.width).Int32(v.height).Word(v.flags);
        if (FVersion < 24)
            Word(v.legacyFrameWord).Int32(v.legacyFrameWidth).Int32(0).Word(0);
        else
            Single(v.frameWidth).Int32(0xFF).Int32(v.frames).Int32(1);
        Int32(0x1FFFFFFF); // fill clNone
        Int32(0x22E).String(v.formatStr);
        Lines(v.memo);
        if (FVersion >= 23)
            Lines({}).Word(1); // script, visible
        if (FVersion >= 25)
            Int32(0);
        if (FVersion >= 26)
            String("tag", 23).String("", 23);
        if (FVersion >= 29)
            Int32(2).Int32(3);
        if (FVersion >= 30)
            Int32(v.restrictions);
        return *this;
    }

    // The memo record after the view record: Arial 10 bold, blue, centred, layout bottom.
    BinaryTemplateBuilder &MemoRecord()
    {
        String("Arial").Int32(10).Word(2).Int32(0xFF0000);
        if (FVersion == 23)
            Int32(2 | (2 << 3));
        Word(204); // character set
        Word(1).Int32(0).Int32(0xFFFFFF).String("");
        if (FVersion >= 24)
            Byte(2).Int32(2).Byte(0);
        if (FVersion >= 27)
            Word(5).Lines({"click"}).Lines({}).Lines({}).String("Details").Int32(4);
        if (FVersion >= 29)
            Int32(6);
        return *this;
    }

    BinaryTemplateBuilder &BandRecord(int kind, const std::string &condition,
                                      const std::string &dataSet, const std::string &child)
    {
        if (FVersion < 24)
            return *this;
        Int32(kind).String(condition).String(dataSet);
        if (FVersion >= 28)
            String(child);
        return *this;
    }

private:
    int FVersion;
    QByteArray FBytes;
};
