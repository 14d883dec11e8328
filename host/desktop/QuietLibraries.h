// Some system libraries under SDL print their own errors on standard error:
// ALSA when there is no sound card, the Wayland client when there is no
// compositor. Where they let a program choose, the window keeps them quiet so
// that its own line ("AUDIO: no sound device, playing silently") is the one
// read. Each library is found at run time; one that is not there needs
// nothing. Depends on dlopen.
#pragma once

namespace host {

// ALSA's library keeps its error messages to itself from now on.
void quietAlsa();
// The Wayland client library's messages are dropped while quiet is true and
// go to standard error again when it is false.
void quietWayland(bool quiet);

}  // namespace host
