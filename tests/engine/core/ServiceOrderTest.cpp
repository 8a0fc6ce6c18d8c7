/*
 * Checks the order in which an engine runs its services' hooks and destroys them. Each service
 * writes its name and the hook to one shared journal, which is compared whole after a frame and
 * again once the engine has gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

using Journal = std::vector<std::string>;

class Noting : public Service {
public:
    Noting(Journal& journal, std::string name, ServiceOrder order)
        : journal_(journal), name_(std::move(name)), order_(order) {}
    ~Noting() override { journal_.push_back(name_ + ".gone"); }

    ServiceOrder order() const override { return order_; }
    void BeginFrame() override { journal_.push_back(name_ + ".BeginFrame"); }
    void Render() override { journal_.push_back(name_ + ".Render"); }
    void Shutdown() override { journal_.push_back(name_ + ".Shutdown"); }

private:
    // Held by reference and written to from the destructor, so the journal must outlive the engine
    // that owns the service.
    Journal& journal_;
    std::string name_;
    ServiceOrder order_;
};

// Distinct types, since the engine finds a service by its type.
template <int N>
class NotingAs : public Noting {
    using Noting::Noting;
};

TEST(ServiceOrder, HooksRunByTheServicesOrderTiesInInstallOrderAndTheyGoInReverse) {
    Journal journal;
    {
        Engine engine;
        engine.log().SetConsole(false);
        // The install order differs from the expected running order, so sorting has to happen. The
        // renderer and the resources share one order value, and only their install order separates
        // them.
        engine.Install(std::make_unique<NotingAs<0>>(journal, "ui", ServiceOrder::Interface));
        engine.Install(std::make_unique<NotingAs<1>>(journal, "renderer", ServiceOrder::Render));
        engine.Install(std::make_unique<NotingAs<2>>(journal, "touches", ServiceOrder::Touches));
        engine.Install(std::make_unique<NotingAs<3>>(journal, "resources", ServiceOrder::Render));
        engine.Frame(1.0f / 60);
        // Each hook runs through the services before the next hook starts.
        EXPECT_EQ(journal, (Journal{"touches.BeginFrame", "renderer.BeginFrame", "resources.BeginFrame",
                                    "ui.BeginFrame", "touches.Render", "renderer.Render", "resources.Render",
                                    "ui.Render"}));
        journal.clear();
    }
    // Shutdown runs in the forward order and finishes for the four services before the first is
    // destroyed, so a service can still reach the others during its own Shutdown.
    EXPECT_EQ(journal, (Journal{"touches.Shutdown", "renderer.Shutdown", "resources.Shutdown", "ui.Shutdown",
                                "ui.gone", "resources.gone", "renderer.gone", "touches.gone"}));
}

}  // namespace
}  // namespace kiln::testing
