#pragma once

#include "OpenSubtitlesRest.h"

class FetchCancel;

// The REST exchanges over the player's one fetch layer (net/WebFetch): the
// service's replies must be JSON, within 1 MiB and 20 s; a request that
// carries the key or a token follows no redirect (its headers would go to
// the other host); the file behind a download link may be of any type and
// follow redirects to http or https. The transport blocks: call it off the
// message thread. cancel ends a transfer in flight at once; it must outlive
// the transport.
opensubtitles::Transport fetchTransport(FetchCancel& cancel);
