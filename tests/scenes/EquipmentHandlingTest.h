#pragma once

#include <memory>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/ar/ArSession.h"
#include "engine/ar/VirtualRoom.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Resources.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scenes/DeskTemplates.h"
#include "scenes/GameLayers.h"
#include "scenes/SoundTemplates.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {

// The ghost-effects world on the committed content (a main camera at the origin looking along +z, physics,
// the area templates, a hub that is not started) with an AR session over an empty room, a mixer, the
// equipment and sound templates, and a hand object on the hub. Scanned surfaces and the desk are plain boxes
// on their layers and tags.
class EquipmentHandlingWorld : public GhostEffectsWorld {
protected:
    EquipmentHandlingWorld() {
        kiln::ArSessionSettings settings;
        settings.placePhoneAtStart = false;
        engine().Install(std::make_unique<kiln::ArSession>(engine(), kiln::VirtualRoom{}, settings));
        // The items' models and the clatter's clip come from the committed content; a clatter plays, and so
        // stays alive for a while, only through a mixer.
        auto& resources = engine().GetService<kiln::Resources>();
        resources.SetContentFolder(kiln::ContentFolder::BuiltIn());
        kiln::RegisterWavLoader(resources);
        engine().Install(
            std::make_unique<kiln::AudioMixer>(engine(), std::make_unique<kiln::NullAudioOutput>()));
        RegisterSoundTemplates(engine());
        RegisterDeskTemplates(engine());
        kiln::GameObject& hand = engine().CreateObject("ItemHolder");
        hand.transform().SetParent(&camera().transform(), false);
        hand.transform().SetLocalPosition({0.1f, -0.1f, 0.3f});
        hub().itemHolder = hand;
    }

    // An item from its real template, started by the frame that follows, as the desk makes it: its spawn
    // point is an empty object at the same pose.
    Equipment& Spawn(std::string_view name, glm::vec3 at, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        kiln::GameObject& point = engine().CreateObject(std::string(name) + "Spawn");
        point.transform().SetPositionAndRotation(at, rotation);
        Equipment& item = Must(Make(name, at, rotation).GetComponent<Equipment>());
        item.mySpawn = point;
        Frames(1);
        return item;
    }

    // A static box on a layer that carries the same tag, as the scanned room's chunks and the desk do.
    kiln::GameObject& Slab(std::string_view layer, glm::vec3 center, glm::vec3 size) {
        kiln::GameObject& slab = engine().CreateObject(std::string(layer) + " slab");
        slab.SetLayer(engine().layers().NameToLayer(layer));
        slab.SetTag(std::string(layer));
        slab.transform().SetPosition(center);
        slab.AddComponent<kiln::BoxCollider>().SetSize(size);
        return slab;
    }

    // Lifted off its spawn point into the room by hand, unanchored and free, as a throw leaves it.
    static void Release(Equipment& item, glm::vec3 at, glm::vec3 velocity = glm::vec3(0)) {
        item.RemoveAnchor();
        item.transform().SetPositionAndRotation(at, glm::quat(1, 0, 0, 0));
        item.pickedUp = true;
        item.onDesk = false;
        item.placedOriginPosition = at;
        kiln::Rigidbody& body = *item.rb;
        body.SetFrozen(false);
        body.SetVelocity(velocity);
        body.SetAngularVelocity(glm::vec3(0));
        item.CreateAnchor();
    }

    // Active objects of that name.
    std::size_t Count(std::string_view name) {
        std::size_t count = 0;
        for (const kiln::Transform* object : engine().FindObjectsOfType<kiln::Transform>()) {
            count += object->gameObject().name() == name ? 1 : 0;
        }
        return count;
    }
};

}  // namespace wispdeck::testing
