#pragma once

// The libvlccore headers the wrapper needs, in the order they must come. They
// declare their own C linkage and must not be wrapped in extern "C".
// clang-format off
#include <vlc/vlc.h>

#include <vlc_common.h>
#include <vlc_aout.h>
#include <vlc_input.h>
#include <vlc_vout.h>
// clang-format on
