/*
 * Loads a Linux VST3 bundle and opens its editor in a window of its own, with no host application.
 * The constructor opens the shared object, runs ModuleEntry, and creates the first audio-effect
 * class from the factory. It then initialises that component and its edit controller, connects the
 * two, creates the editor view and attaches it to a JUCE desktop window. Frame acts as both
 * IPlugFrame and IRunLoop: it serves the plug-in's descriptor and timer requests through JUCE's
 * Linux event loop, and it records resize requests. Each setup step returns early on failure,
 * leaving later pointers null; isOpen reports whether attaching succeeded, and the destructor
 * undoes whatever was set up, in reverse order.
 */
#include "tests/editor/BareVst3View.h"

#include <juce_audio_processors/juce_audio_processors.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <dlfcn.h>

using namespace Steinberg;

namespace
{
/** The run loop a Linux VST3 host hands its plug-ins: their display connections and timers
    served by this program's message loop. */
struct RunLoop : Linux::IRunLoop
{
    // One JUCE timer per registration, forwarding each tick to the plug-in's handler.
    struct HandlerTimer : juce::Timer
    {
        explicit HandlerTimer (Linux::ITimerHandler* h)
            : handler (h)
        {
        }
        void timerCallback() override { handler->onTimer(); }
        Linux::ITimerHandler* handler;
    };

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        // The JUCE Linux event loop calls this lambda for the descriptor; it captures only the
        // handler pointer.
        juce::LinuxEventLoop::registerFdCallback (fd, [handler] (int descriptor) { handler->onFDIsSet (descriptor); });
        // The pair is kept so that unregistering a handler can find every descriptor it
        // registered.
        handlers.push_back ({ handler, fd });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        // One handler may hold several descriptors, and all are removed; the iterator only
        // advances when nothing was erased.
        for (auto it = handlers.begin(); it != handlers.end();)
        {
            if (it->first == handler)
            {
                juce::LinuxEventLoop::unregisterFdCallback (it->second);
                it = handlers.erase (it);
            }
            else
            {
                ++it;
            }
        }

        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        // The vector owns the timer, and the timer is started after it is stored.
        timers.push_back (std::make_unique<HandlerTimer> (handler));
        timers.back()->startTimer ((int) milliseconds);
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        // Erasing destroys each matching timer, and a destroyed juce::Timer stops; every timer of
        // that handler goes.
        timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (const auto& t) { return t->handler == handler; }),
                      timers.end());
        return kResultTrue;
    }

    std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
    std::vector<std::unique_ptr<HandlerTimer>> timers;
};

/** The host's frame around the view: grants or refuses its resizes. */
struct Frame : IPlugFrame, RunLoop
{
    // Plug-ins find the run loop by querying the frame, so both bases are offered; static_cast
    // gives the correct sub-object pointer under multiple inheritance.
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            *object = static_cast<IPlugFrame*> (this);
            return kResultOk;
        }

        if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
        {
            *object = static_cast<Linux::IRunLoop*> (this);
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

    // Owned by the test: counting is not needed.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    // Invalid arguments are rejected before anything is recorded.
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;

        // Requests are recorded even when refused, so tests can see what was asked for.
        requests.push_back ({ newSize->getWidth(), newSize->getHeight() });

        if (! grants)
            return kResultFalse;

        // When granted, the window is resized first and the view is then told its new size.
        window.setSize (newSize->getWidth(), newSize->getHeight());
        view->onSize (newSize);
        return kResultTrue;
    }

    juce::Component window;
    bool grants = true;
    std::vector<juce::Rectangle<int>> requests;
};

template <typename Interface>
Interface* queryFrom (FUnknown* object)
{
    Interface* result = nullptr;

    // Returns null both for a null object and for a failed query, overwriting anything the callee
    // may have written.
    if (object != nullptr && object->queryInterface (Interface::iid, (void**) &result) != kResultOk)
        result = nullptr;

    return result;
}
} // namespace

// Each pointer is filled in constructor order; a null marks a step never reached, which the
// destructor relies on.
struct BareVst3View::Implementation
{
    void* module = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    IPlugView* view = nullptr;
    Frame frame;
    bool attached = false;
};

BareVst3View::BareVst3View (const juce::File& bundle, juce::Point<int> topLeft)
    : impl (std::make_unique<Implementation>())
{
    auto& i = *impl;
    // The binary is Contents/x86_64-linux/<bundle name without extension>.so inside the bundle.
    const auto binary = bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    // RTLD_NOW resolves all symbols at load, so unresolved ones fail here; RTLD_LOCAL keeps the
    // plug-in's symbols private.
    i.module = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (i.module == nullptr)
        return;

    using Entry = bool (*) (void*);
    using GetFactory = IPluginFactory*(PLUGIN_API*) ();
    auto entry = reinterpret_cast<Entry> (dlsym (i.module, "ModuleEntry"));
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (i.module, "GetPluginFactory"));

    // Short-circuiting means ModuleEntry only runs when both symbols exist, and the factory is
    // only fetched when entry succeeds.
    if (entry == nullptr || getFactory == nullptr || ! entry (i.module) || (i.factory = getFactory()) == nullptr)
        return;

    // The loop stops at the first audio-effect class that instantiates.
    for (int32 index = 0; index < i.factory->countClasses() && i.component == nullptr; ++index)
    {
        PClassInfo info;

        if (i.factory->getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            if (i.factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &i.component) != kResultOk)
                i.component = nullptr;
    }

    TUID controllerId;

    // Both halves are initialised with no host context; the controller's class id comes from the
    // component and is created from the same factory.
    if (i.component == nullptr || i.component->initialize (nullptr) != kResultOk
        || i.component->getControllerClassId (controllerId) != kResultOk
        || i.factory->createInstance (controllerId, Vst::IEditController::iid, (void**) &i.controller) != kResultOk
        || i.controller->initialize (nullptr) != kResultOk)
        return;

    // The two halves talk to each other as in any host.
    i.componentPoint = queryFrom<Vst::IConnectionPoint> (i.component);
    i.controllerPoint = queryFrom<Vst::IConnectionPoint> (i.controller);

    if (i.componentPoint == nullptr || i.controllerPoint == nullptr)
        return;

    // Connections go both ways, so messages can flow in either direction.
    i.componentPoint->connect (i.controllerPoint);
    i.controllerPoint->connect (i.componentPoint);

    i.view = i.controller->createView (Vst::ViewType::kEditor);

    // Only X11 window embedding is supported here; otherwise setup stops and isOpen stays false.
    if (i.view == nullptr || i.view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
        return;

    ViewRect size;
    i.view->getSize (&size);
    // The window takes the view's initial size, placed at topLeft.
    i.frame.window.setBounds (topLeft.x, topLeft.y, size.getWidth(), size.getHeight());
    i.frame.window.addToDesktop (0);
    i.frame.window.setVisible (true);

    // A peer exists only after addToDesktop, and its native handle is the X11 window the view
    // embeds in; the frame is set before attaching.
    if (i.frame.window.getPeer() == nullptr || i.view->setFrame (&i.frame) != kResultOk)
        return;

    i.attached = i.view->attached (i.frame.window.getPeer()->getNativeHandle(), kPlatformTypeX11EmbedWindowID) == kResultOk;
}

BareVst3View::~BareVst3View()
{
    auto& i = *impl;

    if (i.view != nullptr)
    {
        // removed is only called on a view whose attach succeeded.
        if (i.attached)
            i.view->removed();

        i.view->setFrame (nullptr);
        i.view->release();
    }

    // Both points being non-null means connect ran on both, so both are disconnected.
    if (i.componentPoint != nullptr && i.controllerPoint != nullptr)
    {
        i.componentPoint->disconnect (i.controllerPoint);
        i.controllerPoint->disconnect (i.componentPoint);
    }

    // The references returned by queryInterface are released.
    for (auto* point : { i.componentPoint, i.controllerPoint })
        if (point != nullptr)
            point->release();

    if (i.controller != nullptr)
    {
        i.controller->terminate();
        i.controller->release();
    }

    if (i.component != nullptr)
    {
        i.component->terminate();
        i.component->release();
    }

    if (i.factory != nullptr)
        i.factory->release();

    if (i.module != nullptr)
    {
        using Exit = bool (*)();

        // ModuleExit is optional and runs only if the module exports it.
        if (auto exit = reinterpret_cast<Exit> (dlsym (i.module, "ModuleExit")))
            exit();

        // The module closes last, after every object whose code lives in it has been released.
        dlclose (i.module);
    }
}

bool BareVst3View::isOpen() const noexcept
{
    return impl->attached;
}
void BareVst3View::setGrantsResizes (bool grants)
{
    impl->frame.grants = grants;
}
const std::vector<juce::Rectangle<int>>& BareVst3View::getResizeRequests() const
{
    return impl->frame.requests;
}
juce::Component& BareVst3View::getWindow()
{
    return impl->frame.window;
}

juce::Rectangle<int> BareVst3View::getViewSize() const
{
    ViewRect size;

    // An empty rectangle means there is no view or its size could not be read.
    if (impl->view == nullptr || impl->view->getSize (&size) != kResultOk)
        return {};

    return { size.getWidth(), size.getHeight() };
}

double BareVst3View::getParameter (int index) const
{
    // -1 lies outside VST3's normalised 0..1 range, marking a missing controller or an
    // out-of-range index; the index is a position, and the id is read from its info.
    if (impl->controller == nullptr || index < 0 || index >= impl->controller->getParameterCount())
        return -1.0;

    Vst::ParameterInfo info;
    impl->controller->getParameterInfo (index, info);
    return impl->controller->getParamNormalized (info.id);
}
