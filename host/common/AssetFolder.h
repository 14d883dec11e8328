// The check of an asset folder the user named (--assets, HAIRSALON_ASSETS):
// it must be a folder holding at least one picture the game loads. The names
// come from assets/manifest.txt, read at build time. Depends on the standard
// library only.
#pragma once

#include <string>

namespace host {

// True when folder is a folder holding at least one of the game's pictures;
// else false with the reason in problem ("no such folder", ...).
bool isGameAssetFolder(const std::string& folder, std::string& problem);

}  // namespace host
