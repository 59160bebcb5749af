// Helpers shared by the stream sources.
#pragma once

#include "tv/core.h"
#include "tv/streams.h"

// Releases an object read from a stream: shutDown then delete for the
// framework's objects, delete for the rest.
void destroyStreamable(TStreamable* obj);
