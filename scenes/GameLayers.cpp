/*
 * Names the game's layers in the engine's table and sets the default mask for rays.
 */
#include "scenes/GameLayers.h"

#include "engine/core/Engine.h"

namespace wispdeck::GameLayers {

void Register(kiln::Engine& engine) {
    kiln::LayerTable& layers = engine.layers();
    layers.SetName(kARMesh, "ARMesh");
    layers.SetName(kToolDesk, "ToolDesk");
    layers.SetName(kEquipment, "Equipment");
    layers.SetName(kCursedItem, "CursedItem");
    layers.SetName(kGhostEntity, "GhostEntity");
    layers.SetName(kGhostInteraction, "GhostInteraction");
    // The mask below is built by exclusion, so a layer added here is hit by rays unless its bit
    // joins that list.
    layers.SetName(kPhotoOnly, "PhotoOnly");
    layers.SetName(kDetection, "Detection");
    // Rays skip what only the capture cameras and the ghost's areas use.
    layers.SetDefaultRayMask(~((1u << kiln::LayerTable::kIgnoreRaycast) | (1u << kGhostInteraction) |
                               (1u << kPhotoOnly) | (1u << kDetection)));
}

}  // namespace wispdeck::GameLayers
