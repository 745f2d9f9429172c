/*
 * Writes the plug-in's XML patch documents and reads them back with guards. createHead builds the
 * root with the device name and a properties element, and appendValues adds one Value child per
 * parameter: true/false for a switch, the step number for a selector, a five-decimal number
 * otherwise. readValues maps each Value back through its first attribute and decode, which reads
 * damaged content as 0. Text is parsed only after a size limit and a strict well-formedness check
 * both pass. toBinary and fromBinary wrap the single-line text in a chunk of magic, length, text
 * and a zero byte.
 */
#include "processor/PatchDocument.h"

#include "processor/MakerInfo.h"
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    // Relaxed order makes each load and store atomic but orders nothing around it.
    constexpr auto relaxed = std::memory_order_relaxed;
}

std::unique_ptr<juce::XmlElement> PatchDocument::createHead (Kind kind, int fourthAttribute, juce::XmlElement*& properties)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("version", "1.0");
    root->createNewChildElement ("DeviceName")->addTextElement (MakerInfo::productName);

    properties = root->createNewChildElement (propertiesTag);
    properties->setAttribute ("deviceProductID", productId);
    properties->setAttribute ("deviceVersion", MakerInfo::version);
    properties->setAttribute ("presetVersion", "1.0");

    // The fourth attribute takes its name from the kind: "activePreset" for a state,
    // "activeChannel" for a slot, and no attribute for any other kind.
    if (kind == Kind::state)
        properties->setAttribute ("activePreset", fourthAttribute);
    else if (kind == Kind::slot)
        properties->setAttribute ("activeChannel", fourthAttribute);

    return root;
}

const char* PatchDocument::typeOf (int index)
{
    return ParameterTable::row (index).kind == ParameterTable::Kind::switchKind ? "boolean" : "number";
}

juce::String PatchDocument::encode (int index, float v)
{
    switch (ParameterTable::row (index).kind)
    {
        case ParameterTable::Kind::switchKind:
            // Any positive value is written "true".
            return v > 0.0f ? "true" : "false";

        case ParameterTable::Kind::selector:
            // The position stored is the step the filter models play.
            return juce::String (ParameterTable::stepOf (index, v));

        case ParameterTable::Kind::gain:
        case ParameterTable::Kind::amount:
            break;
    }

    return juce::String (v, 5);
}

namespace
{
    // The number that written content stands for; false when the content is no number at all.
    bool decodeAsWritten (int index, const juce::String& content, double& number)
    {
        const auto& row = ParameterTable::row (index);

        if (row.kind == ParameterTable::Kind::switchKind)
        {
            // Any content but exactly "true" reads as off ("True" included), so a switch is never
            // damaged.
            number = content == "true" ? 1.0 : 0.0;
            return true;
        }

        number = 0.0;

        if (! ParameterTable::readNumber (content.toStdString(), number))
            return false;

        if (row.kind == ParameterTable::Kind::selector)
        {
            // The 11-, 4- and 7-step selectors divide; the others multiply by the exact reciprocal.
            const double scale = row.selector->documentScale;
            // meqMidFreq divides by 10, so "5" gives 0.5. meqLowFreq multiplies by 1/4, so "2"
            // gives 0.5, while "7" gives 1.75, which documentValue then marks damaged.
            number = row.selector->documentDivides ? number / scale : number * (1.0 / scale);
        }

        return true;
    }
}

float PatchDocument::decode (int index, const juce::String& content, bool* damaged)
{
    // Text that is no number, a number that is not finite or one beyond 0 ... 1 is damaged and
    // reads as 0: never as the largest setting.
    double number = 0.0;
    // documentValue runs only on a number that was read, and can itself set isDamaged.
    bool isDamaged = ! decodeAsWritten (index, content, number);
    const float value = isDamaged ? 0.0f : ParameterTable::documentValue (number, isDamaged);

    if (damaged != nullptr)
        *damaged = *damaged || isDamaged;

    return value;
}

void PatchDocument::appendValues (juce::XmlElement& parent, const std::atomic<float>* values)
{
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        auto* value = parent.createNewChildElement ("Value");
        // This must be the first attribute, because reading finds the parameter by attribute
        // position 0, not by name.
        value->setAttribute ("property", ParameterTable::id (i));
        value->setAttribute ("type", typeOf (i));
        value->addTextElement (encode (i, values[i].load (relaxed)));
    }
}

void PatchDocument::readValues (const juce::XmlElement* first, std::atomic<float>* values)
{
    // Walks the given element and its following siblings. An element whose first attribute names
    // no parameter is skipped, a parameter missing from the document keeps its current value, and
    // when one appears twice the last one wins.
    for (auto* value = first; value != nullptr; value = value->getNextElement())
    {
        const int index = parameterIndexOf (*value);

        if (index >= 0)
            values[index].store (decode (index, value->getAllSubText()), relaxed);
    }
}

int PatchDocument::parameterIndexOf (const juce::XmlElement& value)
{
    return ParameterTable::indexOf (attribute (value, 0).toRawUTF8());
}

juce::String PatchDocument::attribute (const juce::XmlElement& element, int index)
{
    // An element without attributes gives an empty text, which matches no id in the table.
    return index < element.getNumAttributes() ? element.getAttributeValue (index) : juce::String();
}

bool PatchDocument::hasTag (const juce::XmlElement& element, const char* tag)
{
    // Tag names match without regard to case.
    return element.getTagName().equalsIgnoreCase (tag);
}

//==============================================================================
namespace
{
    // A strict reader of the XML subset our documents use: an optional declaration, comments,
    // elements with quoted attributes, text, the five named entities and numeric character
    // references. Anything else (document type declarations, CDATA, processing instructions
    // after the start, mismatched or unclosed tags) is refused, so the general-purpose parser
    // only ever sees text it handles well.
    class StrictXmlChecker
    {
    public:
        StrictXmlChecker (const juce::String& text, int maximumDepth)
            : p (text.getCharPointer()), depthLimit (maximumDepth) {}

        // Accepts one root element, which may follow a declaration, comments and whitespace.
        // Anything after the root other than comments and whitespace fails the final isEmpty test.
        bool check()
        {
            skipSpace();

            if (startsWith ("<?xml"))
            {
                // The declaration's content is not examined, only that it ends.
                if (! skipPast ("?>"))
                    return false;
            }

            if (! skipSpaceAndComments() || *p != '<')
                return false;

            if (! element (1))
                return false;

            return skipSpaceAndComments() && p.isEmpty();
        }

    private:
        static bool isNameChar (juce::juce_wchar c) noexcept
        {
            return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == '.' || c == ':';
        }

        bool startsWith (const char* s) const
        {
            // Compares at most strlen(s) characters, so this tests only for a prefix at p.
            return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (s), (int) std::strlen (s)) == 0;
        }

        void skipSpace()   { p.incrementToEndOfWhitespace(); }

        bool skipPast (const char* s)
        {
            const int at = p.indexOf (juce::CharPointer_ASCII (s));

            if (at < 0)
                return false;

            p += at + (int) std::strlen (s);
            return true;
        }

        bool skipSpaceAndComments()
        {
            for (;;)
            {
                skipSpace();

                if (! startsWith ("<!--"))
                    return true;

                // Steps over "<!--" and then looks for the closing "-->"; a comment that never
                // ends fails.
                p += 4;

                if (! skipPast ("-->"))
                    return false;
            }
        }

        juce::String name()
        {
            auto start = p;

            while (isNameChar (*p))
                ++p;

            return juce::String (start, p);
        }

        bool entity()   // p is just past '&'
        {
            if (*p == '#')
            {
                ++p;
                // Only a lower-case x marks a hexadecimal reference, so "&#X41;" fails.
                const bool hex = *p == 'x';

                if (hex)
                    ++p;

                int digits = 0;

                while (hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : juce::CharacterFunctions::isDigit (*p))
                {
                    ++p;

                    // At most eight digits: "&#000000065;" has nine and fails.
                    if (++digits > 8)
                        return false;
                }

                // At least one digit and a closing ';' are needed, so "&#;" fails.
                return digits > 0 && p.getAndAdvance() == ';';
            }

            const auto n = name();
            return (n == "lt" || n == "gt" || n == "amp" || n == "quot" || n == "apos") && p.getAndAdvance() == ';';
        }

        bool element (int depth)   // p is at '<'
        {
            // The root is depth 1, so nesting up to maximumDepth levels passes. The limit also
            // bounds this function's recursion.
            if (depth > depthLimit)
                return false;

            ++p;
            const auto tag = name();

            if (tag.isEmpty())
                return false;

            for (;;)
            {
                // Whitespace must come before each attribute, so "<a b='1'c='2'>" fails at c.
                const bool hadSpace = juce::CharacterFunctions::isWhitespace (*p);
                skipSpace();

                if (startsWith ("/>"))
                {
                    p += 2;
                    return true;
                }

                if (*p == '>')
                {
                    ++p;
                    break;
                }

                if (! hadSpace || name().isEmpty())
                    return false;

                skipSpace();

                if (p.getAndAdvance() != '=')
                    return false;

                skipSpace();
                const auto quote = p.getAndAdvance();

                if (quote != '"' && quote != '\'')
                    return false;

                for (;;)
                {
                    const auto c = p.getAndAdvance();

                    if (c == quote)
                        break;

                    // A zero character means the text ended inside the value. '<' is refused, and
                    // '&' must begin a valid entity.
                    if (c == 0 || c == '<' || (c == '&' && ! entity()))
                        return false;
                }
            }

            // Content: text, comments and child elements up to the matching close tag.
            for (;;)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                if (c == '&')
                {
                    ++p;

                    if (! entity())
                        return false;
                }
                else if (c != '<')
                {
                    ++p;
                }
                else if (startsWith ("<!--"))
                {
                    p += 4;

                    if (! skipPast ("-->"))
                        return false;
                }
                else if (startsWith ("</"))
                {
                    p += 2;

                    // The close tag must match exactly, case included, so "<a></A>" fails. Space
                    // before '>' is allowed, as in "</a >".
                    if (name() != tag)
                        return false;

                    skipSpace();
                    return p.getAndAdvance() == '>';
                }
                else if (! element (depth + 1))
                {
                    return false;
                }
            }
        }

        // Points into the text given to the constructor and does not own it, so that text must
        // outlive check().
        juce::CharPointer_UTF8 p;
        const int depthLimit;
    };
}

bool PatchDocument::isStrictlyWellFormed (const juce::String& text)
{
    return StrictXmlChecker (text, maximumDepth).check();
}

std::unique_ptr<juce::XmlElement> PatchDocument::parse (const juce::String& text)
{
    // The limit counts UTF-8 bytes, and both tests run before the general parser sees anything.
    if (text.getNumBytesAsUTF8() > (size_t) maximumTextBytes || ! isStrictlyWellFormed (text))
        return {};

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> PatchDocument::parseFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maximumTextBytes)
        return {};

    juce::MemoryBlock bytes;

    // The size is tested again after loading, because the file can change between the first test
    // and the read.
    if (! file.loadFileAsData (bytes) || bytes.getSize() > (size_t) maximumTextBytes)
        return {};

    // JUCE picks the text encoding from the bytes themselves.
    return parse (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}

void PatchDocument::toBinary (const juce::XmlElement& document, juce::MemoryBlock& destination)
{
    const auto text = document.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto length = (juce::uint32) text.getNumBytesAsUTF8();

    // Empties the block, so the chunk starts at offset 0 whatever it held before.
    destination.reset();
    juce::MemoryOutputStream out (destination, false);
    // The layout is a 4-byte magic, a 4-byte length, the text and one zero byte. writeInt writes
    // little-endian, so 100 text bytes give a 109-byte block.
    out.writeInt ((int) chunkMagic);
    out.writeInt ((int) length);
    out.write (text.toRawUTF8(), length);
    out.writeByte (0);
}

std::unique_ptr<juce::XmlElement> PatchDocument::fromBinary (const void* data, int sizeInBytes)
{
    // At least one byte must follow the 8-byte header. The magic is read little-endian, matching
    // writeInt.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != chunkMagic)
        return {};

    const auto length = (juce::int64) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    // The length is an unsigned 32-bit number widened to 64 bits, so a huge value stays positive
    // and the limits refuse it.
    if (length <= 0 || length > maximumTextBytes || length > (juce::int64) std::numeric_limits<int>::max())
        return {};

    // A block shorter than its length claims is read only to its end. The zero byte lies outside
    // length and is not read, and a cut-off document then fails the strict check.
    const int available = (int) juce::jmin ((juce::int64) sizeInBytes - 8, length);
    return parse (juce::String::fromUTF8 (static_cast<const char*> (data) + 8, available));
}
