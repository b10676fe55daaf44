/*
 * Finds which volume holds a path, whether it is mounted, its label, and whether it is removable
 * or optical. The Windows half asks juce::File. The other half reads two mount tables once, in the
 * constructor, and its queries about a path go through volumeOf(); the label and removable checks
 * then follow the device it names into the label folder and sysfs. Those two folders are read at
 * each call, so they can be newer than the tables.
 */
#include "files/Drives.h"

#include "files/MediaFiles.h"

#if !defined(_WIN32)
#include <climits>
#include <cstdlib>
#endif

namespace
{
#if !defined(_WIN32)
// Where desktops mount removable media on demand, one folder per volume.
const char* const removableMediaFolders[] = {"/run/media/", "/media/", "/mnt/"};

// Mount points that hold the system itself, not the user's media.
const char* const systemFolders[] = {"/boot", "/efi", "/proc", "/sys", "/dev",
                                     "/snap", "/var", "/usr",  "/etc", "/run"};

// /run/media lies inside /run, so the exception has to be tested first: /run/media/user/STICK can
// be offered as a drive, /run/lock cannot.
bool isSystemMountPoint(const juce::String& mountPoint)
{
    if (mountPoint.startsWith("/run/media/"))
        return false;
    for (const char* folder : systemFolders)
        if (MountTable::isWithin(mountPoint, folder))
            return true;
    return false;
}

// The path with symbolic links resolved; for a link to something that does
// not exist, its target; otherwise the path itself.
juce::String canonical(const juce::String& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.toRawUTF8(), resolved) != nullptr)
        return juce::String::fromUTF8(resolved);
    const juce::File file(path);
    return file.isSymbolicLink() ? file.getLinkedTarget().getFullPathName() : path;
}

// udev writes the bytes of a label that are not plain as "\xHH".
juce::String decodeUdevName(const juce::String& name)
{
    const std::string raw = name.toStdString();
    // Collected as bytes and decoded once at the end, because one character can span several
    // escapes: \xc3\xa9 forms a single letter.
    std::string bytes;
    for (size_t i = 0; i < raw.size(); ++i)
    {
        // The bound on i + 3 ensures that both digits exist; a cut or malformed escape is copied
        // as it stands. In "My\x20Disk", 2 * 16 + 0 gives 32, a space.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x' &&
            juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)raw[i + 2]) >= 0 &&
            juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)raw[i + 3]) >= 0)
        {
            bytes +=
                (char)(juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)raw[i + 2]) *
                           16 +
                       juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)raw[i + 3]));
            i += 3;
        }
        else
            bytes += raw[i];
    }
    return juce::String::fromUTF8(bytes.data(), (int)bytes.size());
}

juce::String pathOf(const juce::File& file)
{
    return file.getFullPathName();
}
#endif
} // namespace

Drives::Drives() : Drives(Sources()) {}

Drives::Drives(const Sources& sources) : m_sources(sources)
{
#if !defined(_WIN32)
    m_mounted = MountTable::fromFile(sources.mounts);
    m_configured = MountTable::fromFile(sources.configured);
#endif
}

#if defined(_WIN32)

juce::Array<juce::File> Drives::findRoots() const
{
    juce::Array<juce::File> roots;
    juce::File::findFileSystemRoots(roots);
    return roots;
}

juce::String Drives::getDriveName(const juce::File& root) const
{
    return name(root);
}

juce::String Drives::getVolumeLabel(const juce::File& file) const
{
    return file.getVolumeLabel();
}

juce::String Drives::getVolume(const juce::File& file) const
{
    const juce::String path = file.getFullPathName();
    return path.upToFirstOccurrenceOf(juce::File::getSeparatorString(), false, false);
}

bool Drives::isVolumeAvailable(const juce::File& file) const
{
    return file.getVolumeSerialNumber() != 0;
}

bool Drives::isOnRemovableDrive(const juce::File& file) const
{
    return file.isOnRemovableDrive();
}

bool Drives::isOnCDRomDrive(const juce::File& file) const
{
    return file.isOnCDRomDrive();
}

#else

juce::Array<juce::File> Drives::findRoots() const
{
    juce::Array<juce::File> roots;
    juce::StringArray seen;
    // Takes a path once, and only if it is a folder now, so a home folder that is also a mount
    // point keeps its earlier place.
    auto offer = [&](const juce::String& path)
    {
        if (seen.contains(path) || !juce::File(path).isDirectory())
            return;
        seen.add(path);
        roots.add(juce::File(path));
    };
    offer("/");
    offer(pathOf(m_sources.home));
    for (const auto& entry : m_mounted.entries())
        if (entry.device.startsWith("/dev/") && entry.mountPoint.startsWithChar('/') &&
            !isSystemMountPoint(entry.mountPoint))
            offer(entry.mountPoint);
    return roots;
}

juce::String Drives::guessedRemovableMountPoint(const juce::String& path,
                                                const juce::String& mediaFolder) const
{
    // Desktops mount a volume at <folder>/<user>/<label> (or <folder>/<label>
    // for older ones and /mnt).
    juce::StringArray parts;
    parts.addTokens(path.substring(mediaFolder.length()), "/", "");
    parts.removeEmptyStrings();
    // How many folders below mediaFolder make up the mount point. When the user name is "user",
    // /media/user/STICK/a.avi keeps two and gives /media/user/STICK, while /media/STICK/a.avi
    // keeps one and gives /media/STICK.
    int depth = 1;
    if (mediaFolder == "/run/media/" ||
        (mediaFolder == "/media/" && parts.size() > 1 && parts[0] == m_sources.userName))
        depth = 2;
    if (parts.size() < depth)
        return {};
    parts.removeRange(depth, parts.size());
    return mediaFolder + parts.joinIntoString("/");
}

Drives::Volume Drives::volumeOf(const juce::String& path) const
{
    Volume volume{"/", {}, {}, true};
    if (const MountEntry* mounted = m_mounted.findContaining(path))
        volume = {mounted->mountPoint, mounted->device, mounted->type, true};

    // A configured entry wins only if its mount point is strictly longer than the one found so
    // far. With just "/" mounted, /data/a.avi goes to a configured /data (5 characters against 1)
    // and counts as not mounted; once /data is mounted the lengths are equal and the mounted entry
    // stays.
    for (const auto& entry : m_configured.entries())
    {
        if (entry.type == "swap" || !MountTable::isWithin(path, entry.mountPoint) ||
            entry.mountPoint.length() <= volume.mountPoint.length())
            continue;
        volume = {entry.mountPoint, entry.device, entry.type, false};
    }
    if (!volume.mounted)
        return volume;

    for (const char* folder : removableMediaFolders)
    {
        // A volume mounted below this folder settles the question. Without one the path falls
        // through to the disk beneath, as it does after a stick is unplugged.
        if (!path.startsWith(folder) || volume.mountPoint.startsWith(folder))
            continue;
        const juce::String guessed = guessedRemovableMountPoint(path, folder);
        if (guessed.isNotEmpty())
            return {guessed, {}, {}, false};
        break;
    }
    return volume;
}

juce::String Drives::labelOfDevice(const juce::String& device) const
{
    // The label is in the entry itself here, so no lookup is needed and an unmounted volume has
    // one too. Other forms, such as UUID=, give no label.
    if (device.startsWith("LABEL="))
        return device.fromFirstOccurrenceOf("LABEL=", false, false).unquoted();
    if (!device.startsWith("/dev/"))
        return {};
    // Both sides are resolved before comparing: the label folder holds links to device nodes, and
    // the device may itself be a link, as /dev/mapper names often are.
    const juce::String target = canonical(device);
    for (const auto& entry : juce::RangedDirectoryIterator(m_sources.labels, false, "*",
                                                           juce::File::findFilesAndDirectories))
    {
        const juce::File link = entry.getFile();
        if (canonical(link.getFullPathName()) == target)
            return decodeUdevName(link.getFileName());
    }
    return {};
}

juce::String Drives::getDriveName(const juce::File& root) const
{
    juce::String label = pathOf(root);
    const Volume volume = volumeOf(label);
    // A home folder that is merely a directory on "/" must not carry the root volume's label.
    if (volume.mountPoint == label)
    {
        const juce::String volumeLabel = labelOfDevice(volume.device);
        if (volumeLabel.isNotEmpty())
            label << " (" << volumeLabel << ")";
    }
    return label;
}

juce::String Drives::getVolumeLabel(const juce::File& file) const
{
    return labelOfDevice(volumeOf(pathOf(file)).device);
}

juce::String Drives::getVolume(const juce::File& file) const
{
    return volumeOf(pathOf(file)).mountPoint;
}

bool Drives::isVolumeAvailable(const juce::File& file) const
{
    return volumeOf(pathOf(file)).mounted;
}

bool Drives::isOnRemovableDrive(const juce::File& file) const
{
    const Volume volume = volumeOf(pathOf(file));
    if (!volume.mounted || !volume.device.startsWith("/dev/"))
        return false;
    // sysfs lists devices by kernel name, so a /dev/mapper link has to become its dm-0 style name
    // first.
    const juce::String name = juce::File(canonical(volume.device)).getFileName();
    const juce::File block = m_sources.blockDevices.getChildFile(name);
    if (!block.exists())
        return false;
    // A partition's own folder sits inside its disk's folder in sysfs.
    const juce::File device(canonical(block.getFullPathName()));
    // Tested before the flag, since hard disks in USB cases commonly report themselves as not
    // removable.
    if (device.getFullPathName().contains("/usb"))
        return true;
    // For a partition such as sdb1 the flag comes from the parent, sdb; a whole disk answers from
    // its own folder. The first flag file found decides.
    for (const auto& folder : {device, device.getParentDirectory()})
    {
        const juce::File flag = folder.getChildFile("removable");
        if (flag.existsAsFile())
            return flag.loadFileAsString().trim() == "1";
    }
    return false;
}

bool Drives::isOnCDRomDrive(const juce::File& file) const
{
    const Volume volume = volumeOf(pathOf(file));
    // Judged by file system, not by hardware, so a mounted disc image counts too.
    return volume.mounted && (volume.type == "iso9660" || volume.type == "udf");
}

#endif
