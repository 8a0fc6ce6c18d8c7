/*
 * Lays out ghost traces in a scene and checks which of them hub().UndoAllParanormal removes for a
 * given list of captured types and random draws. The fixture's constructor makes what lasts
 * through a test, Lay() adds what the clean-up may take, and Clear() removes the survivors so that
 * Lay() can run again. Results are read at two moments: ink, area lifetimes, the live ghost's
 * state and the nodes' flags right after the call, destroyed objects one frame later. The first
 * test forces draws that act, and the second also predicts seeded draws with a twin generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/render/TextMesh.h"
#include "evidence/EvidenceCapture.h"
#include "scene/Equipment.h"
#include "scene/GhostInteraction.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/Handprint.h"
#include "scene/ToolDesk.h"
#include "scenes/GhostEffectTemplates.h"
#include "tests/scenes/GhostTest.h"

namespace wispdeck::testing {
namespace {

using Evidences = std::vector<EvidenceCapture::FocalEvidence>;

// Makes one piece of evidence per type, with the same numbers in each, so that the type alone
// tells the cases apart.
Evidences Of(const std::vector<std::string>& types) {
    Evidences evidences;
    for (const std::string& type : types) {
        evidences.emplace_back(type, 64, 64, 10, 0);
    }
    return evidences;
}

// Everything a capture can catch laid out in the room: writing on both clipboards, two ghost areas, an orb
// and a light trail, the live ghost in full view and a photo-only copy, and two prints on three nodes.
class UndoParanormal : public GhostTest {
protected:
    UndoParanormal() {
        hub().SpawnDesk({-0.6f, 0, 1.2f}, glm::quat(1, 0, 0, 0));
        Settle();
        // Both purchases are in the save before the frames run; the count below relies on them to
        // bring out two clipboards.
        save().gameData.purchasedShopItems = {"clipboard", "clipboardupgrade1"};
        Frames(2);
        for (kiln::GameObject* object : engine().FindGameObjectsWithTag("Equipment")) {
            if (auto* item = object->GetComponent<Equipment>(); item != nullptr && item->clipboard) {
                clipboards_.emplace_back(*item);
            }
        }
        EXPECT_EQ(clipboards_.size(), 2u);
        ghost_ = MakeGhost(Ahead(4));
        // Three nodes, of which Lay() gives prints to the first and the last, so the middle one
        // stays bare.
        for (float x : {-0.5f, -1.5f, -2.5f}) {
            nodes_.emplace_back(Node({x, 0, 0.7f}));
        }
    }

    // Run Clear() between two calls: this overwrites the references to the copy, the effects and
    // the prints without destroying what they pointed to.
    void Lay() {
        for (const kiln::Ref<Equipment>& clipboard : clipboards_) {
            clipboard->inkWriting->SetText("MURDER");
        }
        areas_.clear();
        for (float x : {-1.0f, -2.0f}) {
            areas_.emplace_back(
                Make(GhostEffectTemplates::kArea, {x, 1, 0.7f}).GetComponent<GhostInteraction>());
        }
        // Long-lived, so only the clean-up removes them.
        kiln::GameObject& orb = Make(GhostEffectTemplates::kOrb, {-1, 1.2f, 0.2f});
        kiln::Ref<GhostOrb>(orb.GetComponent<GhostOrb>())->myAlpha = 1000;
        kiln::GameObject& trail = Make(GhostEffectTemplates::kTrail, {-1, 1.2f, 1.2f});
        kiln::Ref<GhostLightTrail>(trail.GetComponent<GhostLightTrail>())->lifeTime = 1000;
        effects_ = {kiln::Ref<kiln::GameObject>(orb), kiln::Ref<kiln::GameObject>(trail)};
        copy_ = MakeGhost(Ahead(2), true);
        // Needed on each lay-out, because an earlier case may have left the live ghost hidden, and
        // GhostHidden() would then hold before the clean-up ran.
        hub().AppearGhost();
        for (std::size_t i : {0u, 2u}) {
            Waypoint& node = *nodes_[i];
            node.myHandprint = Make(GhostEffectTemplates::kHandprint, node.floor + glm::vec3(0, 1, -0.5f))
                                   .GetComponent<Handprint>();
            node.placedHandprint = true;
        }
        Frames(1);
    }

    // Takes away what stayed, for the next lay-out.
    void Clear() {
        // What the clean-up already destroyed leaves a reference that tests false, so each one is
        // tested before it is followed.
        if (copy_) {
            engine().Destroy(copy_->gameObject());
        }
        for (const kiln::Ref<kiln::GameObject>& effect : effects_) {
            if (effect) {
                engine().Destroy(*effect);
            }
        }
        for (const kiln::Ref<GhostInteraction>& area : areas_) {
            if (area) {  // an ended area may already have gone
                engine().Destroy(area->gameObject());
            }
        }
        for (const kiln::Ref<Waypoint>& node : nodes_) {
            if (node->myHandprint) {
                engine().Destroy(node->myHandprint->gameObject());
            }
            // Reset even where the clean-up spared the print, since the print itself is destroyed
            // just above.
            node->placedHandprint = false;
        }
        // Lets the destruction take effect, so that later searches by tag find just the new
        // lay-out.
        Frames(1);
    }

    kiln::GameObject& Make(std::string_view name, glm::vec3 at) {
        return engine().Instantiate(engine().GetTemplate(name), at, glm::quat(1, 0, 0, 0));
    }

    // One written clipboard is enough for true, so a false result means that both are blank.
    bool InkLeft() const {
        for (const kiln::Ref<Equipment>& clipboard : clipboards_) {
            if (!clipboard->inkWriting->text().empty()) {
                return true;
            }
        }
        return false;
    }
    // The live ghost is hidden, not destroyed, so its state is read here; the photo-only copy is
    // judged by whether it still exists.
    bool GhostHidden() { return ghost_->gone && ghost_->animatorScript->visibility == 0; }
    // Reads the node's flag, which changes during the clean-up. Whether the print object has gone
    // is checked separately, after a frame.
    bool PrintGone(std::size_t node) { return !nodes_[node]->placedHandprint; }

    std::vector<kiln::Ref<Equipment>> clipboards_;
    kiln::Ref<GhostEntity> ghost_;
    kiln::Ref<GhostEntity> copy_;
    std::vector<kiln::Ref<Waypoint>> nodes_;
    std::vector<kiln::Ref<GhostInteraction>> areas_;
    std::vector<kiln::Ref<kiln::GameObject>> effects_;
};

TEST_F(UndoParanormal, EachKindCaughtClearsItsOwnPhenomena) {
    struct Case {
        std::vector<std::string> types;
        bool ink, areas, effects, ghosts, prints;
    };
    // Ink answers to the clipboard type alone. Areas end for a print, an orb, a trail or any of
    // the ghost types listed. An orb or a trail on its own clears both effects, and any one ghost
    // type clears both the live ghost and the copy.
    const Case cases[] = {
        {{}, false, false, false, false, false},
        {{"thrown", "photo", "compass"}, false, false, false, false, false},
        {{"clipboard"}, true, false, false, false, false},
        {{"handprint"}, false, true, false, false, true},
        {{"ghostorb"}, false, true, true, false, false},
        {{"ghosttrail"}, false, true, true, false, false},
        {{"ghost"}, false, true, false, true, false},
        {{"ghosthead"}, false, true, false, true, false},
        {{"ghostbody"}, false, true, false, true, false},
        {{"ghostfoot"}, false, true, false, true, false},
        {{"ghosthand"}, false, true, false, true, false},
        {{"clipboard", "ghosthand", "ghostorb", "handprint"}, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types.empty() ? std::string("nothing") : c.types[0]);
        Lay();
        // The smallest draw that acts.
        Script({101});
        hub().UndoAllParanormal(Of(c.types));
        // Takes the scripted source away before frames run, so that it serves the clean-up alone.
        engine().random().SetSource(nullptr);
        EXPECT_EQ(!InkLeft(), c.ink);
        for (const kiln::Ref<GhostInteraction>& area : areas_) {
            // A lifetime of exactly -1 is the mark of an area the clean-up has ended; the area
            // object may still exist at this point.
            EXPECT_EQ(area->lifetime == -1, c.areas);
        }
        EXPECT_EQ(GhostHidden(), c.ghosts);
        EXPECT_EQ(PrintGone(0) && PrintGone(2), c.prints);
        // Taken before the frame, while the print can still be reached through its node. If the
        // clean-up has already cleared that link, the reference stays empty and counts as gone.
        const kiln::Ref<kiln::GameObject> print =
            nodes_[0]->myHandprint ? kiln::Ref<kiln::GameObject>(nodes_[0]->myHandprint->gameObject())
                                   : kiln::Ref<kiln::GameObject>();
        Frames(1);
        for (const kiln::Ref<kiln::GameObject>& effect : effects_) {
            EXPECT_EQ(!effect, c.effects);
        }
        EXPECT_EQ(!copy_, c.ghosts);
        EXPECT_EQ(!print, c.prints);
        Clear();
    }
}

TEST_F(UndoParanormal, EachChanceActsExactlyWhenItsDrawExceedsAHundred) {
    // One type from each group, so that ink, areas, effects, ghosts and prints are all up for
    // removal.
    const Evidences all = Of({"clipboard", "ghostorb", "ghost", "handprint"});
    // A draw of exactly a hundred acts nowhere; the ink goes regardless.
    Lay();
    Script({100});
    hub().UndoAllParanormal(all);
    engine().random().SetSource(nullptr);
    EXPECT_FALSE(InkLeft());
    for (const kiln::Ref<GhostInteraction>& area : areas_) {
        EXPECT_GT(area->lifetime, 0);
    }
    EXPECT_FALSE(GhostHidden());
    EXPECT_FALSE(PrintGone(0) || PrintGone(2));
    Frames(1);
    EXPECT_TRUE(copy_ && effects_[0] && effects_[1]);
    Clear();

    // With the generator seeded, each chance takes the next draw in the order the clean-up goes: areas,
    // effects, ghosts, then the printed nodes in the graph's order. A twin seeded alike predicts them.
    Lay();
    // The order of these lists decides which draw belongs to which object, so they are taken after
    // the lay-out and before the clean-up.
    const std::vector<kiln::GameObject*> areas = engine().FindGameObjectsWithTag("GhostInteraction");
    const std::vector<kiln::GameObject*> effects = engine().FindGameObjectsWithTag("GhostEffects");
    const std::vector<kiln::GameObject*> ghosts = engine().FindGameObjectsWithTag("GhostEntity");
    std::vector<kiln::Ref<Waypoint>> printed;
    // Goes through the hub's own list, not nodes_, because the draws follow the graph's order.
    for (const kiln::Ref<Waypoint>& node : hub().waypoints) {
        if (node->placedHandprint) {
            printed.push_back(node);
        }
    }
    const std::size_t draws = areas.size() + effects.size() + ghosts.size() + printed.size();
    // Two areas, two effects, two ghosts and two prints. Anything left over from the first half
    // would take a draw and shift all those after it.
    ASSERT_EQ(draws, 8u);
    // The first seed whose draws both act and hold back, so the test tells the two apart.
    std::int32_t seed = 0;
    std::vector<bool> acts;
    // The empty list makes the first pass run. Draws up to 1000 exceed 100 about nine times in
    // ten, so eight of them all act for roughly 43 seeds in 100, and such seeds are passed over.
    while (std::count(acts.begin(), acts.end(), false) == 0 ||
           std::count(acts.begin(), acts.end(), true) < 2) {
        kiln::Random twin;
        // Counts up before use, so the first seed tried is 1 and seed still holds the matching one
        // when the loop ends.
        twin.InitState(++seed);
        acts.clear();
        for (std::size_t i = 0; i < draws; ++i) {
            acts.push_back(twin.Range(0, 1000) > 100);
        }
    }
    // References, not the raw pointers found above: the clean-up destroys some of these objects,
    // and a pointer would be left dangling.
    std::vector<kiln::Ref<GhostInteraction>> areaRefs;
    std::vector<kiln::Ref<kiln::GameObject>> effectRefs;
    std::vector<kiln::Ref<GhostEntity>> ghostRefs;
    for (kiln::GameObject* area : areas) {
        areaRefs.emplace_back(area->GetComponent<GhostInteraction>());
    }
    for (kiln::GameObject* effect : effects) {
        effectRefs.emplace_back(*effect);
    }
    for (kiln::GameObject* ghost : ghosts) {
        ghostRefs.emplace_back(ghost->GetComponent<GhostEntity>());
    }
    std::vector<kiln::Ref<kiln::GameObject>> prints;
    for (const kiln::Ref<Waypoint>& node : printed) {
        prints.emplace_back(node->myHandprint->gameObject());
    }
    // Seeded right before the call, since any draw in between would put the generator out of step
    // with the twin.
    engine().random().InitState(seed);
    hub().UndoAllParanormal(all);
    // Index into acts, where 0 and 1 are the areas, 2 and 3 the effects, 4 and 5 the ghosts, 6 and
    // 7 the prints.
    std::size_t next = 0;
    for (const kiln::Ref<GhostInteraction>& area : areaRefs) {
        EXPECT_EQ(area->lifetime == -1, acts[next++]) << "area " << next;
    }
    // Steps over the effects' draws, as their removal can be seen only after the frame below.
    next += effects.size();
    for (const kiln::Ref<GhostEntity>& ghost : ghostRefs) {
        // The draw is used up for the copy as well, or the prints would be compared with the wrong
        // entries.
        const bool acted = acts[next++];
        if (!ghost->staticPhotoOnly) {
            EXPECT_EQ(GhostHidden(), acted) << "the live ghost";
        }
    }
    for (const kiln::Ref<Waypoint>& node : printed) {
        EXPECT_EQ(!node->placedHandprint, acts[next++]) << "print " << next;
    }
    Frames(1);
    // The second pass starts at the first effect, index 2, and runs on through the ghosts to the
    // prints.
    next = areas.size();
    for (const kiln::Ref<kiln::GameObject>& effect : effectRefs) {
        EXPECT_EQ(!effect, acts[next++]) << "effect " << next;
    }
    for (const kiln::Ref<GhostEntity>& ghost : ghostRefs) {
        const bool acted = acts[next++];
        // Compares addresses because the copy may be gone by now, and its staticPhotoOnly could
        // then no longer be read.
        if (ghost.get() != ghost_.get()) {
            EXPECT_EQ(!ghost, acted) << "the copy";
        }
    }
    for (const kiln::Ref<kiln::GameObject>& print : prints) {
        EXPECT_EQ(!print, acts[next++]) << "print " << next;
    }
}

}  // namespace
}  // namespace wispdeck::testing
