#pragma once
// The headless driver's steps for the scripted store:
//   {"do": "storeAnswers", "login": "success"|"cancel"|"error"|"hold",
//    "loginDelay": frames, "compliance": code|"hold", "unionId": "...",
//    "initializeError": kind, "exitComplianceError": kind, "logoutError": kind}
//       sets how the store answers from now on (only the members given);
//   {"do": "settleLogin", "result": "success"|"cancel"|"error"|"noAccount",
//    "errorKind": kind, "delay": frames}
//       settles the login in flight (an error when none is), then one frame;
//   {"do": "compliance", "code": 1050, "extra": "", "thread": "main"|"worker"}
//       delivers a compliance result, then one frame.
namespace engine {
class ScriptRunner;
}

namespace game {

class ScriptedStore;

class StoreScriptSteps {
public:
    // Adds the steps; with no scripted store (the local store runs) they fail with a clear reason.
    static void Register(engine::ScriptRunner& runner, ScriptedStore* store);
};

}  // namespace game
