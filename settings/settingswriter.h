#pragma once
// Writes chosen settings into a settings file the user may have edited by
// hand: every other line, comment and blank stays as it was, a key's last
// line (the one that counts when the file is read) gets the new value, and a
// key the file lacks is appended. The file is replaced atomically: a
// temporary file beside it, synced, renamed over it.

#include <string>
#include <utility>
#include <vector>

using SettingsChange = std::pair<std::string, std::string>;  // key, value

// The text of 'original' with the changes made.
std::string changedSettingsText(const std::string& original, const std::vector<SettingsChange>& changes);

// Writes 'file' as the text of 'base' (the file read when 'file' does not
// exist yet; empty: no lines) with the changes made, creating its directory.
// False, with 'error' saying what failed, when it cannot be written or, being
// there, cannot be read; the file is then as it was.
bool writeSettings(const std::string& file, const std::string& base, const std::vector<SettingsChange>& changes,
                   std::string& error);
