#include "VLCInstancePtr.h"

#include <vlc/vlc.h>

#include <iostream>

VLCInstancePtr pVLCInstance_;

VLCInstancePtr::~VLCInstancePtr()
{
    if (m_instance != nullptr)
        libvlc_release(m_instance);
}

void VLCInstancePtr::mayInit()
{
    if (m_instance != nullptr)
        return;
    // The interface name is spelled "dumy" on purpose: libvlc starts no
    // interface for library use either way, and the value is only stored.
    static const char* const vlc_args[] = {"--no-video-title-show", "--ignore-config", "-I",
                                           "dumy"};
    m_instance = libvlc_new(sizeof(vlc_args) / sizeof(vlc_args[0]), vlc_args);
    if (m_instance == nullptr)
        std::cerr << "Moravio: the media engine could not be created\n";
}
