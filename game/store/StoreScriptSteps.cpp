#include "game/store/StoreScriptSteps.h"

#include <nlohmann/json.hpp>

#include "engine/driver/ScriptRunner.h"
#include "game/store/ScriptedStore.h"

namespace game {
namespace {

using nlohmann::json;

// A login outcome by its script name; false for an unknown name.
bool LoginOutcome(const std::string& name, const json& step, StoreLoginResult& result) {
    result = StoreLoginResult{};
    if (name == "success") return true;
    if (name == "noAccount") {
        result.hasAccount = false;
        return true;
    }
    if (name == "cancel") {
        result.outcome = StoreLoginResult::Outcome::Cancelled;
        return true;
    }
    if (name == "error") {
        result.outcome = StoreLoginResult::Outcome::Failed;
        result.errorKind = step.contains("errorKind") && step["errorKind"].is_string()
                               ? step["errorKind"].get<std::string>()
                               : std::string("StoreUnavailable");
        return true;
    }
    return false;
}

bool Int(const json& step, const char* key, int low, int& out, std::string& error) {
    if (!step.contains(key)) return true;
    if (!step[key].is_number_integer() || step[key].get<int64_t>() < low || step[key].get<int64_t>() > 1000000) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low);
        return false;
    }
    out = step[key].get<int>();
    return true;
}

bool String(const json& step, const char* key, std::string& out, std::string& error) {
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
    auto needStore = [store](std::string& error) {
        if (store) return true;
        error = "the store steps need the scripted store (leave out --store local)";
        return false;
    };

    runner.AddStep("storeAnswers", [store, needStore](const json& step, std::string& error) {
        if (!needStore(error)) return false;
        ScriptedStore next = *store;
        if (step.contains("login")) {
            if (!step["login"].is_string()) {
                error = "\"login\" must be success, cancel, error, noAccount or hold";
                return false;
            }
            std::string name = step["login"].get<std::string>();
            StoreLoginResult result;
            if (name == "hold") {
                next.loginAnswer.reset();
            } else if (LoginOutcome(name, step, result)) {
                next.loginAnswer = result;
            } else {
                error = "\"login\" must be success, cancel, error, noAccount or hold";
                return false;
            }
        }
        if (!Int(step, "loginDelay", 1, next.loginDelayFrames, error)) return false;
        if (step.contains("compliance")) {
            const json& c = step["compliance"];
            if (c.is_string() && c.get<std::string>() == "hold") {
                next.complianceAnswer.reset();
            } else if (c.is_number_integer()) {
                next.complianceAnswer = c.get<int>();
            } else {
                error = "\"compliance\" must be a code or \"hold\"";
                return false;
            }
        }
        if (!String(step, "unionId", next.accountUnionId, error) ||
            !String(step, "initializeError", next.initializeError, error) ||
            !String(step, "exitComplianceError", next.exitComplianceError, error) ||
            !String(step, "logoutError", next.logoutError, error))
            return false;
        store->loginAnswer = next.loginAnswer;
        store->loginDelayFrames = next.loginDelayFrames;
        store->complianceAnswer = next.complianceAnswer;
        store->accountUnionId = next.accountUnionId;
        store->initializeError = next.initializeError;
        store->exitComplianceError = next.exitComplianceError;
        store->logoutError = next.logoutError;
        return true;
    });

    runner.AddStep("settleLogin", [store, needStore, &runner](const json& step, std::string& error) {
        if (!needStore(error)) return false;
        std::string name = "success";
        if (!String(step, "result", name, error)) return false;
        StoreLoginResult result;
        if (!LoginOutcome(name, step, result)) {
            error = "\"result\" must be success, cancel, error or noAccount";
            return false;
        }
        int delay = 0;
        if (!Int(step, "delay", 0, delay, error)) return false;
        if (!store->SettleLogin(result, delay)) {
            error = "no login is waiting to be settled";
            return false;
        }
        runner.Frame();
        return true;
    });

    runner.AddStep("compliance", [store, needStore, &runner](const json& step, std::string& error) {
        if (!needStore(error)) return false;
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
        store->DeliverCompliance(step["code"].get<int>(), extra, thread == "worker");
        runner.Frame();
        return true;
    });
}

}  // namespace game
