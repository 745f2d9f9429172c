/*
 * A command-line tool that loads the DejaVu fonts, paints every skin picture at 1x and writes each
 * one as a PNG. It then writes whichever optional outputs the arguments ask for: a 2x set, a
 * preview montage, the application icons, the setup program's bitmap, the caption lettering and a
 * report of where the step captions are printed. These are produced in that fixed order. The run
 * stops at the first failure with exit code 1, and bad arguments print the usage and exit with 2.
 */
#include "tools/skin-painter/IconPainter.h"
#include "tools/skin-painter/InterlacedPng.h"
#include "tools/skin-painter/SetupArtPainter.h"
#include "tools/skin-painter/SkinPainter.h"

#include <iostream>

namespace
{
constexpr const char* usage =
    "usage: tq3-skin-painter <images folder> [--2x <folder>] [--preview <png file>] [--captions <text file>]\n"
    "                        [--icons <folder>] [--setup-art <folder>] [--lettering <file>] [--fonts <folder>]\n"
    "  Paints every skin picture into <images folder> as <role name>.png.\n"
    "  --2x        also paints every picture at twice the width and height into <folder>\n"
    "  --preview   also writes a montage of the editor, the about panel and the prompts\n"
    "  --captions  also writes where each step caption is printed (selector, step, text, x y w h)\n"
    "  --icons     also paints the application icon at each size into <folder> as aro-tq3-<size>.png\n"
    "  --setup-art also paints the Windows setup program's side picture into <folder> (BMP)\n"
    "  --lettering also writes the caption lettering the plug-in writes live text in (a typeface stream)\n"
    "  --fonts     the folder with the DejaVu TrueType files (default /usr/share/fonts/truetype/dejavu)\n";

bool writePng (const juce::Image& image, const juce::File& file, bool keepAlpha, int scale)
{
    // Opaque pictures are stored as RGB; the rest keep their alpha channel.
    const auto toWrite = keepAlpha ? image.convertedToFormat (juce::Image::ARGB)
                                   : image.convertedToFormat (juce::Image::RGB);

    // The file is deleted first because a JUCE FileOutputStream opened on an existing file writes
    // from its end, which would leave the old bytes in front.
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return false;

    // Pictures painted above 1x go through the interlaced writer. 1x pictures, the preview and the
    // icons use JUCE's own PNG writer.
    if (scale > 1)
        return InterlacedPng::write (toWrite, out, keepAlpha);

    juce::PNGImageFormat png;
    return png.writeImageToStream (toWrite, out);
}

int fail (const juce::String& message)
{
    std::cerr << "tq3-skin-painter: " << message << "\n";
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::File outFolder, doubleFolder, previewFile, captionsFile, iconFolder, setupFolder, letteringFile,
        fontFolder (SkinFonts::defaultFolder);

    // Each option takes the next argument as its value. An option given last, an unknown option or
    // a second folder name falls to the usage branch. Paths are resolved against the working
    // directory, and a repeated option keeps its last value.
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;

        if (arg == "--2x" && hasValue)             doubleFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--preview" && hasValue)   previewFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--captions" && hasValue)  captionsFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--icons" && hasValue)     iconFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--setup-art" && hasValue)
            setupFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--lettering" && hasValue)
            letteringFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--fonts" && hasValue)     fontFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (! arg.startsWith ("-") && outFolder == juce::File())
            outFolder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        else
        {
            std::cerr << usage;
            return 2;
        }
    }

    // The images folder is the only required argument.
    if (outFolder == juce::File())
    {
        std::cerr << usage;
        return 2;
    }

    SkinFonts fonts;
    juce::String error;

    // The fonts are loaded before anything is painted, because every painter below draws its text
    // with them.
    if (! fonts.load (fontFolder, error))
        return fail (error);

    SkinPainter painter (fonts);
    // The 1x set is kept because the preview is built from these same pictures.
    const auto pictures = painter.paintAll (1);

    const auto writeAll = [] (const std::vector<SkinPainter::Picture>& set, const juce::File& folder, int scale) -> juce::String
    {
        // createDirectory also succeeds when the folder already exists. Each picture is named
        // after its role. The first file that cannot be written stops the set, and its message is
        // returned; an empty string means every file was written.
        if (! folder.createDirectory())
            return "cannot create " + folder.getFullPathName();

        for (const auto& picture : set)
        {
            const auto file = folder.getChildFile (juce::String (picture.format.role) + ".png");

            if (! writePng (picture.image, file, picture.format.alpha, scale))
                return "cannot write " + file.getFullPathName();

            std::cout << file.getParentDirectory().getFileName() << "/" << file.getFileName() << "  "
                      << picture.image.getWidth() << " x " << picture.image.getHeight() << "\n";
        }

        return {};
    };

    error = writeAll (pictures, outFolder, 1);

    // The 2x set is painted afresh at scale 2, and only after the 1x set has been written without
    // error.
    if (error.isEmpty() && doubleFolder != juce::File())
        error = writeAll (painter.paintAll (2), doubleFolder, 2);

    if (error.isNotEmpty())
        return fail (error);

    if (previewFile != juce::File())
    {
        // The result of creating the parent folder is not checked here; a failure surfaces in
        // writePng.
        previewFile.getParentDirectory().createDirectory();

        if (! writePng (painter.paintPreview (pictures), previewFile, false, 1))
            return fail ("cannot write " + previewFile.getFullPathName());

        std::cout << previewFile.getFileName() << "\n";
    }

    if (iconFolder != juce::File())
    {
        if (! iconFolder.createDirectory())
            return fail ("cannot create " + iconFolder.getFullPathName());

        const IconPainter icons (fonts);

        for (int size : IconPainter::sizes())
        {
            const auto file = iconFolder.getChildFile (IconPainter::fileName (size));

            // Icons always keep alpha and pass scale 1, so they go through JUCE's writer.
            if (! writePng (icons.paint (size), file, true, 1))
                return fail ("cannot write " + file.getFullPathName());

            std::cout << iconFolder.getFileName() << "/" << file.getFileName() << "\n";
        }
    }

    if (setupFolder != juce::File())
    {
        const auto file = setupFolder.getChildFile (SetupArtPainter::fileName);
        // The bitmap is painted and encoded before its folder is created.
        const auto bmp = SetupArtPainter::toBmp (SetupArtPainter (fonts).paint());

        if (! setupFolder.createDirectory() || ! file.replaceWithData (bmp.getData(), bmp.getSize()))
            return fail ("cannot write " + file.getFullPathName());

        std::cout << setupFolder.getFileName() << "/" << file.getFileName() << "\n";
    }

    if (letteringFile != juce::File())
    {
        letteringFile.getParentDirectory().createDirectory();
        const auto lettering = fonts.captionLettering();

        if (! letteringFile.replaceWithData (lettering.getData(), lettering.getSize()))
            return fail ("cannot write " + letteringFile.getFullPathName());

        std::cout << letteringFile.getFileName() << "  " << (int) lettering.getSize() << " bytes\n";
    }

    if (captionsFile != juce::File())
    {
        juce::String report;

        // One line per caption, with space-separated fields: selector, step, text, then the ink
        // rectangle's x, y, width and height.
        for (const auto& c : painter.getStepCaptions())
            report << c.selector << " " << c.step << " " << c.text << " "
                   << c.ink.getX() << " " << c.ink.getY() << " " << c.ink.getWidth() << " " << c.ink.getHeight() << "\n";

        if (! captionsFile.replaceWithText (report))
            return fail ("cannot write " + captionsFile.getFullPathName());
    }

    return 0;
}
