/*
 * Checks how drives, labels, missing volumes and removable or optical media are worked out from
 * mount tables. The fixture writes a mounts file, an fstab, label links and a tree of block
 * devices into a fresh folder, then puts their paths in its sources; each fixture test builds a
 * Drives from these and asks about paths in that folder or fixed system ones. Parsing is tested
 * apart, on text given straight to MountTable, and the last test asks a default Drives about the
 * real machine.
 */
#include "files/Drives.h"
#include "files/MountTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// The target need not exist, but a file already at the link's place makes symlink fail. A failed
// ASSERT leaves just this helper: SetUp carries on with the link absent.
void link(const juce::File& at, const juce::String& target)
{
    at.getParentDirectory().createDirectory();
    ASSERT_EQ(symlink(target.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0)
        << at.getFullPathName();
}

// A made-up machine in a fresh folder T: devices mounted on T/vol (labelled
// "Big Disk", on USB), "T/My Disk", T/card (a removable card), T/disc (a DVD)
// and a file T/hosts; "/boot/efi" and pseudo file systems; T/offline known to
// fstab but not mounted.
class Drives_ : public testing::Test
{
protected:
    void SetUp() override
    {
        const juce::String t = root().getFullPathName();
        for (const char* folder : {"vol", "My Disk", "card", "disc", "offline", "home"})
            root().getChildFile(folder).createDirectory();
        root().getChildFile("hosts").replaceWithText("127.0.0.1 localhost");

        // The table must hold absolute paths, hence the folder's path spliced into each line. A
        // space in a mount point is written as octal \040, since spaces separate the fields.
        root().getChildFile("mounts").replaceWithText(
            "overlay / overlay rw 0 0\n"
            "proc /proc proc rw 0 0\n"
            "/dev/moravio-test-sdz1 " +
            t +
            "/vol ext4 rw 0 0\n"
            "/dev/moravio-test-sdy1 " +
            t +
            "/My\\040Disk vfat rw 0 0\n"
            "/dev/moravio-test-mmc " +
            t +
            "/card vfat rw 0 0\n"
            "/dev/moravio-test-sr0 " +
            t +
            "/disc iso9660 ro 0 0\n"
            "/dev/moravio-test-sdz1 " +
            t +
            "/hosts ext4 rw 0 0\n"
            "/dev/moravio-test-sdx2 /boot/efi vfat rw 0 0\n"
            "tmpfs /run tmpfs rw 0 0\n");
        root().getChildFile("fstab").replaceWithText("# static file systems\n"
                                                     "LABEL=Backup " +
                                                     t +
                                                     "/offline ext4 noauto 0 0\n"
                                                     "UUID=1234 none swap sw 0 0\n");
        // Names in this folder escape a space as hex \x20, unlike the octal of the mount table.
        // The label belongs to the device the link points to, here the one mounted on vol.
        link(root().getChildFile("by-label/Big\\x20Disk"), "/dev/moravio-test-sdz1");

        const juce::File devices = root().getChildFile("sys/devices/pci0");
        const juce::File block = root().getChildFile("sys/class/block");
        const struct
        {
            const char* name;
            const char* disk;
            const char* removable;
        } disks[] = {{"moravio-test-sdz1", "usb1/sdz", "0"},
                     {"moravio-test-sdy1", "ata1/sdy", "0"},
                     {"moravio-test-mmc", "mmc0/mmcblk0", "1"}};
        for (const auto& d : disks)
        {
            // The removable flag lies in the disk's folder, one level above the partition, and the
            // bus shows just in the path: moravio-test-sdz1 links to
            // devices/pci0/usb1/sdz/moravio-test-sdz1. A lookup therefore has to follow the link
            // and look at the parents.
            const juce::File disk = devices.getChildFile(d.disk);
            disk.getChildFile(d.name).createDirectory();
            disk.getChildFile("removable").replaceWithText(d.removable);
            link(block.getChildFile(d.name), disk.getChildFile(d.name).getFullPathName());
        }

        sources.mounts = root().getChildFile("mounts");
        sources.configured = root().getChildFile("fstab");
        sources.labels = root().getChildFile("by-label");
        sources.blockDevices = block;
        sources.home = root().getChildFile("home");
        sources.userName = "tester";
    }

    juce::File root() const { return cwd.folder(); }
    juce::File at(const juce::String& relative) const { return root().getChildFile(relative); }

    moravio::test::ScopedWorkingDirectory cwd;
    Drives::Sources sources;
};
} // namespace

TEST(MountTables, FieldsAreUnescapedAndMountsMatchWholePathComponents)
{
    // The comment and the two-word line are dropped, leaving four entries with sdb1 at index 1. In
    // its mount point \040 becomes a space and \134 a backslash.
    const MountTable table("# comment\n"
                           "/dev/sda1 / ext4 rw 0 0\n"
                           "short line\n"
                           "/dev/sdb1 /media/a\\040b\\134c vfat rw 0 0\n"
                           "/dev/sdc1 /media/usb ext4 rw 0 0\n"
                           "/dev/sdd1 /media/usb ext4 rw 0 0\n");
    ASSERT_EQ(table.entries().size(), 4u);
    EXPECT_EQ(table.entries()[1].mountPoint, "/media/a b\\c");
    EXPECT_EQ(table.entries()[1].type, "vfat");

    EXPECT_EQ(table.findContaining("/media/a b\\c/film.mkv")->device, "/dev/sdb1");
    // A plain prefix test would take /media/usb for the mount of /media/usb2; matching whole
    // components falls back to the root entry, sda1.
    EXPECT_EQ(table.findContaining("/media/usb2/film.mkv")->device, "/dev/sda1");
    // The later of two mounts on one place hides the earlier.
    EXPECT_EQ(table.findContaining("/media/usb")->device, "/dev/sdd1");
    // With no entries there is no match and the result is null. The lookups above can be
    // dereferenced because their table has a mount on the root.
    EXPECT_EQ(MountTable().findContaining("/x"), nullptr);
}

TEST_F(Drives_, DrivesAreTheRootTheHomeFolderAndDeviceVolumes)
{
    const Drives drives(sources);
    juce::StringArray roots;
    for (const auto& file : drives.findRoots())
        roots.add(file.getFullPathName());
    // The order counts: root, home, then the device mounts as the table lists them. The file mount
    // hosts, /boot/efi and the proc and tmpfs mounts must stay out.
    juce::StringArray expected{"/"};
    for (const char* folder : {"home", "vol", "My Disk", "card", "disc"})
        expected.add(at(folder).getFullPathName());
    EXPECT_EQ(roots, expected);

    EXPECT_EQ(drives.getDriveName(at("vol")), at("vol").getFullPathName() + " (Big Disk)");
    EXPECT_EQ(drives.getDriveName(at("My Disk")), at("My Disk").getFullPathName());
    EXPECT_EQ(drives.getDriveName(juce::File("/")), "/");
    EXPECT_EQ(drives.getVolumeLabel(at("vol/films/a.mkv")), "Big Disk");
    // This label comes from the LABEL= field in fstab, as offline has neither a mount nor a label
    // link.
    EXPECT_EQ(drives.getVolumeLabel(at("offline/films")), "Backup");
    EXPECT_EQ(drives.getVolumeLabel(at("card/a.mkv")), "");
}

TEST_F(Drives_, AVolumeIsMissingWhenItsMountIsNotThere)
{
    const Drives drives(sources);
    const struct
    {
        // A mounted volume stays available though the folder asked for is gone (vol/deleted),
        // while offline is missing though its folder exists. Under /media, /run/media and /mnt the
        // volume is the folder where a drive would be mounted, with the user's name as an extra
        // level where present, so an absent drive is not taken for part of the root or of the
        // tmpfs on /run.
        juce::String path;
        bool available;
        juce::String volume;
    } cases[] = {
        {at("vol/deleted").getFullPathName(), true, at("vol").getFullPathName()},
        {at("offline/films").getFullPathName(), false, at("offline").getFullPathName()},
        {"/media/tester/USB/films", false, "/media/tester/USB"},
        {"/media/USB2/films", false, "/media/USB2"},
        {"/run/media/tester/Key/films", false, "/run/media/tester/Key"},
        {"/mnt/usb/films", false, "/mnt/usb"},
        {"/home/someone/films", true, "/"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(drives.isVolumeAvailable(juce::File(c.path)), c.available) << c.path;
        EXPECT_EQ(drives.getVolume(juce::File(c.path)), c.volume) << c.path;
    }
}

TEST_F(Drives_, RemovableAndOpticalVolumesComeFromTheSystemTables)
{
    const Drives drives(sources);
    // The flag for vol is 0, so the usb1 in its device path decides; card is on no USB bus and
    // counts through its flag of 1.
    EXPECT_TRUE(drives.isOnRemovableDrive(at("vol/a.mkv")));      // on a USB bus
    EXPECT_TRUE(drives.isOnRemovableDrive(at("card/a.mkv")));     // the disk says so
    EXPECT_FALSE(drives.isOnRemovableDrive(at("My Disk/a.mkv"))); // a fixed disk
    EXPECT_FALSE(drives.isOnRemovableDrive(at("offline/a.mkv")));
    EXPECT_FALSE(drives.isOnRemovableDrive(juce::File("/home/someone")));
    // The disc has no block device entry, so its line in the mount table has to be enough.
    EXPECT_TRUE(drives.isOnCDRomDrive(at("disc/VIDEO_TS")));
    EXPECT_FALSE(drives.isOnCDRomDrive(at("vol/a.mkv")));
}

TEST(LiveDrives, TheSystemOffersTheRootAndTheHomeFolderFirst)
{
    const Drives drives;
    const auto roots = drives.findRoots();
    ASSERT_GE(roots.size(), 1);
    EXPECT_EQ(roots[0], juce::File("/"));
    const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    // The home folder may be absent or be the root itself, which is already listed first, so a
    // second entry is required just when it is a separate folder.
    if (home.isDirectory() && home != juce::File("/"))
    {
        ASSERT_GE(roots.size(), 2);
        EXPECT_EQ(roots[1], home);
    }
    EXPECT_TRUE(drives.isVolumeAvailable(juce::File::getCurrentWorkingDirectory()));
    // Nothing is mounted at this made-up name, so it must count as a missing volume and not as a
    // folder on the root.
    EXPECT_FALSE(drives.isVolumeAvailable(juce::File("/media/moravio-absent-volume/films")));
}
