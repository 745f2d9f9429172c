#include "editor/DesktopOpener.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

juce::File DesktopOpener::openerProgram()
{
   #if JUCE_LINUX || JUCE_BSD
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});

    for (const auto& folder : juce::StringArray::fromTokens (path, ":", {}))
    {
        if (! juce::File::isAbsolutePath (folder))
            continue;

        const auto program = juce::File (folder).getChildFile ("xdg-open");

        if (program.existsAsFile() && ::access (program.getFullPathName().toRawUTF8(), X_OK) == 0)
            return program;
    }

    return {};
   #else
    return {};
   #endif
}

bool DesktopOpener::open (const juce::String& target)
{
   #if JUCE_LINUX || JUCE_BSD
    const auto program = openerProgram();

    if (program == juce::File())
        return false;

    // Everything the child needs is made before it is forked: it only execs.
    const std::string programArgument (program.getFullPathName().toStdString()), targetArgument (target.toStdString());
    char* const arguments[] = { const_cast<char*> (programArgument.c_str()), const_cast<char*> (targetArgument.c_str()), nullptr };

    // Forked twice: the middle process ends at once and is reaped here, and the opener, whose
    // parent is gone, is taken over by the system, which reaps it when it ends. A host never sees
    // a child of ours, finished or not.
    const pid_t middle = ::fork();

    if (middle < 0)
        return false;

    if (middle == 0)
    {
        ::setsid();

        if (::fork() == 0)
        {
            const int nowhere = ::open ("/dev/null", O_RDWR);

            if (nowhere >= 0)
            {
                ::dup2 (nowhere, STDIN_FILENO);
                ::dup2 (nowhere, STDOUT_FILENO);
                ::dup2 (nowhere, STDERR_FILENO);
            }

            ::execv (arguments[0], arguments);
            ::_exit (127);
        }

        ::_exit (0);
    }

    int status = 0;
    while (::waitpid (middle, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
   #else
    return juce::Process::openDocument (target, {});
   #endif
}

bool DesktopOpener::openDocument (const juce::File& document)
{
    return document.existsAsFile() && open (document.getFullPathName());
}

bool DesktopOpener::openAddress (const juce::URL& address)
{
    const auto text = address.toString (true);

    // Only a web address: nothing else is handed to the desktop as one.
    if (! (text.startsWithIgnoreCase ("https://") || text.startsWithIgnoreCase ("http://")))
        return false;

    return open (text);
}
