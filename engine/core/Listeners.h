#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Connection.h"
#include "engine/core/ListenerTable.h"
#include "engine/core/SafeCall.h"

namespace kiln {

// Listeners added in code (a button's click, an AR camera frame, the log's messages, the renderer's
// overlays). Each listener stays while the Connection AddListener returned lives. Invoke calls them in the
// order they were added, each through the safe call, so one that throws is logged and the others still
// run. A listener added during a call is first called by the next one; one removed during a call is not
// called again, not even later in the same call.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    ~Listeners() { table_->RemoveAll(); }

    // An empty listener gives a connection to nothing.
    Connection AddListener(Listener listener) {
        if (!listener) {
            return {};
        }
        auto slot = std::make_unique<Slot>();
        slot->listener = std::move(listener);
        return table_->Add(std::move(slot));
    }
    // A listener that lives as long as the registry, such as a button's binding made where its scene is
    // built: the owner of the registry, not a connection, decides when it goes.
    void AddPersistentListener(Listener listener) { AddListener(std::move(listener)).Release(); }
    void RemoveAllListeners() { table_->RemoveAll(); }
    std::size_t listenerCount() const { return table_->size(); }

    // On behalf of the component that raises the event: a throw is logged with its object's name.
    void Invoke(const Component& owner, Args... args) {
        Each([&](const Listener& listener) { SafeCall(owner, [&] { listener(args...); }); });
    }
    // For a raiser that is no component: a throw is logged as coming from `where`.
    void Invoke(Log& log, std::string_view where, Args... args) {
        Each([&](const Listener& listener) { SafeCall(log, where, [&] { listener(args...); }); });
    }

private:
    struct Slot : ListenerTable::Slot {
        Listener listener;
    };

    template <class Call>
    void Each(const Call& call) {
        // The walk holds the table, so a listener may end this registry and the walk still ends cleanly.
        const ListenerTable::Walk walk(table_);
        for (std::size_t i = 0; i < walk.count(); ++i) {
            if (const ListenerTable::Slot* slot = walk.at(i)) {
                call(static_cast<const Slot&>(*slot).listener);
            }
        }
    }

    std::shared_ptr<ListenerTable> table_ = std::make_shared<ListenerTable>();
};

}  // namespace kiln
