#include "tools/skin-painter/SkinPainter.h"

#include <iostream>

namespace
{
constexpr const char* usage =
    "usage: tq3-skin-painter <images folder> [--preview <png file>] [--captions <text file>] [--fonts <folder>]\n"
    "  Paints every skin picture into <images folder> as <role name>.png.\n"
    "  --preview   also writes a montage of the editor, the about panel and the prompts\n"
    "  --captions  also writes where each step caption is printed (selector, step, text, x y w h)\n"
    "  --fonts     the folder with the DejaVu TrueType files (default /usr/share/fonts/truetype/dejavu)\n";

bool writePng (const juce::Image& image, const juce::File& file, bool keepAlpha)
{
    // Opaque pictures are stored as RGB; the rest keep their alpha channel.
    const auto toWrite = keepAlpha ? image.convertedToFormat (juce::Image::ARGB)
                                   : image.convertedToFormat (juce::Image::RGB);

    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return false;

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
    juce::File outFolder, previewFile, captionsFile, fontFolder (SkinFonts::defaultFolder);

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;

        if (arg == "--preview" && hasValue)        previewFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--captions" && hasValue)  captionsFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (arg == "--fonts" && hasValue)     fontFolder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else if (! arg.startsWith ("-") && outFolder == juce::File())
            outFolder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        else
        {
            std::cerr << usage;
            return 2;
        }
    }

    if (outFolder == juce::File())
    {
        std::cerr << usage;
        return 2;
    }

    SkinFonts fonts;
    juce::String error;

    if (! fonts.load (fontFolder, error))
        return fail (error);

    if (! outFolder.createDirectory())
        return fail ("cannot create " + outFolder.getFullPathName());

    SkinPainter painter (fonts);
    const auto pictures = painter.paintAll();

    for (const auto& picture : pictures)
    {
        const auto file = outFolder.getChildFile (juce::String (picture.format.role) + ".png");

        if (! writePng (picture.image, file, picture.format.alpha))
            return fail ("cannot write " + file.getFullPathName());

        std::cout << file.getFileName() << "  " << picture.image.getWidth() << " x " << picture.image.getHeight() << "\n";
    }

    if (previewFile != juce::File())
    {
        previewFile.getParentDirectory().createDirectory();

        if (! writePng (painter.paintPreview (pictures), previewFile, false))
            return fail ("cannot write " + previewFile.getFullPathName());

        std::cout << previewFile.getFileName() << "\n";
    }

    if (captionsFile != juce::File())
    {
        juce::String report;

        for (const auto& c : painter.getStepCaptions())
            report << c.selector << " " << c.step << " " << c.text << " "
                   << c.ink.getX() << " " << c.ink.getY() << " " << c.ink.getWidth() << " " << c.ink.getHeight() << "\n";

        if (! captionsFile.replaceWithText (report))
            return fail ("cannot write " + captionsFile.getFullPathName());
    }

    return 0;
}
