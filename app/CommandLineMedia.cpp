#include "CommandLineMedia.h"

#include "engine/VlcMedia.h"

#include <cctype>
#include <filesystem>
#include <optional>

namespace
{
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower((unsigned char)text[i]) != prefix[i])
            return false;
    return true;
}

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

bool hasControlCharacter(const std::string& text)
{
    for (const char c : text)
        if (isControl((unsigned char)c))
            return true;
    return false;
}

// The text for a diagnostic line: a control character (a line break in a
// file name, say) becomes "?", so that one refusal stays one line.
std::string printable(std::string text)
{
    for (char& c : text)
        if (isControl((unsigned char)c))
            c = '?';
    return text;
}

// The scheme of a URI ("smb" for "smb://host/a"): letters, digits, "+", "-"
// and "." before the first ":", the first a letter; none without one.
std::optional<std::string> uriScheme(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha((unsigned char)text[0]))
        return std::nullopt;
    std::string scheme = text.substr(0, colon);
    for (char& c : scheme)
    {
        if (!std::isalnum((unsigned char)c) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
        c = (char)std::tolower((unsigned char)c);
    }
    return scheme;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes a percent-encoded text stands for; none when a "%" is not
// followed by two hexadecimal digits or stands for a zero byte, which no
// path can hold.
std::optional<std::string> percentDecoded(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            bytes += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        bytes += (char)(high * 16 + low);
        i += 2;
    }
    return bytes;
}

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}
} // namespace

CommandLineMedia::CommandLineMedia(const juce::StringArray& arguments,
                                   const std::string& startFolder)
{
    for (const auto& argument : arguments)
        take(argument.toStdString(), startFolder);
}

void CommandLineMedia::take(const std::string& argument, const std::string& startFolder)
{
    if (argument.empty())
    {
        m_refusals.push_back("an empty argument names no file; ignored");
        return;
    }
    if (argument[0] == '-')
    {
        m_refusals.push_back("\"" + printable(argument) +
                             "\" is not an option (the player takes none); a file of that name "
                             "is given as ./" +
                             printable(argument));
        return;
    }
    if (startsWithIgnoringCase(argument, "file:"))
    {
        takeFileUri(argument);
        return;
    }
    if (isNetworkStreamAddress(argument))
    {
        if (hasControlCharacter(argument))
            m_refusals.push_back("a " + addressScheme(argument) +
                                 " address with a control character is not played");
        else
            m_locations.push_back(argument);
        return;
    }
    const std::string path =
        argument[0] == '/' ? argument : (std::filesystem::path(startFolder) / argument).string();
    // A name such as "a:b.mkv" is a file when one is there, else an address.
    const auto scheme = uriScheme(argument);
    if (scheme && !exists(path))
        m_refusals.push_back("\"" + *scheme +
                             ":\" addresses are not played; the player plays local files and "
                             "http, https, rtsp, rtp, udp, mms, mmsh and ftp streams");
    else
        takeExisting(path);
}

void CommandLineMedia::takeFileUri(const std::string& uri)
{
    // file:/path, file:///path or file://localhost/path; what follows a "?"
    // or "#" is not part of the path (a file manager encodes those in names).
    std::string rest = uri.substr(std::string("file:").size());
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.compare(0, 2, "//") == 0)
    {
        const size_t pathStart = rest.find('/', 2);
        const std::string host =
            rest.substr(2, pathStart == std::string::npos ? std::string::npos : pathStart - 2);
        if (!host.empty() && juce::String(host).compareIgnoreCase("localhost") != 0)
        {
            m_refusals.push_back("a file:// address of another host is not played");
            return;
        }
        rest = pathStart == std::string::npos ? std::string() : rest.substr(pathStart);
    }
    const auto path = percentDecoded(rest);
    if (!path || path->empty() || (*path)[0] != '/')
    {
        m_refusals.push_back("a file:// address that names no local path is not played: " +
                             printable(uri));
        return;
    }
    takeExisting(*path);
}

void CommandLineMedia::takeExisting(const std::string& path)
{
    if (exists(path))
        m_locations.push_back(path);
    else
        m_refusals.push_back("no such file or folder, not played: " + printable(path));
}
