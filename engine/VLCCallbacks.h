#pragma once

#include "VlcCore.h"

// Engine-side entry points: each casts its user data back to the callback
// interface it was registered with and forwards the call. Null user data is
// ignored. They run on engine threads.

// Whether the calling thread is inside one of these entry points: the
// engine holds its own locks there, and no wrapper call may be made.
bool insideEngineCallback();
// Debug builds: stops the program when called from inside an entry point.
// The player's operations that change or parse something call it first.
void assertNotInEngineCallback();

void HandleVLCEvents(const libvlc_event_t* event, void* data);

void* vlcLock(void* data, void** planes);
void vlcUnlock(void* data, void* picture, void* const* planes);
void vlcDisplay(void* data, void* picture);

void vlcAudioPlay(void* data, const void* samples, unsigned count, int64_t pts);
void vlcAudioPause(void* data, int64_t pts);
void vlcAudioResume(void* data, int64_t pts);
void vlcAudioFush(void* data, int64_t pts);
void vlcAudioDrain(void* data);

int popupCallback(vlc_object_t* object, const char* name, vlc_value_t oldValue,
                  vlc_value_t newValue, void* data);
int fullscreenControlCallback(vlc_object_t* object, const char* name, vlc_value_t oldValue,
                              vlc_value_t newValue, void* data);
int onMouseMoveCallback(vlc_object_t* object, const char* name, vlc_value_t oldValue,
                        vlc_value_t newValue, void* data);
int onMouseClickCallback(vlc_object_t* object, const char* name, vlc_value_t oldValue,
                         vlc_value_t newValue, void* data);
