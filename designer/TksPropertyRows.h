#pragma once

#include "platform/PropertyTypes.h"
#include "platform/TksFont.h"

#include <cstdint>
#include <string>
#include <vector>

class TksObject;

// What the inspector shows for a selection: the published properties every selected object has
// (same name, same kind), each with its text form when all objects agree, and a few the
// designer adds where the published layer has no entry (a memo's font, a band's options).
struct TksPropertyRow
{
    enum class Source : std::uint8_t {
        Published, // read and written by name through the published-property layer
        MemoFont, // the memo's font, as "Arial, 10, Bold", edited with the font dialog
        MemoFontColour, // the font's colour
        BandOptions, // the band's option bits offered for its kind, by name
    };

    Source From = Source::Published;
    std::string Name;
    vexlin::PropertyKind Kind = vexlin::PropertyKind::String;
    std::string TypeName;
    std::vector<std::string> Choices; // enumerations: the names; sets: the element names
    std::vector<std::uint32_t> ChoiceBits; // BandOptions: the Flags bit of each choice
    std::string Text; // the common text form; empty when Mixed
    bool Mixed = false;
    bool ReadOnly = false;
    // Sets and options: whether each element is on for every object, for none, or mixed.
    enum class Bit : std::uint8_t { Off, On, Mixed };
    std::vector<Bit> Bits;
};

std::vector<TksPropertyRow> InspectorRows(const std::vector<TksObject *> &objects);

// Writes a row's element on or off in every object: the set's new text for a Published set
// row, the new Flags for BandOptions. Changes the objects; the caller makes it one undo step.
void SetRowBit(const TksPropertyRow &row, std::size_t element, bool on,
               const std::vector<TksObject *> &objects);

// The memo font's text form ("Arial, 10, Bold Italic").
std::string FontText(const TksFont &font);
