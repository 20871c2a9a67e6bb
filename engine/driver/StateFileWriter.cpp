/*
 * Keeps a JSON file in step with the engine's state while the game runs. Start writes it once and
 * then registers a listener that compares the state before each draw and rewrites the file when
 * something other than the frame counters has changed. After a failed write the listener does
 * nothing more.
 */
#include "engine/driver/StateFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// What changes every frame whatever happens: left out of the comparison.
nlohmann::json WithoutCounters(nlohmann::json dump) {
    dump.erase("frame");
    dump.erase("fixedSteps");
    return dump;
}

}  // namespace

StateFileWriter::~StateFileWriter() {
    // The listener captures this, so it must be gone before the writer is; a negative value means
    // none was added.
    if (listener_ >= 0) engine_.RemoveBeforeDrawListener(listener_);
}

nlohmann::json StateFileWriter::Dump(const Engine& engine) {
    nlohmann::json dump = engine.DumpState();
    // Counting input makes a key press that alters nothing else still change the file.
    dump["input"] = {{"keyPresses", engine.input().KeyPressCount()},
                     {"pointerEvents", engine.input().PointerEventCount()},
                     {"controllerPresses", engine.input().ControllerPressCount()}};
    return dump;
}

bool StateFileWriter::Start(std::string& error) {
    // The first write happens before listening, so a bad path is reported to the caller.
    if (!WriteIfChanged(error)) return false;
    listener_ = engine_.AddBeforeDrawListener([this] {
        if (failed_) return;
        std::string problem;
        if (!WriteIfChanged(problem)) {
            // Logged once: the game goes on without its state file.
            failed_ = true;
            Log::Error("[StateFile] " + problem);
        }
    });
    return true;
}

bool StateFileWriter::WriteIfChanged(std::string& error) {
    nlohmann::json dump = Dump(engine_);
    nlohmann::json compared = WithoutCounters(dump);
    // The first call writes whatever the state is.
    if (writes_ > 0 && compared == last_) return true;
    const std::string temporary = path_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // A message quoting damaged outside bytes is shown with U+FFFD, never a reason to lose the dump.
        out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        out.close();
        if (!out) {
            error = "the state file could not be written to " + temporary;
            return false;
        }
    }
    std::error_code ec;
    // Readers of path_ find the old file or the finished new one, not a half-written one.
    std::filesystem::rename(temporary, path_, ec);
    if (ec) {
        error = "the state file could not be moved to " + path_ + ": " + ec.message();
        // Reuses ec, so the message is built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    last_ = std::move(compared);
    ++writes_;
    return true;
}

}  // namespace engine
