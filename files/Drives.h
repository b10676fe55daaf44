#pragma once

#include "files/MountTable.h"

#include <juce_core/juce_core.h>

// The drives and volumes the file browser and the front page work with.
//
// Windows: JUCE's file-system roots, volume labels, serial numbers and drive
// types.
// Linux, where JUCE knows only "/" and no labels: the drives are "/", the
// home folder and the mount points of real devices (block devices under
// /dev, system mounts left out); a path's volume is the mount that holds it;
// labels come from /dev/disk/by-label; removable devices from sysfs. A volume
// is "not available" when the path lies on a volume of /etc/fstab that is not
// mounted, or under /media, /run/media or /mnt where no volume is mounted now
// (an unplugged stick).
//
// The tables are read when the object is made: make one when needed, it is
// cheap. Any thread; the object is immutable.
class Drives
{
public:
    // Where the Linux facts are read from; tests point these at their own files.
    struct Sources
    {
        juce::File mounts{"/proc/self/mounts"};
        juce::File configured{"/etc/fstab"};
        juce::File labels{"/dev/disk/by-label"};
        juce::File blockDevices{"/sys/class/block"};
        juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
        juce::String userName = juce::SystemStats::getLogonName();
    };

    Drives();
    explicit Drives(const Sources& sources);

    // The drives to offer, in order: on Linux "/", the home folder, then each
    // mounted device volume in mount order.
    juce::Array<juce::File> findRoots() const;
    // The label of a drive of findRoots(): name() on Windows; on Linux the
    // whole path, followed by the volume label in brackets when the drive is
    // a volume with a known label.
    juce::String getDriveName(const juce::File& root) const;
    // The label of the volume holding `file`; empty when the system knows none.
    juce::String getVolumeLabel(const juce::File& file) const;
    // The volume holding `file` as text: "C:" on Windows, the mount point on
    // Linux (the place it would be mounted when it is not).
    juce::String getVolume(const juce::File& file) const;
    // False when the volume that holds (or held) `file` is not present now.
    bool isVolumeAvailable(const juce::File& file) const;
    bool isOnRemovableDrive(const juce::File& file) const;
    bool isOnCDRomDrive(const juce::File& file) const;

private:
    struct Volume
    {
        juce::String mountPoint;
        juce::String device; // as the table writes it; empty when unknown
        juce::String type;
        bool mounted = true;
    };

    Volume volumeOf(const juce::String& path) const;
    juce::String labelOfDevice(const juce::String& device) const;
    juce::String guessedRemovableMountPoint(const juce::String& path,
                                            const juce::String& mediaFolder) const;

    Sources m_sources;
    MountTable m_mounted;
    MountTable m_configured;
};
