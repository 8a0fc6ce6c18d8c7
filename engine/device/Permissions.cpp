/*
 * Queues permission requests and settles them in the order asked when BeginFrame runs. A grant is
 * kept in granted_, from which nothing here removes it; a denial is not kept, so asking again is
 * decided afresh.
 */
#include "engine/device/Permissions.h"

#include "engine/core/Engine.h"

namespace kiln {

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) const {
    return granted_.find(permission) != granted_.end();
}

void Permissions::RequestUserPermission(std::string_view permission, Answer answer) {
    if (permission.empty()) {
        engine_.log().Error("Permissions: a request without a permission name");
        return;
    }
    pending_.push_back(Request{std::string(permission), std::move(answer)});
}

void Permissions::SetScriptAnswer(std::string_view permission, bool grant) {
    scriptAnswers_[std::string(permission)] = grant;
}

void Permissions::ClearScriptAnswer(std::string_view permission) {
    if (auto it = scriptAnswers_.find(permission); it != scriptAnswers_.end()) {
        scriptAnswers_.erase(it);
    }
}

bool Permissions::Decide(const std::string& permission) const {
    // An earlier grant outranks the script: after it, SetScriptAnswer with false no longer changes
    // the result.
    if (HasUserAuthorizedPermission(permission)) {
        return true;
    }
    if (auto it = scriptAnswers_.find(permission); it != scriptAnswers_.end()) {
        return it->second;
    }
    const auto& settings = engine_.settings().permissions;
    auto it = settings.find(permission);
    return it == settings.end() || it->second;
}

void Permissions::BeginFrame() {
    // Answers given here may ask again; those wait for the next frame.
    std::vector<Request> ready;
    // The swap empties pending_ before any answer runs, so a callback that asks again cannot
    // invalidate the loop below.
    ready.swap(pending_);
    for (Request& request : ready) {
        const bool granted = Decide(request.permission);
        if (granted) {
            // Stored before the callback, which can then already see the permission as authorized.
            granted_.insert(request.permission);
        }
        if (!request.answer) {
            continue;
        }
        // An exception is caught per request, so one failing callback does not cost the later
        // requests their answers.
        try {
            request.answer(request.permission, granted);
        } catch (...) {
            engine_.ReportException("Permissions", std::current_exception());
        }
    }
}

}  // namespace kiln
