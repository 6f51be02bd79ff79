// One-time set-up of Exiv2 before any thread uses it.
#pragma once

namespace brixel::metadata {

// Silences Exiv2's own warnings on stderr (damaged metadata is handled by the caller)
// and gives its XMP toolkit a lock, which it needs once photos are handled on several
// threads. Cheap after the first call; call before any other Exiv2 use.
void PrepareExiv2();

}  // namespace brixel::metadata
