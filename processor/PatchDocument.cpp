#include "processor/PatchDocument.h"
#include <cmath>
#include <limits>

namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;

    // How a selector's position is stored: as an integer count of steps, written as ceil(v x scale)
    // and read back as number / steps. The 11-, 4- and 7-step selectors divide; the others multiply
    // by the exact reciprocal, as they always have.
    struct SelectorCoding
    {
        float scale;
        bool divides;
    };

    SelectorCoding selectorCoding (int index)
    {
        switch (index)
        {
            case ParameterTable::meqLowFreq:       return { 4.0f, false };
            case ParameterTable::meqMidFreq:       return { 10.0f, true };
            case ParameterTable::meqHighFreq:      return { 4.0f, false };
            case ParameterTable::eqpLowFreq:       return { 3.0f, true };
            case ParameterTable::eqpHighBoostFreq: return { 6.0f, true };
            case ParameterTable::eqpHighAttenFreq: return { 2.0f, false };
            default:                               return { 1.0f, true };
        }
    }

    // A stored value outside the usual range still has to be written as plain digits.
    juce::int64 toWholeNumber (float v)
    {
        if (std::isnan (v))
            return 0;

        constexpr float limit = 1.0e15f;
        return (juce::int64) juce::jlimit (-limit, limit, v);
    }
}

std::unique_ptr<juce::XmlElement> PatchDocument::createHead (Kind kind, int fourthAttribute, juce::XmlElement*& properties)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("version", "1.0");
    root->createNewChildElement ("DeviceName")->addTextElement ("ARO-TQ3");

    properties = root->createNewChildElement (propertiesTag);
    properties->setAttribute ("deviceProductID", productId);
    properties->setAttribute ("deviceVersion", "1.0.5");
    properties->setAttribute ("presetVersion", "1.0");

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
            return v > 0.0f ? "true" : "false";

        case ParameterTable::Kind::selector:
            return juce::String (toWholeNumber (std::ceil (v * selectorCoding (index).scale)));

        case ParameterTable::Kind::gain:
        case ParameterTable::Kind::amount:
            break;
    }

    return juce::String (v, 5);
}

float PatchDocument::decode (int index, const juce::String& content)
{
    switch (ParameterTable::row (index).kind)
    {
        case ParameterTable::Kind::switchKind:
            return content == "true" ? 1.0f : 0.0f;

        case ParameterTable::Kind::selector:
        {
            const auto coding = selectorCoding (index);
            const double number = content.getDoubleValue();
            return (float) (coding.divides ? number / coding.scale : number * (1.0 / coding.scale));
        }

        case ParameterTable::Kind::gain:
        case ParameterTable::Kind::amount:
            break;
    }

    return (float) content.getDoubleValue();
}

void PatchDocument::appendValues (juce::XmlElement& parent, const std::atomic<float>* values)
{
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        auto* value = parent.createNewChildElement ("Value");
        value->setAttribute ("property", ParameterTable::id (i));
        value->setAttribute ("type", typeOf (i));
        value->addTextElement (encode (i, values[i].load (relaxed)));
    }
}

void PatchDocument::readValues (const juce::XmlElement* first, std::atomic<float>* values)
{
    for (auto* value = first; value != nullptr; value = value->getNextElement())
    {
        const int index = ParameterTable::indexOf (attribute (*value, 0));

        if (index >= 0)
            values[index].store (decode (index, value->getAllSubText()), relaxed);
    }
}

juce::String PatchDocument::attribute (const juce::XmlElement& element, int index)
{
    return index < element.getNumAttributes() ? element.getAttributeValue (index) : juce::String();
}

int PatchDocument::leadingInteger (const juce::String& text)
{
    return text.getIntValue();
}

bool PatchDocument::hasTag (const juce::XmlElement& element, const char* tag)
{
    return element.getTagName().equalsIgnoreCase (tag);
}

//==============================================================================
int PatchDocument::nestingDepthBound (const juce::String& text)
{
    // Counts every '<' that can open an element and every "</" or "/>" that can close one.
    // Comments, declarations and character data are skipped only up to their first '>', so text
    // inside them may be counted too: the bound errs on the high side, never the low side.
    int depth = 0, deepest = 0;
    auto p = text.getCharPointer();

    while (! p.isEmpty())
    {
        if (p.getAndAdvance() != '<')
            continue;

        const auto next = *p;

        if (next == '/')
        {
            depth = juce::jmax (0, depth - 1);
            continue;
        }

        const bool opensElement = next != '?' && next != '!';

        if (opensElement)
            deepest = juce::jmax (deepest, ++depth);

        // Find the end of the tag, stepping over quoted attribute values.
        juce::juce_wchar quote = 0, previous = 0;

        while (! p.isEmpty())
        {
            const auto c = p.getAndAdvance();

            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
            }
            else if (c == '>')
            {
                if (opensElement && previous == '/')
                    --depth;
                break;
            }

            previous = c;
        }
    }

    return deepest;
}

std::unique_ptr<juce::XmlElement> PatchDocument::parse (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > (size_t) maximumTextBytes || nestingDepthBound (text) > maximumDepth)
        return {};

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> PatchDocument::parseFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maximumTextBytes)
        return {};

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || bytes.getSize() > (size_t) maximumTextBytes)
        return {};

    return parse (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}

std::unique_ptr<juce::XmlElement> PatchDocument::fromBinary (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;   // "VC2!"

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (juce::int64) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0 || length > maximumTextBytes || length > (juce::int64) std::numeric_limits<int>::max())
        return {};

    const int available = (int) juce::jmin ((juce::int64) sizeInBytes - 8, length);
    return parse (juce::String::fromUTF8 (static_cast<const char*> (data) + 8, available));
}
