/*
 * Turns a media server's titles into labels to show and sorts addresses by their scheme.
 * upnpDisplayName() takes the text one code point at a time from decodeUTF8() and keeps, blanks or
 * replaces it; upnpMediaLabel() passes both title and extension through it.
 */
#include "UPNPNames.h"

#include "engine/VlcMedia.h"
#include "files/MediaFiles.h"

namespace
{
// One decoded code point, or -1 for a byte that does not start a valid
// sequence (which is then skipped alone).
struct Decoded
{
    long codePoint;
    size_t length;
};

Decoded decodeUTF8(const std::string& s, size_t at)
{
    const auto byte = [&](size_t i) { return (unsigned char)s[i]; };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    size_t length = 0;
    long value = 0;
    long minimum = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, minimum = 0x10000;
    else
        return {-1, 1};
    if (at + length > s.size())
        return {-1, 1};
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {-1, 1};
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses overlong forms (C0 AF would give 0x2F, below the minimum 0x80), surrogates and
    // values past Unicode's end.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {-1, 1};
    return {value, length};
}

// Characters that move the cursor, ring, or reorder the text around them.
bool isHidden(long c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}
} // namespace

std::string upnpDisplayName(const std::string& raw)
{
    std::string shown;
    int count = 0;
    for (size_t at = 0; at < raw.size();)
    {
        // Counts code points, not bytes, and is reached only while input remains, so a name of
        // exactly maxUPNPNameLength gets no dots.
        if (count == maxUPNPNameLength)
        {
            shown += "...";
            break;
        }
        const Decoded d = decodeUTF8(raw, at);
        if (d.codePoint < 0)
            shown += '?';
        else if (isHidden(d.codePoint))
            shown += ' ';
        else
            shown.append(raw, at, d.length);
        at += d.length;
        ++count;
    }
    // Each pass appends something, so only an empty raw gets the placeholder.
    return shown.empty() ? "???" : shown;
}

std::string upnpMediaLabel(const std::string& title, const std::string& address)
{
    const std::string label = upnpDisplayName(title);
    if (address.find('.') == std::string::npos)
        return label;
    const std::string extension = getPathExtensionWithoutDot(address);
    // The cut counts bytes; a multi-byte character split by it shows as '?' for each byte left.
    return label + upnpDisplayName("." + extension.substr(0, maxUPNPExtensionLength));
}

bool isPlayableUPNPAddress(const std::string& address)
{
    return isNetworkStreamAddress(address);
}

bool isUPNPContainerAddress(const std::string& address)
{
    return addressScheme(address) == "upnp";
}
