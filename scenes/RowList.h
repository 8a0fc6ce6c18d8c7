#pragma once

#include "scenes/ScreenWidgets.h"

namespace wispdeck {

// A scrolling list of rows made in code: a masked viewport at `place` on `screen` and, inside it, the
// content the rows go under, one column of 600 by 100 cells 10 apart, growing down from the top and drawn
// 1.6 times larger.
kiln::GameObject& RowList(kiln::GameObject& screen, const screen_widgets::Place& place);

}  // namespace wispdeck
