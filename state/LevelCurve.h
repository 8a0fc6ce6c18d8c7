#pragma once

namespace wispdeck {

// The player's level from total experience: level 2 costs 100, and each level costs 50 more than the
// one before, so level n needs 25 n^2 + 25 n - 50 in all.
class LevelCurve {
public:
    struct Position {
        int level = 1;
        int span = 100;  // the experience the current level spans
        int within = 0;  // the experience gained inside the current level
    };

    // Negative experience stays in level 1, with the negative value as its experience within.
    static Position Of(int experience);
};

}  // namespace wispdeck
