/*
 * Creates one flat material per table entry, shares them through the engine's Resources service
 * and fills the capture's material fields from there. Register has to run first: it stores each
 * material under the path MaterialPath builds, and Material later loads from that same path.
 * GiveCapture gets every field through Material, so it depends on Register too.
 */
#include "scenes/KeyColors.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "evidence/EvidenceCapture.h"

namespace wispdeck::KeyColors {

namespace {

bool Known(std::string_view kind) {
    return std::any_of(kTable.begin(), kTable.end(),
                       [kind](const Entry& entry) { return entry.kind == kind; });
}

}  // namespace

std::string MaterialPath(std::string_view kind) {
    return "keycolors/" + std::string(kind);
}

void Register(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    for (const Entry& entry : kTable) {
        kiln::Ref<kiln::Material> material =
            engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::FlatColor);
        // The 8-bit channels become fractions of 255 here, so 64 turns into about 0.251; alpha is
        // 1.
        material->SetColor(entry.color());
        resources->Register(MaterialPath(entry.kind), material);
    }
}

kiln::Ref<kiln::Material> Material(kiln::Engine& engine, std::string_view kind) {
    auto* resources = engine.FindService<kiln::Resources>();
    // Checking the table first means a misspelt kind is logged by name instead of becoming a load
    // of a path that was never registered.
    if (!Known(kind) || resources == nullptr) {
        engine.log().Error("KeyColors: no key colour for '{}'", kind);
        return nullptr;
    }
    return resources->Load<kiln::Material>(MaterialPath(kind));
}

void GiveCapture(EvidenceCapture& capture, kiln::Engine& engine) {
    // Member pointers let one loop fill differently named fields. The strings must match kTable
    // exactly: a wrong one still compiles, but logs an error and leaves that field null.
    const std::pair<std::string_view, kiln::Ref<kiln::Material> EvidenceCapture::*> fields[] = {
        {"handprint", &EvidenceCapture::handprintMat},   {"ghostorb", &EvidenceCapture::ghostorbMat},
        {"ghosttrail", &EvidenceCapture::ghosttrailMat}, {"ghostbody", &EvidenceCapture::ghostbodyMat},
        {"ghostfoot", &EvidenceCapture::ghostfootMat},   {"ghosthand", &EvidenceCapture::ghosthandMat},
        {"ghosthead", &EvidenceCapture::ghostheadMat},   {"candle", &EvidenceCapture::candleMat},
        {"clipboard", &EvidenceCapture::clipboardMat},   {"compass", &EvidenceCapture::compassMat},
        {"dowsing", &EvidenceCapture::dowsingMat},       {"emf", &EvidenceCapture::emfMat},
        {"motion", &EvidenceCapture::motionMat},         {"thrown", &EvidenceCapture::thrownMat},
    };
    for (const auto& [kind, field] : fields) {
        capture.*field = Material(engine, kind);
    }
}

}  // namespace wispdeck::KeyColors
