#pragma once
// Small whole-file writes that a crash cannot tear: the text goes to
// "<path>.tmp", is flushed to the device, renamed over the old file, and the
// folder's entry list is flushed too. A reader finds the old file or the new
// one, never a mixture. For small records (preferences, the store's files);
// the save file has its own store with backups.
#include <string>

namespace engine {

// Replaces the file at path with text (creating missing folders). False with a
// one-line reason in error when any step fails; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace engine
