// The placeholder manifest as the build-time painter reads it: a bad line is
// a Failure naming it, never another exception, and every entry it accepts
// can be painted.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "placeholder_manifest.h"

FUZZ_TARGET(manifest) {
    const std::string path = fuzzsupport::scratchFolder("manifest") + "manifest.txt";
    fuzzsupport::writeFile(path, data, size);
    try {
        for (const placeholders::Entry& e : placeholders::readManifest(path)) {
            FUZZ_CHECK(!e.name.empty());
            FUZZ_CHECK(e.width >= 1 && e.width <= placeholders::kMaxSide);
            FUZZ_CHECK(e.height >= 1 && e.height <= placeholders::kMaxSide);
        }
    } catch (const placeholders::Failure&) {
    }
    return 0;
}
