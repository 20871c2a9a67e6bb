#include "game/GameServices.h"

#include <stdexcept>

namespace game {
namespace {

GameServices* current = nullptr;

}  // namespace

GameServices::GameServices() : previous_(current) { current = this; }

GameServices::GameServices(engine::PrefStore& store) : prefs(store), previous_(current) { current = this; }

GameServices::~GameServices() {
    // Out of the chain of live records, wherever it sits in it.
    for (GameServices** link = &current; *link; link = &(*link)->previous_) {
        if (*link == this) {
            *link = previous_;
            break;
        }
    }
}

GameServices* GameServices::Current() { return current; }

GameServices& GameServices::Run() {
    if (!current) throw std::logic_error("no GameServices made for this run");
    return *current;
}

}  // namespace game
