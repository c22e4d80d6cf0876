#pragma once

#include <string>

// The folders a desktop keeps for its user, by the XDG rules.

// $VARIABLE when it holds an absolute path, otherwise `fallback` under the
// home folder; "" when there is no home.
std::string userFolder(const char* variable, const char* fallback);

// Make the folder and those above it where missing (mkdir -p). False, with
// errno set, when it cannot be made or is no folder.
bool makeUserFolders(const std::string& path);
