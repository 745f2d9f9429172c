#pragma once

#include "processor/ParameterTable.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <memory>

/** The "brintaPatch" XML vocabulary shared by the host state, the current-program state and the
    preset files: value encodings, the common head of every document, positional reading, and
    parsing that is safe for text from project files and other people's presets. No GUI code. */
class PatchDocument
{
public:
    /** The three kinds of document. */
    enum class Kind { state, slot, preset };

    static constexpr const char* rootTag = "brintaPatch";
    static constexpr const char* propertiesTag = "Properties";
    static constexpr const char* productId = TQ3_PRODUCT_ID;

    /** The first four bytes of a host state chunk, "VC2!" read as a little-endian number. */
    static constexpr juce::uint32 chunkMagic = 0x21324356;

    /** Largest document text accepted from outside; a real state document is about 70 KB. */
    static constexpr int maximumTextBytes = 1 << 20;

    /** Deepest element nesting accepted from outside; real documents nest five deep. */
    static constexpr int maximumDepth = 32;

    //==============================================================================
    /** The root with its "DeviceName" and "Properties" children; returns the root and sets
        `properties` to the "Properties" element. The fourth attribute is written for the state
        ("activePreset") and slot ("activeChannel") kinds only. */
    static std::unique_ptr<juce::XmlElement> createHead (Kind kind, int fourthAttribute, juce::XmlElement*& properties);

    /** Appends the 22 "Value" elements of one channel, in parameter order. */
    static void appendValues (juce::XmlElement& parent, const std::atomic<float>* values);

    /** The "type" attribute and the written content of value v of parameter i. */
    static const char* typeOf (int index);
    static juce::String encode (int index, float v);

    /** The value that written content reads back as (ParameterTable::documentValue): content
        that is no number, or a number that is not finite or lies beyond 0 ... 1, is damaged, reads
        as 0 and sets `damaged` when given. A switch reads on only for exactly "true". */
    static float decode (int index, const juce::String& content, bool* damaged = nullptr);

    /** Reads "Value" elements from `first` through its following siblings into `values`:
        unknown ids are skipped, a later element overwrites an earlier one. */
    static void readValues (const juce::XmlElement* first, std::atomic<float>* values);

    /** The parameter a "Value" element names by its first attribute, or -1. */
    static int parameterIndexOf (const juce::XmlElement& value);

    //==============================================================================
    /** Attribute i by position, or an empty text. */
    static juce::String attribute (const juce::XmlElement& element, int index);

    static bool hasTag (const juce::XmlElement& element, const char* tag);

    //==============================================================================
    /** Parses document text from outside: refuses text over the size limit, nested deeper than
        the limit, or outside the strict XML subset our documents use; null for anything else. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** Reads and parses a preset file with the same limits; null when it cannot be read. */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

    /** A host state chunk: "VC2!", the text's length as a little-endian 32-bit number, the
        document as UTF-8 text on one line without an XML declaration, and a zero byte. */
    static void toBinary (const juce::XmlElement& document, juce::MemoryBlock& destination);

    /** The document inside a host state chunk ("VC2!", little-endian length, UTF-8 text, zero
        byte), read with the limits of `parse`; null when there is none. */
    static std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes);

    /** True when the text is one element tree in the XML subset our documents are written in
        (declaration, comments, elements, quoted attributes, text, standard entities), nested no
        deeper than the limit. */
    static bool isStrictlyWellFormed (const juce::String& text);
};
