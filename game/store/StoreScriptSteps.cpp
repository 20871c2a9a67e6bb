/*
 * Turns script steps into calls on the scripted store. Register adds three handlers, which read
 * their JSON through the shared helpers and report a bad member by filling error and returning
 * false. One handler changes the store's standing answers; the other two push a login or
 * compliance result and then run a frame so that the game reacts before the next step. The
 * handlers keep the store pointer and the runner reference, so both must outlive the steps.
 */
#include "game/store/StoreScriptSteps.h"

#include <nlohmann/json.hpp>

#include "engine/driver/ScriptRunner.h"
#include "game/store/ScriptedStore.h"

namespace game {
namespace {

using nlohmann::json;

// A login outcome by its script name; false for an unknown name.
bool LoginOutcome(const std::string& name, const json& step, StoreLoginResult& result) {
    // Starts from the defaults, signed in with an account, so "success" needs no change and the
    // other names alter just what differs.
    result = StoreLoginResult{};
    if (name == "success") return true;
    if (name == "noAccount") {
        // The outcome stays SignedIn; the missing account alone makes the scripted store treat the
        // player as signed out.
        result.hasAccount = false;
        return true;
    }
    if (name == "cancel") {
        result.outcome = StoreLoginResult::Outcome::Cancelled;
        return true;
    }
    if (name == "error") {
        result.outcome = StoreLoginResult::Outcome::Failed;
        // A missing or non-string errorKind falls back to this kind instead of refusing the step.
        result.errorKind = step.contains("errorKind") && step["errorKind"].is_string()
                               ? step["errorKind"].get<std::string>()
                               : std::string("StoreUnavailable");
        return true;
    }
    return false;
}

bool Int(const json& step, const char* key, int low, int& out, std::string& error) {
    // An absent key succeeds and leaves out alone, so the caller's starting value serves as the
    // default.
    if (!step.contains(key)) return true;
    // The range is checked on 64 bits before the value is narrowed to int. With low 1, both 0 and
    // 1000001 are refused.
    if (!step[key].is_number_integer() || step[key].get<int64_t>() < low || step[key].get<int64_t>() > 1000000) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low);
        return false;
    }
    out = step[key].get<int>();
    return true;
}

bool String(const json& step, const char* key, std::string& out, std::string& error) {
    // As in Int, an absent key keeps the caller's value; an empty string that is given does
    // replace it.
    if (!step.contains(key)) return true;
    if (!step[key].is_string()) {
        error = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = step[key].get<std::string>();
    return true;
}

}  // namespace

void StoreScriptSteps::Register(engine::ScriptRunner& runner, ScriptedStore* store) {
    // Each handler calls this first, so a null store gives a readable refusal before anything is
    // dereferenced.
    auto needStore = [store](std::string& error) {
        if (store) return true;
        error = "the store steps need the scripted store (leave out --store local)";
        return false;
    };

    runner.AddStep("storeAnswers", [store, needStore](const json& step, std::string& error) {
        if (!needStore(error)) return false;
        // Everything is read first, so that a refused step changes nothing.
        auto loginAnswer = store->loginAnswer;
        auto complianceAnswer = store->complianceAnswer;
        int loginDelay = store->loginDelayFrames;
        std::string unionId = store->accountUnionId, initializeError = store->initializeError,
                    exitComplianceError = store->exitComplianceError, logoutError = store->logoutError;
        if (step.contains("login")) {
            StoreLoginResult result;
            // A value that is not a string becomes an empty name, which matches no outcome and
            // ends in the refusal below.
            std::string name = step["login"].is_string() ? step["login"].get<std::string>() : "";
            if (name == "hold") {
                // An empty answer makes LoginWithScopes keep the callback until a settleLogin
                // step.
                loginAnswer.reset();
            } else if (LoginOutcome(name, step, result)) {
                loginAnswer = result;
            } else {
                error = "\"login\" must be success, cancel, error, noAccount or hold";
                return false;
            }
        }
        // The least delay is 1 because the store takes one off before queuing; 1 already means the
        // next frame.
        if (!Int(step, "loginDelay", 1, loginDelay, error)) return false;
        if (step.contains("compliance")) {
            const json& c = step["compliance"];
            if (c.is_string() && c.get<std::string>() == "hold") {
                // With no answer set, StartCompliance just records the call, and the result has to
                // come from a compliance step.
                complianceAnswer.reset();
            } else if (c.is_number_integer()) {
                complianceAnswer = c.get<int>();
            } else {
                error = "\"compliance\" must be a code or \"hold\"";
                return false;
            }
        }
        if (!String(step, "unionId", unionId, error) || !String(step, "initializeError", initializeError, error) ||
            !String(step, "exitComplianceError", exitComplianceError, error) ||
            !String(step, "logoutError", logoutError, error))
            return false;
        // Nothing below can refuse the step any more, so the copies are written back together.
        // Members the step left out get their old values again.
        store->loginAnswer = loginAnswer;
        store->loginDelayFrames = loginDelay;
        store->complianceAnswer = complianceAnswer;
        store->accountUnionId = unionId;
        store->initializeError = initializeError;
        store->exitComplianceError = exitComplianceError;
        store->logoutError = logoutError;
        return true;
    }, /*playsFrames=*/false);

    runner.AddStep("settleLogin", [store, needStore, &runner](const json& step, std::string& error) {
        if (!needStore(error)) return false;
        std::string name = "success";
        if (!String(step, "result", name, error)) return false;
        // The result and delay are checked before the store is touched, so a refused step leaves
        // the login waiting.
        StoreLoginResult result;
        if (!LoginOutcome(name, step, result)) {
            error = "\"result\" must be success, cancel, error or noAccount";
            return false;
        }
        int delay = 0;
        // Here 0 is allowed, since the delay reaches SettleLogin without one being taken off.
        if (!Int(step, "delay", 0, delay, error)) return false;
        if (!store->SettleLogin(result, delay)) {
            error = "no login is waiting to be settled";
            return false;
        }
        // This frame delivers a login settled with delay 0. With delay 2 it is the first of three,
        // and later steps must play the other two.
        runner.Frame();
        return true;
    });

    runner.AddStep("compliance", [store, needStore, &runner](const json& step, std::string& error) {
        if (!needStore(error)) return false;
        // The code has no default and no range check, so a script can also send codes the game
        // does not know.
        if (!step.contains("code") || !step["code"].is_number_integer()) {
            error = "needs \"code\": a compliance code such as 500 or 1050";
            return false;
        }
        std::string extra, thread = "main";
        if (!String(step, "extra", extra, error) || !String(step, "thread", thread, error)) return false;
        if (thread != "main" && thread != "worker") {
            error = "\"thread\" must be main or worker";
            return false;
        }
        // A worker is joined before this returns, so whatever its callback posted to the main
        // queue is already waiting when the frame below runs. With no callback registered nothing
        // is delivered, yet the step succeeds.
        store->DeliverCompliance(step["code"].get<int>(), extra, thread == "worker");
        runner.Frame();
        return true;
    });
}

}  // namespace game
