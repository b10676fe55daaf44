#include "TestSupport.h"

namespace moravio::test
{
bool pumpUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMs;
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
