/*
 * Turns the contacts gathered during a physics step into enter, stay and exit callbacks on both
 * sides of each touching pair. Contacts pile up in current_ through Add, while pairs_ holds the
 * pairs as of the last delivery; Deliver compares the two, makes current_ the new pairs_ and only
 * then calls components. Colliders that leave in between go through Depart, which queues exits for
 * the next Deliver, or through Forget, which drops their pairs silently. Both maps are keyed by
 * the two sequence numbers, smaller first, so a pair has one entry whichever way round it is
 * reported.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/DepartedCollider.h"

namespace kiln::detail {

// Stores a contact from the viewpoint of the collider with the lower sequence. If first has
// sequence 7 and second 3, a becomes second, and the normal and impulse given for first are
// negated to fit. Repeated calls for a pair append points and sum impulses.
void ContactTracker::Add(Collider& first, Collider& second, bool trigger, const ContactPoint& forFirst,
                         glm::vec3 impulseOnFirst, glm::vec3 firstVelocity, glm::vec3 secondVelocity) {
    const bool flip = second.sequence() < first.sequence();
    Collider& a = flip ? second : first;
    Collider& b = flip ? first : second;
    Sample& sample = current_[Key{a.sequence(), b.sequence()}];
    // A null a marks an entry that operator[] has just created. Velocities are therefore taken
    // from the pair's first contact, and later ones leave them alone.
    if (sample.a == nullptr) {
        sample.a = &a;
        sample.b = &b;
        sample.velocityA = flip ? secondVelocity : firstVelocity;
        sample.velocityB = flip ? firstVelocity : secondVelocity;
    }
    // One trigger contact makes the whole pair a trigger pair until the next delivery.
    sample.trigger = sample.trigger || trigger;
    ContactPoint point = forFirst;
    if (flip) {
        point.normal = -point.normal;
    }
    sample.contacts.push_back(point);
    sample.impulse += flip ? -impulseOnFirst : impulseOnFirst;
}

// Queues an exit for each delivered pair of this collider. Both sides are captured now, because
// either may be gone by the time Deliver runs.
void ContactTracker::Depart(Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a != &collider && it->second.b != &collider) {
            ++it;
            continue;
        }
        departed_.push_back(Departure{Snapshot(*it->second.a), Snapshot(*it->second.b), it->second.trigger});
        it = pairs_.erase(it);
    }
    // Without this, the next Deliver would report an enter or stay for a collider that has left. A
    // pair found only here never had its enter sent, so it gets no exit either.
    std::erase_if(current_, [&](const auto& entry) {
        return entry.second.a == &collider || entry.second.b == &collider;
    });
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(pairs_, [&](const auto& entry) {
        return entry.second.a == &collider || entry.second.b == &collider;
    });
    std::erase_if(current_, [&](const auto& entry) {
        return entry.second.a == &collider || entry.second.b == &collider;
    });
}

// Answers from the last delivered state, so contacts added since then don't count. During
// callbacks it already reflects the new state, as Deliver replaces pairs_ first.
bool ContactTracker::Touching(const Collider& first, const Collider& second) const {
    const std::uint64_t a = first.sequence();
    const std::uint64_t b = second.sequence();
    return pairs_.contains(Key{std::min(a, b), std::max(a, b)});
}

ContactTracker::Side ContactTracker::Snapshot(Collider& collider) const {
    Side side;
    side.collider = Ref<Collider>(collider);
    GameObject& object = collider.gameObject();
    side.object = Ref<GameObject>(object);
    // The body's object is kept only when it differs from the collider's own, so that one object
    // isn't called twice for the same exit.
    if (Rigidbody* body = collider.attachedRigidbody(); body != nullptr && &body->gameObject() != &object) {
        side.bodyObject = Ref<GameObject>(body->gameObject());
    }
    side.name = object.name();
    side.tag = object.tag();
    side.layer = object.layer();
    side.pose = {object.transform().position(), object.transform().rotation()};
    side.trigger = collider.isTrigger();
    return side;
}

// Gives callbacks a collider to refer to even when the real one is gone: an inactive object
// carrying the captured name, tag, layer, pose and trigger flag. It is built at most once per side
// and handed to Destroy at the end of Deliver.
Collider& ContactTracker::Other(Side& side) {
    if (Collider* live = side.collider.get()) {
        return *live;
    }
    if (side.standIn == nullptr) {
        GameObject& object = engine_.CreateObject(side.name);
        object.SetActive(false);
        object.SetTag(side.tag);
        object.SetLayer(side.layer);
        object.transform().SetPositionAndRotation(side.pose.position, side.pose.rotation);
        auto& standIn = object.AddComponent<DepartedCollider>();
        standIn.SetTrigger(side.trigger);
        side.standIn = &standIn;
        standIns_.push_back(&object);
    }
    return *side.standIn;
}

std::vector<GameObject*> ContactTracker::Receivers(const Collider& collider) {
    std::vector<GameObject*> receivers{&collider.gameObject()};
    if (Rigidbody* body = collider.attachedRigidbody();
        body != nullptr && &body->gameObject() != receivers[0]) {
        receivers.push_back(&body->gameObject());
    }
    return receivers;
}

// The collision is read only when trigger is false, so it must be non-null for every other pair.
void ContactTracker::Send(const std::vector<GameObject*>& receivers, Phase phase, bool trigger,
                          Collider& other, const Collision* collision) {
    for (GameObject* object : receivers) {
        // Callbacks may add components; only those present now are called.
        std::vector<Component*> components;
        components.reserve(object->components().size());
        for (const auto& component : object->components()) {
            components.push_back(component.get());
        }
        for (Component* component : components) {
            // Checked right before each call, so a change made by an earlier callback in this loop
            // counts.
            if (!component->awake() || !component->started()) {
                continue;
            }
            engine_.SafeCall(*component, [&] {
                if (trigger) {
                    if (phase == Phase::Enter) {
                        component->OnTriggerEnter(other);
                    } else if (phase == Phase::Stay) {
                        component->OnTriggerStay(other);
                    } else {
                        component->OnTriggerExit(other);
                    }
                } else if (phase == Phase::Enter) {
                    component->OnCollisionEnter(*collision);
                } else if (phase == Phase::Stay) {
                    component->OnCollisionStay(*collision);
                } else {
                    component->OnCollisionExit(*collision);
                }
            });
        }
    }
}

void ContactTracker::DeliverDeparture(Departure& departure) {
    auto receivers = [](const Side& side) {
        std::vector<GameObject*> objects;
        if (GameObject* object = side.object.get()) {
            objects.push_back(object);
        }
        if (GameObject* object = side.bodyObject.get()) {
            objects.push_back(object);
        }
        return objects;
    };
    const std::vector<GameObject*> aSide = receivers(departure.a);
    if (!aSide.empty()) {
        Collider& other = Other(departure.b);
        const Collision collision(other, {}, glm::vec3(0), glm::vec3(0));
        Send(aSide, Phase::Exit, departure.trigger, other, &collision);
    }
    const std::vector<GameObject*> bSide = receivers(departure.b);
    if (!bSide.empty()) {
        Collider& other = Other(departure.a);
        const Collision collision(other, {}, glm::vec3(0), glm::vec3(0));
        Send(bSide, Phase::Exit, departure.trigger, other, &collision);
    }
}

// Tells each side about the other, with values seen from the receiver. If a moves at (2,0,0) and b
// is still, a receives the relative velocity (-2,0,0) and b receives (2,0,0); normals and impulse
// are negated for b likewise.
void ContactTracker::DeliverEvent(const Event& event) {
    const Sample& sample = event.sample;
    const bool exit = event.phase == Phase::Exit;
    {
        const Collision collision(*sample.b, exit ? std::vector<ContactPoint>{} : sample.contacts,
                                  sample.velocityB - sample.velocityA, exit ? glm::vec3(0) : sample.impulse);
        Send(Receivers(*sample.a), event.phase, sample.trigger, *sample.b, &collision);
    }
    std::vector<ContactPoint> mirrored;
    if (!exit) {
        mirrored = sample.contacts;
        for (ContactPoint& point : mirrored) {
            point.normal = -point.normal;
        }
    }
    const Collision collision(*sample.a, std::move(mirrored), sample.velocityA - sample.velocityB,
                              exit ? glm::vec3(0) : -sample.impulse);
    Send(Receivers(*sample.b), event.phase, sample.trigger, *sample.a, &collision);
}

void ContactTracker::Deliver() {
    // Everything is decided before the first callback runs: callbacks may switch colliders off, which
    // only schedules exits for the next step.
    std::vector<Departure> departed;
    departed.swap(departed_);
    // Exits first, so that an exit always comes before a new enter of the same pair.
    std::vector<Event> events;
    for (const auto& [key, pair] : pairs_) {
        const auto now = current_.find(key);
        // A pair that switches between trigger and solid ends under its old kind here and enters
        // under the new one below, both in the same delivery.
        if (now == current_.end() || now->second.trigger != pair.trigger) {
            Sample ended;
            ended.a = pair.a;
            ended.b = pair.b;
            ended.trigger = pair.trigger;
            events.push_back(Event{Phase::Exit, std::move(ended)});
        }
    }
    std::map<Key, Pair> next;
    for (auto& [key, sample] : current_) {
        const auto before = pairs_.find(key);
        const bool stays = before != pairs_.end() && before->second.trigger == sample.trigger;
        // Must precede the move of sample into its event on the next line.
        next[key] = Pair{sample.a, sample.b, sample.trigger};
        events.push_back(Event{stays ? Phase::Stay : Phase::Enter, std::move(sample)});
    }
    pairs_ = std::move(next);
    current_.clear();

    for (Departure& departure : departed) {
        DeliverDeparture(departure);
    }
    for (const Event& event : events) {
        DeliverEvent(event);
    }
    for (GameObject* standIn : standIns_) {
        engine_.Destroy(*standIn);
    }
    standIns_.clear();
}

}  // namespace kiln::detail
