#include "TestSupport.h"

#include <algorithm>
#include <iostream>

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
    const auto deadline =
        juce::Time::getMillisecondCounter() + (juce::uint32)(timeoutMs * timeoutScale());
    while (!predicate())
    {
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

bool runTool(const juce::StringArray& arguments, int timeoutMs)
{
    juce::ChildProcess tool;
    if (!tool.start(arguments))
        return false;
    return tool.waitForProcessToFinish(timeoutMs) && tool.getExitCode() == 0;
}

SeenPointer::SeenPointer()
{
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
    for (auto& window : m_windows)
        if (window != nullptr)
            window->removeMouseListener(this);
}

bool SeenPointer::sawAt(juce::Point<int> screen) const
{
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
    SeenPointer seen;
    if (!place(screen))
        return false;
    return reported(pumpUntil([&] { return seen.sawAt(screen); }, timeoutMs), "move");
}

bool moveOver(juce::Component& target, juce::Point<int> screen, int timeoutMs)
{
    if (!moveTo(screen, timeoutMs))
        return false;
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

bool press(int timeoutMs)
{
    if (!runTool({"xdotool", "mousedown", "1"}))
        return false;
    return reported(pumpUntil([] { return mouse().isDragging(); }, timeoutMs), "press");
}

bool release(int timeoutMs)
{
    if (!runTool({"xdotool", "mouseup", "1"}))
        return false;
    return reported(pumpUntil([] { return !mouse().isDragging(); }, timeoutMs), "release");
}

bool clickOn(juce::Component& target, int timeoutMs)
{
    return moveOver(target, timeoutMs) && press(timeoutMs) && release(timeoutMs);
}
} // namespace pointer

std::string clipPath(const std::string& name)
{
    return std::string(MORAVIO_CLIP_DIR) + "/" + name;
}

ScopedWorkingDirectory::ScopedWorkingDirectory()
    : m_previous(juce::File::getCurrentWorkingDirectory()),
      m_folder(juce::File::createTempFile("moravio-test"))
{
    m_folder.createDirectory();
    m_folder.setAsCurrentWorkingDirectory();
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    m_previous.setAsCurrentWorkingDirectory();
    m_folder.deleteRecursively();
}
} // namespace moravio::test
