#include "editor/EditorLayout.h"
#include "tools/manual/EditorCallouts.h"
#include "tools/render/FactoryPresets.h"
#include "tools/skin-painter/SkinDrawing.h"
#include "tools/skin-painter/SkinPainter.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const juce::File pdf (TQ3_MANUAL_PDF);
const juce::File figures (TQ3_MANUAL_FIGURES);

/** Runs a command; its standard output, or an empty text (and a test failure) when it fails. */
juce::String run (const juce::StringArray& command, int timeoutMs = 120000)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
    {
        ADD_FAILURE() << "cannot start " << command.joinIntoString (" ");
        return {};
    }

    const auto output = process.readAllProcessOutput();

    if (! process.waitForProcessToFinish (timeoutMs) || process.getExitCode() != 0)
    {
        ADD_FAILURE() << command.joinIntoString (" ") << " failed";
        return {};
    }

    return output;
}

/** The PDF's text (pages `first` to `last`, all when 0), with every run of white space made one space. */
juce::String pdfText (int first = 0, int last = 0, bool oneSpace = true)
{
    juce::StringArray command { "pdftotext", "-enc", "UTF-8" };

    if (first > 0)
        command.addArray ({ "-f", juce::String (first), "-l", juce::String (last) });

    command.addArray ({ pdf.getFullPathName(), "-" });
    const auto text = run (command);

    if (! oneSpace)
        return text;

    juce::String flat;
    bool space = false;

    for (auto c : text)
    {
        const bool white = juce::CharacterFunctions::isWhitespace (c);

        if (white && ! space)
            flat << " ";
        else if (! white)
            flat << juce::String::charToString (c);

        space = white;
    }

    return flat;
}

/** True when `word` stands in `text` with no letter or digit glued to either end. */
bool containsWord (const juce::String& text, const juce::String& word)
{
    for (int at = text.indexOf (word); at >= 0; at = text.indexOf (at + 1, word))
    {
        const juce::juce_wchar before = at > 0 ? text[at - 1] : ' ';
        const juce::juce_wchar after = at + word.length() < text.length() ? text[at + word.length()] : ' ';

        if (! juce::CharacterFunctions::isLetterOrDigit (before) && ! juce::CharacterFunctions::isLetterOrDigit (after))
            return true;
    }

    return false;
}

/** The words the skin prints on the editor and its controls, as the skin painter letters them
    (numbers of the scales left out: they are markings, not names). */
juce::StringArray skinCaptions()
{
    SkinFonts fonts;
    juce::String error;

    if (! fonts.load (juce::File (SkinFonts::defaultFolder), error))
    {
        ADD_FAILURE() << error;
        return {};
    }

    SkinPainter painter (fonts);
    SkinDrawing::CaptionRecorder recorder;
    painter.paintBackground();

    juce::StringArray roles { "abCopyBToAImage" };

    for (const auto& control : EditorLayout::controls)
        if (! control.hidden && control.image != nullptr)
            roles.add (control.image);

    for (const auto& role : roles)
        painter.paint (role);

    juce::StringArray captions;

    for (const auto& caption : recorder.captions)
        if (caption.text.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            captions.addIfNotAlreadyThere (caption.text);

    return captions;
}

/** A PNG's pixels. */
juce::Image load (const juce::File& file)
{
    return juce::ImageFileFormat::loadFrom (file).convertedToFormat (juce::Image::RGB);
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;

    return true;
}

/** Every picture embedded in the PDF, decoded. */
class ManualPictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<juce::TemporaryFile>();
        ASSERT_TRUE (folder->getFile().createDirectory());
        run ({ "pdfimages", "-png", pdf.getFullPathName(), folder->getFile().getChildFile ("image").getFullPathName() });

        for (const auto& file : folder->getFile().findChildFiles (juce::File::findFiles, false, "*.png"))
            embedded.push_back (load (file));
    }

    static void TearDownTestSuite()
    {
        embedded.clear();
        folder->getFile().deleteRecursively();
        folder.reset();
    }

    static bool isEmbedded (const juce::Image& picture)
    {
        for (const auto& e : embedded)
            if (samePixels (e, picture))
                return true;

        return false;
    }

    static std::unique_ptr<juce::TemporaryFile> folder;
    static std::vector<juce::Image> embedded;
};

std::unique_ptr<juce::TemporaryFile> ManualPictures::folder;
std::vector<juce::Image> ManualPictures::embedded;
} // namespace

TEST (Manual, NamesEveryCaptionOfTheSkinAndEveryFactoryPreset)
{
    ASSERT_TRUE (pdf.existsAsFile()) << pdf.getFullPathName();
    const auto text = pdfText();

    // The painter letters the knobs, selectors, switches and the name plate: a few dozen words.
    const auto captions = skinCaptions();
    EXPECT_GE (captions.size(), 25) << captions.joinIntoString (", ");

    for (const auto& caption : captions)
        EXPECT_TRUE (containsWord (text, caption)) << "the skin prints \"" << caption << "\"; the manual never does";

    ASSERT_FALSE (FactoryPresets::all().empty());

    for (const auto& preset : FactoryPresets::all())
    {
        EXPECT_TRUE (containsWord (text, preset.name)) << preset.name;
        EXPECT_TRUE (containsWord (text, preset.folder)) << preset.folder;
    }
}

TEST (Manual, NoBadgeOfTheEditorPictureCoversALampACaptionOrAControl)
{
    // What the text sends a reader to look for: every word and number lettered on the panel (the
    // captions, the scales and the steps of the selectors), every button, lamp and knob with its
    // scale, and the printed steps of the selectors, in editor pixels.
    struct Target
    {
        juce::String name;
        juce::Rectangle<float> area;
    };

    std::vector<Target> targets;

    {
        SkinFonts fonts;
        juce::String error;
        ASSERT_TRUE (fonts.load (juce::File (SkinFonts::defaultFolder), error)) << error;
        SkinPainter painter (fonts);
        SkinDrawing::CaptionRecorder recorder;
        painter.paintBackground();

        for (const auto& caption : recorder.captions)
            targets.push_back ({ "the caption \"" + caption.text + "\"", caption.ink });
    }

    ASSERT_GE (targets.size(), 25u);

    auto toRectangle = [] (const EditorLayout::Rect& r)
    { return juce::Rectangle<float> ((float) r.x, (float) r.y, (float) r.width, (float) r.height); };

    for (const auto& control : EditorLayout::controls)
    {
        if (control.hidden)
            continue;

        // A selector's picture is a wide square of faceplate around its knob: its printed steps
        // are what a badge must leave free (the knob lies between them).
        if (const auto* selector = EditorLayout::findSelector (control.name))
        {
            for (int k = 0; k < selector->steps; ++k)
                targets.push_back (
                    { juce::String (control.name) + " step " + juce::String (k),
                      toRectangle (selector->stepAreas[(size_t) k].translated (control.bounds.x, control.bounds.y)) });
        }
        else
        {
            targets.push_back ({ control.name, toRectangle (control.bounds) });
        }
    }

    // The disc, its rim and a pixel of air.
    const float reach = EditorCallouts::badgeRadius * 1.12f + 1.0f;

    for (const auto& callout : EditorCallouts::callouts())
    {
        const auto number = EditorCallouts::numberOf (callout.control);

        for (const auto& target : targets)
        {
            const auto nearest = target.area.getConstrainedPoint (callout.at);
            EXPECT_GT (nearest.getDistanceFrom (callout.at), reach)
                << "badge " << number << " (" << callout.control << ") covers " << target.name;
        }

        // And it lies on the picture.
        EXPECT_TRUE (juce::Rectangle<float> ((float) EditorLayout::editorWidth, (float) EditorLayout::editorHeight)
                         .reduced (reach)
                         .contains (callout.at))
            << "badge " << number;
    }
}

TEST (Manual, IsA4WithEmbeddedFontsAndAContentsPageWhosePageNumbersAreRight)
{
    const auto info = run ({ "pdfinfo", pdf.getFullPathName() });
    EXPECT_TRUE (info.contains ("(A4)")) << info;
    const int pages = info.fromFirstOccurrenceOf ("Pages:", false, false).trim().getIntValue();
    ASSERT_GE (pages, 10);

    // Every font is embedded (the column "emb" of pdffonts says yes), and there are some.
    auto fonts = juce::StringArray::fromLines (run ({ "pdffonts", pdf.getFullPathName() }));
    fonts.removeEmptyStrings();
    ASSERT_GE (fonts.size(), 3);

    for (int i = 2; i < fonts.size(); ++i)
    {
        auto columns = juce::StringArray::fromTokens (fonts[i], true);
        columns.removeEmptyStrings();
        ASSERT_GE (columns.size(), 5) << fonts[i];
        // name, type words..., encoding, emb, sub, uni, object, ID: "emb" is the fifth from the end.
        EXPECT_EQ (columns[columns.size() - 5], "yes") << fonts[i];
    }

    // The contents page lists every chapter of the source with the page it starts on, and that
    // page carries the chapter's title at its head; every page after the title page is numbered.
    const auto contents = pdfText (2, 2, false);
    EXPECT_TRUE (contents.startsWith ("Contents")) << contents;

    juce::StringArray chapters;

    bool inCode = false;

    for (const auto& line : juce::StringArray::fromLines (juce::File (TQ3_MANUAL_SOURCE).loadFileAsString()))
    {
        if (line.startsWith ("```"))
            inCode = ! inCode;
        else if (! inCode && line.startsWith ("# "))
            chapters.add (line.substring (2).upToFirstOccurrenceOf (" {", false, false).trim());
    }

    ASSERT_GE (chapters.size(), 8);
    int previousPage = 2;

    for (const auto& chapter : chapters)
    {
        SCOPED_TRACE (chapter.toStdString());
        juce::String entry;

        for (const auto& line : juce::StringArray::fromLines (contents))
            if (line.startsWith (chapter))
                entry = line;

        ASSERT_TRUE (entry.isNotEmpty()) << contents;
        const int page = entry.fromLastOccurrenceOf (" ", false, false).getIntValue();
        EXPECT_GT (page, previousPage);
        ASSERT_LE (page, pages);
        previousPage = page;

        // Once in the running head, once as the heading: only the page a chapter starts on has both.
        const auto pageText = pdfText (page, page, false);
        EXPECT_GE (juce::StringArray::fromLines (pageText).indexOf (chapter), 0) << pageText;
        EXPECT_GE (pageText.indexOf (pageText.indexOf (chapter) + 1, chapter), 0) << pageText;

        // In the page's layout the number is the lowest line.
        auto lines = juce::StringArray::fromLines (run ({ "pdftotext", "-layout", "-f", juce::String (page), "-l", juce::String (page),
                                                          pdf.getFullPathName(), "-" }));
        lines.trim();
        lines.removeEmptyStrings();
        EXPECT_EQ (lines[lines.size() - 1], juce::String (page)) << "page number at the foot";
    }
}

TEST_F (ManualPictures, EveryFigureIsInThePdfPixelForPixel)
{
    auto names = juce::StringArray::fromLines (figures.getChildFile ("figures.txt").loadFileAsString());
    names.removeEmptyStrings();

    // The editor, the value readout, nine families and a thumbnail per factory preset.
    EXPECT_EQ (names.size(), 1 + 1 + 9 + (int) FactoryPresets::all().size());

    for (const auto& name : names)
    {
        const auto picture = load (figures.getChildFile (name + ".png"));
        ASSERT_TRUE (picture.isValid()) << name;
        EXPECT_TRUE (isEmbedded (picture)) << name << ".png is not in the PDF as drawn";
    }
}

TEST_F (ManualPictures, AFigureDrawnAgainNowIsTheOneInThePdf)
{
    // The family with the fewest curves, measured afresh by the current code.
    juce::TemporaryFile scratch;
    const auto out = scratch.getFile();
    ASSERT_TRUE (out.createDirectory());

    run ({ TQ3_MANUAL_FIGURES_PROGRAM, out.getFullPathName(), "--only", "program-high-atten" }, 300000);
    const auto fresh = load (out.getChildFile ("program-high-atten.png"));
    ASSERT_TRUE (fresh.isValid());
    EXPECT_TRUE (isEmbedded (fresh));

    // A picture one pixel away from it is not: the comparison can tell them apart.
    auto changed = fresh.createCopy();
    changed.setPixelAt (fresh.getWidth() / 2, fresh.getHeight() / 2, juce::Colours::red);
    EXPECT_FALSE (isEmbedded (changed));

    out.deleteRecursively();
}
