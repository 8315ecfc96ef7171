// The signed POST request, the request queue and its runner, the answer words the client reacts
// to itself, the keep-alive and the login request.

#include <algorithm>

#include "common/Signing.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/ServerScriptInternal.h"
#include "game/core/Vexa.h"

namespace vexa {

// The browser test comes first, so a runtime with both options set reports the browser name.
// LoadPlayersParams sends the result as its pt field.
std::string ServerScript::runtimePlatformName(const Runtime& runtime) {
    if (runtime.options().browser) return "WebGLPlayer";
    if (runtime.options().editor) return "LinuxEditor";
    return "LinuxPlayer";
}

void ServerScript::serverError(const std::string& error, const std::string& url) {
    if (Vexa::OH)
        Vexa::OH->ServerError(error, url);
    else
        log::error("Server Error: {} {}", error, url);
}

// An async request starts now, beside whatever is already running; the others join the end of the
// queue and wait for ExecuteSheduled.
void ServerScript::enqueue(std::shared_ptr<Outgoing> request, bool isAsync) {
    if (isAsync)
        startRoutine(request->get ? getRoutine(std::move(request)) : postRoutine(std::move(request)));
    else
        _sheduled.push_back(std::move(request));
}

// Stores just the caller's fields. The token, id and signature are added by postRoutine when the
// request starts, so one that waited in the queue uses the values of that moment.
void ServerScript::Request(int q, Fields paramData, ServerCallback cb, bool isAsync) {
    auto request = std::make_shared<Outgoing>();
    request->code = q;
    request->fields = std::move(paramData);
    request->text = std::move(cb);
    enqueue(std::move(request), isAsync);
}

void ServerScript::RequestObject(int q, std::string param, ServerCallback cb, bool isAsync) {
    Request(q, {{"object", std::move(param)}}, std::move(cb), isAsync);
}

void ServerScript::onLogin(const std::string& response) {
    Json answer;
    try {
        answer = Json::parse(response);
    } catch (const std::exception&) {
        return;
    }
    // Just a boolean false counts as a bad login: {"ok":false} is logged, while {"ok":0}, a
    // missing ok or an answer that is not an object passes silently.
    const Json* ok = answer.isObject() ? answer.find("ok") : nullptr;
    if (ok && ok->isBool() && !ok->asBool()) log::info("Bad login!");
}

void ServerScript::RequestBytes(int q, Fields paramData, ServerCallbackBytes cb, bool isAsync) {
    auto request = std::make_shared<Outgoing>();
    request->code = q;
    request->fields = std::move(paramData);
    // With text left empty, postRoutine hands over the raw body, which suits binary answers.
    request->bytes = std::move(cb);
    enqueue(std::move(request), isAsync);
}

// Completes the fields, signs and sends them, waits for the answer, filters out errors and control
// words, and passes the rest to the callback. The shared pointer is taken by value so that the
// request lives in the coroutine while it is suspended.
Routine ServerScript::postRoutine(std::shared_ptr<Outgoing> request) {
    waitingForAnswer = true;
    Fields& fields = request->fields;
    fields["requestCode"] = std::to_string(request->code);
    if (!secret_token.empty()) fields["token"] = secret_token;
    // An id given by the caller wins, and 0 counts as having none yet.
    if (!fields.count("id") && serverId() != 0) fields["id"] = std::to_string(serverId());

    // Sorted by key, absent values left out; empty values are signed and sent.
    std::vector<signing::Field> signedFields;
    for (const auto& [key, value] : fields)
        if (value) signedFields.emplace_back(key, *value);
    // For UpgradeWeapon with a token and an id the order is id, q, requestCode, token, weapon. The
    // form is filled in the same order.
    std::sort(signedFields.begin(), signedFields.end(),
              [](const signing::Field& a, const signing::Field& b) { return a.first < b.first; });
    std::vector<WebRequest::Field> form;
    form.reserve(signedFields.size() + 1);
    for (const auto& [key, value] : signedFields) form.push_back({key, value});
    // Added after signing, since a signature cannot cover itself; this is the extra place reserved
    // above.
    form.push_back({"sig", signing::signPost(signedFields, phpSecret)});

    std::string url = phpServer + mainPhpScript;
    auto web = std::shared_ptr<WebRequest>(WebRequest::postForm(url, std::move(form)));
    if (WebClient* client = this->web()) {
        client->start(web);
        // The raw pointer stays valid because the coroutine's own shared pointer outlives the
        // wait.
        auto answered = [p = web.get()] { return p->done(); };
        co_await until(answered);
    }
    // Without a web client the request was not started, so it is not done and ends as "no
    // network".
    std::string error = web->done() ? web->error() : "no network";
    if (!error.empty()) {
        serverError(error, url);
        co_return;
    }
    const std::vector<std::uint8_t> body = web->bytes();
    const std::string answer(body.begin(), body.end());
    // Control words are looked for in short bodies alone, so a longer answer that happens to begin
    // with "error" still reaches its callback.
    if (body.size() <= 15) {
        if (answer == "ban") {
            if (Vexa::OH) Vexa::OH->Banned();
            co_return;
        }
        if (answer.rfind("error", 0) == 0) {
            std::size_t colon = answer.find(':');
            std::string second;
            if (colon != std::string::npos) {
                std::size_t next = answer.find(':', colon + 1);
                // Takes the text between the first and second colon, or up to the end if there is
                // one colon. In "error:v:63" the colons are at 5 and 7, so one character from 6
                // gives "v". A bare "error" leaves it empty and shows the general server error.
                second = answer.substr(colon + 1, next == std::string::npos ? next : next - colon - 1);
            }
            if (second == "v") {
                if (Vexa::OH) Vexa::OH->UpdateApp();
            } else {
                serverError(Localize::text("server_error"), url);
            }
            co_return;
        }
    }
    // Callbacks may throw on malformed answers or a missing profile. Catching here logs the
    // request code and lets the routine run to its end.
    try {
        if (request->text)
            request->text(answer);
        else if (request->bytes)
            request->bytes(body);
    } catch (const std::exception& e) {
        log::error("Answer of request {} failed: {}", request->code, e.what());
    }
    waitingForAnswer = false;
}

// Runs queued requests one at a time in the order they were added, looking again every 0.1 seconds
// while the queue is empty.
Routine ServerScript::ExecuteSheduled() {
    for (;;) {
        if (_sheduled.empty()) {
            co_await seconds(0.1);
            continue;
        }
        // Copied out and removed before it starts, so callbacks can append to the queue while it
        // runs without disturbing it.
        auto next = _sheduled.front();
        _sheduled.erase(_sheduled.begin());
        RoutineHandle running = startRoutine(next->get ? getRoutine(next) : postRoutine(next));
        // Waiting for the whole routine, callback included, lets the next request build on what
        // this answer changed.
        co_await finished(running);
    }
}

void ServerScript::LoadPlayersParams(Ref<Object> go, std::string funcName) {
    Init();
    Fields fields;
    // May be null; the platform fields are then sent as empty strings and zeros, and ref is left
    // out.
    IPlatform* platform = Vexa::SN.tryGet();
    fields["v"] = "0.63";
    fields["uid"] = platform ? platform->playerUID() : "";
    fields["pt"] = runtimePlatformName(runtime());
    fields["sn"] = platform ? platform->platformName() : "";
    fields["sex"] = std::to_string(platform ? platform->sex() : 0);
    fields["age"] = std::to_string(platform ? platform->age() : 0);
    fields["session_key"] = platform ? platform->sessionKey() : "";
    fields["secret"] = platform ? platform->secret() : "";
    if (platform && !platform->refSite().empty()) fields["ref"] = platform->refSite();
    RequestBytes(
        1, std::move(fields),
        [go, funcName](const std::vector<std::uint8_t>& bytes) {
            if (go) go->sendMessage(funcName, Arg(Arg::Bytes(bytes)));
        },
        true);
}

void ServerScript::ImHere() {
    // Before the platform has named the game server there is nobody to keep alive; sending
    // anyway would fail and end on the error screen while the login menu waits.
    if (phpServer.empty()) return;
    sendGet(makeGet(32, {}, false), false);
}

}  // namespace vexa
