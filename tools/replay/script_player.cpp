/*
 * Records button steps through chainable builders, then plays them as the input hook, one step per
 * input point. The Script travels as the hook's context, and its next index is the only playback
 * state.
 */
#include "script_player.h"

#include "platform/platform_script.h"

#include <cstdio>
#include <cstdlib>

namespace {

void playStep(InputPoint, void* context) {
    Script* script = static_cast<Script*>(context);
    // With every step used, a set finished callback takes the request; otherwise the run ends with
    // exit code 4.
    if (script->next >= script->steps.size()) {
        if (script->finished) {
            script->finished();
            return;
        }
        std::fprintf(stderr, "the script ended while the game still wants input\n");
        std::exit(4);
    }
    const ScriptStep& step = script->steps[script->next++];
    if (step.look) {
        step.look();
    }
    // Releases go before holds, so a button in both lists stays held.
    for (int b : step.release) {
        releaseButton(b);
    }
    for (int b : step.hold) {
        holdButton(b);
    }
    for (int b : step.presses) {
        pushPress(b);
    }
}

} // namespace

Script& Script::press(std::initializer_list<int> buttons) {
    steps.push_back({buttons, {}, {}, {}});
    return *this;
}

Script& Script::hold(std::initializer_list<int> buttons) {
    steps.push_back({{}, buttons, {}, {}});
    return *this;
}

Script& Script::release(std::initializer_list<int> buttons) {
    steps.push_back({{}, {}, buttons, {}});
    return *this;
}

// Zero or negative counts add no steps.
Script& Script::idle(int points) {
    for (int i = 0; i < points; ++i) {
        steps.push_back({});
    }
    return *this;
}

Script& Script::look(std::function<void()> at) {
    steps.push_back({{}, {}, {}, std::move(at)});
    return *this;
}

void playScript(Script* script) {
    // A null script passes a null hook.
    setInputHook(script ? playStep : nullptr, script);
}
