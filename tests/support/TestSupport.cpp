/*
 * Feeds real X input to the program and waits for its effect, beside helpers for scratch folders,
 * files and menus. The input steps share one pattern: a listener is set up where one is needed,
 * xdotool sends the event, and pumpUntil() turns the message loop until the event has been seen or
 * time runs out. Since JUCE delivers events from that loop, all of this depends on being called on
 * the message thread.
 */
#include "TestSupport.h"

#include "VirtualDisplay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>

namespace moravio::test
{
namespace
{
// The sanitizers slow the program down several times over; the time-outs
// only bound waits that end as soon as their condition holds, so they grow
// with it rather than fail on a slow machine.
int timeoutScale()
{
#if defined(__SANITIZE_ADDRESS__)
    return 4;
#else
    return 1;
#endif
}
} // namespace

bool pumpUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    // With a scale of 4, a 3000 ms time-out becomes 12000 ms.
    const auto deadline =
        juce::Time::getMillisecondCounter() + (juce::uint32)(timeoutMs * timeoutScale());
    while (!predicate())
    {
        // The predicate gets one last look after the deadline, as it may have come true since the
        // loop's test.
        if (juce::Time::getMillisecondCounter() > deadline)
            return predicate();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

void pumpFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

std::function<void(std::function<void()>)> messageThreadPost()
{
    // callAsync() only queues the work: it runs when the loop next turns, not inside this call.
    return [](std::function<void()> work) { juce::MessageManager::callAsync(std::move(work)); };
}

bool runTool(const juce::StringArray& arguments, int timeoutMs)
{
    juce::ChildProcess tool;
    if (!tool.start(arguments))
        return false;
    // This blocks without turning the message loop, so events the tool causes are handled only
    // once the caller pumps. The time-out is not scaled here.
    return tool.waitForProcessToFinish(timeoutMs) && tool.getExitCode() == 0;
}

SeenPointer::SeenPointer()
{
    // Only windows already on the desktop are listened to; one opened later goes unheard. The true
    // below includes their nested children, where most pointer events land.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i))
        {
            window->addMouseListener(this, true);
            m_windows.emplace_back(window);
        }
}

SeenPointer::~SeenPointer()
{
    // A window may have been deleted meanwhile; its SafePointer is then null and there is nothing
    // to unregister.
    for (auto& window : m_windows)
        if (window != nullptr)
            window->removeMouseListener(this);
}

bool SeenPointer::sawAt(juce::Point<int> screen) const
{
    // The match is exact, to the pixel: an event at (10, 11) does not count for (10, 10).
    return std::find(m_positions.begin(), m_positions.end(), screen) != m_positions.end();
}

void SeenPointer::note(const juce::MouseEvent& e)
{
    m_positions.push_back(e.getScreenPosition());
}

namespace pointer
{
namespace
{
juce::MouseInputSource mouse()
{
    return juce::Desktop::getInstance().getMainMouseSource();
}

// Says on standard error which step timed out, for the failing test's log.
bool reported(bool arrived, const char* step)
{
    if (!arrived)
    {
        auto* under = mouse().getComponentUnderMouse();
        std::cerr << "pointer: " << step << " did not arrive (pointer at "
                  << mouse().getScreenPosition().toString() << ", over "
                  << (under != nullptr ? under->getName() : juce::String("nothing")) << ")\n";
    }
    return arrived;
}
} // namespace

bool place(juce::Point<int> screen)
{
    return runTool({"xdotool", "mousemove", juce::String(screen.x), juce::String(screen.y)});
}

bool moveTo(juce::Point<int> screen, int timeoutMs)
{
    // (The source's screen position is the live one, asked of the server, so
    // it only tells whether there is a move to wait for at all.)
    if (mouse().getScreenPosition().roundToInt() == screen)
        return true;
    // Listening starts before the tool runs, so the move cannot slip past unrecorded.
    SeenPointer seen;
    if (!place(screen))
        return false;
    return reported(pumpUntil([&] { return seen.sawAt(screen); }, timeoutMs), "move");
}

bool moveOver(juce::Component& target, juce::Point<int> screen, int timeoutMs)
{
    if (!moveTo(screen, timeoutMs))
        return false;
    // Having seen the move is not enough, because the component under the pointer may be updated
    // later. A child counts as well, since it covers its parent at that point.
    return reported(pumpUntil(
                        [&]
                        {
                            auto* under = mouse().getComponentUnderMouse();
                            return under != nullptr &&
                                   (under == &target || target.isParentOf(under));
                        },
                        timeoutMs),
                    "entering the target");
}

bool moveOver(juce::Component& target, int timeoutMs)
{
    return moveOver(target, target.getScreenBounds().getCentre(), timeoutMs);
}

bool pressButton(int button, int timeoutMs)
{
    if (!runTool({"xdotool", "mousedown", juce::String(button)}))
        return false;
    // isDragging() is true as soon as a button is down, even without movement. It does not tell
    // which button, so one already held would satisfy this wait at once.
    return reported(pumpUntil([] { return mouse().isDragging(); }, timeoutMs), "press");
}

bool releaseButton(int button, int timeoutMs)
{
    if (!runTool({"xdotool", "mouseup", juce::String(button)}))
        return false;
    return reported(pumpUntil([] { return !mouse().isDragging(); }, timeoutMs), "release");
}

bool press(int timeoutMs)
{
    return pressButton(1, timeoutMs);
}

bool release(int timeoutMs)
{
    return releaseButton(1, timeoutMs);
}

bool rightClick(int timeoutMs)
{
    return pressButton(3, timeoutMs) && releaseButton(3, timeoutMs);
}

bool clickOn(juce::Component& target, int timeoutMs)
{
    // The steps stop at the first failure, so no press is sent unless the pointer is over the
    // target.
    return moveOver(target, timeoutMs) && press(timeoutMs) && release(timeoutMs);
}
} // namespace pointer

namespace keys
{
namespace
{
// Counts the key presses that reach the components it listens to; listens
// to the focused component and its parents (the components a key press
// goes through first), to the modal component and its parents (which take
// the keys instead while the focused one is behind it) and to every window
// on the desktop.
class SeenKeys : private juce::KeyListener
{
public:
    SeenKeys()
    {
        for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr;
             c = c->getParentComponent())
            listenTo(c);
        for (auto* c = juce::Component::getCurrentlyModalComponent(); c != nullptr;
             c = c->getParentComponent())
            listenTo(c);
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            listenTo(desktop.getComponent(i));
    }
    ~SeenKeys() override
    {
        for (auto& c : m_components)
            if (c != nullptr)
                c->removeKeyListener(this);
    }
    int count() const { return m_count; }

private:
    void listenTo(juce::Component* c)
    {
        if (c == nullptr)
            return;
        // The chains overlap, as a focused component's topmost parent is usually a desktop window
        // too. Each component is therefore entered once.
        for (auto& known : m_components)
            if (known == c)
                return;
        c->addKeyListener(this);
        m_components.emplace_back(c);
    }
    bool keyPressed(const juce::KeyPress&, juce::Component*) override
    {
        // Returning false leaves the key unconsumed, so it goes on to the component under test.
        // One press can then be counted at several levels, which is why press() asks for more than
        // 0 and not exactly 1.
        ++m_count;
        return false;
    }

    std::vector<juce::Component::SafePointer<juce::Component>> m_components;
    int m_count = 0;
};
} // namespace

bool press(const juce::String& key, int timeoutMs)
{
    // Built before the key is sent, from the focus and modal state of that moment; the destructor
    // takes the listeners off again.
    SeenKeys seen;
    if (!runTool({"xdotool", "key", key}))
        return false;
    const bool arrived = pumpUntil([&] { return seen.count() > 0; }, timeoutMs);
    if (!arrived)
        std::cerr << "keys: " << key << " did not arrive\n";
    return arrived;
}

bool focus(juce::Component& window, int timeoutMs)
{
    window.toFront(true);
    window.grabKeyboardFocus();
    return pumpUntil(
        [&]
        {
            // Both levels must agree: the native window has the system's focus, and the component
            // or one of its children has JUCE's. Keys sent earlier could go to another window.
            auto* peer = window.getPeer();
            return peer != nullptr && peer->isFocused() && window.hasKeyboardFocus(true);
        },
        timeoutMs);
}
} // namespace keys

std::vector<juce::Component*> openPopupMenuCustomItems()
{
    auto* modal = juce::ModalComponentManager::getInstance();
    std::vector<juce::Component*> items;
    if (modal->getNumModalComponents() == 0)
        return items;
    // A std::function rather than auto, so that the lambda can call itself. It goes depth first,
    // parent before children, which keeps the items in child order.
    std::function<void(juce::Component&)> collect = [&](juce::Component& c)
    {
        if (dynamic_cast<juce::PopupMenu::CustomComponent*>(&c) != nullptr)
            items.push_back(&c);
        for (auto* child : c.getChildren())
            collect(*child);
    };
    // Index 0 is the front modal component, so with a submenu open in its own window only the
    // front one is searched.
    collect(*modal->getModalComponent(0));
    return items;
}

juce::File screenshotFolder(const char* base)
{
    const std::string desktop = VirtualDisplay::windowManager();
    // With base "/tmp/shots", a desktop named "openbox" gives "/tmp/shots/openbox", and "none"
    // gives "/tmp/shots" itself.
    const juce::File folder =
        desktop == "none" ? juce::File(base) : juce::File(base).getChildFile(desktop);
    folder.createDirectory();
    return folder;
}

std::string clipPath(const std::string& name)
{
    return std::string(MORAVIO_CLIP_DIR) + "/" + name;
}

ScopedWorkingDirectory::ScopedWorkingDirectory()
    : m_previous(juce::File::getCurrentWorkingDirectory()),
      m_folder(juce::File::createTempFile("moravio-test"))
{
    // createTempFile() only picks an unused name; the folder has to be made before it can become
    // the working directory. m_previous was read before the change.
    m_folder.createDirectory();
    m_folder.setAsCurrentWorkingDirectory();
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    // The process leaves the folder before it is deleted, so it is never left in a directory that
    // no longer exists.
    m_previous.setAsCurrentWorkingDirectory();
    m_folder.deleteRecursively();
}

// The path is joined as a std::string, so the name's bytes reach the system calls without passing
// through juce::String, which expects valid UTF-8.
RawNamedEntry::RawNamedEntry(const juce::File& folder, const std::string& name, bool isFolder)
    : m_path(folder.getFullPathName().toStdString() + "/" + name)
{
    if (isFolder)
        ::mkdir(m_path.c_str(), 0755);
    else if (std::FILE* file = std::fopen(m_path.c_str(), "w"))
        std::fclose(file);
}

RawNamedEntry::~RawNamedEntry()
{
    // With an error code remove_all() reports a failure without throwing filesystem_error, which
    // would end the program if it left a destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}
std::string fileBytes(const juce::File& file)
{
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
        return {};
    return std::string(static_cast<const char*>(data.getData()), data.getSize());
}

juce::StringArray namesIn(const juce::File& folder, const juce::StringArray& except)
{
    juce::StringArray names;
    // The false keeps the search to the folder's own entries, without going into subfolders.
    for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        if (!except.contains(entry.getFileName()))
            names.add(entry.getFileName());
    // Sorting respects case, so "B" comes before "a"; expected lists must follow that order.
    names.sort(false);
    return names;
}
} // namespace moravio::test
