#include "controls/GlyphFallback.h"

#include <map>

namespace
{
// Characters are looked up by blocks of this many: the letters of one script lie together.
constexpr int blockBits = 7;

// Families that carry many scripts, the East Asian ones first, in the order they are tried. Only
// those the system has are used.
const char* const preferredFamilies[] = {
   #if JUCE_WINDOWS
    "Microsoft YaHei", "Microsoft JhengHei", "Yu Gothic", "Meiryo", "MS Gothic", "SimSun", "Malgun Gothic",
    "Arial Unicode MS", "Segoe UI", "Nirmala UI", "Segoe UI Symbol", "Tahoma",
   #else
    "Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK KR", "Source Han Sans",
    "Droid Sans Fallback", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "IPAPGothic", "IPAGothic", "VL Gothic",
    "TakaoPGothic", "UnDotum", "Noto Sans", "DejaVu Sans", "FreeSans", "Unifont",
   #endif
};

#if JUCE_LINUX || JUCE_BSD
// Parts of font file names that carry the East Asian scripts, for the files the framework does not
// list (it lists neither font collections nor every folder), in the order they are tried.
const char* const preferredFileNames[] = {
    "notosanscjk", "sourcehansans", "droidsansfallback", "wqy-microhei", "wqy-zenhei", "notoserifcjk",
    "ipag", "vl-gothic", "takao", "uming", "ukai", "unfonts", "nanum", "unifont",
};

juce::Array<juce::File> fontFolders()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return { juce::File ("/usr/share/fonts"), juce::File ("/usr/local/share/fonts"),
             home.getChildFile (".local/share/fonts"), home.getChildFile (".fonts") };
}

/** The font files of the system whose names look like East Asian fonts, best first. */
juce::Array<juce::File> candidateFiles()
{
    juce::Array<juce::File> found;

    for (const auto& folder : fontFolders())
    {
        if (! folder.isDirectory())
            continue;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.ttc;*.otf;*.ttf;*.otc", juce::File::findFiles))
            found.add (entry.getFile());
    }

    juce::Array<juce::File> ordered;

    for (const char* part : preferredFileNames)
        for (const auto& file : found)
            if (file.getFileName().toLowerCase().contains (part) && ! ordered.contains (file))
                ordered.add (file);

    return ordered;
}
#endif

/** The typefaces tried for missing letters, found once per process and kept while it runs. */
struct Fallbacks
{
    /** The families the system has, as the framework makes typefaces of them. */
    juce::Array<juce::Typeface::Ptr> families;

    /** Font files read on the first need, one at a time. */
    juce::Array<juce::File> files;
    int nextFile = 0;
    bool familiesListed = false;
    bool filesListed = false;

    /** The typeface found for each block of characters, or null when none has them. */
    std::map<int, juce::Typeface::Ptr> byBlock;

    static Fallbacks& get()
    {
        static Fallbacks fallbacks;
        return fallbacks;
    }

    juce::Typeface::Ptr find (juce::juce_wchar character)
    {
        const int block = (int) character >> blockBits;

        if (const auto known = byBlock.find (block); known != byBlock.end())
            if (known->second == nullptr || covers (known->second, character))
                return known->second;

        auto found = search (character);
        byBlock[block] = found;
        return found;
    }

private:
    static bool covers (const juce::Typeface::Ptr& typeface, juce::juce_wchar character)
    {
        return GlyphFallback::hasGlyph (juce::Font (typeface), character);
    }

    juce::Typeface::Ptr search (juce::juce_wchar character)
    {
        if (! familiesListed)
        {
            familiesListed = true;
            const auto installed = juce::Font::findAllTypefaceNames();

            for (const char* name : preferredFamilies)
                if (installed.contains (name))
                    families.add (juce::Font (name, 15.0f, juce::Font::plain).getTypefacePtr());
        }

        for (const auto& typeface : families)
            if (covers (typeface, character))
                return typeface;

       #if JUCE_LINUX || JUCE_BSD
        if (! filesListed)
        {
            filesListed = true;
            files = candidateFiles();
        }

        // Each file is read once; the ones that cover nothing asked for are let go again.
        while (nextFile < files.size())
        {
            juce::MemoryBlock data;

            if (! files[nextFile++].loadFileAsData (data))
                continue;

            if (auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize()))
            {
                families.add (typeface);

                if (covers (typeface, character))
                    return typeface;
            }
        }
       #endif

        return {};
    }
};
} // namespace

namespace
{
int glyphOf (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    return glyphs.isEmpty() ? 0 : glyphs.getFirst();
}

#if ! JUCE_WINDOWS
juce::String outlineOf (juce::Typeface& typeface, int glyph)
{
    juce::Path outline;
    typeface.getOutlineForGlyph (glyph, outline);
    return outline.toString();
}

// The outline a typeface draws for a letter it lacks: the framework's font files give such a
// letter the font's missing-letter box. A code point no font has shows it.
const juce::String& missingLetterOf (const juce::Typeface::Ptr& typeface)
{
    static std::map<juce::Typeface*, std::pair<juce::Typeface::Ptr, juce::String>> known;
    auto& entry = known[typeface.get()];

    if (entry.first != typeface)
    {
        constexpr juce::juce_wchar nowhere = 0x10fffd;   // the last private-use code point
        entry = { typeface, outlineOf (*typeface, glyphOf (*typeface, nowhere)) };
    }

    return entry.second;
}
#endif
} // namespace

bool GlyphFallback::hasGlyph (const juce::Font& font, juce::juce_wchar character)
{
    // Spaces and the characters of the basic Latin set are in every font the skin uses.
    if (character < 0x80)
        return true;

    const auto typeface = font.getTypefacePtr();
    const int glyph = glyphOf (*typeface, character);

    // A letter a font lacks comes back as glyph 0, or on Windows as the marker 0xffff.
    if (glyph <= 0 || glyph == 0xffff)
        return false;

   #if JUCE_WINDOWS
    return true;
   #else
    // Font files read by the framework draw a letter they lack as their missing-letter box.
    return outlineOf (*typeface, glyph) != missingLetterOf (typeface);
   #endif
}

bool GlyphFallback::fontCovers (const juce::Font& font, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (! hasGlyph (font, p.getAndAdvance()))
            return false;

    return true;
}

juce::Font GlyphFallback::fontFor (const juce::Font& font, juce::juce_wchar character)
{
    if (hasGlyph (font, character))
        return font;

    if (auto typeface = Fallbacks::get().find (character))
    {
        juce::Font other (typeface);
        other.setHeight (font.getHeight());
        other.setHorizontalScale (font.getHorizontalScale());
        return other;
    }

    return font;
}

juce::AttributedString GlyphFallback::runsOf (const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    juce::AttributedString runs;
    runs.setJustification (juce::Justification::centredLeft);
    runs.setWordWrap (juce::AttributedString::none);

    juce::String run;
    juce::Font runFont (font);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto character = p.getAndAdvance();
        const auto charFont = fontFor (font, character);

        if (run.isNotEmpty() && ! (charFont == runFont))
        {
            runs.append (run, runFont, colour);
            run.clear();
        }

        runFont = charFont;
        run += juce::String::charToString (character);
    }

    if (run.isNotEmpty())
        runs.append (run, runFont, colour);

    return runs;
}

float GlyphFallback::widthOf (const juce::String& text, const juce::Font& font)
{
    juce::TextLayout layout;
    layout.createLayout (runsOf (text, font, juce::Colours::black), 1.0e6f);
    return layout.getWidth();
}

void GlyphFallback::draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                          juce::Justification justification, const juce::Font& font, juce::Colour colour)
{
    auto runs = runsOf (text, font, colour);
    runs.setJustification (justification);
    juce::TextLayout layout;
    layout.createLayout (runs, 1.0e6f);

    // Placed as one line in the area, by the justification's horizontal and vertical parts.
    const auto size = juce::Rectangle<float> (layout.getWidth(), layout.getHeight());
    const auto placed = justification.appliedToRectangle (size, area);
    layout.draw (g, placed);
}

juce::String GlyphFallback::shortenedToFit (const juce::String& text, const juce::String& kept, const juce::Font& font, float width)
{
    if (widthOf (text + kept, font) <= width)
        return text + kept;

    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    auto shortened = text;

    while (shortened.isNotEmpty() && widthOf (shortened.trimEnd() + ellipsis + kept, font) > width)
        shortened = shortened.dropLastCharacters (1);

    return shortened.trimEnd() + ellipsis + kept;
}
