/*
 * Turns three button presses into opened links, taking the store page, support mail and invitation
 * from the engine's settings, with no state of its own.
 */
#include "phone/ReviewRequestWindow.h"

#include "engine/core/Engine.h"
#include "phone/GameLinks.h"

namespace wispdeck {

void ReviewRequestWindow::RequestReview() {
    GameLinks::Open(engine(), GameLinks::StoreListing(engine().settings()));
}

void ReviewRequestWindow::SendEmail() {
    GameLinks::Open(engine(), GameLinks::SupportMail(engine().settings()));
}

void ReviewRequestWindow::OpenDiscord() {
    GameLinks::Open(engine(), engine().settings().discordInvite);
}

}  // namespace wispdeck
