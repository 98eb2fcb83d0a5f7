// The highest enemy type number, in a header of its own: only the type dispatch and the tests
// that size tables by it include it, so raising it for a new type rebuilds only those.
#pragma once

constexpr int ENEMY_TYPE_LAST = 201; // types 1..201; there is no type 106
