/*
 * Logs the quit request, then hands it to the engine.
 */
#include "engine/device/Application.h"

#include "engine/core/Engine.h"

namespace kiln {

void Application::Quit() {
    engine_.log().Info("Application: quit");
    engine_.Quit();
}

}  // namespace kiln
